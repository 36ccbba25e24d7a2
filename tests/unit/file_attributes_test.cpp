/*
 * Tests for reading a file's attribute bits and for setting and clearing read-only. FileAttributes
 * builds the bits from the permission mode, a leading dot in the name, the file type and a DOS
 * attribute value stored as a user extended attribute. SetReadOnly and ClearReadOnly work on an
 * open descriptor and rewrite that DOS value too. Cases that need extended attributes are skipped
 * where the filesystem has none.
 */
#include "platform/file_attributes.h"
#include "support/file_fixtures.h"
#include "support/temp_tree.h"

#include <QFile>
#include <QFileInfo>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

// prepare returns false when it cannot set the file up; expected is the bitmask FileAttributes
// must return, or -1.
struct AttributeCase {
    const char *name;
    std::function<bool(const QString &path)> prepare; // on a fresh 0644 file
    int expected;
};

// Runs change on the file at path opened read-only, as the protect manager does; false when it
// cannot be opened.
bool OnDescriptor(const QString &path, bool (*change)(int)) {
    // O_NOFOLLOW makes the open fail on a symlink instead of following it, and O_NONBLOCK keeps a
    // FIFO from blocking the open.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0)
        return false;
    const bool changed = change(fd);
    ::close(fd);
    return changed;
}

// Path-taking wrappers; ::SetReadOnly names the global descriptor-taking function, not this one.
bool SetReadOnly(const QString &path) {
    return OnDescriptor(path, ::SetReadOnly);
}

bool ClearReadOnly(const QString &path) {
    return OnDescriptor(path, ::ClearReadOnly);
}

} // namespace

TEST(FileAttributes, MapsModeNameTypeAndDosAttrib) {
    TempTree tree;
    // Probed once so a prepare failure can be told apart: allowed only when extended attributes do
    // not work here.
    const bool xattrs = UserXattrsWork(tree.path());
    const auto mode = [](unsigned m) {
        return [m](const QString &p) { return SetFileMode(p, m); };
    };
    // Builds a preparer that stores the bits as a DOS value, with optional extra bytes after it.
    const auto dos = [](int bits, QByteArray tail = {}) {
        return [bits, tail](const QString &p) { return SetDosAttrib(p, bits, tail); };
    };
    const auto dosBytes = [](QByteArray value) {
        return [value](const QString &p) { return SetDosAttribBytes(p, value); };
    };
    // Read-only comes from the owner lacking write (0464, 0000), not from group or others (0600).
    // The DOS value is hex text with a 0x or 0X prefix, with or without a trailing NUL and with
    // any bytes after it ignored. Only 0x01, 0x02, 0x04 and 0x20 map to bits; 0x10, 0x80 and 0x800
    // give 0. Unparsable or empty values give 0.
    const AttributeCase cases[] = {
        {"plain", mode(0644), 0},
        {"group and others without write", mode(0600), 0},
        {"owner without write", mode(0464), kAttrReadOnly},
        {"no permissions at all", mode(0000), kAttrReadOnly},
        {"archive", dos(0x20), kAttrArchive},
        {"archive, then Samba's binary record", dos(0x20, QByteArray("\x03\0\x03\0\0\0", 6)),
         kAttrArchive},
        {"archive in upper-case hex", dosBytes(QByteArray("0X20\0", 5)), kAttrArchive},
        {"archive without the NUL", dosBytes("0x20"), kAttrArchive},
        {"archive in a long value", dos(0x20, QByteArray(600, '\x7F')), kAttrArchive},
        {"read-only by DOS bit", dos(0x01), kAttrReadOnly},
        {"read-only by mode and archive",
         [](const QString &p) { return SetFileMode(p, 0444) && SetDosAttrib(p, 0x20); },
         kAttrReadOnly | kAttrArchive},
        {"hidden and system by DOS bits", dos(0x06), kAttrHidden | kAttrSystem},
        {"bits that are not DOS bits", dos(0x10 | 0x80 | 0x800), 0},
        {"garbage value", dosBytes("archive"), 0},
        {"empty value", dosBytes(QByteArray()), 0},
    };
    for (const AttributeCase &c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh file per case, named after it, so no case inherits another's mode or attribute.
        const QString path = tree.write(QString::fromLatin1(c.name) + QStringLiteral(".jpg"), "x");
        if (!c.prepare(path)) {
            ASSERT_FALSE(xattrs) << "could not prepare";
            GTEST_LOG_(INFO) << "skipped: no user extended attributes here";
            continue;
        }
        EXPECT_EQ(FileAttributes(path), c.expected);
    }
}

