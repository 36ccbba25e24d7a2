/*
 * Lists one folder through a directory stream, skipping "." and "..". next() stores the current
 * entry's name and type. path(), attributes() and isFolder() then describe that entry, so they
 * hold only after next() returned true and until the next call. Entries are examined with fstatat
 * relative to the open folder, following links or not according to links_. FolderIdentityOf
 * produces the same device-and-inode identity for a folder given by path.
 */
#include "platform/folder_reader.h"

#include "platform/file_attributes.h"
#include "platform/file_names.h"

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

namespace {

bool IsDotOrDotDot(const char *name) {
    return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}

// Entries whose type the folder already tells and that can be no folder (a link is none when
// links are refused).
bool SurelyNotFolder(unsigned char type, Links links) {
    // Only DT_UNKNOWN (no type filled in) and a link that is followed need fstatat. A DT_REG entry
    // answers false without any system call, and so does DT_LNK under Links::Refuse.
    const bool mayLead = links == Links::Follow && type == DT_LNK;
    return type != DT_DIR && !mayLead && type != DT_UNKNOWN;
}

int StatFlags(Links links) {
    // With AT_SYMLINK_NOFOLLOW, fstatat describes the link itself, which AttributesOfStatus then
    // marks as system.
    return links == Links::Refuse ? AT_SYMLINK_NOFOLLOW : 0;
}

} // namespace

FolderReader::FolderReader(const QString &folder)
    : folder_(folder), folderBytes_(EncodeFileName(JoinPath(folder, QString()))) {
    dir_ = ::opendir(folderBytes_.constData());
}

FolderReader::FolderReader(const QString &folder, int fd, Links links)
    : folder_(folder), folderBytes_(EncodeFileName(JoinPath(folder, QString()))), links_(links) {
    // A negative fd leaves dir_ null, so isOpen() is false and next() returns false at once.
    if (fd < 0)
        return;
    dir_ = ::fdopendir(fd);
    // fdopendir owns fd only on success; closing it here means the reader has disposed of fd in
    // every case.
    if (dir_ == nullptr)
        ::close(fd);
}

FolderReader::~FolderReader() {
    if (dir_ != nullptr)
        ::closedir(dir_);
}

bool FolderReader::next() {
    if (dir_ == nullptr || failed_)
        return false;
    for (;;) {
        // readdir returns null both at the end and on error, so only an errno set by this call
        // marks failure. failed_ then makes every later next() return false.
        errno = 0;
        const dirent *entry = ::readdir(dir_);
        if (entry == nullptr) {
            failed_ = errno != 0;
            return false;
        }
        if (IsDotOrDotDot(entry->d_name))
            continue;
        name_ = std::string_view(entry->d_name, std::strlen(entry->d_name));
        type_ = entry->d_type;
        return true;
    }
}

QString FolderReader::path() const {
    return JoinPath(folder_, DecodeFileName(QByteArray(name_.data(), qsizetype(name_.size()))));
}

int FolderReader::attributes() const {
    struct stat status {};
    // leaf serves both as the name relative to the open folder and as the tail of the full path
    // given to DosAttribOf.
    const QByteArray leaf(name_.data(), qsizetype(name_.size()));
    if (::fstatat(::dirfd(dir_), leaf.constData(), &status, StatFlags(links_)) != 0)
        return -1;
    // A link's own attribute cannot be read; the one it leads to says nothing about the link.
    const QByteArray dosAttrib =
        S_ISLNK(status.st_mode) ? QByteArray() : DosAttribOf(folderBytes_ + leaf);
    return AttributesOfStatus(status, leaf, dosAttrib);
}

bool FolderReader::isFolder(FolderIdentity &identity) const {
    if (SurelyNotFolder(type_, links_))
        return false;
    struct stat status {};
    // The second fstatat tells folders apart when d_type was unknown or a followed link might lead
    // to one.
    if (::fstatat(::dirfd(dir_), name_.data(), &status, StatFlags(links_)) != 0 ||
        !S_ISDIR(status.st_mode))
        return false;
    // Device and inode together name the folder, however many paths or links reach it.
    identity = {uint64_t(status.st_dev), uint64_t(status.st_ino)};
    return true;
}

bool FolderIdentityOf(const QString &folder, FolderIdentity &identity) {
    struct stat status {};
    // stat follows links here whatever a reader's Links setting, so a linked folder gives the
    // identity of its target.
    const QByteArray name = EncodeFileName(JoinPath(folder, QString()));
    if (::stat(name.constData(), &status) != 0 || !S_ISDIR(status.st_mode))
        return false;
    identity = {uint64_t(status.st_dev), uint64_t(status.st_ino)};
    return true;
}
