#pragma once

#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QWidget>
#include <functional>

// The display surface of a viewer (Pic_F): as large as the picture is shown, it stretches the
// picture as loaded into itself and frames it with a raised edge. Only the part inside its
// parent is ever scaled, so a zoomed picture of thousands of pixels costs no more than the screen.
class PictureSurface : public QWidget {
    Q_OBJECT

public:
    explicit PictureSurface(QWidget *parent);

    // The picture as loaded, at its natural size (empty: nothing but the background shows).
    // prescaled, when given, is the same picture already stretched to the device pixels it will be
    // shown at.
    void setPicture(const QImage &picture, const QImage &prescaled = {});
    // A picture of natural size still decoding: prescaled shows it at the size it is shown at, and
    // full waits for the picture as loaded (null when it could not be decoded whole) the first
    // time another size is wanted.
    void setPendingPicture(QSize natural, const QImage &prescaled, std::function<QImage()> full);
    // The picture as loaded; waits for it while it is still decoding.
    const QImage &Picture() const;
    // Its natural size (empty when nothing but the background shows).
    QSize naturalSize() const;
    void setBackground(const QColor &colour);

Q_SIGNALS:
    // Any mouse button went down on the picture.
    void pressed();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QRect visibleRect() const;
    void rebuildCache(const QRect &visible);

    mutable QImage picture_;
    mutable std::function<QImage()> full_; // set while picture_ is still decoding
    QSize natural_;
    QImage prescaled_;
    QColor background_ = Qt::white;
    QPixmap cache_;   // the stretched picture, or the visible part of it
    QRect cacheRect_; // where cache_ stands, in this widget's coordinates
};