TEST(FileAttributes, HiddenFoldersAndSpecialFiles) {
    TempTree tree;
    const QString fifo = tree.file("fifo.jpg");
    const QString socket = tree.file("socket.jpg");
    ASSERT_TRUE(MakeFifo(fifo));
    ASSERT_TRUE(MakeSocket(socket));
    const QString link = tree.file("link.jpg");
    ASSERT_TRUE(MakeSymlink(tree.write("target.jpg", "x"), link));
    const QString dangling = tree.file("dangling.jpg");
    ASSERT_TRUE(MakeSymlink(tree.file("gone.jpg"), dangling));
    // A leading dot means hidden, folders carry the folder bit even with a trailing slash, and
    // FIFOs and sockets count as system. A working link reports its target (0); a dangling link, a
    // missing file and an empty path give -1.
    const struct {
        QString path;
        int expected;
    } cases[] = {
        {tree.write(".hidden.jpg", "x"), kAttrHidden},
        {tree.makeFolder("folder"), kAttrFolder},
        {tree.makeFolder(".hidden-folder"), kAttrFolder | kAttrHidden},
        {tree.makeFolder("folder-with-slash") + QStringLiteral("/"), kAttrFolder},
        {fifo, kAttrSystem},
        {socket, kAttrSystem},
        {link, 0},
        {dangling, -1},
        {tree.file("missing.jpg"), -1},
        {QString(), -1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        EXPECT_EQ(FileAttributes(c.path), c.expected);
    }
}

// Setting read-only clears all three write bits; clearing gives the owner write back. Both return
// false for a missing file, since the open fails.
TEST(FileAttributes, SetAndClearReadOnly) {
    TempTree tree;
    const QString path = tree.write("a.jpg", "x");
    ASSERT_TRUE(SetFileMode(path, 0666));
    ASSERT_TRUE(SetReadOnly(path));
    EXPECT_EQ(QFileInfo(path).permissions() &
                  (QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther),
              0);
    EXPECT_EQ(FileAttributes(path), kAttrReadOnly);
    ASSERT_TRUE(ClearReadOnly(path));
    EXPECT_TRUE(QFileInfo(path).permissions() & QFileDevice::WriteOwner);
    EXPECT_EQ(FileAttributes(path), 0);
    EXPECT_FALSE(SetReadOnly(tree.file("missing.jpg")));
    EXPECT_FALSE(ClearReadOnly(tree.file("missing.jpg")));
}

// SetReadOnly rewrites the DOS value, dropping the archive bit and the bytes after it. From 0x21 |
// 0x80 = 0xA1, ClearReadOnly removes 0x01 and 0x20 and leaves "0x80" with its NUL. On a file with
// no DOS value, clearing creates none.
TEST(FileAttributes, ReadOnlyCommandsRewriteTheDosBits) {
    TempTree tree;
    if (!UserXattrsWork(tree.path()))
        GTEST_SKIP() << "no user extended attributes here";
    const QString archived = tree.write("archived.jpg", "x");
    ASSERT_TRUE(SetDosAttrib(archived, 0x20, QByteArray("\x03\0", 2)));
    ASSERT_TRUE(SetReadOnly(archived));
    EXPECT_EQ(FileAttributes(archived), kAttrReadOnly); // the archive bit is gone
    ASSERT_TRUE(SetDosAttrib(archived, 0x21 | 0x80));
    ASSERT_TRUE(ClearReadOnly(archived));
    EXPECT_EQ(FileAttributes(archived), 0);
    EXPECT_EQ(DosAttribBytes(archived), QByteArray("0x80\0", 5)); // other bits are kept

    const QString plain = tree.write("plain.jpg", "x");
    ASSERT_TRUE(ClearReadOnly(plain));
    EXPECT_TRUE(DosAttribBytes(plain).isNull()); // never made where there was none
}

// A temporary folder and a file in it both count as on a fixed disk; a missing path does not.
TEST(IsOnFixedDisk, LocalFolderIsFixedAndMissingIsNot) {
    TempTree tree;
    EXPECT_TRUE(IsOnFixedDisk(tree.path()));
    EXPECT_TRUE(IsOnFixedDisk(tree.write("a.jpg", "x")));
    EXPECT_FALSE(IsOnFixedDisk(tree.file("missing.jpg")));
}
