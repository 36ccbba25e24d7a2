/*
 * Tests the shared thumbnail cache under ThumbnailCacheRoot, with its size folders and per-program
 * failure folders. ForgetThumbnails must remove one picture's entries from every folder, leave
 * other pictures' entries alone, and never follow or remove links. Switching a picture's
 * protection list forgets that picture. WriteCachedThumbnail and ReadCachedThumbnail store a
 * thumbnail together with its natural size. A read must refuse an entry for another size, and also
 * a picture changed since the write, a corrupt or foreign file, a link, or a cache that is a file.
 * LoadThumbnail draws cached entries into its box but never uses them for protected pictures.
 */
#include "core/thumbnail_loading.h"
#include "platform/thumbnail_cache.h"
#include "platform/thumbnail_names.h"
#include "platform/tree_root.h"
#include "rodarez/protect_commands.h"
#include "support/config_home.h"
#include "support/file_fixtures.h"
#include "support/picture_fixtures.h"
#include "support/temp_tree.h"

#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// These are the size folders a cache holds.
const QStringList kSizes = {QStringLiteral("normal"), QStringLiteral("large"),
                            QStringLiteral("x-large"), QStringLiteral("xx-large")};
// These are failure folders kept per program under fail.
const QStringList kFailFolders = {QStringLiteral("fail/gnome-thumbnail-factory"),
                                  QStringLiteral("fail/other-viewer")};

// The cache file name comes from the picture's URI and is the same in every folder.
QString NameFor(const QString &path) {
    return ThumbnailFileName(ThumbnailUri(path));
}

// Writes bytes to root/relative, making its folders; returns the full path.
QString WriteIn(const QString &root, const QString &relative, const QByteArray &bytes) {
    const QString path = root + u'/' + relative;
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
}

// A cache as file managers leave it: the picture's thumbnail in every size and failure folder,
// and another picture's beside each.
class ThumbnailCache : public testing::Test {
protected:
    // Each size and failure folder gets a placeholder entry for both pictures; ours and theirs
    // collect the paths to check later.
    void SetUp() override {
        picture = pictures.write(QStringLiteral("p.jpg"), MakeQtJpeg(QSize(6, 4), Qt::red));
        other = pictures.write(QStringLiteral("q.jpg"), MakeQtJpeg(QSize(6, 4), Qt::blue));
        for (const QString &folder : kSizes + kFailFolders) {
            ours.append(WriteIn(cache, folder + u'/' + NameFor(picture), "png"));
            theirs.append(WriteIn(cache, folder + u'/' + NameFor(other), "png"));
        }
    }

    // Declared before cache so that ThumbnailCacheRoot, called in cache's initialiser, already
    // sees the scoped cache home.
    ScopedCacheHome home;
    QString cache = ThumbnailCacheRoot();
    TempTree pictures;
    QString picture;
    QString other;
    QStringList ours;
    QStringList theirs;
};

TEST_F(ThumbnailCache, ForgettingRemovesThePicturesThumbnailsOnly) {
    ForgetThumbnails(picture);
    for (const QString &path : ours)
        EXPECT_FALSE(QFileInfo::exists(path)) << path.toStdString();
    for (const QString &path : theirs)
        EXPECT_TRUE(QFileInfo::exists(path)) << path.toStdString();
}

TEST_F(ThumbnailCache, LinksInTheCacheAreNeitherFollowedNorRemoved) {
    TempTree outside;
    // The outside folder holds a file under the picture's cache name. It can be reached through
    // the xx-large link, the large link and the fail/linked link.
    const QString target = outside.write(NameFor(picture), "not the cache's");
    // A size folder that is a link, and a thumbnail name that is a link.
    ASSERT_TRUE(QDir(cache + QStringLiteral("/xx-large")).removeRecursively());
    ASSERT_TRUE(MakeSymlink(outside.path(), cache + QStringLiteral("/xx-large")));
    const QString linkedName = cache + QStringLiteral("/large/") + NameFor(picture);
    ASSERT_TRUE(QFile::remove(linkedName));
    ASSERT_TRUE(MakeSymlink(target, linkedName));
    ASSERT_TRUE(MakeSymlink(outside.path(), cache + QStringLiteral("/fail/linked")));

    ForgetThumbnails(picture);
    // Nothing reached through a link may be removed, and the link at large stays in place.
    EXPECT_TRUE(QFileInfo::exists(target));
    EXPECT_TRUE(QFileInfo(linkedName).isSymLink());
    // The real entry in normal is still removed.
    EXPECT_FALSE(QFileInfo::exists(cache + QStringLiteral("/normal/") + NameFor(picture)));
}

