/*
 * Estimates the peak memory one picture decode needs and makes decodes on any thread share one
 * process-wide byte budget. A caller sizes a decode with PeakDecodeBytes and holds a
 * DecodeReservation of that size for the whole decode. The reservation's constructor blocks until
 * enough bytes are free, and its destructor returns them and wakes every waiter. The remaining
 * count lives in a function-local static, guarded by one mutex.
 */
#include "core/decode_budget.h"

#include "core/safe_palette.h"

#include <QMutex>
#include <QWaitCondition>
#include <algorithm>

namespace {

constexpr qint64 kBytesPerPixel = 4;
constexpr qint64 kGifCanvases = 2;

struct Budget {
    QMutex mutex;
    QWaitCondition freed;
    qint64 left = kDecodeLimitBytes;
};

Budget &SharedBudget() {
    static Budget budget;
    return budget;
}

// An invalid size counts as zero pixels, so an invalid scaled size adds nothing to the peak.
qint64 Pixels(QSize size) {
    return size.isValid() ? qint64(size.width()) * size.height() : 0;
}

} // namespace

qint64 PeakDecodeBytes(const QByteArray &format, QSize decoded, QImage::Format stored,
                       QSize scaled) {
    const qint64 pixels = Pixels(decoded);
    qint64 decoder = pixels * kBytesPerPixel;
    if (format == "gif")
        decoder *= kGifCanvases;
    else if (HasColourTable(stored))
        decoder = (pixels * QImage::toPixelFormat(stored).bitsPerPixel() + 7) / 8 +
                  pixels * kBytesPerPixel;
    return decoder + Pixels(scaled) * kBytesPerPixel;
}

DecodeReservation::DecodeReservation(qint64 bytes)
    : bytes_(std::clamp<qint64>(bytes, 0, kDecodeLimitBytes)) {
    Budget &budget = SharedBudget();
    const QMutexLocker lock(&budget.mutex);
    // A loop, not a single wait: wakeAll wakes every waiter, and only those whose request now fits
    // may go on.
    while (budget.left < bytes_)
        budget.freed.wait(&budget.mutex);
    budget.left -= bytes_;
}

DecodeReservation::~DecodeReservation() {
    Budget &budget = SharedBudget();
    const QMutexLocker lock(&budget.mutex);
    budget.left += bytes_;
    // wakeAll because the returned bytes may satisfy several smaller waiters at once.
    budget.freed.wakeAll();
}

qint64 DecodeBudgetLeft() {
    Budget &budget = SharedBudget();
    const QMutexLocker lock(&budget.mutex);
    return budget.left;
}
