#include "core/jpeg_decoder.h"

#include "core/decode_budget.h"
#include "core/picture_loader.h"

#include <QTransform>
#include <QtEndian>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <unistd.h>

// jpeglib.h needs FILE and size_t declared before it.
#include <jerror.h>
#include <jpeglib.h>

namespace {

constexpr int kEighths = 8;
constexpr int kSourceBufferBytes = 64 * 1024;
constexpr qint64 kBytesPerPixel = 4;
// Row buffers, tables and the like that libjpeg allocates besides its coefficient arrays: a
// fixed part, and a part that grows with the picture's width.
constexpr qint64 kLibjpegFixedBytes = qint64(8) << 20;
constexpr qint64 kLibjpegRowsPerSample = 64;
constexpr unsigned kExifMarker = JPEG_APP0 + 1;
constexpr unsigned kMaxMarkerBytes = 0xFFFF;
constexpr quint16 kOrientationTag = 0x0112;
constexpr quint16 kTiffShort = 3;

// Reads the file from offset 0 through pread, so that its position stays where it was. At the end
// of the file it hands libjpeg an end-of-image marker, as the library's own readers do.
struct FileSource {
    jpeg_source_mgr pub;
    int fd;
    off_t offset;
    JOCTET buffer[kSourceBufferBytes];
};

void InitSource(j_decompress_ptr) {}

boolean FillInput(j_decompress_ptr cinfo) {
    auto *src = reinterpret_cast<FileSource *>(cinfo->src);
    ssize_t got;
    do {
        got = pread(src->fd, src->buffer, sizeof src->buffer, src->offset);
    } while (got < 0 && errno == EINTR);
    if (got <= 0) {
        WARNMS(cinfo, JWRN_JPEG_EOF);
        src->buffer[0] = JOCTET(0xFF);
        src->buffer[1] = JOCTET(JPEG_EOI);
        got = 2;
    } else {
        src->offset += got;
    }
    src->pub.next_input_byte = src->buffer;
    src->pub.bytes_in_buffer = size_t(got);
    return TRUE;
}

void SkipInput(j_decompress_ptr cinfo, long count) {
    auto *src = reinterpret_cast<FileSource *>(cinfo->src);
    if (count <= 0)
        return;
    if (size_t(count) <= src->pub.bytes_in_buffer) {
        src->pub.next_input_byte += count;
        src->pub.bytes_in_buffer -= size_t(count);
        return;
    }
    // Past what is buffered: the next read starts further on in the file.
    src->offset += off_t(size_t(count) - src->pub.bytes_in_buffer);
    src->pub.bytes_in_buffer = 0;
    src->pub.next_input_byte = src->buffer;
}

void TermSource(j_decompress_ptr) {}

// Errors leave through longjmp; warnings (a file cut short, a stray byte) are not printed.
struct ErrorManager {
    jpeg_error_mgr pub;
    std::jmp_buf jump;
};

void ErrorExit(j_common_ptr cinfo) {
    std::longjmp(reinterpret_cast<ErrorManager *>(cinfo->err)->jump, 1);
}

void SilentMessage(j_common_ptr) {}

// Everything libjpeg works on lives here, outside the frames that setjmp returns to, so that a
// longjmp skips no destructor.
struct Decompressor {
    jpeg_decompress_struct cinfo{};
    ErrorManager error{};
    FileSource source{};

