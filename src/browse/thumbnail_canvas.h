#pragma once

#include "core/thumb_click_effect.h"
#include "core/thumbnail_boxes.h"

#include <QColor>
#include <QImage>
#include <QRect>
#include <QString>
#include <QWidget>
#include <vector>

// A cell of the grid (BG): a square of the background colour with its number text.
struct GridCell {
    QRect rect; // canvas coordinates
    QString caption;
};

// The grid canvas (Pic_b2): a painted surface holding every cell and box of a page as plain
// records. It fills its viewport; canvasTop() is where its content stands relative to the
// viewport (0 or less), so a page of any length scrolls without a widget of that height.
// Box k always stands on cell k. Only what is exposed is painted; the pointer finds the box
// under it.
class ThumbnailCanvas : public QWidget, public FoldEffectTarget {
    Q_OBJECT

public:
    explicit ThumbnailCanvas(QWidget *viewport);

    void setColours(const QColor &back, const QColor &text);
    QColor backColour() const { return back_; }
    QColor textColour() const { return text_; }

    // Cells, in the order they were created (row by row).
    void clearCells();
    void addCell(const QRect &rect);
    void setCellCaption(int index, const QString &caption);
    int cellCount() const { return int(cells_.size()); }
    const GridCell &cell(int index) const { return cells_.at(index); }

    // Boxes (Display), in canvas coordinates: box k stands on cell k.
    void clearBoxes();
    void addBox(const ThumbBox &box);
    const ThumbnailBoxes &boxes() const { return boxes_; }
    // The box under a point of this widget, or -1.
    int boxAt(QPoint point) const { return boxes_.indexAt(point - QPoint(0, top_)); }

    // Where the content stands: the canvas top (<= 0).
    void setCanvasTop(int top);
    int canvasTop() const { return top_; }

    // The fold effect plays on the boxes.
    QImage boxImage(int index) const override;
    void showBoxFrame(int index, const QImage &frame) override;
    QColor effectBackground() const override { return back_; }
    QObject *effectGuard() override { return this; }

Q_SIGNALS:
    void boxHovered(int index);
    void backgroundHovered(); // over a cell or the bare canvas
    void boxClicked(int index);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    // The cells whose rows lie within canvas rows [top, bottom]: [first, last).
    std::pair<int, int> cellsBetween(int top, int bottom) const;
    QRect onWidget(const QRect &canvasRect) const { return canvasRect.translated(0, top_); }

    std::vector<GridCell> cells_;
    ThumbnailBoxes boxes_{ThumbnailBoxes::PressLook::Unchanged};
    QColor back_ = Qt::white;
    QColor text_ = Qt::black;
    int top_ = 0;
};
