/*
 * Plays the fold effect on one grid box frame by frame, then shows the box whole again.
 */
#include "core/thumb_click_effect.h"

#include "core/fold_effect.h"
#include "core/paced_frames.h"

void ThumbClickEffect(FoldEffectTarget &grid, int index) {
    const QImage picture = grid.boxImage(index);
    if (picture.isNull())
        return;
    const QColor background = grid.effectBackground();
    const bool played = RunPacedFrames(kFoldFrames, grid.effectGuard(), [&](int frame) {
        grid.showBoxFrame(index, RenderFoldFrame(picture, frame, background));
    });
    // Skipped when the frames did not all play, since the grid may then be gone.
    if (played)
        grid.showBoxFrame(index, QImage());
}
