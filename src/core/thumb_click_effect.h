#pragma once

#include <QColor>
#include <QImage>

class QObject;

// What the fold effect needs of a grid: the look of a thumbnail box, a way to show frames in
// its place, the background colour, and an object that lives as long as the grid.
class FoldEffectTarget {
public:
    virtual ~FoldEffectTarget() = default;
    // The box as it shows now (picture and frame); null when there is no such box.
    virtual QImage boxImage(int index) const = 0;
    // Shows frame in place of the box; a null image shows the box as it is again.
    virtual void showBoxFrame(int index, const QImage &frame) = 0;
    virtual QColor effectBackground() const = 0;
    virtual QObject *effectGuard() = 0;
};

// Plays the fold-and-unfold on box index of grid, paced so that a person sees it; returns when
// the picture is back whole, or at once when the grid goes away meanwhile.
void ThumbClickEffect(FoldEffectTarget &grid, int index);
