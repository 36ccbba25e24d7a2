/*
 * Keeps a table from path to entry, guarded by one mutex and shared with the worker tasks. queue()
 * inserts a Queued entry and starts a task that runs Shared::decode, which checks the budget
 * again, decodes outside the lock and marks the entry Ready. The owner's thread is then told
 * through a queued call that emits decoded(). Forgetting a picture only removes its entry from the
 * table. Workers keep their own shared_ptr to the entry, and holds() compares entry identity so
 * that a stale result is never handed out or announced.
 */
#include "core/decode_ahead.h"

#include <QFileInfo>
#include <QMutex>
#include <QThread>
#include <QWaitCondition>
#include <limits>

namespace {

// How many thumbnails beyond the one being drawn are kept decoding or decoded, per worker.
constexpr int kThumbnailsAheadPerWorker = 3;
// A viewer's neighbours (at most four) and the picture it shows.
constexpr int kViewerPictures = 6;
// 512 << 20 is 512 × 1,048,576 = 536,870,912 bytes.
constexpr qint64 kViewerBytes = qint64(512) << 20;

// What identifies a file's contents as they were decoded.
struct FileStamp {
    qint64 size = -1;
    qint64 modified = 0;
    bool operator==(const FileStamp &) const = default;
};

FileStamp StampOf(const QString &path) {
    const QFileInfo info(path);
    // A missing file gets size -1, so a file removed after decoding no longer matches its stamp.
    return {info.exists() ? info.size() : -1,
            info.fileTime(QFileDevice::FileModificationTime).toMSecsSinceEpoch()};
}

qint64 BytesOf(const AheadPicture &picture) {
    // An empty prescaled image adds nothing, so thumbnails count only the loaded image.
    return picture.loaded.image.sizeInBytes() + picture.prescaled.sizeInBytes();
}

} // namespace

bool FitsAheadBudget(const AheadBudget &budget, int held, qint64 heldBytes, qint64 bytes) {
    // Subtracting rather than adding keeps the unlimited thumbnail budget (qint64 max) from
    // overflowing. For example, 500 MiB held and 20 MiB more against 512 MiB gives 20 <= 12, which
    // is refused.
    return held < budget.entries && bytes <= budget.bytes - heldBytes;
}

AheadBudget ThumbnailAheadBudget(int workers) {
    // Four workers give 1 + 3 × 4 = 13 entries; zero or negative workers count as one, giving 4.
    return {1 + kThumbnailsAheadPerWorker * std::max(1, workers),
            std::numeric_limits<qint64>::max()};
}

AheadBudget ViewerAheadBudget() {
    return {kViewerPictures, kViewerBytes};
}

struct DecodeAhead::Entry {
    enum class State { Queued, Decoding, Ready, Skipped };
    State state = State::Queued;
    FileStamp stamp;
    AheadPicture picture;
    qint64 bytes = 0; // estimated while decoding, then as decoded
};

struct DecodeAhead::Shared {
    QMutex mutex;
    QWaitCondition settled; // an entry left the Decoding state
    QHash<QString, std::shared_ptr<Entry>> entries;
    AheadBudget budget;

    // Must be called with the mutex held. Queued and Skipped entries add 0.
    qint64 heldBytes() const {
        qint64 bytes = 0;
        for (const auto &entry : entries)
            bytes += entry->bytes;
        return bytes;
    }
    bool holds(const QString &path, const std::shared_ptr<Entry> &entry) const {
        // A path forgotten and queued again gets a new entry, so an older worker's entry no longer
        // matches.
        return entries.value(path) == entry;
    }

    // On a worker: decodes the entry of path unless it was forgotten, taken by its owner or does
    // not fit the budget. True when it is decoded and still wanted.
    bool decode(const QString &path, const std::shared_ptr<Entry> &entry, const Decoder &decoder,
                const Estimator &estimate) {
        // Estimating before the lock keeps a slow estimate from holding up other workers.
        const qint64 bytes = estimate ? estimate(path) : 0;
        {
            const QMutexLocker lock(&mutex);
            if (!holds(path, entry) || entry->state != Entry::State::Queued)
                return false;
            // The entry is already in the table, so it is left out of the count. While Queued its
            // bytes are 0, so it adds nothing to heldBytes either.
            if (!FitsAheadBudget(budget, int(entries.size()) - 1, heldBytes(), bytes)) {
                // A Skipped entry stays in the table, so queue() does not try it again until
                // want() forgets it.
                entry->state = Entry::State::Skipped; // decoded when it is needed
                settled.wakeAll();
                return false;
            }
            entry->state = Entry::State::Decoding;
            entry->bytes = bytes;
        }
        // The stamp is taken before decoding, so a file that changes while it is being decoded no
        // longer matches when ready() checks it.
        const FileStamp stamp = StampOf(path);
        AheadPicture picture = decoder(path);
        const QMutexLocker lock(&mutex);
        entry->stamp = stamp;
        entry->bytes = BytesOf(picture);
        entry->picture = std::move(picture);
        entry->state = Entry::State::Ready;
        settled.wakeAll();
        return holds(path, entry);
    }
};