    explicit Decompressor(int fd) {
        cinfo.err = jpeg_std_error(&error.pub);
        error.pub.error_exit = ErrorExit;
        error.pub.output_message = SilentMessage;
        jpeg_create_decompress(&cinfo);
        source.fd = fd;
        source.pub.init_source = InitSource;
        source.pub.fill_input_buffer = FillInput;
        source.pub.skip_input_data = SkipInput;
        source.pub.resync_to_restart = jpeg_resync_to_restart;
        source.pub.term_source = TermSource;
        cinfo.src = &source.pub;
    }
    ~Decompressor() { jpeg_destroy_decompress(&cinfo); }
    Decompressor(const Decompressor &) = delete;
    Decompressor &operator=(const Decompressor &) = delete;
};

bool ReadHeader(Decompressor &d) {
    if (setjmp(d.error.jump))
        return false;
    jpeg_save_markers(&d.cinfo, kExifMarker, kMaxMarkerBytes);
    if (jpeg_read_header(&d.cinfo, TRUE) != JPEG_HEADER_OK)
        return false;
    return true;
}

// Qt's reader takes the Exif data from every APP1 segment joined in file order; so does this, so
// that both turn a picture alike. Outside ReadHeader, so that no longjmp passes the array.
int JoinedExifOrientation(const jpeg_decompress_struct &cinfo) {
    QByteArray exif;
    for (jpeg_saved_marker_ptr m = cinfo.marker_list; m; m = m->next) {
        if (m->marker == kExifMarker)
            exif.append(reinterpret_cast<const char *>(m->data), qsizetype(m->data_length));
    }
    return ExifOrientation(reinterpret_cast<const unsigned char *>(exif.constData()), exif.size());
}

bool CalcOutput(Decompressor &d) {
    if (setjmp(d.error.jump))
        return false;
    jpeg_calc_output_dimensions(&d.cinfo);
    return true;
}

// The bytes libjpeg allocates for a decode: the whole-picture coefficient arrays a file of several
// scans needs, and its working buffers.
qint64 LibjpegBytes(jpeg_decompress_struct &cinfo) {
    qint64 bytes = kLibjpegFixedBytes +
                   kLibjpegRowsPerSample * qint64(cinfo.image_width) * cinfo.num_components;
    if (!jpeg_has_multiple_scans(&cinfo))
        return bytes;
    for (int c = 0; c < cinfo.num_components; ++c) {
        const jpeg_component_info &comp = cinfo.comp_info[c];
        const qint64 rows = (qint64(comp.height_in_blocks) + comp.v_samp_factor - 1) /
                            comp.v_samp_factor * comp.v_samp_factor;
        const qint64 columns = (qint64(comp.width_in_blocks) + comp.h_samp_factor - 1) /
                               comp.h_samp_factor * comp.h_samp_factor;
        bytes += rows * columns * qint64(sizeof(JBLOCK));
    }
    return bytes;
}

bool DcComplete(const jpeg_decompress_struct &cinfo) {
    for (int c = 0; c < cinfo.num_components; ++c)
        if (cinfo.coef_bits[c][0] != 0)
            return false;
    return true;
}

// Moves the source past the entropy-coded data of the scan that starts there, to the next marker
// (restart markers and stuffed bytes are part of the data). libjpeg then meets that marker at
// once, takes the scan as cut short and leaves its coefficients zero, which costs next to nothing.
void SkipScanData(j_decompress_ptr cinfo) {
    auto *src = reinterpret_cast<FileSource *>(cinfo->src);
    for (;;) {
        const JOCTET *p = src->pub.next_input_byte;
        size_t left = src->pub.bytes_in_buffer;
        while (left >= 2) {
            const auto *ff = static_cast<const JOCTET *>(std::memchr(p, 0xFF, left - 1));
            if (!ff) {
                p += left - 1;
                left = 1;
                break;
            }
            const JOCTET next = ff[1];
            left -= size_t(ff - p);
            p = ff;
            if (next != 0 && next != 0xFF && (next < JPEG_RST0 || next > JPEG_RST0 + 7)) {
                src->pub.next_input_byte = p;
                src->pub.bytes_in_buffer = left;
                return;
            }
            ++p;
            --left;
        }
        // The byte not yet looked at (it may start a marker) moves to the front, and more follow.
        if (left == 1)
            src->buffer[0] = *p;
        ssize_t got;
        do {
            got = pread(src->fd, src->buffer + left, sizeof src->buffer - left, src->offset);
        } while (got < 0 && errno == EINTR);
        src->pub.next_input_byte = src->buffer;
        src->pub.bytes_in_buffer = left;
        if (got <= 0)
            return; // the end of the file: libjpeg finds it as usual
        src->offset += got;
        src->pub.bytes_in_buffer += size_t(got);
    }
}

// An AC scan of components decoded by a 1 x 1 inverse DCT (luma at 1/8): nothing is drawn from
// it. Chroma sampled at half the size is decoded 2 x 2 at that scale, from its lowest frequencies.
bool UnusedAcScan(const jpeg_decompress_struct &cinfo) {
    if (cinfo.Ss == 0)
        return false;
    for (int i = 0; i < cinfo.comps_in_scan; ++i)
        if (cinfo.cur_comp_info[i]->DCT_scaled_size > 1)
            return false;
    return true;
}

// Reads the scans until every component's DC coefficients are complete (or the file ends),
// skipping the AC scans on the way that the decode draws nothing from.
void ConsumeUntilDc(j_decompress_ptr cinfo) {
    for (;;) {
        const int status = jpeg_consume_input(cinfo);
        if (status == JPEG_REACHED_EOI || status == JPEG_SUSPENDED)
            return;
        if (status == JPEG_REACHED_SOS && UnusedAcScan(*cinfo))
            SkipScanData(cinfo);
        // At the end of a scan coef_bits describes the scans read so far; at a new scan it
        // already counts the scan that is only starting.
        if (status == JPEG_SCAN_COMPLETED && DcComplete(*cinfo))
            return;
    }
}

void CopyRow(const jpeg_decompress_struct &cinfo, const JSAMPLE *in, uchar *out) {
    if (cinfo.out_color_space == JCS_CMYK) {
        // Adobe's inverted CMYK, as Qt's reader takes it.
        auto *pixel = reinterpret_cast<QRgb *>(out);
        for (JDIMENSION x = 0; x < cinfo.output_width; ++x, in += 4) {
            const int k = in[3];
            pixel[x] = qRgb(k * in[0] / 255, k * in[1] / 255, k * in[2] / 255);
        }
    }
}

// Decodes into image (already of the output size and format). dcOnly: read the scans only until
// the DC coefficients are complete.
bool DecodeInto(Decompressor &d, QImage &image, bool dcOnly) {
    j_decompress_ptr cinfo = &d.cinfo;
    if (setjmp(d.error.jump))
        return false;
    const bool cmyk = cinfo->out_color_space == JCS_CMYK;
    JSAMPARRAY scratch = nullptr;
    if (cmyk)
        scratch =
            cinfo->mem->alloc_sarray(j_common_ptr(cinfo), JPOOL_IMAGE, cinfo->output_width * 4, 1);
    if (dcOnly) {
        cinfo->buffered_image = TRUE;
        cinfo->do_block_smoothing = FALSE;
    }
    if (!jpeg_start_decompress(cinfo))
        return false;
    if (dcOnly) {
        ConsumeUntilDc(cinfo);
        jpeg_start_output(cinfo, cinfo->input_scan_number);
    }
    while (cinfo->output_scanline < cinfo->output_height) {
        const JDIMENSION y = cinfo->output_scanline;
        JSAMPROW row = cmyk ? scratch[0] : image.scanLine(int(y));
        if (jpeg_read_scanlines(cinfo, &row, 1) != 1)
            return false;
        if (cmyk)
            CopyRow(*cinfo, scratch[0], image.scanLine(int(y)));
    }
    return true;
}

bool TurnsSideways(int orientation) {
    return orientation >= 5 && orientation <= 8;
}

qint64 Pixels(QSize size) {
    return qint64(size.width()) * size.height();
}

} // namespace

