// The viewer's preview-strip commands: stopping the build, scrolling, thumbnail clicks and
// moving the strip to the other side.
#include "core/app_state.h"
#include "core/paced_frames.h"
#include "core/state_values.h"
#include "view/picture_fit.h"
#include "view/picture_surface.h"
#include "view/preview_strip.h"
#include "view/strip_build_pass.h"
#include "view/strip_layout.h"
#include "view/strip_motion.h"
#include "view/viewer_layout.h"
#include "view/viewer_stepping.h"
#include "view/viewer_window.h"

#include <QScrollBar>

void Lumora_Pro07::stopStrip() {
    // Stopping applies only after the thumbnails outgrew the strip. Setting kStripBuilt makes the
    // build pass finish at its next step.
    if (state_.ViewerDrawState != kStripBuilding)
        return;
    state_.ViewerDrawState = kStripBuilt;
    showMenuStates();
}

void Lumora_Pro07::scrollStripTo(int value) {
    // The bar's valueChanged moves the strip's content.
    Pic_1->VScroll->setValue(value);
}

void Lumora_Pro07::stripHalfStepKey(bool up) {
    QScrollBar *bar = Pic_1->VScroll;
    // Keys do nothing until the build is over and the bar has been enabled.
    if (!bar->isEnabled() || state_.ViewerDrawState != kStripBuilt)
        return;
    scrollStripTo(StripHalfStep(bar->value(), state_.Pre_Size, bar->maximum(), up));
}

void Lumora_Pro07::ScrollStripToCurrent(bool glide) {
    // There is nothing to scroll without a strip, without a build pass, or when the thumbnails
    // never overran.
    if (!Pic_1 || !buildPass_ || !buildPass_->scrolls())
        return;
    const int maximum = Pic_1->VScroll->maximum();
    // A picture without a thumbnail (its build was stopped) lies past the strip's end.
    const QRect thumb = Pic_1->boxes().rect(state_.CurrentIndex - 1);
    const int target = thumb.isNull() ? maximum : StripTargetFor(thumb.top(), maximum);
    delete glideRun_;
    if (!glide) {
        scrollStripTo(target);
        return;
    }
    // The glide starts from the bar's present value.
    const std::vector<int> values = GlideValues(Pic_1->VScroll->value(), target);
    auto *run = new QObject(this);
    glideRun_ = run;
    // The window may be gone once the frames have run, so self is checked afterwards.
    QPointer<Lumora_Pro07> self(this);
    const bool glided = RunPacedFrames(int(values.size()), run,
                                       [&](int frame) { scrollStripTo(values[frame - 1]); });
    if (self && glided)
        delete run;
}

void Lumora_Pro07::Display_Hover(int index) {
    const PictureList &list = state_.activeList();
    // Hovering shows nothing while building, or for an index past the list.
    if (state_.ViewerDrawState != kStripBuilt || index > list.count())
        return;
    setWindowTitle(StripHoverCaption(index, state_.LoadTotal, list.at(index)));
}

void Lumora_Pro07::Display_Release(int index) {
    QPointer<Lumora_Pro07> self(this);
    // An effect cut short by a newer click, or a window gone meanwhile, switches nothing.
    if (!StripClickEffect(index) || !self)
        return;
    // The picture is redrawn only for a different entry; the strip scrolls to it either way.
    if (index != state_.CurrentIndex) {
        state_.CurrentIndex = index;
        DrawCurrentPicture();
    }
    ScrollStripToCurrent(true);
}

bool Lumora_Pro07::StripClickEffect(int index) {
    // A newer click ends the effect still running and takes its place.
    delete effectRun_;
    // Clears any effect left on a previous box.
    Pic_1->showEffectFrame(-1, {}, {});
    // The thumbnail's own copy: the picture zoom works from is left alone.
    const int box = index - 1;
    const QImage scratch = Pic_1->boxes().image(box);
    // The box's size drives every frame's rectangle.
    const QSize size = Pic_1->boxes().rect(box).size();
    auto *run = new QObject(this);
    effectRun_ = run;
    QPointer<Lumora_Pro07> self(this);
    const bool played = RunPacedFrames(kClickEffectFrames, run, [&](int frame) {
        // Paced frames 1..41 map to effect frames 0..40.
        Pic_1->showEffectFrame(box, scratch, StripClickEffectRect(size, frame - 1));
    });
    if (!self || !played)
        return false;
    // The box goes back to its own image once the effect has run.
    Pic_1->showEffectFrame(-1, {}, {});
    delete effectRun_;
    return true;
}

void Lumora_Pro07::MoveStripToSide(int side) {
    // The move is ignored when the strip is already on that side or a move is running.
    if (!Pic_1 || m_move[side]->isChecked() || sideMoving_)
        return;
    sideMoving_ = true;
    const int stripWidth = Pic_1->width();
    const int screenWidth = state_.ScreenWidth;
    const std::vector<SideMoveFrame> frames =
        SideMoveFrames(Pic_1->x(), Pic_F->x(), screenWidth, stripWidth, side);
    QPointer<Lumora_Pro07> self(this);
    RunPacedFrames(kSideMoveSteps, this, [&](int frame) {
        Pic_1->move(frames[frame - 1].stripLeft, 0);
        Pic_F->move(frames[frame - 1].pictureLeft, Pic_F->y());
    });
    if (!self)
        return;
    // The final positions are set exactly, not left to the rounded last frame.
    Pic_1->move(StripFrameLeft(side, screenWidth, stripWidth), 0);
    state_.ViewLeft = ViewLeftForSide(side, stripWidth);
    // The picture keeps its shown size, zoomed or not.
    Pic_F->move(
        CentredTopLeft(Pic_F->size(), state_.ViewLeft, state_.ViewWidth, state_.ViewHeight));
    state_.PrePos = side;
    // Exactly one side stays checked.
    m_move[side]->setChecked(true);
    m_move[1 - side]->setChecked(false);
    sideMoving_ = false;
}
