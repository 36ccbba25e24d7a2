#pragma once

#include "core/picture_loader.h"

#include <QByteArray>
#include <QImage>
#include <QSize>

// Every decode running at once, on any thread, draws on one shared budget of kDecodeLimitBytes,
// so that several large pictures decoded ahead together never hold more than one may hold alone.

// The most memory a decode holds at once: the decoder's image of decoded pixels in the stored
// pixel format (two canvases for a GIF, whose decoder keeps a copy of what a frame covers when the
// frame asks for it to be restored), the 32-bit copy an indexed image is turned into, and the
// scaled copy when scaled is valid. format is the decoder's name ("gif", "bmp", "jpeg").
qint64 PeakDecodeBytes(const QByteArray &format, QSize decoded, QImage::Format stored,
                       QSize scaled);

// Holds bytes of the shared budget while it lives; waits until that many are free. A request
// larger than the whole budget takes the whole budget.
class DecodeReservation {
public:
    explicit DecodeReservation(qint64 bytes);
    ~DecodeReservation();
    DecodeReservation(const DecodeReservation &) = delete;
    DecodeReservation &operator=(const DecodeReservation &) = delete;

private:
    qint64 bytes_;
};

// The bytes of the budget no reservation holds.
qint64 DecodeBudgetLeft();
