/*
 * Builds a fixed tree of sample pictures under a folder that must not exist yet. Each entry is
 * drawn with its running number and a hue stepped from it, then encoded by suffix: GIF by the
 * program's own writer, JPEG and BMP by Qt. Everything is written below a sibling ".part" folder,
 * which is renamed onto the requested root only when every picture succeeded. One entry has its
 * first byte replaced to make the protected form, and another is made read-only.
 */
#include "tools/sample/sample_tree.h"

#include "tools/gif_writer.h"
#include "tools/sample/sample_picture.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>

namespace {

// The protected form of a JPEG: its first byte, 0xFF of the start-of-image marker, becomes '{'.
constexpr char kProtectedJpegMarker = 0x7B;
constexpr int kJpegQuality = 85;
// The hue is the number times this step; picture 10 gets 370, which the drawing wraps to 10.
constexpr int kHueStep = 37;

// An empty array signals failure to WritePicture.
QByteArray EncodeWithQt(const QImage &image, const char *format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setQuality(kJpegQuality);
    return writer.write(image) ? bytes : QByteArray();
}

// The suffix is matched exactly, and anything other than "gif" or "jpg" is written as BMP.
QByteArray Encode(const QImage &image, const QString &suffix) {
    if (suffix == u"gif")
        return EncodeGif(image);
    if (suffix == u"jpg")
        return EncodeWithQt(image, "jpeg");
    return EncodeWithQt(image, "bmp");
}

// Returns an empty string on success and a message otherwise. The result of mkpath is not checked;
// a missing folder surfaces as the write error.
QString WritePicture(const QString &root, const SamplePicture &picture, int number) {
    const QString path = root + u'/' + picture.relativePath;
    QDir().mkpath(QFileInfo(path).path());
    const QImage image = DrawSamplePicture(picture.size, number, number * kHueStep);
    QByteArray bytes = Encode(image, QFileInfo(path).suffix());
    if (bytes.isEmpty())
        return QStringLiteral("cannot encode %1").arg(picture.relativePath);
    // The byte is replaced after encoding, so the rest of the file is an intact JPEG.
    if (picture.special == SamplePicture::Special::Protected)
        bytes[0] = kProtectedJpegMarker;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return QStringLiteral("cannot write %1").arg(path);
    // The file is closed before the permissions change, so writing is finished. The read-only
    // entry then keeps only read bits for owner, group and others.
    file.close();
    if (picture.special == SamplePicture::Special::ReadOnly &&
        !file.setPermissions(QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther))
        return QStringLiteral("cannot make %1 read-only").arg(path);
    return {};
}

} // namespace

// Paths are relative to the root, and their subfolders are created while each picture is written.
QList<SamplePicture> SampleTreeContents() {
    using Special = SamplePicture::Special;
    return {
        {QStringLiteral("01_landscape.jpg"), {640, 400}},
        {QStringLiteral("02_portrait.bmp"), {300, 450}},
        {QStringLiteral("03_square.gif"), {360, 360}},
        {QStringLiteral("04_landscape.gif"), {480, 300}},
        {QStringLiteral("05_portrait.jpg"), {400, 600}},
        {QStringLiteral("06_square.bmp"), {256, 256}},
        {QStringLiteral("07_large_landscape.jpg"), {1600, 1000}},
        {QStringLiteral("08_protected.jpg"), {500, 350}, Special::Protected},
        {QStringLiteral("09_read_only.bmp"), {320, 240}, Special::ReadOnly},
        {QStringLiteral("travel/10_portrait.jpg"), {360, 540}},
        {QStringLiteral("travel/11_landscape.bmp"), {480, 320}},
        {QStringLiteral("travel/12_square.gif"), {300, 300}},
        {QStringLiteral("travel/kyoto/13_landscape.gif"), {520, 340}},
        {QStringLiteral("travel/kyoto/14_portrait.bmp"), {280, 420}},
        {QStringLiteral("travel/kyoto/15_square.jpg"), {400, 400}},
        {QStringLiteral("shapes/16_square.bmp"), {320, 320}},
        {QStringLiteral("shapes/17_landscape.jpg"), {600, 380}},
        {QStringLiteral("shapes/circles/18_portrait.gif"), {300, 460}},
        {QStringLiteral("shapes/circles/19_landscape.jpg"), {560, 360}},
    };
}

// An existing root is refused. A ".part" folder left from an earlier run is removed first.
// Numbering starts at 1, and writing continues after a failure so that every error is reported. On
// any error the ".part" folder is left in place and the root is never created.
QStringList MakeSampleTree(const QString &root) {
    if (QFileInfo::exists(root))
        return {QStringLiteral("%1 exists already").arg(root)};
    const QString part = root + QStringLiteral(".part");
    QDir(part).removeRecursively();
    if (!QDir().mkpath(part))
        return {QStringLiteral("cannot make %1").arg(part)};
    QStringList errors;
    int number = 0;
    for (const SamplePicture &picture : SampleTreeContents()) {
        const QString error = WritePicture(part, picture, ++number);
        if (!error.isEmpty())
            errors << error;
    }
    if (errors.isEmpty() && !QDir().rename(part, root))
        errors << QStringLiteral("cannot move %1 to %2").arg(part, root);
    return errors;
}
