#pragma once

#include <QImage>
#include <QSize>
#include <QString>
#include <optional>

// Removes the thumbnails of the picture at path from the freedesktop.org thumbnail cache, in every
// size and in every program's failure folder, so that file managers and other viewers stop
// showing it; the cache names a picture both by the path given and by its real path. Only regular
// files named for the picture are removed: links in the cache are never followed, and a cache that
// is missing or is no folder is left alone.
void ForgetThumbnails(const QString &path);

// Reading and writing thumbnails of the cache's normal (128 pixels) and large (256) sizes. A
// thumbnail stands for a picture while its Thumb::URI names the picture and its Thumb::MTime is
// the picture's modification time in seconds.

// The longest side of the thumbnails of the smallest cache size that holds boxes whose longest side
// is boxSide device pixels; 0 when none does (boxes larger than the large size).
int ThumbnailCacheSide(int boxSide);

struct CachedThumbnail {
    QImage image;
    QSize natural; // the picture's size as the thumbnail records it; invalid when it does not
};

// The thumbnail of the picture at path in the cache size of side, when the cache holds one made
// from the file as it is now (same modification time). Anything else (missing, a link, corrupt,
// another picture's, larger than the size) gives std::nullopt.
std::optional<CachedThumbnail> ReadCachedThumbnail(const QString &path, int side);

// Stores thumb (at most side pixels on its longer side) for the picture at path, made from the
// file as modified at modified (seconds since the epoch), written whole to a new file renamed into
// place, mode 0600 in folders of mode 0700. A picture changed within the last few seconds is not
// stored, since a change later in the same second would leave its time unchanged. Failures are
// silent: the cache is only a speed-up.
void WriteCachedThumbnail(const QString &path, qint64 modified, int side, const QImage &thumb,
                          QSize natural);

struct PictureFileTimes {
    qint64 modified = 0; // seconds since the epoch
    qint64 size = 0;     // bytes
};

// The modification time and size of the regular file at path.
std::optional<PictureFileTimes> PictureTimes(const QString &path);