TEST_F(ThumbnailCache, CacheThatIsAFileOrMissingIsLeftAlone) {
    ASSERT_TRUE(QDir(cache).removeRecursively());
    // A missing cache is simply passed over.
    ForgetThumbnails(picture); // no cache at all
    QDir().mkpath(QFileInfo(cache).path());
    QFile file(cache);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("a file");
    file.close();
    ForgetThumbnails(picture);
    // A cache root that is a file keeps its 6 bytes.
    EXPECT_EQ(QFileInfo(cache).size(), 6);
}

TEST_F(ThumbnailCache, ProtectingForgetsUnprotectingKeeps) {
    const TreeRoot root(pictures.path());
    // After both switches only the other picture's entries are gone, and this picture's are kept.
    SwitchRodarezion(root, {other}, kNormalList);
    SwitchRodarezion(root, {other}, kProtectedList);
    for (const QString &path : theirs)
        EXPECT_FALSE(QFileInfo::exists(path)) << path.toStdString();
    for (const QString &path : ours)
        EXPECT_TRUE(QFileInfo::exists(path)) << path.toStdString();
}

// The shared cache read and written: a picture made long ago, its thumbnail for the next time.
class ThumbnailStore : public testing::Test {
protected:
    void SetUp() override {
        // A 600 x 400 picture, padded so that it goes through the cache, is dated a day back.
        picture = pictures.write(QStringLiteral("p.jpg"), large(MakeQtJpeg({600, 400}, Qt::red)));
        age(picture);
    }
    static void age(const QString &path) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        // Dating the file a day back keeps it clear of the check that skips files changed within
        // the current second.
        ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addDays(-1),
                                     QFileDevice::FileModificationTime));
    }
    // A picture file as large as a photograph's (small ones bypass the cache): the bytes after
    // its end of image are ignored by every decoder.
    static QByteArray large(const QByteArray &jpeg) { return jpeg + QByteArray(100 * 1024, '\0'); }
    // The modification time the cache keys on, taken from PictureTimes.
    static qint64 modified(const QString &path) { return PictureTimes(path)->modified; }
    // Only the permission bits are compared; a path that cannot be stat-ed gives 0.
    static unsigned modeOf(const QString &path) {
        struct stat status {};
        return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_mode & 0777
                                                                         : 0;
    }
    // 128 maps to the normal folder, and any other side to large.
    QString stored(int side = 128) const {
        return cache + (side == 128 ? QStringLiteral("/normal/") : QStringLiteral("/large/")) +
               NameFor(picture);
    }

    ScopedCacheHome home;
    QString cache = ThumbnailCacheRoot();
    TempTree pictures;
    QString picture;
    const QImage thumb = QImage::fromData(MakeQtJpeg(QSize(128, 85), Qt::green));
};

TEST_F(ThumbnailStore, AThumbnailStandsForTheFileAsItWasWhenWritten) {
    WriteCachedThumbnail(picture, modified(picture), 128, thumb, QSize(600, 400));
    // Stored thumbnails are private to the user: 0600 for the file and 0700 for its folder.
    EXPECT_EQ(modeOf(stored()), 0600u);
    EXPECT_EQ(modeOf(cache + QStringLiteral("/normal")), 0700u);
    const std::optional<CachedThumbnail> cached = ReadCachedThumbnail(picture, 128);
    ASSERT_TRUE(cached);
    EXPECT_EQ(cached->image.size(), QSize(128, 85));
    EXPECT_EQ(cached->natural, QSize(600, 400));
    // Asking for side 256 looks in large, where nothing was written.
    EXPECT_FALSE(ReadCachedThumbnail(picture, 256)); // another size

    // Changed since: passed over (and made anew by the loader).
    pictures.write(QStringLiteral("p.jpg"), large(MakeQtJpeg({600, 400}, Qt::blue)));
    EXPECT_FALSE(ReadCachedThumbnail(picture, 128));
    // Changed a moment ago: not stored, since it may change again within the same second.
    WriteCachedThumbnail(picture, modified(picture), 128, thumb, QSize(600, 400));
    EXPECT_FALSE(ReadCachedThumbnail(picture, 128));
}

