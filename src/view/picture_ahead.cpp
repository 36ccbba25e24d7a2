#include "view/picture_ahead.h"

#include "core/picture_format.h"

#include <QDeadlineTimer>
#include <QHash>
#include <QMutex>
#include <QWaitCondition>
#include <optional>

namespace {

// The whole picture decodes once the viewer has rested this long on it, or at once when asked
// for: stepping on without pause never pays for it.
constexpr int kRestMs = 150;
constexpr qint64 kBytesPerPixel = 4;

// picture's image stretched to the size it is shown at, when that differs from its own.
void Prescale(AheadPicture &picture, const PictureAhead::ShownSizeFn &shownSize) {
    const QImage &image = picture.loaded.image;
    if (picture.loaded.outcome == PictureOutcome::Decoded && !image.isNull() && shownSize) {
        const QSize shown = shownSize(image.size());
        if (shown.isValid() && !shown.isEmpty() && shown != image.size())
            picture.prescaled =
                image.scaled(shown, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
}

AheadPicture Decode(const QString &path, const PictureAhead::ShownSizeFn &shownSize) {
    AheadPicture picture;
    picture.loaded = LoadPicture(path);
    Prescale(picture, shownSize);
    return picture;
}

// A JPEG decoded at the size it is shown at: when that is smaller than the picture, the image is
// left null and prescaled holds it. An empty answer when the picture is no JPEG.
std::optional<AheadPicture> DecodeShownSize(const QString &path,
                                            const PictureAhead::ShownSizeFn &shownSize) {
    if (!shownSize)
        return std::nullopt;
    const std::optional<ProbeResult> probe = ProbePicture(path);
    if (!probe || !probe->Recognised || probe->Rodarezed || probe->Kind != PictureKind::Jpeg)
        return std::nullopt;
    AheadPicture picture;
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

// The picture as shown: a JPEG at the shown size, anything else decoded whole and stretched.
AheadPicture DecodeAsShown(const QString &path, const PictureAhead::ShownSizeFn &shownSize) {
    std::optional<AheadPicture> shown = DecodeShownSize(path, shownSize);
    return shown ? *std::move(shown) : Decode(path, shownSize);
}

// Decoded at the shown size only: the whole picture is still to come.
bool WantsWhole(const AheadPicture &picture) {
    return picture.loaded.outcome == PictureOutcome::Decoded && picture.loaded.image.isNull();
}

// A picture decoded ahead still serves when it was shown at the size now wanted.
bool StillFits(const AheadPicture &picture, const PictureAhead::ShownSizeFn &shownSize) {
    if (!WantsWhole(picture))
        return true;
    return shownSize && picture.prescaled.size() == shownSize(picture.loaded.naturalSize);
}

// The bytes a picture decoded ahead will hold: the shown size, and for a picture other than a
// JPEG its whole image as well.
qint64 EstimatedBytes(const QString &path, const PictureAhead::ShownSizeFn &shownSize) {
    const QSize natural = PictureNaturalSize(path);
    if (!natural.isValid())
        return 0; // nothing to decode: the decoder answers at once
    const QSize shown = shownSize ? shownSize(natural) : QSize();
    const qint64 shownBytes =
        qint64(std::max(0, shown.width())) * std::max(0, shown.height()) * kBytesPerPixel;
    const std::optional<ProbeResult> probe = ProbePicture(path);
    const bool jpeg = probe && probe->Recognised && probe->Kind == PictureKind::Jpeg;
    return shownBytes + (jpeg ? 0 : qint64(natural.width()) * natural.height() * kBytesPerPixel);
}

} // namespace

// The whole decode of a picture shown at a smaller size: idle until shown, then resting, then
// decoding (by the background or by a caller who cannot wait), then done.
struct PictureAhead::Whole {
    enum class State { Idle, Resting, Decoding, Done };
    State state = State::Idle;
    qint64 shownKey = 0; // the decode as shown it belongs to (its prescaled image)
    bool hurry = false;  // the whole picture is waited for
    QImage image;        // when done: null when it could not be decoded
};

struct PictureAhead::Wholes {
    QMutex mutex;
    QWaitCondition changed;
    QHash<QString, std::shared_ptr<Whole>> byPath;
    QString shown; // the picture shown last

    // The whole picture of path, decoded on the caller's thread.
    static void decode(const std::shared_ptr<Wholes> &wholes, const std::shared_ptr<Whole> &whole,
                       const QString &path) {
        QImage image = LoadPicture(path).image;
        const QMutexLocker lock(&wholes->mutex);
        whole->image = std::move(image);
        whole->state = Whole::State::Done;
        wholes->changed.wakeAll();
    }

    // The record of path's whole decode for the decode as shown whose prescaled image has key.
    std::shared_ptr<Whole> wholeOf(const QString &path, qint64 key) {
        std::shared_ptr<Whole> whole = byPath.value(path);
        if (!whole || whole->shownKey != key) {
            whole = std::make_shared<Whole>();
            whole->shownKey = key;
            byPath.insert(path, whole);
        }
        return whole;
    }

    // On a worker: waits until the viewer has rested on path, then decodes it whole; gives up
    // when the viewer steps away first.
    static void restThenDecode(const std::shared_ptr<Wholes> &wholes,
                               const std::shared_ptr<Whole> &whole, const QString &path) {
        {
            QMutexLocker lock(&wholes->mutex);
            const auto steppedAway = [&] {
                return wholes->shown != path || wholes->byPath.value(path) != whole;
            };
            const QDeadlineTimer rest(kRestMs);
            while (whole->state == Whole::State::Resting && !whole->hurry && !steppedAway() &&
                   !rest.hasExpired())
                wholes->changed.wait(&wholes->mutex, rest);
            if (whole->state != Whole::State::Resting)
                return; // a caller decodes it
            if (!whole->hurry && steppedAway()) {
                whole->state = Whole::State::Idle; // started again when shown again
                wholes->changed.wakeAll();
                return;
            }
            whole->state = Whole::State::Decoding;
        }
        decode(wholes, whole, path);
    }

    // The whole picture, waited for; decoded on the caller's thread when nobody else will.
    static QImage await(const std::shared_ptr<Wholes> &wholes, const std::shared_ptr<Whole> &whole,
                        const QString &path) {
        QMutexLocker lock(&wholes->mutex);
        whole->hurry = true;
        wholes->changed.wakeAll();
        if (whole->state == Whole::State::Idle) {
            whole->state = Whole::State::Decoding;
            lock.unlock();
            decode(wholes, whole, path);
            lock.relock();
        }
        while (whole->state != Whole::State::Done)
            wholes->changed.wait(&wholes->mutex);
        return whole->image;
    }
};

PictureAhead::PictureAhead() : ahead_(ViewerAheadBudget()), wholes_(std::make_shared<Wholes>()) {
    wholePool_.setMaxThreadCount(1);
}

PictureAhead::~PictureAhead() {
    {
        const QMutexLocker lock(&wholes_->mutex);
        wholes_->byPath.clear();
        wholes_->shown.clear();
        wholes_->changed.wakeAll(); // a resting decode finds itself stepped away from
    }
    wholePool_.waitForDone();
}

void PictureAhead::useShownSize(const ShownSizeFn &shownSize) {
    ahead_.setDecoder([shownSize](const QString &path) { return DecodeAsShown(path, shownSize); },
                      [shownSize](const QString &path) { return EstimatedBytes(path, shownSize); });
}

PictureAhead::Picture PictureAhead::load(const QString &path, const ShownSizeFn &shownSize) {
    useShownSize(shownSize);
    std::optional<AheadPicture> ahead = ahead_.ready(path);
    if (!ahead && ahead_.waitFor(path))
        ahead = ahead_.ready(path);
    // Kept for a step back; it shares its pixels with the caller's copy.
    const AheadPicture picture =
        ahead && StillFits(*ahead, shownSize) ? *std::move(ahead) : ahead_.decodeNow(path);
    return withWhole(path, {picture.loaded, picture.prescaled, {}});
}

PictureAhead::Picture PictureAhead::withWhole(const QString &path, Picture picture) {
    std::shared_ptr<Whole> whole;
    {
        const QMutexLocker lock(&wholes_->mutex);
        wholes_->shown = path;
        wholes_->changed.wakeAll(); // a picture rested on before is stepped away from
        if (!WantsWhole({picture.loaded, picture.prescaled}))
            return picture;
        whole = wholes_->wholeOf(path, picture.prescaled.cacheKey());
        if (whole->state == Whole::State::Done && !whole->image.isNull()) {
            picture.loaded.image = whole->image;
            return picture;
        }
        if (whole->state == Whole::State::Idle || whole->state == Whole::State::Done) {
            // For zoom and actual size, in the background once the viewer rests on it.
            whole->state = Whole::State::Resting;
            wholePool_.start(
                [wholes = wholes_, whole, path] { Wholes::restThenDecode(wholes, whole, path); });
        }
    }
    picture.full = [wholes = wholes_, whole, path] { return Wholes::await(wholes, whole, path); };
    return picture;
}

void PictureAhead::prefetch(const QStringList &paths, const QString &keep,
                            const ShownSizeFn &shownSize) {
    useShownSize(shownSize);
    ahead_.want(paths, keep);
    const QMutexLocker lock(&wholes_->mutex);
    for (auto it = wholes_->byPath.begin(); it != wholes_->byPath.end();) {
        if (it.key() == keep || paths.contains(it.key()))
            ++it;
        else
            it = wholes_->byPath.erase(it);
    }
}
