#pragma once

#include "core/thumbnail_boxes.h"

#include <QColor>
#include <QImage>
#include <QWidget>

class QScrollBar;

// The viewer's preview strip (Pic_1): a column of thumbnail boxes, box k for entry k + 1 of the
// list, one under the other, with a scroll bar. Tops are content pixels; the content (Pic_2)
// stands at contentTop(), 0 or above the frame's top.
//
//   +----------------------------+
//   | 4 |  thumbnail  | 4 |VS| 4 |   column Pre_Size wide, thumbnails centred in it,
//   |   |  (marker)   |   |cr|   |   4 pixels apart, the current one on a yellow box
//   |   |  thumbnail  |   |ol|   |
//   +----------------------------+
class PreviewStrip : public QWidget {
    Q_OBJECT

public:
    PreviewStrip(int preSize, const QColor &background, QWidget *parent);

    QScrollBar *VScroll = nullptr;

    // Adds the box of the next entry at rect in content pixels: picture drawn stretched into
    // rect, or a blank box for a null picture.
    void addThumb(const QRect &rect, const QImage &picture);
    const ThumbnailBoxes &boxes() const { return boxes_; }

    // Moves the content so that content row -top stands at the frame's top (top <= 0).
    void setContentTop(int top);
    int contentTop() const { return contentTop_; }

    // The yellow box behind box index; -1, or an index without a box, shows none.
    void setMarker(int index);
    int Marker() const { return marker_; }

    // While index is set, its box shows scratch (the box as it showed, from boxes().image())
    // stretched into frame (relative to the box) on the background instead of itself; -1 ends it.
    void showEffectFrame(int index, const QImage &scratch, const QRect &frame);

    // The box under a point of this widget, or -1.
    int thumbAt(const QPoint &point) const;

Q_SIGNALS:
    void thumbPressed(int index);
    void thumbHovered(int index);
    void thumbReleased(int index);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    // Repaints box index with the marker around it.
    void updateThumb(int index);

    int preSize_;
    QColor background_;
    ThumbnailBoxes boxes_{ThumbnailBoxes::PressLook::Sunken};
    int contentTop_ = 0;
    int marker_ = -1;
};
