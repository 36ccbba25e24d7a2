/*
 * Drives the protect manager window Lumora_Pro_M through its buttons with a scripted folder
 * browser, and checks its layout, scan lists, protect and read-only commands, password guard and
 * scans disturbed by queued events. init() gives each test a fresh config home, temp tree,
 * AppState and browser script. ScriptedBrowser reads chosenFolder_, records each prompt in
 * prompts_ and runs whileChoosing_ before answering; tests use it to queue events that fire while
 * the next scan runs. shownLists(), counts() and buttons() read the three lists, count labels and
 * four command buttons in a fixed order, so a whole window state compares in one QCOMPARE.
 */
#include "browse/listing_flows.h"
#include "browse/main_window.h"
#include "browse/thumbnail_grid.h"
#include "core/app_state.h"
#include "core/picture_format.h"
#include "core/settings.h"
#include "core/usable_area.h"
#include "core/window_pictures.h"
#include "gui/modal_answers.h"
#include "platform/config_paths.h"
#include "platform/file_attributes.h"
#include "platform/folder_browser.h"
#include "platform/screen_metrics.h"
#include "rodarez/password_change_dialog.h"
#include "rodarez/password_dialog.h"
#include "rodarez/password_store.h"
#include "rodarez/protect_manager.h"
#include "support/config_home.h"
#include "support/file_fixtures.h"
#include "support/ordinary_user.h"
#include "support/picture_fixtures.h"
#include "support/temp_tree.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

namespace {

// Every fixture picture shares this size and colour; only the format and file attributes vary.
const QSize kSize(6, 4);
const QColor kColour(220, 200, 20);
const QString kCaption = QStringLiteral("画像ﾌｧｲﾙのﾌﾟﾛﾃｸﾄ");

// Rows come back in display order; Sorted() is used where the tests do not fix that order.
QStringList Entries(const QListWidget *list) {
    QStringList entries;
    for (int row = 0; row < list->count(); ++row)
        entries.append(list->item(row)->text());
    return entries;
}

QStringList Sorted(QStringList list) {
    list.sort();
    return list;
}

} // namespace

class ProtectManagerTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<ScopedConfigHome> config_;
    std::unique_ptr<TempTree> tree_;
    AppState state_;
    QString chosenFolder_;
    QStringList prompts_;
    // Run inside chooseFolderTitled(), just before the browser answers and the scan starts.
    std::function<void()> whileChoosing_;

    // Answers the folder browser with chosenFolder_ (cancelled when empty).
    class ScriptedBrowser final : public FolderBrowser {
    public:
        explicit ScriptedBrowser(ProtectManagerTest &test) : test_(test) {}
        std::optional<QString> chooseFolder(QWidget *owner) override {
            // Forwards with the default title so that both entry points are recorded in prompts_.
            return chooseFolderTitled(owner, kFolderBrowserTitle);
        }
        std::optional<QString> chooseFolderTitled(QWidget *, const QString &title) override {
            test_.prompts_.append(title);
            if (test_.whileChoosing_)
                test_.whileChoosing_();
            // An empty chosenFolder_ answers like a cancelled browser.
            if (test_.chosenFolder_.isEmpty())
                return std::nullopt;
            return test_.chosenFolder_;
        }

    private:
        ProtectManagerTest &test_;
    };
    // Declared after the fields it reads through its reference to the test.
    ScriptedBrowser browser_{*this};

    // Returned by pointer so queued lambdas can reach it through &manager, and the window is
    // destroyed when the test ends.
    std::unique_ptr<Lumora_Pro_M> openManager() {
        auto manager = std::make_unique<Lumora_Pro_M>(state_, browser_);
        manager->show();
        return manager;
    }

    QString add(const QString &name, const QByteArray &bytes) { return tree_->write(name, bytes); }

    // count plain pictures (their first 16 bytes are all a scan reads) spread over ten folders.
    void addMany(const QString &folder, int count) {
        // Only the header is written, which keeps a 2000-file tree small.
        const QByteArray header = MakeQtJpeg(kSize, kColour).left(16);
        for (int i = 0; i < count; ++i)
            add(QStringLiteral("%1/%2/p%3.jpg").arg(folder).arg(i % 10).arg(i), header);
    }

    // The lists as the window shows them: normal, protected, read-only.
    static std::array<QStringList, 3> shownLists(const Lumora_Pro_M &manager) {
        return {Entries(manager.List_File[0]), Entries(manager.List_File[1]),
                Entries(manager.List_File[2])};
    }

    static QStringList counts(const Lumora_Pro_M &manager) {
        return {manager.lbl_Cnt[0]->text(), manager.lbl_Cnt[1]->text(), manager.lbl_Cnt[2]->text()};
    }

    // Enabled: protect, unprotect, clear read-only, set read-only.
    static QList<bool> buttons(const Lumora_Pro_M &manager) {
        return {manager.Cmd_Rodarez[0]->isEnabled(), manager.Cmd_Rodarez[1]->isEnabled(),
                manager.Cmd_ReadOnly[0]->isEnabled(), manager.Cmd_ReadOnly[1]->isEnabled()};
    }

    // The scan runs inside the click, so the window's lists are final when this returns.
    void scan(Lumora_Pro_M &manager, const QString &folder) {
        chosenFolder_ = folder;
        manager.Cmd_Button[0]->click();
    }

