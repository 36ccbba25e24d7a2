#include "platform/file_names.h"
#include "platform/thumbnail_names.h"

#include <QDir>
#include <gtest/gtest.h>

TEST(ThumbnailNames, UriKeepsPathSafeBytesAndEscapesTheRestInUpperCase) {
    struct Case {
        QString path;
        QByteArray uri;
    };
    // Unreserved and sub-delimiter characters stay literal, while space, '#', '?', '%' and the
    // other listed ASCII characters become upper-case %XX. Non-ASCII text is escaped as its UTF-8
    // bytes, and the last case expects the bytes the name was decoded from, each escaped,
    // including the newline as %0A.
    const Case cases[] = {
        {QStringLiteral("/home/jens/photos/me.png"), "file:///home/jens/photos/me.png"},
        {QStringLiteral("/a b/c#d?e%f.jpg"), "file:///a%20b/c%23d%3Fe%25f.jpg"},
        {QStringLiteral("/x/-._~!$&'()*+,:=@.jpg"), "file:///x/-._~!$&'()*+,:=@.jpg"},
        {QStringLiteral("/x/\"<>[\\]^`{|};.jpg"),
         "file:///x/%22%3C%3E%5B%5C%5D%5E%60%7B%7C%7D%3B.jpg"},
        {QStringLiteral("/写真.jpg"), "file:///%E5%86%99%E7%9C%9F.jpg"},
        {DecodeFileName("/latin1-\xE9\n.jpg"), "file:///latin1-%E9%0A.jpg"},
    };
    for (const Case &c : cases) {
        // Labels a failure with the expected URI so the failing row of the loop can be told apart.
        SCOPED_TRACE(c.uri.toStdString());
        EXPECT_EQ(ThumbnailUri(c.path), c.uri);
    }
}

TEST(ThumbnailNames, RelativePathIsMadeAbsolute) {
    // The expectation is built by the same function from the absolute form, so the test does not
    // depend on which directory it runs in.
    const QByteArray expected = ThumbnailUri(QDir::currentPath() + QStringLiteral("/a.jpg"));
    EXPECT_EQ(ThumbnailUri(QStringLiteral("a.jpg")), expected);
}

TEST(ThumbnailNames, FileNameIsLowerCaseMd5OfTheUri) {
    // The example of the freedesktop.org thumbnail specification.
    EXPECT_EQ(ThumbnailFileName("file:///home/jens/photos/me.png"),
              u"c6ee772d9e49320e97ec29a7eb5b1697.png");
}

TEST(ThumbnailNames, CacheRootFollowsXdgCacheHomeOnlyWhenAbsolute) {
    // Both the value and whether it was set are kept, because an unset variable and an empty one
    // are different states to restore. EXPECT failures do not return early, so the restore at the
    // end always runs.
    const QByteArray saved = qgetenv("XDG_CACHE_HOME");
    const bool wasSet = qEnvironmentVariableIsSet("XDG_CACHE_HOME");
    const QString fallback = QDir::homePath() + QStringLiteral("/.cache/thumbnails");
    qputenv("XDG_CACHE_HOME", "/somewhere/cache");
    EXPECT_EQ(ThumbnailCacheRoot(), u"/somewhere/cache/thumbnails");
    // A relative value gives the same fallback under the home folder as an unset variable.
    qputenv("XDG_CACHE_HOME", "relative/cache");
    EXPECT_EQ(ThumbnailCacheRoot(), fallback);
    qunsetenv("XDG_CACHE_HOME");
    EXPECT_EQ(ThumbnailCacheRoot(), fallback);
    if (wasSet)
        qputenv("XDG_CACHE_HOME", saved);
}
