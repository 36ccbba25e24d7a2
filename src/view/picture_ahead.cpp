#include "view/picture_ahead.h"

#include <QDateTime>
#include <QFileInfo>
#include <QFuture>
#include <QMutex>
#include <QtConcurrent/QtConcurrentRun>
#include <optional>

namespace {

constexpr int kWorkers = 2;
constexpr qint64 kBytesPerPixel = 4;

// What identifies the file's contents as they were decoded.
struct FileStamp {
    qint64 size = -1;
    qint64 modified = 0;
    bool operator==(const FileStamp &) const = default;
};

FileStamp StampOf(const QString &path) {
    const QFileInfo info(path);
    return {info.exists() ? info.size() : -1,
            info.fileTime(QFileDevice::FileModificationTime).toMSecsSinceEpoch()};
}

PictureAhead::Picture Decode(const QString &path, const PictureAhead::ShownSizeFn &shownSize) {
    PictureAhead::Picture picture;
    picture.loaded = LoadPicture(path);
    const QImage &image = picture.loaded.image;
    if (picture.loaded.outcome == PictureOutcome::Decoded && !image.isNull() && shownSize) {
        const QSize shown = shownSize(image.size());
        if (shown.isValid() && !shown.isEmpty() && shown != image.size())
            picture.prescaled =
                image.scaled(shown, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    return picture;
}

qint64 BytesOf(const PictureAhead::Picture &picture) {
    return picture.loaded.image.sizeInBytes() + picture.prescaled.sizeInBytes();
}

} // namespace

struct PictureAhead::Entry {
    FileStamp stamp;
    QFuture<void> job;
    std::optional<Picture> picture; // set when decoded
    qint64 reserved = 0;            // bytes taken from the budget
    bool settled = false;           // no decode of this entry will change it any more
};

struct PictureAhead::Shared {
    QMutex mutex;
    QHash<QString, std::shared_ptr<Entry>> entries;
    qint64 budgetLeft = kBudgetBytes;
};

PictureAhead::PictureAhead() : shared_(std::make_shared<Shared>()) {
    pool_.setMaxThreadCount(kWorkers);
}

PictureAhead::~PictureAhead() {
    {
        const QMutexLocker lock(&shared_->mutex);
        shared_->entries.clear();
    }
    pool_.clear();
    pool_.waitForDone();
}

PictureAhead::Picture PictureAhead::Load(const QString &path, const ShownSizeFn &shownSize) {
    std::shared_ptr<Entry> entry;
    {
        const QMutexLocker lock(&shared_->mutex);
        entry = shared_->entries.value(path);
    }
    if (entry) {
        entry->job.waitForFinished();
        const QMutexLocker lock(&shared_->mutex);
        if (entry->picture && entry->stamp == StampOf(path))
            return *entry->picture;
    }
    const FileStamp stamp = StampOf(path);
    Picture picture = Decode(path, shownSize);
    // Kept for a step back; it shares its pixels with the caller's copy.
    auto kept = std::make_shared<Entry>();
    kept->stamp = stamp;
    kept->picture = picture;
    kept->settled = true;
    const QMutexLocker lock(&shared_->mutex);
    if (auto old = shared_->entries.value(path); old && old->settled)
        shared_->budgetLeft += old->reserved;
    shared_->entries.insert(path, kept);
    return picture;
}

void PictureAhead::Forget(const QStringList &wanted) {
    const QMutexLocker lock(&shared_->mutex);
    for (auto it = shared_->entries.begin(); it != shared_->entries.end();) {
        if (wanted.contains(it.key())) {
            ++it;
            continue;
        }
        // A decode still running finds itself forgotten and gives its budget back.
        if (it.value()->settled)
            shared_->budgetLeft += it.value()->reserved;
        it = shared_->entries.erase(it);
    }
}

void PictureAhead::Prefetch(const QStringList &paths, const QString &keep,
                            const ShownSizeFn &shownSize) {
    Forget(QStringList(paths) << keep);
    for (const QString &path : paths) {
        auto entry = std::make_shared<Entry>();
        {
            const QMutexLocker lock(&shared_->mutex);
            if (shared_->entries.contains(path))
                continue;
            entry->stamp = StampOf(path);
            shared_->entries.insert(path, entry);
        }
        entry->job = QtConcurrent::run(&pool_, [shared = shared_, entry, path, shownSize] {
            const QSize natural = PictureNaturalSize(path);
            const QSize shown = shownSize ? shownSize(natural) : QSize();
            const qint64 estimate =
                (qint64(natural.width()) * natural.height() +
                 qint64(std::max(0, shown.width())) * std::max(0, shown.height())) *
                kBytesPerPixel;
            {
                const QMutexLocker lock(&shared->mutex);
                if (shared->entries.value(path) != entry || !natural.isValid() ||
                    estimate > shared->budgetLeft) {
                    // Left to be decoded when it is shown.
                    entry->settled = true;
                    return;
                }
                shared->budgetLeft -= estimate;
            }
            Picture picture = Decode(path, shownSize);
            const QMutexLocker lock(&shared->mutex);
            entry->settled = true;
            if (shared->entries.value(path) != entry) {
                shared->budgetLeft += estimate;
                return;
            }
            shared->budgetLeft += estimate - BytesOf(picture);
            entry->reserved = BytesOf(picture);
            entry->picture = std::move(picture);
        });
    }
}
