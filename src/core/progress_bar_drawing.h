#pragma once

#include <QColor>
#include <QRect>
#include <QString>

class QPainter;

// The progress bar's colours: navy filled part on white, the text inverted over each part.
inline const QColor kProgressBack = QColor(255, 255, 255);
inline const QColor kProgressBar = QColor(0, 0, 128);
// The bar's height in pixels.
inline constexpr int kProgressBarHeight = 15;

// Draws a bar filled to `fraction` of its width (above 1 counts as 1) with text centred on it:
// the text shows in `back` over the filled part and in `bar` over the rest.
void DrawProgressBar(QPainter &painter, const QRect &box, float fraction, const QString &text,
                     const QColor &back, const QColor &bar);

// Where the progress bar window stands, in screen pixels.
struct ProgressBarAnchor {
    QRect screen;              // the screen's available area
    int top = 0;               // the top edge of the bar
    bool besideViewer = false; // the viewer draws its strip; otherwise a grid draws
    int stripWidth = 0;        // the viewer's strip panel width
    bool stripOnRight = true;
};

// A grid's bar: the right half of the screen, 5 pixels from its right edge. The viewer's bar:
// the screen width less the strip, on the side away from the strip.
QRect ProgressBarGeometry(const ProgressBarAnchor &anchor);
