/*
 * Tests that TreeRoot opens a path only when it lies strictly below its root folder, reached
 * through plain components with no symbolic link on the way. Each refusal is reported as -1 with a
 * distinct errno. The root path itself may pass through a link, and a root that cannot be opened
 * refuses every path.
 */
#include "platform/tree_root.h"
#include "support/file_fixtures.h"
#include "support/temp_tree.h"

#include <cerrno>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

TEST(TreeRoot, OpensOnlyWhatLiesBelowWithoutALinkOnTheWay) {
    TempTree tree;
    const QString root = tree.makeFolder(QStringLiteral("root"));
    tree.write(QStringLiteral("root/a/b/file.jpg"), "x");
    tree.write(QStringLiteral("rootless/file.jpg"), "x");
    // A link to folder "a" is placed inside the root. Reaching a file through it must fail, even
    // though the target is also below the root.
    ASSERT_TRUE(MakeSymlink(QStringLiteral("a"), tree.file(QStringLiteral("root/link"))));
    ASSERT_TRUE(MakeSymlink(QStringLiteral("a/b/file.jpg"),
                            tree.file(QStringLiteral("root/filelink.jpg"))));
    const TreeRoot below(root);
    ASSERT_TRUE(below.isOpen());

    struct Case {
        QString path;
        int error; // 0: opens
    };
    // A link used as a folder component gives ENOTDIR, while a link as the last component gives
    // ELOOP. A path that is not written exactly as root plus plain names gives EXDEV: this covers
    // "..", a doubled slash, a trailing slash, a path outside the root and a relative path. A
    // missing file gives ENOENT.
    const Case cases[] = {
        {root, 0},
        {root + QStringLiteral("/a/b/file.jpg"), 0},
        {root + QStringLiteral("/a/b"), 0},
        {root + QStringLiteral("/link/b/file.jpg"), ENOTDIR},
        {root + QStringLiteral("/filelink.jpg"), ELOOP},
        {root + QStringLiteral("/a/../a/b/file.jpg"), EXDEV},
        {root + QStringLiteral("/a//b/file.jpg"), EXDEV},
        {root + QStringLiteral("/"), EXDEV},
        {tree.file(QStringLiteral("rootless/file.jpg")), EXDEV},
        {QStringLiteral("relative/file.jpg"), EXDEV},
        {root + QStringLiteral("/a/missing.jpg"), ENOENT},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        // Cleared so that a value left over from an earlier call cannot match the expected error.
        errno = 0;
        const int fd = below.open(c.path, O_RDONLY);
        if (c.error == 0) {
            EXPECT_GE(fd, 0);
        } else {
            EXPECT_EQ(fd, -1);
            EXPECT_EQ(errno, c.error);
        }
        // Closed whenever a descriptor came back, including when an expected refusal unexpectedly
        // opened.
        if (fd >= 0)
            ::close(fd);
    }
}

TEST(TreeRoot, ChosenPathMayPassThroughALinkAndAMissingOneOpensNothing) {
    TempTree tree;
    tree.write(QStringLiteral("real/file.jpg"), "x");
    ASSERT_TRUE(
        MakeSymlink(tree.file(QStringLiteral("real")), tree.file(QStringLiteral("chosen"))));
    // Here the link is the root path itself, not a component below it, so opening through it is
    // allowed.
    const TreeRoot linked(tree.file(QStringLiteral("chosen")));
    const int fd = linked.open(tree.file(QStringLiteral("chosen/file.jpg")), O_RDONLY);
    EXPECT_GE(fd, 0);
    if (fd >= 0)
        ::close(fd);

    // A missing root reports not open, and open then returns -1 for any path.
    const TreeRoot missing(tree.file(QStringLiteral("missing")));
    EXPECT_FALSE(missing.isOpen());
    EXPECT_EQ(missing.open(tree.file(QStringLiteral("missing/file.jpg")), O_RDONLY), -1);
}

} // namespace
