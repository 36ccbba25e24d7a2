/*
 * Runs a pass over a list of paths while the decoding happens on worker threads. startPass resets
 * the pass, hands the decoder to the decode-ahead queue and queues a step. Each step calls
 * takePicture, which returns a ready picture, decodes on the spot one that fell outside the
 * budget, or records the path as awaited so that pictureDecoded queues the next step. stopPass
 * raises generation_ and clears running_, so a timer callback that is already queued finds
 * running_ false and does nothing.
 */
#include "core/thumbnail_pass.h"

#include "core/progress_bar_window.h"

#include <QTimer>

// The decode-ahead budget is sized from the number of cores.
ThumbnailPass::ThumbnailPass(QObject *parent)
    : QObject(parent), ahead_(ThumbnailAheadBudget(DecodeAhead::cores())) {
    connect(&ahead_, &DecodeAhead::decoded, this, &ThumbnailPass::pictureDecoded);
}

ThumbnailPass::~ThumbnailPass() {
    stopPass();
}

void ThumbnailPass::startPass(const QStringList &paths, Decoder decoder) {
    // Stopping first drops the earlier pass's awaited path, decoding and bar, so a restart raises
    // the generation twice.
    stopPass();
    ++generation_;
    paths_ = paths;
    ahead_.setDecoder([decoder = std::move(decoder)](const QString &path) {
        return AheadPicture{decoder(path), {}};
    });
    // The decode window is set before running_ and the first step, so decoding is already under
    // way when step() first asks.
    wantFrom(0);
    running_ = true;
    queueStep();
}

void ThumbnailPass::stopPass() {
    ++generation_;
    running_ = false;
    awaited_.clear();
    ahead_.cancel();
    paths_.clear();
    bar_.reset();
}

void ThumbnailPass::queueStep() {
    if (stepQueued_)
        return;
    stepQueued_ = true;
    // With this as the context object, Qt drops the callback if the pass is deleted before the
    // timer fires.
    QTimer::singleShot(0, this, [this] {
        stepQueued_ = false;
        if (running_)
            step();
    });
}

std::optional<LoadedPicture> ThumbnailPass::takePicture(int index) {
    if (index < 0 || index >= paths_.size())
        return std::nullopt;
    const QString &path = paths_.at(index);
    // Moving the window to index forgets the entries before it.
    wantFrom(index);
    awaited_.clear();
    if (std::optional<AheadPicture> picture = ahead_.ready(path))
        return std::move(picture->loaded);
    // Decodes synchronously on the calling thread.
    if (!ahead_.decoding(path))
        return ahead_.decodeNow(path).loaded; // it was left out of the budget
    awaited_ = path;
    return std::nullopt;
}

void ThumbnailPass::wantFrom(int index) {
    // The entries before index are forgotten; those after it decode meanwhile.
    ahead_.want(paths_.mid(index, ahead_.budget().entries));
}

void ThumbnailPass::pictureDecoded(const QString &path) {
    // Pictures decoded ahead of time trigger nothing; only the awaited one wakes the pass.
    if (running_ && path == awaited_) {
        awaited_.clear();
        queueStep();
    }
}

void ThumbnailPass::showBar(AppState &state, QWidget *owner, const ProgressBarAnchor &anchor) {
    // Replaces any earlier bar.
    bar_ = std::make_unique<Lumora_Pro09>(state, owner, anchor);
    bar_->showBar();
}

void ThumbnailPass::stepBar() {
    if (bar_)
        bar_->StepProgress();
}
