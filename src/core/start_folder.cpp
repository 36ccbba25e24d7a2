#include "core/start_folder.h"

#include "core/folder_scan.h"
#include "platform/file_names.h"

#include <sys/stat.h>

QString StartFolder(const QString &path) {
    const QByteArray name = EncodeFileName(path);
    struct stat status {};
    if (::stat(name.constData(), &status) != 0 || !S_ISREG(status.st_mode) ||
        !HasPictureExtension(name))
        return path;
    // A bare name stands in the current folder; FolderOfPath would give "", the root.
    return path.contains(u'/') ? FolderOfPath(path) : QStringLiteral(".");
}
