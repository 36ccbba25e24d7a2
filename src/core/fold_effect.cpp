#include "core/fold_effect.h"

#include <QPainter>
#include <cmath>

namespace {

constexpr int kStripWidth = 12;   // source pixels per strip, and frames per half of the effect
constexpr int kFoldSteps = 24;    // frames that show strips
constexpr int kDriftDivisor = 24; // strips drift by half \ 24 pixels a frame
constexpr int kSagDivisor = 4;    // strips shrink from top and bottom by (step * index) \ 4

// One strip: the source column at sourceLeft onto the box column at left.
FoldStrip Strip(int sourceLeft, int height, int left, int sag, int width) {
    return {QRect(sourceLeft, 0, kStripWidth, height), QRect(left, sag, width, height - 2 * sag)};
}

} // namespace

std::vector<FoldStrip> FoldFrameStrips(int width, int height, int frame) {
    std::vector<FoldStrip> strips;
    if (frame < 1 || frame > kFoldSteps)
        return strips;
    const int half = int(std::nearbyint(width / 2.0)); // ties to even
    const int last = half / kStripWidth;
    const int drift = half / kDriftDivisor;
    const bool folding = frame <= kStripWidth;
    const int depth = folding ? frame : kFoldSteps - frame; // how far folded this frame is
    const int stripWidth = folding ? kStripWidth - frame : frame - kStripWidth;
    for (int j = 0; j <= last; ++j) {
        const int k = last - 1 - j; // the mirrored index
        const int leftSag = (depth * (folding ? j : k)) / kSagDivisor;
        const int rightSag = (depth * (folding ? k : j)) / kSagDivisor;
        const int offset = depth * drift + stripWidth * j;
        strips.push_back(Strip(kStripWidth * j, height, offset, leftSag, stripWidth));
        strips.push_back(
            Strip(half + kStripWidth * j, height, half + offset, rightSag, stripWidth));
    }
    return strips;
}

QImage RenderFoldFrame(const QImage &picture, int frame, const QColor &background) {
    if (frame >= kFoldFrames || frame < 1)
        return picture;
    QImage canvas(picture.size(), QImage::Format_RGB32);
    canvas.fill(background);
    QPainter painter(&canvas);
    for (const FoldStrip &strip : FoldFrameStrips(picture.width(), picture.height(), frame)) {
        if (strip.target.width() > 0 && strip.target.height() > 0)
            painter.drawImage(strip.target, picture, strip.source);
    }
    return canvas;
}