QImage Oriented(QImage image, int orientation) {
    // Orientation 1-8 as mirror, flip and a quarter turn clockwise after them.
    static constexpr struct {
        bool mirror, flip, turn;
    } kSteps[] = {{false, false, false}, {true, false, false}, {true, true, false},
                  {false, true, false},  {false, true, true},  {false, false, true},
                  {true, false, true},   {true, true, true}};
    if (orientation < 2 || orientation > 8)
        return image;
    const auto step = kSteps[orientation - 1];
    if (step.mirror || step.flip)
        image = std::move(image).mirrored(step.mirror, step.flip);
    if (step.turn)
        image = image.transformed(QTransform().rotate(90));
    return image;
}

int ExifOrientation(const unsigned char *data, qsizetype size) {
    static constexpr char kExifId[] = {'E', 'x', 'i', 'f', 0, 0};
    constexpr qsizetype kTiffStart = sizeof kExifId;
    constexpr qint64 kEntryBytes = 12;
    constexpr qint64 kEntryValueEnd = 10; // tag, type, count and the first value
    constexpr quint16 kTiffMagic = 0x2A;
    constexpr int kMostIfds = 10;
    if (!data || size < kTiffStart + 8 || !std::equal(kExifId, kExifId + kTiffStart, data))
        return 1;
    const unsigned char *tiff = data + kTiffStart;
    const qint64 length = size - kTiffStart;
    bool little;
    if (tiff[0] == 'I' && tiff[1] == 'I')
        little = true;
    else if (tiff[0] == 'M' && tiff[1] == 'M')
        little = false;
    else
        return 1;
    const auto u16 = [&](qint64 at) -> quint16 {
        return little ? qFromLittleEndian<quint16>(tiff + at) : qFromBigEndian<quint16>(tiff + at);
    };
    const auto u32 = [&](qint64 at) -> quint32 {
        return little ? qFromLittleEndian<quint32>(tiff + at) : qFromBigEndian<quint32>(tiff + at);
    };
    if (u16(2) != kTiffMagic)
        return 1;
    qint64 ifd = u32(4);
    qint64 read = 8; // how far the data has been read, as Qt's reader goes: never backwards
    for (int n = 0; n < kMostIfds; ++n) {
        if (ifd < read || ifd >= length || ifd + 2 > length)
            return 1;
        const int entries = u16(ifd);
        read = ifd + 2;
        for (int i = 0; i < entries; ++i, read += kEntryBytes) {
            if (read + kEntryValueEnd <= length && u16(read) == kOrientationTag) {
                const quint16 value = u16(read + 8);
                const bool valid =
                    u16(read + 2) == kTiffShort && u32(read + 4) == 1 && value >= 1 && value <= 8;
                return valid ? value : 1;
            }
            if (read + kEntryBytes > length)
                return 1;
        }
        if (read + 4 > length)
            return 1;
        ifd = u32(read);
        read += 4;
        if (ifd == 0)
            return 1;
    }
    return 1;
}

