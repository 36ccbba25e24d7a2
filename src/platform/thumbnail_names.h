#pragma once

#include <QByteArray>
#include <QString>

// Names in the freedesktop.org thumbnail cache shared with file managers and other viewers.

// $XDG_CACHE_HOME/thumbnails, or ~/.cache/thumbnails when that is unset or not absolute.
QString ThumbnailCacheRoot();

// The file:// URI of the absolute form of path: the name's real bytes (see EncodeFileName),
// with every byte outside the path-safe set percent-encoded in upper-case hex, as GLib's
// g_filename_to_uri writes it.
QByteArray ThumbnailUri(const QString &path);

// The cache's file name for a picture of that URI: the lower-case hex MD5 of it + ".png".
QString ThumbnailFileName(const QByteArray &uri);
