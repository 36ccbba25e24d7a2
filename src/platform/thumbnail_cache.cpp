#include "platform/thumbnail_cache.h"

#include "platform/descriptor.h"
#include "platform/file_names.h"
#include "platform/thumbnail_names.h"

#include <QByteArrayList>
#include <climits>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

namespace {

constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
constexpr const char *kSizeFolders[] = {"normal", "large", "x-large", "xx-large"};
constexpr char kFailFolder[] = "fail";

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
    const Descriptor folder(::openat(parent, sub, kFolderFlags));
    if (folder.get() >= 0)
        RemoveRegularFiles(folder.get(), names);
}

// Each program keeps its failures in a folder of its own under fail/.
void RemoveFromFailFolders(int cache, const QByteArrayList &names) {
    const int fd = ::openat(cache, kFailFolder, kFolderFlags);
    if (fd < 0)
        return;
    DIR *fail = ::fdopendir(fd);
    if (fail == nullptr) {
        ::close(fd);
        return;
    }
    while (const dirent *entry = ::readdir(fail)) {
        const QByteArray name(entry->d_name);
        if (name != "." && name != "..")
            RemoveFromSubfolder(::dirfd(fail), name.constData(), names);
    }
    ::closedir(fail);
}

// The path as given and, when it differs, as the system resolves it.
QStringList PathForms(const QString &path) {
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
    const Descriptor cache(::open(EncodeFileName(ThumbnailCacheRoot()).constData(),
                                  O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (cache.get() < 0)
        return;
    QByteArrayList names;
    for (const QString &form : PathForms(path))
        names.append(EncodeFileName(ThumbnailFileName(ThumbnailUri(form))));
    for (const char *size : kSizeFolders)
        RemoveFromSubfolder(cache.get(), size, names);
    RemoveFromFailFolders(cache.get(), names);
}
