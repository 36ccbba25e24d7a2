/*
 * Holds only the newest progress text until a frame has passed, then shows it and runs the event
 * pump together. Once the pump returns false, the pacer stays stopped, and nothing more is shown.
 */
#include "core/scan_pacer.h"

ScanPacer::ScanPacer(CaptionSink caption, EventPump pump, int frameMs)
    : caption_(std::move(caption)), pump_(std::move(pump)), frameMs_(frameMs) {
    sinceFrame_.start();
}

QString ScanPacer::countCaption(int count) {
    return QStringLiteral("Reading File = ") + QString::number(count);
}

void ScanPacer::showCount(int count) {
    pendingCount_ = count;
    pending_ = true;
}

void ScanPacer::showText(const QString &text) {
    pendingText_ = text;
    // A count of -1 marks plain text as pending, so showPending shows pendingText_ instead of a
    // count caption.
    pendingCount_ = -1;
    pending_ = true;
}

void ScanPacer::showPending() {
    if (!pending_ || stopped_)
        return;
    pending_ = false;
    if (caption_)
        caption_(pendingCount_ >= 0 ? countCaption(pendingCount_) : pendingText_);
}

bool ScanPacer::keepGoing() {
    if (stopped_)
        return false;
    if (sinceFrame_.elapsed() < frameMs_)
        return true;
    showPending();
    if (pump_ && !pump_())
        stopped_ = true;
    // Restarted after the pump, so the time spent running events does not count toward the next
    // frame.
    sinceFrame_.restart();
    return !stopped_;
}

void ScanPacer::finish() {
    showPending();
}
