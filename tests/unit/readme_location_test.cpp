#include "platform/readme_location.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

// Makes the parent folders and an empty file; a failed ASSERT here ends only this helper, not the
// calling test.
void Touch(const QString &path) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
}

QString AddressOf(const QString &path) {
    return QUrl::fromLocalFile(path).toString();
}

TEST(ReadmeAddress, InstalledCopyFirstThenTheBuildTreeCopy) {
    QTemporaryDir root;
    const QString bin = root.filePath(QStringLiteral("bin"));
    const QString installed = root.filePath(QStringLiteral("share/doc/lumora/README.md"));
    const QString beside = bin + QStringLiteral("/README.md");
    QDir().mkpath(bin);

    // No file is checked for here: the installed location is the answer even when nothing is
    // there.
    EXPECT_EQ(ReadmeAddress(bin), AddressOf(installed)) << "neither exists";
    Touch(beside);
    EXPECT_EQ(ReadmeAddress(bin), AddressOf(beside));
    // Once both copies exist, the installed one wins over the one beside the program.
    Touch(installed);
    EXPECT_EQ(ReadmeAddress(bin), AddressOf(installed));
    EXPECT_TRUE(ReadmeAddress(bin).startsWith(QStringLiteral("file:///")));
}

} // namespace
