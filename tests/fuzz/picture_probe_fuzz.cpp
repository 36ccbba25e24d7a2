// The picture probe on any file: it classifies what it reads exactly as the header rules say.
// Protecting a plain picture the protect manager would protect changes its marker byte only, and
// unprotecting it gives the file back as it was.

#include "core/picture_format.h"
#include "fuzz_support.h"

#include <QFile>
#include <algorithm>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr qsizetype kBmpHeaderSizeOffset = 14;
constexpr char kBmpFortyByteHeader = 0x28;

bool SameProbe(const ProbeResult &a, const ProbeResult &b) {
    if (a.Recognised != b.Recognised)
        return false;
    return !a.Recognised || (a.Kind == b.Kind && a.Rodarezed == b.Rodarezed);
}

QByteArray ReadBack(const QString &path) {
    QFile file(path);
    FUZZ_CHECK(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

// Switches the marker through a descriptor opened as the protect manager opens one.
bool Switch(const QString &path, bool (*write)(int, PictureKind), PictureKind kind) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CLOEXEC);
    FUZZ_CHECK(fd >= 0);
    const bool written = write(fd, kind);
    ::close(fd);
    return written;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const QByteArray bytes = FuzzBytes(data, size);
    PictureHeader header{};
    std::copy_n(data, std::min(size, header.size()), header.begin());
    const ProbeResult classified = ClassifyPictureHeader(header);

    const QString path = WriteFuzzFile(QStringLiteral("picture"), bytes);
    const std::optional<ProbeResult> probed = ProbePicture(path);
    FUZZ_CHECK(probed && SameProbe(*probed, classified));
    if (!classified.Recognised || classified.Rodarezed)
        return 0;
    // The manager protects only BMPs whose header size byte it can give back.
    if (classified.Kind == PictureKind::Bmp &&
        (bytes.size() <= kBmpHeaderSizeOffset ||
         bytes.at(kBmpHeaderSizeOffset) != kBmpFortyByteHeader))
        return 0;

    if (!Switch(path, RodarezPicture, classified.Kind)) {
        FUZZ_CHECK(ReadBack(path) == bytes); // refused: nothing written
        return 0;
    }
    const QByteArray protectedBytes = ReadBack(path);
    FUZZ_CHECK(protectedBytes.size() == bytes.size());
    qsizetype changed = 0;
    qsizetype marker = -1;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (protectedBytes.at(i) != bytes.at(i)) {
            ++changed;
            marker = i;
        }
    }
    FUZZ_CHECK(changed == 1);
    const std::optional<ProbeResult> nowProtected = ProbePicture(path);
    FUZZ_CHECK(nowProtected && nowProtected->Recognised && nowProtected->Rodarezed &&
               nowProtected->Kind == classified.Kind);

    FUZZ_CHECK(Switch(path, UnprotectPicture, classified.Kind));
    const std::optional<ProbeResult> plainAgain = ProbePicture(path);
    FUZZ_CHECK(plainAgain && SameProbe(*plainAgain, {true, classified.Kind, false}));
    // A JPEG whose first byte was not 0xFF gets 0xFF: the only byte that may differ.
    QByteArray restored = ReadBack(path);
    FUZZ_CHECK(restored.size() == bytes.size());
    if (classified.Kind == PictureKind::Jpeg) {
        FUZZ_CHECK(uint8_t(restored.at(marker)) == 0xFF);
        restored[marker] = bytes.at(marker);
    }
    FUZZ_CHECK(restored == bytes);
    return 0;
}
