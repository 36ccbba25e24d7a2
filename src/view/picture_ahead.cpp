#include "view/picture_ahead.h"

#include "core/picture_format.h"

#include <QDateTime>
#include <QFileInfo>
#include <QFuture>
#include <QMutex>
#include <QWaitCondition>
#include <QtConcurrent/QtConcurrentRun>
#include <optional>

namespace {

constexpr int kWorkers = 2;
// The whole picture decodes once the viewer has rested this long on it, or at once when asked
// for: stepping on without pause never pays for it.
constexpr int kRestMs = 150;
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

// The picture as shown: a JPEG at the shown size, anything else decoded whole and stretched.
PictureAhead::Picture DecodeAsShown(const QString &path,
                                    const PictureAhead::ShownSizeFn &shownSize) {
    std::optional<PictureAhead::Picture> shown = DecodeShownSize(path, shownSize);
    return shown ? *std::move(shown) : Decode(path, shownSize);
}

// Decoded at the shown size only: the whole picture is still to come.
bool WantsWhole(const PictureAhead::Picture &picture) {
    return picture.loaded.outcome == PictureOutcome::Decoded && picture.loaded.image.isNull();
}

// A picture decoded ahead still serves when it was shown at the size now wanted.
bool StillFits(const PictureAhead::Picture &picture, const PictureAhead::ShownSizeFn &shownSize) {
    if (!WantsWhole(picture))
        return true;
    return shownSize && picture.prescaled.size() == shownSize(picture.loaded.naturalSize);
}

} // namespace

struct PictureAhead::Entry {
    FileStamp stamp;
    QFuture<void> shownJob;       // decoding it as shown, ahead (owner's thread only)
    QFuture<void> wholeJob;       // decoding it whole (owner's thread only)
    bool wholeStarted = false;    // owner's thread only
    std::optional<Picture> shown; // set when decoded as shown
    std::optional<QImage> whole;  // set when decoded whole (null when that failed)
    bool hurry = false;           // the whole picture is waited for
    qint64 reserved = 0;          // bytes taken from the budget
};

struct PictureAhead::Shared {
    QMutex mutex;
    QWaitCondition hurried;
    QHash<QString, std::shared_ptr<Entry>> entries;
    QString shown; // the picture shown last
    qint64 budgetLeft = kBudgetBytes;
};

PictureAhead::PictureAhead() : shared_(std::make_shared<Shared>()) {
    pool_.setMaxThreadCount(kWorkers);
    wholePool_.setMaxThreadCount(1);
}

PictureAhead::~PictureAhead() {
    {
        const QMutexLocker lock(&shared_->mutex);
        shared_->entries.clear();
    }
    // Every job finds itself forgotten and ends soon; none is dropped unstarted, since the
    // pictures shown may still wait for theirs.
    pool_.waitForDone();
    wholePool_.waitForDone();
}

PictureAhead::Picture PictureAhead::Load(const QString &path, const ShownSizeFn &shownSize) {
    std::shared_ptr<Entry> entry;
    {
        const QMutexLocker lock(&shared_->mutex);
        entry = shared_->entries.value(path);
    }
    const FileStamp stamp = StampOf(path);
    if (entry && entry->stamp == stamp) {
        entry->shownJob.waitForFinished();
        std::optional<Picture> shown;
        {
            const QMutexLocker lock(&shared_->mutex);
            shown = entry->shown;
        }
        if (shown && StillFits(*shown, shownSize)) {
            {
                const QMutexLocker lock(&shared_->mutex);
                shared_->shown = path;
            }
            return WithWhole(entry, path, *std::move(shown));
        }
    }
    auto kept = std::make_shared<Entry>();
    kept->stamp = stamp;
    Picture picture = DecodeAsShown(path, shownSize);
    kept->shown = picture;
    {
        // Kept for a step back; it shares its pixels with the caller's copy.
        const QMutexLocker lock(&shared_->mutex);
        if (auto old = shared_->entries.value(path))
            shared_->budgetLeft += old->reserved;
        shared_->entries.insert(path, kept);
        shared_->shown = path;
    }
    return WithWhole(kept, path, std::move(picture));
}

PictureAhead::Picture PictureAhead::WithWhole(const std::shared_ptr<Entry> &entry,
                                              const QString &path, Picture picture) {
    if (!WantsWhole(picture))
        return picture;
    {
        const QMutexLocker lock(&shared_->mutex);
        if (entry->whole && !entry->whole->isNull()) {
            picture.loaded.image = *entry->whole;
            return picture;
        }
    }
    if (!entry->wholeStarted) {
        // For zoom and actual size, in the background.
        entry->wholeStarted = true;
        entry->wholeJob = QtConcurrent::run(&wholePool_, [shared = shared_, entry, path] {
            {
                const QMutexLocker lock(&shared->mutex);
                const auto steppedAway = [&] {
                    return shared->shown != path || shared->entries.value(path) != entry;
                };
                if (!entry->hurry && !steppedAway())
                    shared->hurried.wait(&shared->mutex, kRestMs);
                if (!entry->hurry && steppedAway())
                    return;
            }
            QImage whole = LoadPicture(path).image;
            const QMutexLocker lock(&shared->mutex);
            entry->whole = std::move(whole);
        });
    }
    picture.full = [shared = shared_, entry, path] {
        {
            const QMutexLocker lock(&shared->mutex);
            entry->hurry = true;
            shared->hurried.wakeAll();
        }
        entry->wholeJob.waitForFinished();
        {
            const QMutexLocker lock(&shared->mutex);
            if (entry->whole)
                return *entry->whole;
        }
        // Forgotten before it was decoded: decoded now.
        return LoadPicture(path).image;
    };
    return picture;
}

void PictureAhead::Forget(const QStringList &wanted) {
    const QMutexLocker lock(&shared_->mutex);
    for (auto it = shared_->entries.begin(); it != shared_->entries.end();) {
        if (wanted.contains(it.key())) {
            ++it;
            continue;
        }
        // A decode still running finds itself forgotten and gives its share back itself.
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
        entry->shownJob = QtConcurrent::run(&pool_, [shared = shared_, entry, path, shownSize] {
            const QSize natural = PictureNaturalSize(path);
            const QSize shown = shownSize ? shownSize(natural) : QSize();
            const qint64 shownBytes =
                qint64(std::max(0, shown.width())) * std::max(0, shown.height()) * kBytesPerPixel;
            // A JPEG is decoded at the shown size; anything else whole, then stretched.
            const std::optional<ProbeResult> probe = ProbePicture(path);
            const bool jpeg = probe && probe->Recognised && probe->Kind == PictureKind::Jpeg;
            const qint64 estimate =
                shownBytes +
                (jpeg ? 0 : qint64(natural.width()) * natural.height() * kBytesPerPixel);
            {
                const QMutexLocker lock(&shared->mutex);
                if (shared->entries.value(path) != entry || !natural.isValid() ||
                    estimate > shared->budgetLeft)
                    return; // left to be decoded when it is shown
                shared->budgetLeft -= estimate;
            }
            Picture picture = DecodeAsShown(path, shownSize);
            const QMutexLocker lock(&shared->mutex);
            if (shared->entries.value(path) != entry) {
                shared->budgetLeft += estimate;
                return;
            }
            shared->budgetLeft += estimate - BytesOf(picture);
            entry->reserved = BytesOf(picture);
            entry->shown = std::move(picture);
        });
    }
}
