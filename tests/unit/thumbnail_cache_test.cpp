#include "platform/thumbnail_cache.h"
#include "platform/thumbnail_names.h"
#include "platform/tree_root.h"
#include "rodarez/protect_commands.h"
#include "support/config_home.h"
#include "support/file_fixtures.h"
#include "support/picture_fixtures.h"
#include "support/temp_tree.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

const QStringList kSizes = {QStringLiteral("normal"), QStringLiteral("large"),
                            QStringLiteral("x-large"), QStringLiteral("xx-large")};
const QStringList kFailFolders = {QStringLiteral("fail/gnome-thumbnail-factory"),
                                  QStringLiteral("fail/other-viewer")};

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
    void SetUp() override {
        picture = pictures.write(QStringLiteral("p.jpg"), MakeQtJpeg(QSize(6, 4), Qt::red));
        other = pictures.write(QStringLiteral("q.jpg"), MakeQtJpeg(QSize(6, 4), Qt::blue));
        for (const QString &folder : kSizes + kFailFolders) {
            ours.append(WriteIn(cache, folder + u'/' + NameFor(picture), "png"));
            theirs.append(WriteIn(cache, folder + u'/' + NameFor(other), "png"));
        }
    }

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
    const QString target = outside.write(NameFor(picture), "not the cache's");
    // A size folder that is a link, and a thumbnail name that is a link.
    ASSERT_TRUE(QDir(cache + QStringLiteral("/xx-large")).removeRecursively());
    ASSERT_TRUE(MakeSymlink(outside.path(), cache + QStringLiteral("/xx-large")));
    const QString linkedName = cache + QStringLiteral("/large/") + NameFor(picture);
    ASSERT_TRUE(QFile::remove(linkedName));
    ASSERT_TRUE(MakeSymlink(target, linkedName));
    ASSERT_TRUE(MakeSymlink(outside.path(), cache + QStringLiteral("/fail/linked")));

    ForgetThumbnails(picture);
    EXPECT_TRUE(QFileInfo::exists(target));
    EXPECT_TRUE(QFileInfo(linkedName).isSymLink());
    EXPECT_FALSE(QFileInfo::exists(cache + QStringLiteral("/normal/") + NameFor(picture)));
}

TEST_F(ThumbnailCache, CacheThatIsAFileOrMissingIsLeftAlone) {
    ASSERT_TRUE(QDir(cache).removeRecursively());
    ForgetThumbnails(picture); // no cache at all
    QDir().mkpath(QFileInfo(cache).path());
    QFile file(cache);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("a file");
    file.close();
    ForgetThumbnails(picture);
    EXPECT_EQ(QFileInfo(cache).size(), 6);
}

TEST_F(ThumbnailCache, ProtectingForgetsUnprotectingKeeps) {
    const TreeRoot root(pictures.path());
    SwitchRodarezion(root, {other}, kNormalList);
    SwitchRodarezion(root, {other}, kProtectedList);
    for (const QString &path : theirs)
        EXPECT_FALSE(QFileInfo::exists(path)) << path.toStdString();
    for (const QString &path : ours)
        EXPECT_TRUE(QFileInfo::exists(path)) << path.toStdString();
}

} // namespace
