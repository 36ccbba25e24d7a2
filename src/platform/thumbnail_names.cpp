/*
 * Derives the cache's names for a picture. The root comes from XDG_CACHE_HOME or the home folder.
 * The URI is the absolute path's bytes, percent-encoded. The file name is the lower-case hex MD5
 * of that URI. ThumbnailFileName must be given ThumbnailUri's output for names to match other
 * programs'.
 */
#include "platform/thumbnail_names.h"

#include "platform/file_names.h"

#include <QCryptographicHash>
#include <QDir>

namespace {

// The bytes a path keeps as they are in a URI; every other byte is written as %XX.
bool IsPathSafe(char c) {
    // Only ASCII letters and digits pass here. Bytes above 0x7F never fall in these ranges or in
    // the list below, so they are always encoded.
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
        return true;
    return QByteArrayView("-._~!$&'()*+,/:=@").contains(c);
}

QString AbsolutePath(const QString &path) {
    // A relative path is joined to the current folder at the time of the call, so the URI depends
    // on the working directory.
    if (QDir::isAbsolutePath(path))
        return path;
    return JoinPath(QDir::currentPath(), path);
}

} // namespace

QString ThumbnailCacheRoot() {
    QString base = qEnvironmentVariable("XDG_CACHE_HOME");
    if (base.isEmpty() || !QDir::isAbsolutePath(base))
        base = QDir::homePath() + QStringLiteral("/.cache");
    return JoinPath(base, QStringLiteral("thumbnails"));
}

QByteArray ThumbnailUri(const QString &path) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    const QByteArray bytes = EncodeFileName(AbsolutePath(path));
    QByteArray uri("file://");
    // Reserves for the worst case, where every byte becomes three characters.
    uri.reserve(uri.size() + bytes.size() * 3);
    for (const char c : bytes) {
        if (IsPathSafe(c)) {
            uri.append(c);
            continue;
        }
        // The cast avoids shifting a negative char. For example, space 0x20 becomes "%20" and 0xE3
        // becomes "%E3".
        const auto byte = uint8_t(c);
        uri.append('%').append(kHex[byte >> 4]).append(kHex[byte & 0x0F]);
    }
    return uri;
}

QString ThumbnailFileName(const QByteArray &uri) {
    const QByteArray digest = QCryptographicHash::hash(uri, QCryptographicHash::Md5);
    return QString::fromLatin1(digest.toHex()) + QStringLiteral(".png");
}
