/*
 * Reads, writes and removes thumbnails in the freedesktop.org cache that other programs share. A
 * picture's path becomes a URI and then an MD5 file name through ThumbnailUri and
 * ThumbnailFileName. Reads and removals go from the cache root's descriptor into a size folder
 * opened with O_NOFOLLOW, so no link there is followed. A cached PNG counts only while its text
 * keys match the picture's URI and current modification time, and its byte size when recorded.
 * Writing stores the same keys from PictureTimes and replaces the file whole. ForgetThumbnails
 * clears every size folder and every program's fail folder.
 */
#include "platform/thumbnail_cache.h"

#include "platform/descriptor.h"
#include "platform/file_names.h"
#include "platform/private_file.h"
#include "platform/thumbnail_names.h"

#include <QBuffer>
#include <QByteArrayList>
#include <QDateTime>
#include <QImageReader>
#include <QImageWriter>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

namespace {

// O_DIRECTORY and O_NOFOLLOW make the open fail on a non-folder or a link, and O_CLOEXEC keeps the
// descriptor out of child processes.
constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
// Removal sweeps all four folders. Reading and writing use only the first two, through SizeFolder.
constexpr const char *kSizeFolders[] = {"normal", "large", "x-large", "xx-large"};
constexpr char kFailFolder[] = "fail";
constexpr int kNormalSide = 128;
constexpr int kLargeSide = 256;
// 4 << 20 = 4194304 bytes. A larger cache file is never read.
constexpr qint64 kMaxThumbnailBytes = qint64(4) << 20;
// This is in MiB, for QImageReader::setAllocationLimit. A PNG whose decoding would need more fails
// to read.
constexpr int kThumbnailAllocationMiB = 16;
constexpr mode_t kPrivateFolder = 0700;
constexpr mode_t kPrivateFile = 0600;
constexpr int kPngQuality = 90;
// A picture changed this recently may change again within the same second.
constexpr qint64 kSettledSeconds = 3;
// These are text keys stored in the PNG. URI and MTime decide whether a thumbnail still stands for
// its picture.
constexpr char kUriKey[] = "Thumb::URI";
constexpr char kMTimeKey[] = "Thumb::MTime";
constexpr char kSizeKey[] = "Thumb::Size";
constexpr char kWidthKey[] = "Thumb::Image::Width";
constexpr char kHeightKey[] = "Thumb::Image::Height";

// Every side other than 128 maps to "large", so callers must check side first.
const char *SizeFolder(int side) {
    return side == kNormalSide ? kSizeFolders[0] : kSizeFolders[1];
}

// Each name is checked with fstatat without following links, and only regular files are unlinked.
// Links, folders and missing names are left alone, and errors are ignored.
void RemoveRegularFiles(int folder, const QByteArrayList &names) {
    for (const QByteArray &name : names) {
        struct stat status {};
        if (::fstatat(folder, name.constData(), &status, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISREG(status.st_mode))
            ::unlinkat(folder, name.constData(), 0);
    }
}

// Removes names from the folder called sub of parent, unless it is a link or no folder.
void RemoveFromSubfolder(int parent, const char *sub, const QByteArrayList &names) {
    // A link or non-folder at sub fails this open, and then nothing is removed.
    const Descriptor folder(::openat(parent, sub, kFolderFlags));
    if (folder.get() >= 0)
        RemoveRegularFiles(folder.get(), names);
}

// Each program keeps its failures in a folder of its own under fail/.
void RemoveFromFailFolders(int cache, const QByteArrayList &names) {
    const int fd = ::openat(cache, kFailFolder, kFolderFlags);
    if (fd < 0)
        return;
    // fdopendir takes over fd on success, and closedir then closes it. On failure fd is still ours
    // to close.
    DIR *fail = ::fdopendir(fd);
    if (fail == nullptr) {
        ::close(fd);
        return;
    }
    // Every entry except . and .. is tried as a program folder. Files and links among them fail to
    // open as folders and are skipped.
    while (const dirent *entry = ::readdir(fail)) {
        const QByteArray name(entry->d_name);
        if (name != "." && name != "..")
            RemoveFromSubfolder(::dirfd(fail), name.constData(), names);
    }
    ::closedir(fail);
}

// The path as given and, when it differs, as the system resolves it.
QStringList PathForms(const QString &path) {
    // The given form always comes first. If realpath fails, for example because the picture is
    // already gone, only that form is used.
    QStringList forms{path};
    char resolved[PATH_MAX];
    if (::realpath(EncodeFileName(path).constData(), resolved) != nullptr) {
        const QString real = DecodeFileName(QByteArray(resolved));
        if (real != path)
            forms.append(real);
    }
    return forms;
}

} // namespace

void ForgetThumbnails(const QString &path) {
    // The root is opened without O_NOFOLLOW, so the cache root itself may be a link. Only the
    // folders under it refuse links.
    const Descriptor cache(::open(EncodeFileName(ThumbnailCacheRoot()).constData(),
                                  O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (cache.get() < 0)
        return;
    // Two forms can yield the same name, for example a relative path and its resolved form. The
    // second removal then finds nothing and does no harm.
    QByteArrayList names;
    for (const QString &form : PathForms(path))
        names.append(EncodeFileName(ThumbnailFileName(ThumbnailUri(form))));
    // Every size folder is swept, including the two this program never writes.
    for (const char *size : kSizeFolders)
        RemoveFromSubfolder(cache.get(), size, names);
    RemoveFromFailFolders(cache.get(), names);
}

namespace {

// The bytes of the cache file name in the size folder of side, read without following a link in
// the size folder or at the file; empty when it cannot be read.
QByteArray ReadCacheFile(const QString &name, int side) {
    const Descriptor cache(::open(EncodeFileName(ThumbnailCacheRoot()).constData(),
                                  O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (cache.get() < 0)
        return {};
    const Descriptor folder(::openat(cache.get(), SizeFolder(side), kFolderFlags));
    if (folder.get() < 0)
        return {};
    // O_NONBLOCK stops open from waiting on a FIFO placed under this name. The fstat check below
    // then rejects anything that is not a regular file.
    const Descriptor file(::openat(folder.get(), EncodeFileName(name).constData(),
                                   O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat status {};
    // The size is checked before allocating, so an oversized file is never loaded. A zero-byte
    // file yields empty bytes, which callers treat as unreadable.
    if (file.get() < 0 || ::fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode) ||
        status.st_size > kMaxThumbnailBytes)
        return {};
    // Leaving the buffer uninitialized is fine because the loop fills every byte or returns empty.
    QByteArray bytes(qsizetype(status.st_size), Qt::Uninitialized);
    qsizetype done = 0;
    // read may return fewer bytes than asked, so it loops to st_size. EINTR is retried. End of
    // file (the file shrank) or an error gives empty.
    while (done < bytes.size()) {
        const ssize_t got = ::read(file.get(), bytes.data() + done, size_t(bytes.size() - done));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return {};
        done += got;
    }
    return bytes;
}

// Makes the folder (and the folders above it) with mode 0700 where missing; true when it is then
// a folder, not a link.
bool MakePrivateFolder(const QByteArray &folder) {
    // ENOENT means a parent is missing, so parents are made first and the mkdir is retried. For
    // example, with no ~/.cache, the call recurses to .cache, makes it, then thumbnails, then
    // normal. EEXIST falls through to the lstat check.
    if (::mkdir(folder.constData(), kPrivateFolder) != 0 && errno == ENOENT) {
        const qsizetype slash = folder.lastIndexOf('/');
        // The condition slash > 0 stops before the filesystem root, so "/x" does not recurse.
        if (slash > 0 && MakePrivateFolder(folder.left(slash)))
            ::mkdir(folder.constData(), kPrivateFolder);
    }
    struct stat status {};
    // lstat is used so that a link to a folder counts as failure.
    return ::lstat(folder.constData(), &status) == 0 && S_ISDIR(status.st_mode);
}

// Pictures inside the cache are never thumbnailed into it. The trailing slash keeps a sibling such
// as "thumbnails2" from matching.
bool InsideCache(const QString &path) {
    const QString root = ThumbnailCacheRoot() + u'/';
    return path.startsWith(root);
}

} // namespace

// For example, a box of 100 gives 128, 128 gives 128, 200 gives 256 and 300 gives 0. A zero or
// negative box gives 128.
int ThumbnailCacheSide(int boxSide) {
    if (boxSide <= kNormalSide)
        return kNormalSide;
    return boxSide <= kLargeSide ? kLargeSide : 0;
}

std::optional<CachedThumbnail> ReadCachedThumbnail(const QString &path, int side) {
    if (side != kNormalSide && side != kLargeSide)
        return std::nullopt;
    // A picture that is missing or not a regular file has no thumbnail, even when the cache holds
    // one.
    const std::optional<PictureFileTimes> times = PictureTimes(path);
    if (!times)
        return std::nullopt;
    const QByteArray uri = ThumbnailUri(path);
    QByteArray bytes = ReadCacheFile(ThumbnailFileName(uri), side);
    if (bytes.isEmpty())
        return std::nullopt;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "png");
    reader.setAllocationLimit(kThumbnailAllocationMiB);
    // size() reads only the header, so an oversized image is rejected before it is fully decoded.
    const QSize size = reader.size();
    if (!size.isValid() || size.width() > side || size.height() > side)
        return std::nullopt;
    CachedThumbnail cached;
    cached.image = reader.read();
    // Qt's reader splits keys at their colons until the picture is read.
    const QImage &image = cached.image;
    // The URI is compared as bytes. MTime is compared as decimal text, so modified 12345 needs
    // exactly "12345".
    if (image.isNull() || image.text(QString::fromLatin1(kUriKey)).toLatin1() != uri ||
        image.text(QString::fromLatin1(kMTimeKey)) != QString::number(times->modified))
        return std::nullopt;
    // The size key is optional because other programs may omit it. When present, it must equal the
    // file's byte count.
    const QString recordedSize = image.text(QString::fromLatin1(kSizeKey));
    if (!recordedSize.isEmpty() && recordedSize != QString::number(times->size))
        return std::nullopt;
    // natural is set only when both keys parse as integers to a positive size. Otherwise it stays
    // invalid.
    bool wide = false, high = false;
    const QSize natural(image.text(QString::fromLatin1(kWidthKey)).toInt(&wide),
                        image.text(QString::fromLatin1(kHeightKey)).toInt(&high));
    if (wide && high && !natural.isEmpty())
        cached.natural = natural;
    return cached;
}

void WriteCachedThumbnail(const QString &path, qint64 modified, int side, const QImage &thumb,
                          QSize natural) {
    if ((side != kNormalSide && side != kLargeSide) || thumb.isNull() || thumb.width() > side ||
        thumb.height() > side || InsideCache(path))
        return;
    const std::optional<PictureFileTimes> times = PictureTimes(path);
    // A changed file would put a stale MTime on this thumbnail. For example, modified 100 is
    // refused at now 102 (2 < 3) and stored at now 103.
    if (!times || times->modified != modified ||
        QDateTime::currentSecsSinceEpoch() - modified < kSettledSeconds)
        return;
    const QString folder = JoinPath(ThumbnailCacheRoot(), QString::fromLatin1(SizeFolder(side)));
    if (!MakePrivateFolder(EncodeFileName(folder)))
        return;
    const QByteArray uri = ThumbnailUri(path);
    // The PNG is encoded in memory first, so the file on disk is touched only once the whole image
    // exists.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // Keys set on the picture reach the file whole; the writer's own would be split at colons.
    QImage keyed = thumb;
    keyed.setText(QString::fromLatin1(kUriKey), QString::fromLatin1(uri));
    keyed.setText(QString::fromLatin1(kMTimeKey), QString::number(modified));
    keyed.setText(QString::fromLatin1(kSizeKey), QString::number(times->size));
    // Width and height are recorded only when natural is valid. Readers then leave natural
    // invalid.
    if (natural.isValid()) {
        keyed.setText(QString::fromLatin1(kWidthKey), QString::number(natural.width()));
        keyed.setText(QString::fromLatin1(kHeightKey), QString::number(natural.height()));
    }
    keyed.setText(QStringLiteral("Software"), QStringLiteral("Lumora"));
    QImageWriter writer(&buffer, "png");
    // The fastest compression level: twice the size of the default, at a fifteenth of its time.
    writer.setQuality(kPngQuality);
    if (!writer.write(keyed))
        return;
    ReplaceFile(JoinPath(folder, ThumbnailFileName(uri)), bytes, kPrivateFile,
                Durability::Unsynced);
}

// stat follows links, so a picture reached through a link gives its target's time and size.
std::optional<PictureFileTimes> PictureTimes(const QString &path) {
    struct stat status {};
    if (::stat(EncodeFileName(path).constData(), &status) != 0 || !S_ISREG(status.st_mode))
        return std::nullopt;
    return PictureFileTimes{qint64(status.st_mtime), qint64(status.st_size)};
}
