#include "core/thumbnail_pass.h"

#include "core/progress_bar_window.h"

#include <QTimer>

ThumbnailPass::ThumbnailPass(QObject *parent) : QObject(parent) {
    connect(&ahead_, &DecodeAhead::decoded, this, &ThumbnailPass::pictureDecoded);
}

ThumbnailPass::~ThumbnailPass() {
    stopPass();
}

void ThumbnailPass::startPass(const QStringList &paths, DecodeAhead::Decoder decoder) {
    stopPass();
    ++generation_;
    ahead_.start(paths, std::move(decoder));
    running_ = true;
    queueStep();
}

void ThumbnailPass::stopPass() {
    ++generation_;
    running_ = false;
    awaited_ = -1;
    ahead_.cancel();
    bar_.reset();
}

void ThumbnailPass::queueStep() {
    if (stepQueued_)
        return;
    stepQueued_ = true;
    QTimer::singleShot(0, this, [this] {
        stepQueued_ = false;
        if (running_)
            step();
    });
}

std::optional<LoadedPicture> ThumbnailPass::takePicture(int index) {
    std::optional<LoadedPicture> picture = ahead_.take(index);
    awaited_ = picture ? -1 : index;
    return picture;
}

void ThumbnailPass::pictureDecoded(int index) {
    if (running_ && index == awaited_) {
        awaited_ = -1;
        queueStep();
    }
}

void ThumbnailPass::showBar(AppState &state, QWidget *owner, const ProgressBarAnchor &anchor) {
    bar_ = std::make_unique<Lumora_Pro09>(state, owner, anchor);
    bar_->ShowBar();
}

void ThumbnailPass::stepBar() {
    if (bar_)
        bar_->StepProgress();
}
