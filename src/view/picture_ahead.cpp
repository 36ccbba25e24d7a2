#include "view/picture_ahead.h"

#include "core/picture_format.h"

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

// picture's image stretched to the size it is shown at, when that differs from its own.
void Prescale(PictureAhead::Picture &picture, const PictureAhead::ShownSizeFn &shownSize) {
    const QImage &image = picture.loaded.image;
    if (picture.loaded.outcome == PictureOutcome::Decoded && !image.isNull() && shownSize) {
        const QSize shown = shownSize(image.size());
        if (shown.isValid() && !shown.isEmpty() && shown != image.size())
            picture.prescaled =
                image.scaled(shown, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
}

PictureAhead::Picture Decode(const QString &path, const PictureAhead::ShownSizeFn &shownSize) {
    PictureAhead::Picture picture;
    picture.loaded = LoadPicture(path);
    Prescale(picture, shownSize);
    return picture;
}

// A JPEG decoded at the size it is shown at: when that is smaller than the picture, the image is
// left null and prescaled holds it. An empty answer when the picture is no JPEG.
std::optional<PictureAhead::Picture> DecodeShownSize(const QString &path,
                                                     const PictureAhead::ShownSizeFn &shownSize) {
    if (!shownSize)
        return std::nullopt;
    const std::optional<ProbeResult> probe = ProbePicture(path);
    if (!probe || !probe->Recognised || probe->Rodarezed || probe->Kind != PictureKind::Jpeg)
        return std::nullopt;
    PictureAhead::Picture picture;
    picture.loaded = LoadPicture(path, shownSize);
    if (picture.loaded.outcome != PictureOutcome::Decoded)
        return picture;
    if (picture.loaded.image.size() == picture.loaded.naturalSize) {
        Prescale(picture, shownSize);
        return picture;
    }
    picture.prescaled = std::move(picture.loaded.image);
    picture.loaded.image = QImage();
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
    // Every job finds itself forgotten and ends soon; none is dropped unstarted, since the
    // pictures shown may still wait for theirs.
    pool_.waitForDone();
}

PictureAhead::Picture PictureAhead::Load(const QString &path, const ShownSizeFn &shownSize) {
    std::shared_ptr<Entry> entry;
    {
        const QMutexLocker lock(&shared_->mutex);
        entry = shared_->entries.value(path);
    }
    if (entry) {
        if (entry->job.isRunning() && entry->stamp == StampOf(path)) {
            // Still decoding ahead: the shown size now, the whole picture when it is done.
            std::optional<Picture> shown = DecodeShownSize(path, shownSize);
            if (shown && shown->loaded.outcome == PictureOutcome::Decoded &&
                shown->loaded.image.isNull()) {
                shown->full = FullOf(entry, path);
                return *shown;
            }
        }
        entry->job.waitForFinished();
        const QMutexLocker lock(&shared_->mutex);
        if (entry->picture && entry->stamp == StampOf(path))
            return *entry->picture;
    }
    const FileStamp stamp = StampOf(path);
    auto kept = std::make_shared<Entry>();
    kept->stamp = stamp;
    if (std::optional<Picture> shown = DecodeShownSize(path, shownSize)) {
        const bool pending =
            shown->loaded.outcome == PictureOutcome::Decoded && shown->loaded.image.isNull();
        if (!pending) {
            kept->picture = *shown;
            kept->settled = true;
        }
        {
            const QMutexLocker lock(&shared_->mutex);
            if (auto old = shared_->entries.value(path); old && old->settled)
                shared_->budgetLeft += old->reserved;
            shared_->entries.insert(path, kept);
        }
        if (pending) {
            // The whole picture, for zoom and actual size, decodes in the background.
            kept->job = QtConcurrent::run(
                &pool_, [shared = shared_, kept, path, prescaled = shown->prescaled] {
                    {
                        const QMutexLocker lock(&shared->mutex);
                        if (shared->entries.value(path) != kept)
                            return; // stepped away before it started
                    }
                    Picture whole;
                    whole.loaded = LoadPicture(path);
                    whole.prescaled = prescaled;
                    const QMutexLocker lock(&shared->mutex);
                    kept->picture = std::move(whole);
                    kept->settled = true;
                });
            shown->full = FullOf(kept, path);
        }
        return *shown;
    }
    Picture picture = Decode(path, shownSize);
    // Kept for a step back; it shares its pixels with the caller's copy.
    kept->picture = picture;
    kept->settled = true;
    const QMutexLocker lock(&shared_->mutex);
    if (auto old = shared_->entries.value(path); old && old->settled)
        shared_->budgetLeft += old->reserved;
    shared_->entries.insert(path, kept);
    return picture;
}

std::function<QImage()> PictureAhead::FullOf(const std::shared_ptr<Entry> &entry,
                                             const QString &path) {
    return [shared = shared_, entry, path] {
        entry->job.waitForFinished();
        {
            const QMutexLocker lock(&shared->mutex);
            if (entry->picture && !entry->picture->full)
                return entry->picture->loaded.image;
        }
        // Forgotten before it was decoded, or left for later: decoded now.
        return LoadPicture(path).image;
    };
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
