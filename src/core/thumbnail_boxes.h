#pragma once

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <utility>
#include <vector>

class QPainter;

// A thumbnail box: the picture stretched into its rectangle and framed with a 3-D edge.
struct ThumbBox {
    QRect rect;     // content coordinates
    QImage picture; // null for a blank box (a protected picture)
    QColor blank;   // the fill of a blank box, fixed when the box was made
    QRect slot;     // the row band the box stands in: its grid cell, or the strip box itself
};

// The thumbnail boxes of a grid page or of the viewer's strip, kept as plain records in the order
// they were made (their slots row by row, so slot tops and bottoms never decrease), indexed from 0;
// -1 names no box. Finds the boxes in a band of rows and the box under a point, keeps the pressed
// box and the one showing an effect frame, and paints them, so that a list of tens of thousands
// stays light.
class ThumbnailBoxes {
public:
    // Whether the pressed box is drawn with a sunken edge.
    enum class PressLook { Unchanged, Sunken };
    explicit ThumbnailBoxes(PressLook pressLook) : pressLook_(pressLook) {}

    void clear();
    void add(const ThumbBox &box) { boxes_.push_back(box); }
    int count() const { return int(boxes_.size()); }
    bool contains(int index) const { return index >= 0 && index < count(); }
    const ThumbBox &at(int index) const { return boxes_.at(index); }
    // The rectangle of box index; null for no box.
    QRect rect(int index) const { return contains(index) ? boxes_[index].rect : QRect(); }

    // The boxes that cross content rows top..bottom: [first, last).
    std::pair<int, int> between(int top, int bottom) const;
    // The box under a point of the content, or -1.
    int indexAt(QPoint point) const;

    void setPressed(int index) { pressed_ = index; }
    int pressed() const { return pressed_; }

    // While set, box index shows frame stretched over its rectangle instead of itself; -1 ends it.
    void setEffectFrame(int index, const QImage &frame);
    int effectIndex() const { return effectIndex_; }

    // Paints box index in content coordinates.
    void paint(QPainter &painter, int index) const;
    // Paints the boxes that cross the content rectangle exposed.
    void paintBetween(QPainter &painter, const QRect &exposed) const;
    // The box as it shows now, edge included, without any effect frame.
    QImage image(int index) const;

private:
    void paintBox(QPainter &painter, int index, const QRect &rect) const;

    std::vector<ThumbBox> boxes_;
    PressLook pressLook_;
    int pressed_ = -1;
    int effectIndex_ = -1;
    QImage effectFrame_;
};
