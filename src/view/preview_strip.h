#pragma once

#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QWidget>
#include <vector>

class QScrollBar;

// The viewer's preview strip (Pic_1): a column of thumbnails, one per picture of the list, one
// under the other, with a scroll bar. The thumbnails are painted from plain records, never made
// into widgets, so a list of tens of thousands stays light. Tops are content pixels; the content
// (Pic_2) stands at ContentTop(), 0 or above the frame's top.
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

    // Adds the thumbnail of the next entry (1-based, in list order) at rect in content pixels.
    // picture is drawn stretched into rect; a null picture gives a blank thumbnail.
    void AddThumb(const QRect &rect, const QImage &picture);
    int ThumbCount() const { return int(thumbs_.size()); }
    // Top of thumbnail index within the content; 0 when it was never made.
    int ThumbTop(int index) const;
    QRect ThumbRect(int index) const;
    // The picture a thumbnail is drawn from (in device pixels); null when blank or never made.
    QImage ThumbPicture(int index) const;

    // Moves the content so that content row -top stands at the frame's top (top <= 0).
    void SetContentTop(int top);
    int ContentTop() const { return contentTop_; }

    // The yellow box behind a thumbnail; 0, or an index without a thumbnail, shows none.
    void SetMarker(int index);
    int Marker() const { return marker_; }

    // The thumbnail as it shows now, raised edge included: the scratch copy of the click effect.
    QPixmap ThumbSnapshot(int index) const;
    // While set, thumbnail index shows snapshot stretched into frame (relative to its rect)
    // on the background instead of itself; index 0 ends it.
    void ShowEffectFrame(int index, const QPixmap &snapshot, const QRect &frame);

    // The thumbnail under a point of this widget; 0 for none.
    int ThumbAt(const QPoint &point) const;

Q_SIGNALS:
    void ThumbPressed(int index);
    void ThumbHovered(int index);
    void ThumbReleased(int index);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    struct Thumb {
        QRect rect;
        QImage picture;
    };

    void PaintThumb(QPainter &painter, int index) const;
    void UpdateThumb(int index);
    // Index range [first, last] of the thumbnails that cross content rows top..bottom.
    std::pair<int, int> ThumbsBetween(int top, int bottom) const;

    int preSize_;
    QColor background_;
    std::vector<Thumb> thumbs_; // entry i at thumbs_[i - 1]
    int contentTop_ = 0;
    int marker_ = 0;
    int pressed_ = 0;
    int effectIndex_ = 0;
    QPixmap effectSnapshot_;
    QRect effectFrame_;
};