DecodeAhead::DecodeAhead(AheadBudget budget, QObject *parent)
    : QObject(parent), shared_(std::make_shared<Shared>()) {
    shared_->budget = budget;
    pool_.setMaxThreadCount(cores());
}

DecodeAhead::~DecodeAhead() {
    cancel();
}

int DecodeAhead::cores() {
    return std::max(1, QThread::idealThreadCount());
}

AheadBudget DecodeAhead::budget() const {
    return shared_->budget;
}

void DecodeAhead::setDecoder(Decoder decoder, Estimator estimate) {
    decoder_ = std::move(decoder);
    estimate_ = std::move(estimate);
}

// Paths are queued in order until the budget stops them. With 4 entries allowed and an empty
// table, want({a,b,c,d,e}) queues a to d and refuses e.
void DecodeAhead::want(const QStringList &paths, const QString &keep) {
    {
        const QMutexLocker lock(&shared_->mutex);
        for (auto it = shared_->entries.begin(); it != shared_->entries.end();) {
            if (it.key() == keep || paths.contains(it.key()))
                ++it;
            else
                it = shared_->entries.erase(it); // a decode still running finishes unseen
        }
    }
    for (const QString &path : paths)
        queue(path);
}

void DecodeAhead::queue(const QString &path) {
    auto entry = std::make_shared<Entry>();
    {
        const QMutexLocker lock(&shared_->mutex);
        // Only the entry count limits queueing here; bytes are checked on the worker once the
        // estimate is known.
        if (shared_->entries.contains(path) ||
            !FitsAheadBudget(shared_->budget, int(shared_->entries.size()), shared_->heldBytes(),
                             0))
            return;
        shared_->entries.insert(path, entry);
    }
    // Copies of the decoder and estimator go into the task, so setDecoder() affects only pictures
    // queued afterwards.
    pool_.start([this, shared = shared_, entry, path, decoder = decoder_, estimate = estimate_] {
        if (shared->decode(path, entry, decoder, estimate))
            QMetaObject::invokeMethod(
                this, [this, path, entry] { notifyDecoded(path, entry); }, Qt::QueuedConnection);
    });
}

void DecodeAhead::notifyDecoded(const QString &path, const std::shared_ptr<Entry> &entry) {
    bool current;
    {
        const QMutexLocker lock(&shared_->mutex);
        // Between the worker and this call, want(), waitFor() or cancel() may have dropped or
        // replaced the entry.
        current = shared_->holds(path, entry);
    }
    if (current)
        Q_EMIT decoded(path);
}

std::optional<AheadPicture> DecodeAhead::ready(const QString &path) {
    std::shared_ptr<Entry> entry;
    {
        const QMutexLocker lock(&shared_->mutex);
        entry = shared_->entries.value(path);
        if (!entry || entry->state != Entry::State::Ready)
            return std::nullopt;
    }
    // Read outside the lock: the file may be slow to answer.
    const FileStamp stamp = StampOf(path);
    const QMutexLocker lock(&shared_->mutex);
    // While unlocked, the entry may have been forgotten or replaced.
    if (!shared_->holds(path, entry))
        return std::nullopt;
    if (stamp != entry->stamp) {
        shared_->entries.remove(path); // the file changed since: decoded again when wanted
        return std::nullopt;
    }
    // The entry stays held, so later calls can hand out the same picture again.
    return entry->picture;
}

bool DecodeAhead::waitFor(const QString &path) {
    QMutexLocker lock(&shared_->mutex);
    const std::shared_ptr<Entry> entry = shared_->entries.value(path);
    if (!entry)
        return false;
    if (entry->state == Entry::State::Queued) {
        // When the worker reaches it, decode() finds holds() false and skips it.
        shared_->entries.remove(path); // its worker finds it forgotten
        return false;
    }
    // wait() releases the mutex while blocked. The loop covers wakes from other entries settling.
    while (entry->state == Entry::State::Decoding)
        shared_->settled.wait(&shared_->mutex);
    // A Skipped entry returns false, so the caller decodes it itself.
    return entry->state == Entry::State::Ready;
}

bool DecodeAhead::decoding(const QString &path) {
    const QMutexLocker lock(&shared_->mutex);
    const std::shared_ptr<Entry> entry = shared_->entries.value(path);
    // A Skipped entry counts as not decoding, since no decoded() signal will follow.
    return entry &&
           (entry->state == Entry::State::Queued || entry->state == Entry::State::Decoding);
}

// Decoding runs outside the lock and is not checked against the budget. insert() replaces any
// entry already held for path, so a worker still decoding the old entry finds it forgotten.
AheadPicture DecodeAhead::decodeNow(const QString &path) {
    auto entry = std::make_shared<Entry>();
    entry->stamp = StampOf(path);
    entry->picture = decoder_(path);
    entry->bytes = BytesOf(entry->picture);
    entry->state = Entry::State::Ready;
    const QMutexLocker lock(&shared_->mutex);
    shared_->entries.insert(path, entry);
    return entry->picture;
}

void DecodeAhead::cancel() {
    {
        const QMutexLocker lock(&shared_->mutex);
        shared_->entries.clear();
    }
    // clear() drops tasks that have not started. waitForDone() waits for running ones, whose
    // results then find their entries gone.
    pool_.clear();
    pool_.waitForDone();
}
