// Protecting and unprotecting a whole tree of real pictures through the protect manager gives
// every file back byte for byte, and touches nothing it must not.

#include "core/app_state.h"
#include "gui/modal_answers.h"
#include "platform/folder_browser.h"
#include "rodarez/protect_manager.h"
#include "support/config_home.h"
#include "support/file_fixtures.h"
#include "support/ordinary_user.h"
#include "support/picture_fixtures.h"
#include "support/temp_tree.h"

#include <QDirIterator>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>
#include <fcntl.h>
#include <sys/stat.h>

namespace {

// Contents plus modification time in nanoseconds. A file that cannot be read or stat'ed yields
// empty bytes and −1, so a missing file never matches a present one.
struct FileState {
    QByteArray bytes;
    qint64 modified = -1;
};

FileState StateOf(const QString &path) {
    FileState state;
    QFile file(path);
    if (file.open(QIODevice::ReadOnly))
        state.bytes = file.readAll();
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) == 0)
        state.modified = qint64(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec;
    return state;
}

// A fixed timestamp in the past: once files are set to it, any rewrite during the test moves the
// time away, however coarse the clock.
constexpr time_t kLongAgo = 1000000000;

void AgeFile(const QString &path) {
    // The first entry sets the access time and the second the modification time; flag 0 follows
    // symbolic links.
    const timespec times[2] = {{kLongAgo, 0}, {kLongAgo, 0}};
    ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0);
}

// Always chooses the same folder.
class TreeBrowser final : public FolderBrowser {
public:
    // Returns the folder whatever the owner widget, so the scan button never waits on a dialog.
    explicit TreeBrowser(QString folder) : folder_(std::move(folder)) {}
    std::optional<QString> chooseFolder(QWidget *) override { return folder_; }

private:
    QString folder_;
};

} // namespace

class ProtectDataSafetyTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void wholeTreeComesBackByteForByte() {
        ScopedConfigHome config;
        TempTree tree;
        QMap<QString, QByteArray> pictures; // switched both ways
        QMap<QString, QByteArray> untouched;
        // Four folders, the empty prefix being the tree's root.
        const QStringList folders = {QString(), QStringLiteral("a/"), QStringLiteral("a/b/"),
                                     QStringLiteral("c/")};
        int shade = 0;
        for (const QString &folder : folders) {
            // Each call advances shade by 37, so every picture differs. size uses the shade left
            // by the previous folder: (5, 3) for the root; after its 8 calls shade is 296, giving
            // (5 + 2, 3 + 1) = (7, 4) for "a/".
            const auto colour = [&shade] { return QColor::fromHsv((shade += 37) % 360, 200, 200); };
            const QSize size(5 + shade % 7, 3 + shade % 5);
            // Braced initialisation evaluates left to right, so the colour() calls run in a fixed
            // order.
            const std::pair<QString, QByteArray> made[] = {
                {QStringLiteral("qt.bmp"), MakeQtBmp(size, colour())},
                {QStringLiteral("hand40.BMP"), MakeBmpWithHeader(40, size, colour())},
                {QStringLiteral("old.gif"), MakeGif(GifVersion::Gif87a, size, colour())},
                {QStringLiteral("new.gif"), MakeGif(GifVersion::Gif89a, size, colour())},
                {QStringLiteral("jfif.jpg"), MakeQtJpeg(size, colour())},
                {QStringLiteral("exif.Jpg"), MakeExifJpeg(size, colour(), 3)},
            };
            for (const auto &[name, bytes] : made)
                pictures.insert(tree.write(folder + name, bytes), bytes);
            const QString readOnly =
                tree.write(folder + QStringLiteral("ro.jpg"), MakeQtJpeg(size, colour()));
            // The read-only picture is expected to be left alone, so only its bytes and time are
            // recorded.
            QVERIFY(SetFileMode(readOnly, 0444));
            untouched.insert(readOnly, StateOf(readOnly).bytes);
            // A .gif name that is not a picture.
            const QString text =
                tree.write(folder + QStringLiteral("notes.gif"), "just notes, no picture");
            untouched.insert(text, StateOf(text).bytes);
            // A bitmap with a 124-byte header is listed as normal, but the protect command must
            // leave it unchanged.
            const QString odd = tree.write(folder + QStringLiteral("v5.bmp"),
                                           MakeBmpWithHeader(124, size, colour()));
            untouched.insert(odd, StateOf(odd).bytes);
        }
        // Made after the loop: both are scanned, then disturbed before the command.
        const QString vanished =
            tree.write(QStringLiteral("a/gone.jpg"), MakeQtJpeg({4, 4}, Qt::red));
        const QString stuck = tree.write(QStringLiteral("c/stuck.gif"),
                                         MakeGif(GifVersion::Gif89a, {4, 4}, Qt::blue));
        untouched.insert(stuck, StateOf(stuck).bytes);
        // Every file, hidden ones included, is aged before the baseline is taken, so later time
        // comparisons mean something.
        for (QDirIterator it(tree.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
             it.hasNext();)
            AgeFile(it.next());
        QMap<QString, FileState> before;
        for (QDirIterator it(tree.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
             it.hasNext();) {
            const QString path = it.next();
            before.insert(path, StateOf(path));
        }

        OrdinaryUser user(tree.path());
        AppState state;
        TreeBrowser browser(tree.path());
        Lumora_Pro_M manager(state, browser);
        manager.show();
        manager.Cmd_Button[0]->click();
        // 24 pictures + 4 + 2 = 30 normal entries; the read-only and text files are not in this
        // list.
        QCOMPARE(manager.List_File[0]->count(),
                 pictures.size() + 4 /* v5.bmp */ + 2 /* gone, stuck */);

        // Between the scan and the command someone deletes one file and locks another.
        QVERIFY(QFile::remove(vanished));
        if (user.switched())
            OrdinaryUser::giveToRoot(stuck);
        else
            QVERIFY(SetFileMode(stuck, 0444));
        AgeFile(stuck);
        // Re-recorded after locking, because its untouched state is judged against the locked
        // file.
        before[stuck] = StateOf(stuck);

        ModalAnswers answers;
        manager.Cmd_Rodarez[0]->click();
        // Six failures: the four 124-header bitmaps, the removed file and the locked one.
        QCOMPARE(answers.texts(),
                 QStringList{QStringLiteral("変更できなかったﾌｧｲﾙがあります。（6 件）")});
        // All 24 pictures moved to the protected list, and nothing else.
        QCOMPARE(manager.List_File[1]->count(), pictures.size());
        for (auto it = pictures.cbegin(); it != pictures.cend(); ++it) {
            const FileState now = StateOf(it.key());
            QCOMPARE(now.bytes, MakeProtectedCopy(it.value()));
            // A changed time shows the file was really rewritten.
            QVERIFY2(now.modified != before[it.key()].modified, qPrintable(it.key()));
        }

        // Cleared so that unprotect's messages are checked on their own.
        answers.clear();
        manager.Cmd_Rodarez[1]->click();
        // The failed files stayed in the normal list, so unprotect has nothing to refuse and shows
        // no box.
        QVERIFY(answers.messages().isEmpty());
        QCOMPARE(manager.List_File[1]->count(), 0);
        for (auto it = pictures.cbegin(); it != pictures.cend(); ++it) {
            const FileState now = StateOf(it.key());
            QCOMPARE(now.bytes.size(), it.value().size());
            QCOMPARE(now.bytes, it.value());
        }
        // Files that must not be touched keep their bytes and time, so none was rewritten, not
        // even with identical bytes.
        for (auto it = untouched.cbegin(); it != untouched.cend(); ++it) {
            const FileState now = StateOf(it.key());
            QCOMPARE(now.bytes, it.value());
            QVERIFY2(now.modified == before[it.key()].modified, qPrintable(it.key()));
        }
        // Unprotect does not recreate the removed file.
        QVERIFY(!QFile::exists(vanished));
    }
};

QTEST_MAIN(ProtectDataSafetyTest)
#include "protect_data_safety_test.moc"