int DctScaleEighths(QSize stored, QSize wanted) {
    if (!wanted.isValid() || wanted.isEmpty() || stored.isEmpty())
        return kEighths;
    const double factor = std::min(double(stored.width()) / wanted.width(),
                                   double(stored.height()) / wanted.height());
    return std::clamp(int(std::ceil(kEighths / factor)), 1, kEighths);
}

JpegPicture DecodeJpeg(int fd, const std::function<QSize(QSize natural)> &chooseSize,
                       bool keepDecoded) {
    JpegPicture result;
    Decompressor d(fd);
    if (!ReadHeader(d)) {
        result.status = JpegStatus::Declined;
        return result;
    }
    jpeg_decompress_struct &cinfo = d.cinfo;
    const QSize stored(int(cinfo.image_width), int(cinfo.image_height));
    if (stored.isEmpty())
        return result;
    const int orientation = JoinedExifOrientation(cinfo);
    const bool sideways = TurnsSideways(orientation);
    const QSize natural = sideways ? stored.transposed() : stored;
    // A picture whose full decode would not fit is too large at any size, as for every format.
    if (Pixels(stored) * kBytesPerPixel > kDecodeLimitBytes)
        return result;

    QSize wanted = chooseSize ? chooseSize(natural) : QSize();
    if (!wanted.isValid() || wanted.isEmpty() || wanted.width() > natural.width() ||
        wanted.height() > natural.height() || wanted == natural)
        wanted = QSize();
    const QSize wantedStored = wanted.isValid() && sideways ? wanted.transposed() : wanted;

    // Colour spaces Qt's reader shows: grey, RGB from YCbCr or RGB data, and CMYK or YCCK.
    switch (cinfo.out_color_space) {
    case JCS_GRAYSCALE:
        break;
    case JCS_RGB:
        cinfo.out_color_space = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? JCS_EXT_BGRA : JCS_EXT_ARGB;
        break;
    case JCS_CMYK:
        break;
    default:
        result.status = JpegStatus::Declined;
        return result;
    }
    cinfo.scale_num = unsigned(DctScaleEighths(stored, wantedStored));
    cinfo.scale_denom = kEighths;
    if (!CalcOutput(d))
        return result;
    const bool dcOnly = cinfo.progressive_mode && cinfo.scale_num == 1;
    const QSize output(int(cinfo.output_width), int(cinfo.output_height));
    const bool grey = cinfo.out_color_space == JCS_GRAYSCALE;
    const qint64 libjpeg = LibjpegBytes(cinfo);
    const qint64 outputBytes = Pixels(output) * (grey ? 1 : kBytesPerPixel);
    const QSize finalSize = wanted.isValid() ? wanted : natural;
    // The scaled copy, and the turned one.
    const qint64 copies = Pixels(finalSize) * kBytesPerPixel * 2;
    const qint64 peak = libjpeg + outputBytes + copies;
    if (peak > kDecodeLimitBytes)
        return result;
    const DecodeReservation reservation(peak);
    d.cinfo.mem->max_memory_to_use = long(libjpeg);

    QImage image(output, grey ? QImage::Format_Grayscale8 : QImage::Format_RGB32);
    if (image.isNull() || !DecodeInto(d, image, dcOnly))
        return result;
    if (wantedStored.isValid() && image.size() != wantedStored) {
        if (keepDecoded)
            result.decoded = Oriented(image, orientation);
        image = image.scaled(wantedStored, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    result.image = Oriented(std::move(image), orientation);
    result.natural = natural;
    result.status = JpegStatus::Decoded;
    return result;
}
