#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <string_view>

struct __dirstream;

// Which folder an entry leads to, so that a walk can enter each folder once.
struct FolderIdentity {
    uint64_t device = 0;
    uint64_t inode = 0;
    bool operator==(const FolderIdentity &) const = default;
};

// Whether an entry that is a symbolic link is taken for what it leads to, or for a link.
enum class Links { Follow, Refuse };

// The entries of one folder in the order the filesystem returns them, "." and ".." left out.
// Nothing is opened but the folder itself; entries are examined by name relative to it.
class FolderReader {
public:
    explicit FolderReader(const QString &folder);
    // Lists the folder already open as fd (taken over; -1 gives a reader that is not open), whose
    // path is folder. With Links::Refuse a link is never a folder and its attributes are those of
    // a link: neither a regular file nor a folder.
    FolderReader(const QString &folder, int fd, Links links);
    ~FolderReader();
    FolderReader(const FolderReader &) = delete;
    FolderReader &operator=(const FolderReader &) = delete;

    bool isOpen() const { return dir_ != nullptr; }
    // Moves to the next entry; false at the end, or when reading failed (failed() then tells).
    bool next();
    bool failed() const { return failed_; }

    // The current entry's name as the filesystem holds it.
    std::string_view name() const { return name_; }
    // The current entry's full path as program text: the folder, "/", the decoded name.
    QString path() const;
    // The current entry's attribute value, -1 when it cannot be read.
    int attributes() const;
    // True when the current entry is a folder; identity then names it.
    bool isFolder(FolderIdentity &identity) const;

private:
    QString folder_;
    QByteArray folderBytes_;
    __dirstream *dir_ = nullptr;
    std::string_view name_;
    unsigned char type_ = 0;
    bool failed_ = false;
    Links links_ = Links::Follow;
};

// The identity of folder (links followed); false when it is not a folder that can be examined.
bool FolderIdentityOf(const QString &folder, FolderIdentity &identity);