private Q_SLOTS:
    void cleanup() { config_.reset(); }

    void init() {
        config_ = std::make_unique<ScopedConfigHome>();
        tree_ = std::make_unique<TempTree>();
        state_ = AppState();
        state_.ScreenWidth = 1024;
        state_.ScreenHeight = 768;
        chosenFolder_.clear();
        prompts_.clear();
        // Cleared so that no test inherits another's queued events.
        whileChoosing_ = nullptr;
    }

    void layoutAtOpening() {
        auto manager = openManager();
        QCOMPARE(manager->windowTitle(), kCaption);
        QCOMPARE(manager->size(), QSize(640, 480));
        // Equal minimum and maximum sizes fix the window at 640×480.
        QCOMPARE(manager->minimumSize(), manager->maximumSize());
        QVERIFY(!(manager->windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(manager->windowFlags() & Qt::WindowCloseButtonHint);
        // Centred using 646×505, not the 640×480 client size: (1024 − 646) / 2 = 189 and (768 −
        // 505) / 2 = 131.
        QCOMPARE(manager->pos(), QPoint((1024 - 646) / 2, (768 - 505) / 2));
        QCOMPARE(manager->Pic_C[1]->geometry(), QRect(12, 12, 613, 421));

        const std::pair<QWidget *, QRect> places[] = {
            {manager->Cmd_Button[0], {12, 8, 97, 25}},
            {manager->Img_Folder, {120, 16, 13, 13}},
            {manager->lbl_Folder, {136, 16, 86, 13}},
            {manager->Img_H[2], {12, 44, 95, 22}},
            {manager->lbl[3], {12, 48, 95, 17}},
            {manager->lbl_Cnt[2], {40, 72, 53, 17}},
            {manager->lbl[4], {96, 76, 17, 13}},
            {manager->List_File[2], {116, 44, 481, 95}},
            {manager->Cmd_ReadOnly[0], {116, 144, 241, 25}},
            {manager->Cmd_ReadOnly[1], {360, 144, 237, 25}},
            {manager->Img_H[0], {12, 172, 95, 22}},
            {manager->lbl[0], {12, 176, 95, 17}},
            {manager->lbl_Cnt[0], {40, 200, 53, 17}},
            {manager->lbl[8], {96, 204, 17, 13}},
            {manager->List_File[0], {116, 172, 481, 95}},
            {manager->Cmd_Rodarez[0], {116, 272, 241, 25}},
            {manager->Cmd_Rodarez[1], {360, 272, 237, 25}},
            {manager->Img_H[1], {12, 300, 95, 22}},
            {manager->lbl[1], {12, 304, 95, 17}},
            {manager->lbl_Cnt[1], {36, 328, 53, 17}},
            {manager->lbl[2], {92, 332, 17, 13}},
            {manager->List_File[1], {116, 300, 481, 95}},
            {manager->Cmd_Button[3], {404, 440, 109, 25}},
            {manager->Cmd_Button[1], {516, 440, 109, 25}},
        };
        for (const auto &[control, place] : places)
            QCOMPARE(control->geometry(), place);
        // The bottom buttons sit on Pic_C[0] and the lists on Pic_C[1], so the geometries above
        // are relative to those parents.
        QCOMPARE(manager->Cmd_Button[3]->parentWidget(), manager->Pic_C[0]);
        QCOMPARE(manager->List_File[0]->parentWidget(), manager->Pic_C[1]);

        const std::pair<QWidget *, QString> captions[] = {
            {manager->Cmd_Button[0], QStringLiteral("ﾌｫﾙﾀﾞ参照...")},
            {manager->lbl_Folder, QStringLiteral("ｻﾌﾞﾌｫﾙﾀﾞも探す")},
            {manager->lbl[3], QStringLiteral("読み取り専用")},
            {manager->lbl[0], QStringLiteral("ﾉｰﾏﾙﾌｧｲﾙ")},
            {manager->lbl[1], QStringLiteral("ﾌﾟﾛﾃｸﾄﾌｧｲﾙ")},
            {manager->lbl[2], QStringLiteral("枚")},
            {manager->lbl[4], QStringLiteral("枚")},
            {manager->lbl[8], QStringLiteral("枚")},
            {manager->Cmd_ReadOnly[0], QStringLiteral("読み取り専用属性の解除 ↓")},
            {manager->Cmd_ReadOnly[1], QStringLiteral("読み取り専用属性 ↑")},
            {manager->Cmd_Rodarez[0], QStringLiteral("ﾌﾟﾛﾃｸﾄ ↓")},
            {manager->Cmd_Rodarez[1], QStringLiteral("ﾌﾟﾛﾃｸﾄ解除 ↑")},
            {manager->Cmd_Button[3], QStringLiteral("ﾊﾟｽﾜｰﾄﾞの登録")},
            {manager->Cmd_Button[1], QStringLiteral("OK")},
        };
        for (const auto &[control, caption] : captions)
            QCOMPARE(control->property("text").toString(), caption);

        // Subfolder search starts ticked, and its image shows tickBox[1].
        QCOMPARE(manager->SubFolderSearch, 1);
        const WindowPictures pictures = DrawWindowPictures();
        QCOMPARE(manager->Img_Folder->pixmap().toImage(), pictures.tickBox[1].toImage());
        // All four commands stay disabled and all counts blank until a scan finds files.
        QCOMPARE(buttons(*manager), (QList<bool>{false, false, false, false}));
        QCOMPARE(counts(*manager), (QStringList{"", "", ""}));
        QCOMPARE(manager->Cmd_Rodarez[0]->cursor().shape(), Qt::BitmapCursor);
        QCOMPARE(manager->lbl_Folder->cursor().shape(), Qt::BitmapCursor);
        QVERIFY(!state_.PasswordRegistered);
    }

    void passwordButtonFollowsTheFile() {
        // A password file that exists before the window opens sets the flag and the change
        // caption.
        QVERIFY(EnsureConfigFolder());
        QVERIFY(WriteStoredPassword(PasswordFilePath(), QStringLiteral("abc")));
        auto manager = openManager();
        QVERIFY(state_.PasswordRegistered);
        QCOMPARE(manager->Cmd_Button[3]->text(), QStringLiteral("ﾊﾟｽﾜｰﾄﾞの変更"));

        QString opened;
        ModalAnswers answers;
        // Records which dialog the password button opens, deletes the password through the change
        // dialog and cancels the check dialog.
        answers.answerOthers([&opened](QWidget *modal) {
            opened = modal->metaObject()->className();
            if (auto *change = qobject_cast<Lumora_Pro_H *>(modal)) {
                change->Pass_W_Old->setText(QStringLiteral("abc"));
                change->Cmd_Del->click();
            } else if (auto *dialog = qobject_cast<Lumora_Pro_P *>(modal)) {
                dialog->Cmd_Can->click();
            }
        });
        manager->Cmd_Button[3]->click();
        // With a password registered, the button opens the change dialog.
        QCOMPARE(opened, QStringLiteral("Lumora_Pro_H"));
        QCOMPARE(manager->Cmd_Button[3]->text(), QStringLiteral("ﾊﾟｽﾜｰﾄﾞの登録"));
        QVERIFY(!state_.PasswordRegistered);

        // With the password now deleted, the button opens Lumora_Pro_P even though check mode was
        // set, and leaves check mode off.
        state_.PasswordCheckMode = true;
        manager->Cmd_Button[3]->click();
        QCOMPARE(opened, QStringLiteral("Lumora_Pro_P"));
        QVERIFY(!state_.PasswordCheckMode);
    }

    void subFolderTickTogglesOnPress() {
        auto manager = openManager();
        const WindowPictures pictures = DrawWindowPictures();
        // The tick toggles on the press, with either mouse button, on the label or the image.
        QTest::mousePress(manager->lbl_Folder, Qt::LeftButton);
        QCOMPARE(manager->SubFolderSearch, 0);
        QCOMPARE(manager->Img_Folder->pixmap().toImage(), pictures.tickBox[0].toImage());
        QTest::mousePress(manager->Img_Folder, Qt::RightButton);
        QCOMPARE(manager->SubFolderSearch, 1);
        QCOMPARE(manager->Img_Folder->pixmap().toImage(), pictures.tickBox[1].toImage());
    }

    void scanListsAndCancel() {
        // SetDosAttrib below needs a fixed disk with user extended attributes; the test is skipped
        // elsewhere.
        if (!IsOnFixedDisk(tree_->path()) || !UserXattrsWork(tree_->path()))
            QSKIP("the test folder needs a fixed disk with user extended attributes");
        const QString plain = add(QStringLiteral("plain.jpg"), MakeQtJpeg(kSize, kColour));
        const QString archive =
            add(QStringLiteral("archive.gif"), MakeGif(GifVersion::Gif87a, kSize, kColour));
        QVERIFY(SetDosAttrib(archive, kAttrArchive));
        // A file marked hidden as well as archive appears in none of the three lists.
        const QString hidden = add(QStringLiteral("archhid.jpg"), MakeQtJpeg(kSize, kColour));
        QVERIFY(SetDosAttrib(hidden, kAttrArchive | kAttrHidden));
        const QString shielded =
            add(QStringLiteral("prot.bmp"), MakeProtectedCopy(MakeQtBmp(kSize, kColour)));
        const QString readOnly =
            add(QStringLiteral("ro.jpg"), MakeProtectedCopy(MakeExifJpeg(kSize, kColour)));
        QVERIFY(SetFileMode(readOnly, 0444));
        // Listed after the root's files because subfolders are searched.
        const QString below = add(QStringLiteral("sub/below.bmp"), MakeQtBmp(kSize, kColour));

        auto manager = openManager();
        scan(*manager, tree_->path());
        QCOMPARE(prompts_, QStringList{QStringLiteral(
                               "ﾌｫﾙﾀﾞをｸﾘｯｸして選択状態にしてから ＯＫ を押してください")});
        QCOMPARE(manager->windowTitle(), kCaption);
        auto shown = shownLists(*manager);
        // Folder by folder; within one, files with no attributes before archive-only ones.
        QCOMPARE(shown[0], (QStringList{plain, archive, below}));
        QCOMPARE(shown[1], QStringList{shielded});
        QCOMPARE(shown[2], QStringList{readOnly});
        QCOMPARE(counts(*manager), (QStringList{"3", "1", "1"}));
        // All four commands are enabled because every list has entries.
        QCOMPARE(buttons(*manager), (QList<bool>{true, true, true, true}));

        // Unticking subfolder search drops below.bmp from the next scan.
        QTest::mousePress(manager->lbl_Folder, Qt::LeftButton);
        scan(*manager, tree_->path());
        shown = shownLists(*manager);
        QCOMPARE(Sorted(shown[0]), Sorted({plain, archive}));

        whileChoosing_ = nullptr;
        // A cancelled browser empties the lists, blanks the counts and disables every command.
        scan(*manager, QString()); // the browser cancelled
        QCOMPARE(shownLists(*manager), (std::array<QStringList, 3>{}));
        QCOMPARE(counts(*manager), (QStringList{"", "", ""}));
        QCOMPARE(buttons(*manager), (QList<bool>{false, false, false, false}));
    }

    void protectThenUnprotectWithCounts() {
        const QString a = add(QStringLiteral("a.jpg"), MakeQtJpeg(kSize, kColour));
        const QString b = add(QStringLiteral("b.gif"), MakeGif(GifVersion::Gif89a, kSize, kColour));
        const QString c =
            add(QStringLiteral("c.bmp"), MakeProtectedCopy(MakeQtBmp(kSize, kColour)));
        auto manager = openManager();
        // Pressing the image unticks subfolder search too; the tree has no subfolders here.
        QTest::mousePress(manager->Img_Folder, Qt::LeftButton);
        scan(*manager, tree_->path());
        // A list with no entries shows a blank count, not "0".
        QCOMPARE(counts(*manager), (QStringList{"2", "1", ""}));

        ModalAnswers answers;
        manager->Cmd_Rodarez[0]->click();
        // A fully successful protect shows no message.
        QVERIFY(answers.messages().isEmpty());
        auto shown = shownLists(*manager);
        QVERIFY(shown[0].isEmpty());
        // Entries already in the protected list keep their place, and the moved ones follow.
        QCOMPARE(shown[1].first(), c); // the former entries first, then the moved ones
        QCOMPARE(Sorted(shown[1]), Sorted({a, b, c}));
        QCOMPARE(counts(*manager), (QStringList{"", "3", ""}));
        // Only unprotect stays enabled, because the normal and read-only lists are empty.
        QCOMPARE(buttons(*manager), (QList<bool>{false, true, false, false}));
        for (const QString &path : {a, b, c})
            QVERIFY(ProbePicture(path)->Rodarezed);

        manager->Cmd_Rodarez[1]->click();
        shown = shownLists(*manager);
        QCOMPARE(Sorted(shown[0]), Sorted({a, b, c}));
        QVERIFY(shown[1].isEmpty());
        QCOMPARE(counts(*manager), (QStringList{"3", "", ""}));
        // Protect and set read-only are enabled; clear read-only stays off while its list is
        // empty.
        QCOMPARE(buttons(*manager), (QList<bool>{true, false, false, true}));
        for (const QString &path : {a, b, c})
            QVERIFY(!ProbePicture(path)->Rodarezed);
    }

    void setAndClearReadOnlyLeaveNoAttributes() {
        if (!IsOnFixedDisk(tree_->path()) || !UserXattrsWork(tree_->path()))
            QSKIP("the test folder needs a fixed disk with user extended attributes");
        const QString a = add(QStringLiteral("a.jpg"), MakeQtJpeg(kSize, kColour));
        const QString b = add(QStringLiteral("b.gif"), MakeGif(GifVersion::Gif87a, kSize, kColour));
        QVERIFY(SetDosAttrib(b, kAttrArchive));
        auto manager = openManager();
        scan(*manager, tree_->path());

        // Setting read-only moves both normal files into the read-only list.
        manager->Cmd_ReadOnly[1]->click();
        QCOMPARE(Sorted(shownLists(*manager)[2]), Sorted({a, b}));
        QCOMPARE(counts(*manager), (QStringList{"", "", "2"}));
        QCOMPARE(buttons(*manager), (QList<bool>{false, false, true, false}));
        // Read-only and nothing else: b's archive bit went with the change.
        for (const QString &path : {a, b})
            QCOMPARE(FileAttributes(path), int(kAttrReadOnly));

        manager->Cmd_ReadOnly[0]->click();
        QCOMPARE(Sorted(shownLists(*manager)[0]), Sorted({a, b}));
        QCOMPARE(counts(*manager), (QStringList{"2", "", ""}));
        // Clearing leaves no attribute at all.
        for (const QString &path : {a, b})
            QCOMPARE(FileAttributes(path), 0);
    }

    void linksInTheChosenFolderAreNeverFollowed() {
        const QByteArray bytes = MakeQtJpeg(kSize, kColour);
        const QString secret = add(QStringLiteral("outside/secret.jpg"), bytes);
        QVERIFY(SetFileMode(secret, 0444));
        const QString victim = add(QStringLiteral("outside/dir/victim.jpg"), bytes);
        const QString own = add(QStringLiteral("chosen/own.jpg"), bytes);
        // Neither the file link nor the folder link inside the chosen folder is listed; only
        // own.jpg is.
        QVERIFY(MakeSymlink(secret, tree_->file(QStringLiteral("chosen/link.jpg"))));
        QVERIFY(
            MakeSymlink(QFileInfo(victim).path(), tree_->file(QStringLiteral("chosen/dirlink"))));
        auto manager = openManager();
        scan(*manager, tree_->file(QStringLiteral("chosen")));
        QCOMPARE(shownLists(*manager), (std::array<QStringList, 3>{QStringList{own}, {}, {}}));

        // The listed picture becomes a link to a picture outside before the command.
        QVERIFY(QFile::remove(own));
        QVERIFY(MakeSymlink(victim, own));
        // The protect command refuses the swapped-in link: one failure, the entry stays normal,
        // both outside files keep their bytes and the secret stays read-only.
        ModalAnswers answers;
        manager->Cmd_Rodarez[0]->click();
        QCOMPARE(answers.texts(),
                 QStringList{QStringLiteral("変更できなかったﾌｧｲﾙがあります。（1 件）")});
        QCOMPARE(shownLists(*manager)[0], QStringList{own});
        for (const QString &outside : {secret, victim}) {
            QFile file(outside);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), bytes);
        }
        QCOMPARE(FileAttributes(secret) & kAttrReadOnly, int(kAttrReadOnly));
    }

    void batchWithOneUnwritableFile() {
        const QByteArray bytes = MakeQtJpeg(kSize, kColour);
        const QString good = add(QStringLiteral("good.jpg"), bytes);
        const QString stuck = add(QStringLiteral("stuck.jpg"), bytes);
        auto manager = openManager();
        scan(*manager, tree_->path());
        // Made unwritable after the scan: by its owner's permission when the test runs as root,
        // by the read-only attribute otherwise.
        OrdinaryUser user(tree_->path());
        if (user.switched())
            OrdinaryUser::giveToRoot(stuck);
        else
            QVERIFY(SetFileMode(stuck, 0444));

        ModalAnswers answers;
        manager->Cmd_Rodarez[0]->click();
        QCOMPARE(answers.texts(),
                 QStringList{QStringLiteral("変更できなかったﾌｧｲﾙがあります。（1 件）")});
        // The failure box has the application title, a warning icon and the count of files not
        // changed.
        QCOMPARE(answers.messages().first().title, QStringLiteral("Lumora_Rodarez"));
        QCOMPARE(answers.messages().first().icon, QMessageBox::Warning);
        QCOMPARE(shownLists(*manager)[0], QStringList{stuck});
        // One unwritable file does not stop the batch: the good file still moves to the protected
        // list.
        QCOMPARE(shownLists(*manager)[1], QStringList{good});
        QCOMPARE(counts(*manager), (QStringList{"1", "1", ""}));
        // Every command but clear read-only is enabled, because the read-only list is empty.
        QCOMPARE(buttons(*manager), (QList<bool>{true, true, false, true}));
        QFile file(stuck);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), bytes);
    }

    void passwordGuardsProtectAndUnprotectOnly() {
        QVERIFY(EnsureConfigFolder());
        QVERIFY(WriteStoredPassword(PasswordFilePath(), QStringLiteral("abc")));
        const QString a = add(QStringLiteral("a.jpg"), MakeQtJpeg(kSize, kColour));
        auto manager = openManager();
        scan(*manager, tree_->path());

        ModalAnswers answers;
        QString typed;
        int checks = 0;
        answers.answerOthers([&](QWidget *modal) {
            // Every guarded command must open the check dialog in check mode, with the check
            // caption.
            auto *dialog = qobject_cast<Lumora_Pro_P *>(modal);
            QVERIFY(dialog);
            QCOMPARE(dialog->lbl_a->text(), QStringLiteral("ﾊﾟｽﾜｰﾄﾞﾁｪｯｸ"));
            ++checks;
            // An empty typed value cancels the check without trying a password.
            if (typed.isEmpty()) {
                dialog->Cmd_Can->click();
                return;
            }
            dialog->Pass_W->setText(typed);
            dialog->Cmd_OK->click();
            // A wrong password leaves the dialog open after its mismatch box, so it is cancelled
            // here to let its exec() return.
            if (dialog->isVisible())
                dialog->Cmd_Can->click();
        });
        manager->Cmd_Rodarez[0]->click(); // cancelled
        // checks rises by one for each guarded command, so each command asks once.
        QCOMPARE(checks, 1);
        QVERIFY(!ProbePicture(a)->Rodarezed);
        QCOMPARE(shownLists(*manager)[0], QStringList{a});

        typed = QStringLiteral("ABC"); // wrong, then cancelled
        manager->Cmd_Rodarez[0]->click();
        QCOMPARE(checks, 2);
        // The mismatch box opens inside the check dialog's own exec(), and the timer still records
        // and closes it.
        QCOMPARE(answers.texts(), QStringList{QStringLiteral("ﾊﾟｽﾜｰﾄﾞが違います。")});
        QVERIFY(!ProbePicture(a)->Rodarezed);

        typed = QStringLiteral("abc");
        manager->Cmd_Rodarez[0]->click();
        QCOMPARE(checks, 3);
        QVERIFY(ProbePicture(a)->Rodarezed);
        QCOMPARE(shownLists(*manager)[1], QStringList{a});

        // Unprotect asks too, and the still-set "abc" lets it through.
        manager->Cmd_Rodarez[1]->click();
        QCOMPARE(checks, 4);
        QVERIFY(!ProbePicture(a)->Rodarezed);

        manager->Cmd_ReadOnly[1]->click(); // no password asked
        // Setting read-only runs without a password check.
        QCOMPARE(checks, 4);
    }

    void countOfThousandsHasACommaSeparator() {
        addMany(QStringLiteral("many"), 1234);
        auto manager = openManager();
        scan(*manager, tree_->path());
        // 1234 is shown as "1,234".
        QCOMPARE(manager->lbl_Cnt[0]->text(), QStringLiteral("1,234"));
        QCOMPARE(manager->List_File[0]->count(), 1234);
    }

    void busyPointerAndFolderCaptionWhileScanning() {
        addMany(QStringLiteral("many"), 2000);
        auto manager = openManager();
        int busyShape = -1;
        QString caption;
        whileChoosing_ = [&] {
            // Queued with a zero delay, this runs only when the scan lets events through, so it
            // sees the cursor and caption as they are mid-scan.
            QTimer::singleShot(0, manager.get(), [&] {
                if (const QCursor *cursor = QApplication::overrideCursor())
                    busyShape = cursor->shape();
                caption = manager->windowTitle();
            });
        };
        scan(*manager, tree_->path());
        QCOMPARE(busyShape, int(Qt::WaitCursor));
        // During the scan the caption begins with the folder being searched; afterwards the cursor
        // is restored and the caption reset.
        QVERIFY(caption.startsWith(tree_->path()));
        QVERIFY(!QApplication::overrideCursor());
        QCOMPARE(manager->windowTitle(), kCaption);
    }

    void closingDuringAScanStopsIt() {
        // Enough files that the scan lets events run before it ends.
        addMany(QStringLiteral("f"), 2000);
        auto manager = openManager();
        whileChoosing_ = [&manager] {
            // Cmd_Button[1] is OK, which closes the window while the scan is still running.
            QTimer::singleShot(0, manager.get(), [&manager] { manager->Cmd_Button[1]->click(); });
        };
        scan(*manager, tree_->path());
        QVERIFY(!manager->isVisible());
        // The stopped scan leaves nothing listed and does not leave the busy cursor set.
        QCOMPARE(manager->List_File[0]->count(), 0);
        QVERIFY(!QApplication::overrideCursor());
    }

    void protectMenuOpensTheManagerModallyThenClearsTheGrid() {
        // The main window needs screen metrics and settings in place before it is built from three
        // listed files.
        ApplyScreenMetrics(state_, ScreenMetrics{{1024, 768}, 42});
        LoadSettings(state_);
        for (int i = 0; i < 3; ++i)
            state_.FileList.append(
                add(QStringLiteral("g%1.jpg").arg(i), MakeQtJpeg(kSize, kColour)));
        Lumora_Pro01 window(state_, QString());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.drawPage();
        // QTRY_VERIFY waits until the grid is drawn, so clearing it later is a real change.
        QTRY_VERIFY(window.Pic_b1->hasGrid());

        // The one folder browser of the main window answers the manager too.
        struct Answer final : FolderBrowser {
            QStringList titles;
            std::optional<QString> chooseFolder(QWidget *) override { return std::nullopt; }
            std::optional<QString> chooseFolderTitled(QWidget *, const QString &title) override {
                titles.append(title);
                return std::nullopt;
            }
        };
        auto browser = std::make_unique<Answer>();
        Answer &answer = *browser;
        // The main window's browser is moved into its listing, and the manager must ask this same
        // object, as the recorded titles show.
        window.listing().setFolderBrowser(std::move(browser));

        ModalAnswers answers;
        bool wasModal = false;
        QString caption;
        // Runs while the manager is the active modal window: records its modality and caption,
        // presses browse (the browser cancels), then OK to close it.
        answers.answerOthers([&](QWidget *modal) {
            auto *manager = qobject_cast<Lumora_Pro_M *>(modal);
            QVERIFY(manager);
            wasModal = manager->isModal();
            caption = manager->windowTitle();
            manager->Cmd_Button[0]->click();
            manager->Cmd_Button[1]->click();
        });
        window.m_Rodarez->trigger();
        QVERIFY(wasModal);
        QCOMPARE(caption, kCaption);
        QCOMPARE(answer.titles, QStringList{QStringLiteral(
                                    "ﾌｫﾙﾀﾞをｸﾘｯｸして選択状態にしてから ＯＫ を押してください")});
        // After the manager closes the grid is cleared, but the three files stay in FileList.
        QVERIFY(!window.Pic_b1->hasGrid());
        QCOMPARE(state_.FileCount(), 3);
    }

    void newScanDuringAScanWins() {
        addMany(QStringLiteral("one"), 2000);
        const QString second =
            add(QStringLiteral("two/b.gif"), MakeGif(GifVersion::Gif89a, kSize, kColour));
        auto manager = openManager();
        int choices = 0;
        whileChoosing_ = [&] {
            // Only the first choice queues a rescan; the second choice would otherwise queue
            // another without end.
            if (++choices == 1) {
                chosenFolder_ = tree_->file(QStringLiteral("one"));
                QTimer::singleShot(0, manager.get(), [&] {
                    chosenFolder_ = tree_->file(QStringLiteral("two"));
                    // The queued click starts a scan of "two" while the scan of "one" is still
                    // running.
                    manager->Cmd_Button[0]->click();
                });
            }
        };
        scan(*manager, tree_->file(QStringLiteral("one")));
        QCOMPARE(choices, 2);
        // The later scan's result is what the window shows: only b.gif.
        QCOMPARE(shownLists(*manager)[0], QStringList{second});
        QVERIFY(!QApplication::overrideCursor());
    }
};

QTEST_MAIN(ProtectManagerTest)
#include "protect_manager_test.moc"
