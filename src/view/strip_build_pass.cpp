/*
 * Builds the preview strip as a ThumbnailPass. Start hands the active list's paths to the pass
 * with a load function that sizes each thumbnail in device pixels. step then runs repeatedly: it
 * takes decoded pictures in list order, adds each thumbnail where StripBuildLayout places it, and
 * queues the next step. next_ counts entries from 1, so entry next_ gets box next_ - 1. finish
 * stops the pass, returns the strip to its top, sets up the scroll bar if the thumbnails overran,
 * and marks the build done.
 */
#include "view/strip_build_pass.h"

#include "core/app_state.h"
#include "core/device_pixels.h"
#include "core/state_values.h"
#include "view/preview_strip.h"
#include "view/viewer_stepping.h"

#include <QScreen>
#include <QScrollBar>

namespace {

// The bar's small step scrolls a tenth of a thumbnail.
constexpr int kSmallStepDivisor = 10;

// The thumbnail as the strip keeps it: opaque pictures in three bytes a pixel.
QImage Compact(QImage image) {
    // Images with an alpha channel keep their format; only opaque ones drop to three bytes a
    // pixel.
    if (!image.isNull() && !image.hasAlphaChannel())
        image.convertTo(QImage::Format_RGB888);
    return image;
}

} // namespace

StripBuildPass::StripBuildPass(AppState &state, PreviewStrip *strip, QWidget *viewer, Hooks hooks)
    : ThumbnailPass(strip), state_(state), strip_(strip), viewer_(viewer), hooks_(std::move(hooks)),
      layout_(state.ViewHeight) {}

StripBuildPass::~StripBuildPass() = default;

void StripBuildPass::Start() {
    // The paths are copied at the start, so the build walks the list as it was then.
    paths_ = state_.activeList().items();
    state_.LoadTotal = int(paths_.size());
    // The load function captures these values by copy, not state_ or strip_.
    const int preSize = state_.Pre_Size;
    const qreal deviceRatio = strip_->devicePixelRatioF();
    startPass(paths_, [preSize, deviceRatio](const QString &path) {
        LoadedPicture picture = LoadPicture(path, [preSize, deviceRatio](QSize natural) {
            // LoadPicture is asked for the thumbnail size in device pixels, not the natural size.
            return DevicePixels(StripThumbSize(natural, preSize), deviceRatio);
        });
        picture.image = Compact(std::move(picture.image));
        return picture;
    });
    // A single entry gets no progress bar.
    if (paths_.size() > 1)
        showProgressBar();
}

void StripBuildPass::showProgressBar() {
    ProgressBarAnchor anchor;
    // Without a screen, anchor.screen keeps its default.
    if (const QScreen *screen = viewer_->screen())
        anchor.screen = screen->availableGeometry();
    anchor.top = strip_->mapToGlobal(QPoint(0, 0)).y();
    anchor.besideViewer = true;
    anchor.stripWidth = strip_->width();
    anchor.stripOnRight = state_.PrePos == kStripRight;
    showBar(state_, viewer_, anchor);
}

void StripBuildPass::step() {
    // The build ends when it was stopped (stopStrip sets kStripBuilt) or when next_ has passed the
    // last entry.
    if (state_.ViewerDrawState == kStripBuilt || next_ > paths_.size()) {
        finish();
        return;
    }
    std::optional<LoadedPicture> picture = takePicture(next_ - 1);
    if (!picture)
        return; // the step runs again once it is decoded
    stepBar();
    const QString &path = paths_.at(next_ - 1);
    hooks_.showCaption(ViewerCaption(next_, int(paths_.size()), path));
    switch (picture->outcome) {
    case PictureOutcome::Decoded:
        // Only a decoded picture replaces the kept one; a protected file blanks it, so its box is
        // blank and square.
        Pic_B = picture->image;
        Pic_BNatural = picture->naturalSize;
        break;
    case PictureOutcome::Protected:
        Pic_B = QImage();
        Pic_BNatural = QSize();
        break;
    case PictureOutcome::NotRecognised:
    case PictureOutcome::Failed:
        break; // the thumbnail repeats the previous picture
    }
    // The size comes from the natural size: an empty one gives a Pre_Size square.
    const QSize thumb = StripThumbSize(Pic_BNatural, state_.Pre_Size);
    const StripBuildLayout::Placement placement = layout_.place(thumb.height());
    strip_->addThumb(QRect(StripThumbLeft(thumb.width(), state_.Pre_Size), placement.top,
                           thumb.width(), thumb.height()),
                     Pic_B);
    if (placement.overflows) {
        // The switch to building and the stoppable hook happen only on the first overflow.
        if (state_.ViewerDrawState != kStripBuilding) {
            state_.ViewerDrawState = kStripBuilding;
            hooks_.stoppable();
        }
        // The strip follows its newest thumbnail.
        strip_->setContentTop(-placement.followValue);
    }
    ++next_;
    queueStep();
}

void StripBuildPass::finish() {
    stopPass();
    // Content top 0 matches the bar value 0 set below.
    strip_->setContentTop(0);
    if (layout_.scrolls()) {
        QScrollBar *bar = strip_->VScroll;
        // The bar is set up only when the thumbnails overran; otherwise it is left untouched.
        bar->setRange(0, layout_.scrollMaximum());
        bar->setValue(0);
        bar->setPageStep(strip_->height());
        // Example: Pre_Size 120 gives a step of 12; a Pre_Size below 10 still steps 1.
        bar->setSingleStep(std::max(1, state_.Pre_Size / kSmallStepDivisor));
        bar->setEnabled(true);
    }
    state_.ViewerDrawState = kStripBuilt;
    hooks_.finished();
}
