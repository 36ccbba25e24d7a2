#pragma once

#include "core/thumbnail_pass.h"
#include "view/strip_layout.h"

#include <QImage>
#include <functional>

class PreviewStrip;
class QWidget;
struct AppState;

// Builds the viewer's preview strip one thumbnail at a time in list order, with the progress bar
// along the picture area. ViewerDrawState goes 0 -> 1 when the thumbnails outgrow the strip (only
// then can the build be stopped) -> 2 when it ends. Deleting the pass stops it; it never outlives
// its strip.
class StripBuildPass : public ThumbnailPass {
    Q_OBJECT

public:
    struct Hooks {
        std::function<void(const QString &caption)> showCaption;
        std::function<void()> stoppable; // the build can be stopped from now on
        std::function<void()> finished;  // built or stopped; the strip is back at its top
    };

    StripBuildPass(AppState &state, PreviewStrip *strip, QWidget *viewer, Hooks hooks);
    ~StripBuildPass() override;

    void Start();
    // The scroll range of what was built: 0 until the thumbnails outgrow the strip.
    int scrollMaximum() const { return layout_.scrollMaximum(); }
    bool scrolls() const { return layout_.scrolls(); }

private:
    void step() override;
    void finish();
    void showProgressBar();

    AppState &state_;
    PreviewStrip *strip_;
    QWidget *viewer_;
    Hooks hooks_;
    StripBuildLayout layout_;
    QStringList paths_;
    int next_ = 1; // the entry whose thumbnail comes next
    // Pic_B: the picture the last thumbnail was made from, repeated for a file not recognised.
    QImage Pic_B;
    QSize Pic_BNatural;
};
