#include "core/picture_loader.h"

#include "core/bmp_thumbnail.h"
#include "core/decode_budget.h"
#include "core/gif_size.h"
#include "core/jpeg_decoder.h"
#include "core/picture_format.h"
#include "core/safe_palette.h"
#include "platform/regular_file.h"

#include <QFile>
#include <QImageReader>
#include <climits>

namespace {

constexpr int kAllocationLimitMiB = int(kDecodeLimitBytes >> 20);

// Opens the listed file itself, so that names which are not UTF-8 reach the decoder too.
bool OpenReader(QFile &file, QImageReader &reader, const QString &path) {
    if (!OpenRegularFileForReading(file, path))
        return false;
    reader.setDevice(&file);
    reader.setDecideFormatFromContent(true);
    reader.setAutoTransform(true);
    reader.setAllocationLimit(kAllocationLimitMiB);
    return true;
}

bool TurnsSideways(const QImageReader &reader) {
    return reader.transformation().testFlag(QImageIOHandler::TransformationRotate90);
}

// The size of the image the decoder makes, as stored (before it is turned upright); invalid when
// unknown. A GIF's header may announce a first frame far smaller than the screen it decodes to,
// and a BMP stored top-down announces a negative height.
QSize StoredDecodedSize(QImageReader &reader, QIODevice &device) {
    if (reader.format() == "gif")
        return GifDecodedSize(device).value_or(QSize());
    const QSize announced = reader.size();
    if (reader.format() == "bmp" && announced.height() < 0 && announced.height() != INT_MIN)
        return QSize(announced.width(), -announced.height());
    return announced;
}

// wanted when it is smaller than natural; otherwise invalid (decode at the natural size).
QSize SmallerSize(QSize wanted, QSize natural) {
    const bool smaller = wanted.isValid() && !wanted.isEmpty() &&
                         wanted.width() <= natural.width() && wanted.height() <= natural.height() &&
                         wanted != natural;
    return smaller ? wanted : QSize();
}

// The image the decoder is handed to fill. Qt's BMP decoder fills an image of the right size and
// format as it is, and leaves alone the pixels its data never reaches (a file cut short, an RLE
// picture that ends early); handed a cleared one, those read as zero rather than stale memory.
QImage ClearedCanvas(QImageReader &reader, QSize stored) {
    if (reader.format() != "bmp")
        return {};
    QImage canvas(stored, reader.imageFormat());
    canvas.fill(0);
    return canvas;
}

bool Exceeds(QSize size, QSize bound) {
    return size.width() > bound.width() || size.height() > bound.height();
}

} // namespace

QSize PictureNaturalSize(const QString &path) {
    QFile file;
    QImageReader reader;
    if (!OpenReader(file, reader, path))
        return {};
    const QSize stored = StoredDecodedSize(reader, file);
    if (!stored.isValid() || stored.isEmpty())
        return {};
    return TurnsSideways(reader) ? stored.transposed() : stored;
}

LoadedPicture LoadPicture(const QString &path, const DecodeSizeChooser &chooseSize,
                          QImage *decoded) {
    LoadedPicture result;
    QFile file;
    QImageReader reader;
    if (!OpenReader(file, reader, path))
        return result;
    const std::optional<PictureHeader> header = ReadPictureHeader(file.handle());
    if (!header)
        return result;
    const ProbeResult probe = ClassifyPictureHeader(*header);
    if (!probe.Recognised) {
        result.outcome = PictureOutcome::NotRecognised;
        return result;
    }
    if (probe.Rodarezed) {
        result.outcome = PictureOutcome::Protected;
        return result;
    }
    if (probe.Kind == PictureKind::Bmp) {
        if (std::optional<LoadedPicture> thumbnail = LoadBmpThumbnail(file.handle(), chooseSize))
            return *thumbnail;
    }
    if (probe.Kind == PictureKind::Jpeg) {
        JpegPicture jpeg = DecodeJpeg(file.handle(), chooseSize, decoded != nullptr);
        if (jpeg.status == JpegStatus::Decoded) {
            if (decoded)
                *decoded = std::move(jpeg.decoded);
            result.outcome = PictureOutcome::Decoded;
            result.image = std::move(jpeg.image);
            result.naturalSize = jpeg.natural;
        }
        if (jpeg.status != JpegStatus::Declined)
            return result;
    }

    const QSize stored = StoredDecodedSize(reader, file);
    if (!stored.isValid() || stored.isEmpty())
        return result;
    const bool sideways = TurnsSideways(reader);
    const QSize natural = sideways ? stored.transposed() : stored;
    const QSize wanted = chooseSize ? SmallerSize(chooseSize(natural), natural) : QSize();
    // Only a decoder that scales as it decodes (JPEG, in the DCT) is asked to; every other image
    // is made safe to scale first.
    const bool decoderScales =
        wanted.isValid() && reader.supportsOption(QImageIOHandler::ScaledSize);
    const qint64 peak = PeakDecodeBytes(reader.format(), stored, reader.imageFormat(), wanted);
    if (peak > kDecodeLimitBytes)
        return result;
    const DecodeReservation reservation(peak);
    // The decoder scales before it turns the picture upright.
    if (decoderScales)
        reader.setScaledSize(sideways ? wanted.transposed() : wanted);
    QImage image = ClearedCanvas(reader, stored);
    if (!reader.read(&image) || image.isNull() ||
        Exceeds(image.size(), decoderScales ? wanted : natural))
        return result;
    image = WithoutColourTable(std::move(image));
    if (wanted.isValid() && image.size() != wanted)
        image = image.scaled(wanted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    result.outcome = PictureOutcome::Decoded;
    result.image = std::move(image);
    result.naturalSize = natural;
    return result;
}
