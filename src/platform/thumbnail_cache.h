#pragma once

#include <QString>

// Removes the thumbnails of the picture at path from the freedesktop.org thumbnail cache, in every
// size and in every program's failure folder, so that file managers and other viewers stop
// showing it; the cache names a picture both by the path given and by its real path. Only regular
// files named for the picture are removed: links in the cache are never followed, and a cache that
// is missing or is no folder is left alone.
void ForgetThumbnails(const QString &path);
