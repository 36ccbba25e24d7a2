#include "core/decode_ahead.h"

#include <QMutex>
#include <QThread>
#include <map>

namespace {

// How many entries beyond the one being taken are kept decoding or decoded, per worker.
constexpr int kAheadPerWorker = 3;

} // namespace

struct DecodeAhead::Shared {
    QMutex mutex;
    std::map<int, LoadedPicture> ready;
    quint64 generation = 0; // the list being decoded; older work is dropped

    bool wants(quint64 work) {
        const QMutexLocker lock(&mutex);
        return generation == work;
    }
};

DecodeAhead::DecodeAhead(QObject *parent) : QObject(parent), shared_(std::make_shared<Shared>()) {
    pool_.setMaxThreadCount(std::max(1, QThread::idealThreadCount()));
}

DecodeAhead::~DecodeAhead() {
    cancel();
}

void DecodeAhead::start(const QStringList &paths, Decoder decoder) {
    cancel();
    paths_ = paths;
    decoder_ = std::move(decoder);
    queueUpTo(0);
}

void DecodeAhead::cancel() {
    {
        const QMutexLocker lock(&shared_->mutex);
        shared_->generation = ++generation_;
    }
    pool_.clear();
    pool_.waitForDone();
    const QMutexLocker lock(&shared_->mutex);
    shared_->ready.clear();
    paths_.clear();
    queuedEnd_ = 0;
}

std::optional<LoadedPicture> DecodeAhead::take(int index) {
    if (index < 0 || index >= paths_.size())
        return std::nullopt;
    queueUpTo(index);
    const QMutexLocker lock(&shared_->mutex);
    const auto found = shared_->ready.find(index);
    if (found == shared_->ready.end())
        return std::nullopt;
    LoadedPicture picture = std::move(found->second);
    shared_->ready.erase(found);
    return picture;
}

void DecodeAhead::queueUpTo(int index) {
    const int end = std::min<int>(paths_.size(), index + 1 + kAheadPerWorker * workerCount());
    for (int i = std::max(queuedEnd_, index); i < end; ++i) {
        const quint64 generation = generation_;
        pool_.start(
            [this, shared = shared_, decoder = decoder_, path = paths_.at(i), i, generation] {
                if (!shared->wants(generation))
                    return;
                LoadedPicture picture = decoder(path);
                {
                    const QMutexLocker lock(&shared->mutex);
                    if (shared->generation != generation)
                        return;
                    shared->ready.emplace(i, std::move(picture));
                }
                QMetaObject::invokeMethod(
                    this, [this, i, generation] { notifyDecoded(i, generation); },
                    Qt::QueuedConnection);
            });
    }
    queuedEnd_ = std::max(queuedEnd_, end);
}

void DecodeAhead::notifyDecoded(int index, quint64 generation) {
    if (generation == generation_)
        Q_EMIT decoded(index);
}
