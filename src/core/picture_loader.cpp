#include "core/picture_loader.h"

#include "core/picture_format.h"

#include <QImageReader>

namespace {

constexpr int kAllocationLimitMiB = int(kDecodeLimitBytes >> 20);
constexpr qint64 kBytesPerPixel = 4;

void Configure(QImageReader &reader) {
    reader.setDecideFormatFromContent(true);
    reader.setAutoTransform(true);
    reader.setAllocationLimit(kAllocationLimitMiB);
}

bool TurnsSideways(const QImageReader &reader) {
    return reader.transformation().testFlag(QImageIOHandler::TransformationRotate90);
}

bool FitsDecodeLimit(QSize size) {
    return qint64(size.width()) * size.height() * kBytesPerPixel <= kDecodeLimitBytes;
}

} // namespace

QSize PictureNaturalSize(const QString &path) {
    QImageReader reader(path);
    Configure(reader);
    const QSize stored = reader.size();
    if (!stored.isValid() || stored.isEmpty())
        return {};
    return TurnsSideways(reader) ? stored.transposed() : stored;
}

LoadedPicture LoadPicture(const QString &path, const DecodeSizeChooser &chooseSize) {
    LoadedPicture result;
    const std::optional<ProbeResult> probe = ProbePicture(path);
    if (!probe)
        return result;
    if (!probe->Recognised) {
        result.outcome = PictureOutcome::NotRecognised;
        return result;
    }
    if (probe->Rodarezed) {
        result.outcome = PictureOutcome::Protected;
        return result;
    }

    QImageReader reader(path);
    Configure(reader);
    const QSize stored = reader.size();
    if (!stored.isValid() || stored.isEmpty() || !FitsDecodeLimit(stored))
        return result;
    const bool sideways = TurnsSideways(reader);
    const QSize natural = sideways ? stored.transposed() : stored;
    if (chooseSize) {
        const QSize wanted = chooseSize(natural);
        const bool smaller = wanted.isValid() && !wanted.isEmpty() &&
                             wanted.width() <= natural.width() &&
                             wanted.height() <= natural.height() && wanted != natural;
        // The decoder scales before it turns the picture upright.
        if (smaller)
            reader.setScaledSize(sideways ? wanted.transposed() : wanted);
    }
    QImage image;
    if (!reader.read(&image) || image.isNull())
        return result;
    result.outcome = PictureOutcome::Decoded;
    result.image = std::move(image);
    result.naturalSize = natural;
    return result;
}