TEST_F(ThumbnailStore, ForeignCorruptAndUnwritableCachesArePassedOver) {
    WriteCachedThumbnail(picture, modified(picture), 128, thumb, QSize(600, 400));
    const QByteArray good = FileBytes(stored());
    const QString other = pictures.write(QStringLiteral("q.jpg"), good);
    const struct {
        const char *name;
        QByteArray bytes;
    } bad[] = {{"cut", good.left(good.size() / 2)},
               {"garbage", QByteArray(500, 'x')},
               {"no keys", MakeQtJpeg(QSize(8, 8), Qt::red)}};
    for (const auto &c : bad) {
        WriteIn(cache, QStringLiteral("normal/") + NameFor(picture), c.bytes);
        EXPECT_FALSE(ReadCachedThumbnail(picture, 128)) << c.name;
    }
    // Another picture's thumbnail under this one's name, and a link in its place.
    WriteIn(cache, QStringLiteral("normal/") + NameFor(other), good);
    age(other);
    EXPECT_FALSE(ReadCachedThumbnail(other, 128));
    ASSERT_TRUE(QFile::remove(stored()));
    ASSERT_TRUE(MakeSymlink(other, stored()));
    EXPECT_FALSE(ReadCachedThumbnail(picture, 128));

    // A cache that is a file takes nothing and gives nothing.
    ASSERT_TRUE(QDir(cache).removeRecursively());
    WriteIn(QFileInfo(cache).path(), QStringLiteral("thumbnails"), "a file");
    // The write into a cache that is a file leaves nothing behind that a read can find.
    WriteCachedThumbnail(picture, modified(picture), 128, thumb, QSize(600, 400));
    EXPECT_FALSE(ReadCachedThumbnail(picture, 128));
}

TEST_F(ThumbnailStore, GridThumbnailsComeFromTheCacheButNeverForProtectedPictures) {
    const LoadedPicture decoded = LoadThumbnail(picture, 96, Qt::white);
    // The cache write after a decode finishes later, so the test waits for it before checking the
    // file.
    WaitForThumbnailCacheWrites();
    ASSERT_TRUE(QFileInfo::exists(stored()));
    // Another viewer's thumbnail for the same file is drawn in the same box.
    WriteCachedThumbnail(picture, modified(picture), 128, thumb, QSize(600, 400));
    const LoadedPicture cached = LoadThumbnail(picture, 96, Qt::white);
    EXPECT_EQ(cached.naturalSize, decoded.naturalSize);
    EXPECT_EQ(cached.image.size(), decoded.image.size());
    // A mostly green pixel inside the 96 box shows that the image came from the planted entry
    // rather than from the red picture.
    EXPECT_GT(cached.image.pixelColor(40, 30).green(), 200);
    EXPECT_LT(cached.image.pixelColor(40, 30).red(), 60);

    const QString locked = pictures.write(
        QStringLiteral("l.jpg"), large(MakeProtectedCopy(MakeQtJpeg({600, 400}, Qt::red))));
    age(locked);
    // A protected picture is reported as Protected and nothing is written to the cache for it.
    EXPECT_EQ(LoadThumbnail(locked, 96, Qt::white).outcome, PictureOutcome::Protected);
    WaitForThumbnailCacheWrites();
    EXPECT_FALSE(QFileInfo::exists(cache + QStringLiteral("/normal/") + NameFor(locked)));
    // Even a matching entry planted by hand must not be used for a protected picture.
    WriteCachedThumbnail(locked, modified(locked), 128, thumb, QSize(600, 400));
    ASSERT_TRUE(ReadCachedThumbnail(locked, 128));
    EXPECT_EQ(LoadThumbnail(locked, 96, Qt::white).outcome, PictureOutcome::Protected);
}

} // namespace
