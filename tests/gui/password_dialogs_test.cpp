/*
 * Tests the password check and registration dialog Lumora_Pro_P and the change and delete dialog
 * Lumora_Pro_H against a password file in a per-test config home. init() builds a fresh
 * ScopedConfigHome and an AppState with a 1024×768 screen before each test, and cleanup() drops
 * the home. registerPassword() writes a stored password directly when a test needs one. Message
 * boxes are caught by a ModalAnswers created before the click that raises them. The shared
 * passwordButton_ shows whether a dialog relabels its caller's button between the register and
 * change captions.
 */
#include "core/app_state.h"
#include "core/window_pictures.h"
#include "gui/modal_answers.h"
#include "platform/config_paths.h"
#include "rodarez/password_change_dialog.h"
#include "rodarez/password_dialog.h"
#include "rodarez/password_store.h"
#include "support/config_home.h"
#include "support/file_fixtures.h"
#include "support/ordinary_user.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <sys/stat.h>

namespace {

// Types plain ASCII text as keys through the dialog's window, to whichever control has the focus.
void TypeInto(QWidget &dialog, const char *text) {
    // Keys go to the window handle, not a widget, so they reach whichever control has focus; this
    // lets the layout tests check the focus order.
    for (const char *c = text; *c; ++c)
        QTest::keyClick(dialog.windowHandle(), *c);
}

// kRegister and kChange are also the two captions passwordButton_ switches between, so a caption
// shows whether a password is registered.
const QString kRegister = QStringLiteral("ﾊﾟｽﾜｰﾄﾞの登録");
const QString kChange = QStringLiteral("ﾊﾟｽﾜｰﾄﾞの変更");
const QString kUnusable = QStringLiteral("このﾊﾟｽﾜｰﾄﾞには使えない文字が含まれています。");

} // namespace

class PasswordDialogsTest : public QObject {
    Q_OBJECT

private:
    // Held by pointer so init() and cleanup() can make and drop a separate config home for each
    // test function.
    std::unique_ptr<ScopedConfigHome> config_;
    AppState state_;
    WindowPictures pictures_;
    // Passed to every dialog as the button whose caption it updates after a registration or a
    // deletion.
    QPushButton passwordButton_;

    // Writes the file through the store without a dialog and sets PasswordRegistered by hand, so
    // state and file agree before the dialog under test opens.
    void registerPassword(const QString &password) {
        QVERIFY(EnsureConfigFolder());
        QVERIFY(WriteStoredPassword(PasswordFilePath(), password));
        state_.PasswordRegistered = true;
    }

private Q_SLOTS:
    // Drawn once for the whole case, since each test's dialogs only read them.
    void initTestCase() { pictures_ = DrawWindowPictures(); }

    void cleanup() { config_.reset(); }

    void init() {
        config_ = std::make_unique<ScopedConfigHome>();
        // A fresh AppState per test; the fixed 1024×768 screen makes the centred positions below
        // computable.
        state_ = AppState();
        state_.ScreenWidth = 1024;
        state_.ScreenHeight = 768;
        passwordButton_.setText(kRegister);
    }

    void checkDialogLayout() {
        state_.PasswordCheckMode = true;
        Lumora_Pro_P dialog(state_, pictures_, &passwordButton_);
        QCOMPARE(dialog.size(), QSize(329, 105));
        // Centred with integer division: (1024 − 329) / 2 = 347 and (768 − 105) / 2 = 331.
        QCOMPARE(dialog.pos(), QPoint((1024 - 329) / 2, (768 - 105) / 2));
        QVERIFY(dialog.windowFlags() & Qt::FramelessWindowHint);
        // 8 px smaller than the dialog in each direction (329 − 321, 105 − 97).
        QCOMPARE(dialog.Pic_C->size(), QSize(321, 97));
        QCOMPARE(dialog.Img_T->geometry(), QRect(8, 8, 97, 22));
        QCOMPARE(dialog.lbl_a->text(), QStringLiteral("ﾊﾟｽﾜｰﾄﾞﾁｪｯｸ"));
        QCOMPARE(dialog.Pic_K->geometry(), QRect(112, 8, 197, 45));
        QCOMPARE(dialog.Pass_W->parentWidget(), dialog.Pic_K);
        // This geometry is relative to Pic_K, the field's parent, not to the dialog.
        QCOMPARE(dialog.Pass_W->geometry(), QRect(8, 12, 177, 19));
        QCOMPARE(dialog.Cmd_OK->geometry(), QRect(112, 64, 97, 21));
        QCOMPARE(dialog.Cmd_OK->text(), QStringLiteral("OK"));
        QCOMPARE(dialog.Cmd_Can->geometry(), QRect(212, 64, 97, 21));
        QCOMPARE(dialog.Cmd_Can->text(), QStringLiteral("ｷｬﾝｾﾙ"));
        QCOMPARE(dialog.Cmd_OK->cursor().shape(), Qt::BitmapCursor);

        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        QCOMPARE(QApplication::focusWidget(), dialog.Pass_W);
        TypeInto(dialog, "abc");
        // The field masks input, so three typed letters display as three asterisks.
        QCOMPARE(dialog.Pass_W->displayText(), QStringLiteral("***"));
        // The tab order is field, then OK, then Cancel.
        QTest::keyClick(dialog.windowHandle(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), dialog.Cmd_OK);
        QTest::keyClick(dialog.windowHandle(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), dialog.Cmd_Can);
    }

    void registrationTitleAndStore() {
        // With check mode off the dialog registers a new password, and its caption is the register
        // caption.
        state_.PasswordCheckMode = false;
        Lumora_Pro_P dialog(state_, pictures_, &passwordButton_);
        QCOMPARE(dialog.lbl_a->text(), kRegister);
        dialog.show();
        // Created after show() and before the click: the click blocks in the warning box's exec(),
        // and this object's timer is what closes it.
        ModalAnswers answers;
        dialog.Cmd_OK->click();
        // An empty password is refused with one warning, and the dialog stays open without writing
        // a file.
        QCOMPARE(answers.texts(), QStringList{QStringLiteral("ﾊﾟｽﾜｰﾄﾞを入力してください。")});
        const ModalAnswers::Message &message = answers.messages().first();
        QCOMPARE(message.title, QStringLiteral("Lumora_Rodarez"));
        QCOMPARE(message.icon, QMessageBox::Warning);
        QCOMPARE(message.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        QVERIFY(dialog.isVisible());
        QVERIFY(!QFile::exists(PasswordFilePath()));

        // A "%" makes the password unusable; the typed text is kept so it can be edited.
        dialog.Pass_W->setText(QStringLiteral("%abc"));
        dialog.Cmd_OK->click();
        QCOMPARE(answers.texts().last(), kUnusable);
        QVERIFY(dialog.isVisible());
        QCOMPARE(dialog.Pass_W->text(), QStringLiteral("%abc"));
        QVERIFY(!QFile::exists(PasswordFilePath()));

        dialog.Pass_W->setText(QStringLiteral("abc"));
        dialog.Cmd_OK->click();
        // Still two messages: a successful registration shows no box of its own.
        QCOMPARE(answers.messages().size(), 2);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        // These are the stored bytes for "abc"; later tests compare the file against them to prove
        // it was not rewritten.
        QCOMPARE(FileBytes(PasswordFilePath()), QByteArray("\"fjk\"\r\n"));
        QVERIFY(state_.PasswordRegistered);
        // After a registration the caller's button offers a change instead.
        QCOMPARE(passwordButton_.text(), kChange);
    }

    void checkModeMessagesAndAcceptance() {
        // The password is stored directly, so check mode compares against a file this dialog did
        // not write.
        registerPassword(QStringLiteral("abc"));
        state_.PasswordCheckMode = true;
        state_.PasswordAccepted = false;
        Lumora_Pro_P dialog(state_, pictures_, &passwordButton_);
        dialog.show();
        ModalAnswers answers;
        // The first click has an empty field and gives the enter-password warning. The second,
        // with "ABC", gives the mismatch warning, so case matters.
        dialog.Cmd_OK->click();
        dialog.Pass_W->setText(QStringLiteral("ABC"));
        dialog.Cmd_OK->click();
        QCOMPARE(answers.texts(), (QStringList{QStringLiteral("ﾊﾟｽﾜｰﾄﾞを入力してください。"),
                                               QStringLiteral("ﾊﾟｽﾜｰﾄﾞが違います。")}));
        QVERIFY(dialog.isVisible());
        QCOMPARE(dialog.Pass_W->text(), QStringLiteral("ABC"));
        QVERIFY(!state_.PasswordAccepted);

        dialog.Pass_W->setText(QStringLiteral("abc"));
        dialog.Cmd_OK->click();
        QVERIFY(!dialog.isVisible());
        QVERIFY(state_.PasswordAccepted);
        // A successful check leaves the file byte for byte as registered.
        QCOMPARE(FileBytes(PasswordFilePath()), QByteArray("\"fjk\"\r\n"));
    }

    // A file without quotes holds no readable password. Typing its raw line is still reported as a
    // mismatch, not as a read error.
    void checkWithUnreadableFileIsAMismatch() {
        QVERIFY(EnsureConfigFolder());
        QFile file(PasswordFilePath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("no quotes here\r\n");
        file.close();
        state_.PasswordCheckMode = true;
        Lumora_Pro_P dialog(state_, pictures_, &passwordButton_);
        dialog.show();
        ModalAnswers answers;
        dialog.Pass_W->setText(QStringLiteral("no quotes here"));
        dialog.Cmd_OK->click();
        QCOMPARE(answers.texts(), QStringList{QStringLiteral("ﾊﾟｽﾜｰﾄﾞが違います。")});
        QVERIFY(!state_.PasswordAccepted);
    }

    // Cancel with the right password typed closes as Rejected and neither accepts it nor shows a
    // message.
    void cancelInCheckModeChangesNothing() {
        registerPassword(QStringLiteral("abc"));
        state_.PasswordCheckMode = true;
        state_.PasswordAccepted = false;
        Lumora_Pro_P dialog(state_, pictures_, &passwordButton_);
        dialog.show();
        ModalAnswers answers;
        dialog.Pass_W->setText(QStringLiteral("abc"));
        dialog.Cmd_Can->click();
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QVERIFY(!state_.PasswordAccepted);
        QVERIFY(answers.messages().isEmpty());
        QCOMPARE(FileBytes(PasswordFilePath()), QByteArray("\"fjk\"\r\n"));
    }

    void changeDialogLayout() {
        registerPassword(QStringLiteral("abc"));
        Lumora_Pro_H dialog(state_, pictures_, &passwordButton_);
        // Centred as (1024 − 321) / 2 = 351 and (768 − 181) / 2 = 293.
        QCOMPARE(dialog.size(), QSize(321, 181));
        QCOMPARE(dialog.pos(), QPoint((1024 - 321) / 2, (768 - 181) / 2));
        QCOMPARE(dialog.lbl[0]->text(), kChange);
        QCOMPARE(dialog.Pic_K->geometry(), QRect(112, 8, 197, 133));
        // The labels are indexed out of screen order: lbl[2] is the current field's caption,
        // lbl[1] the new one's and lbl[3] the confirmation's.
        const std::pair<QLabel *, QString> captions[] = {
            {dialog.lbl[2], QStringLiteral("現在のﾊﾟｽﾜｰﾄﾞ")},
            {dialog.lbl[1], QStringLiteral("新しいﾊﾟｽﾜｰﾄﾞ")},
            {dialog.lbl[3], QStringLiteral("新しいﾊﾟｽﾜｰﾄﾞの確認入力")}};
        for (const auto &[label, caption] : captions)
            QCOMPARE(label->text(), caption);
        QCOMPARE(dialog.Pass_W_Old->geometry(), QRect(12, 24, 173, 19));
        QCOMPARE(dialog.Pass_W_New1->geometry(), QRect(12, 64, 173, 19));
        QCOMPARE(dialog.Pass_W_New2->geometry(), QRect(12, 104, 173, 19));
        QCOMPARE(dialog.Cmd_Del->geometry(), QRect(8, 148, 101, 21));
        QCOMPARE(dialog.Cmd_Del->text(), QStringLiteral("削除"));
        QCOMPARE(dialog.Cmd_OK->text(), QStringLiteral("変更"));
        QCOMPARE(dialog.Cmd_Can->text(), QStringLiteral("ｷｬﾝｾﾙ"));
        // Delete keeps the arrow cursor while the other buttons use the custom bitmap cursor.
        QCOMPARE(dialog.Cmd_Del->cursor().shape(), Qt::ArrowCursor);
        QCOMPARE(dialog.Cmd_Can->cursor().shape(), Qt::BitmapCursor);

        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        QCOMPARE(QApplication::focusWidget(), dialog.Pass_W_Old);
        // Each pass types into the field that has focus, checks its masking, then tabs, so focus
        // goes current, new, confirmation.
        for (QLineEdit *next : {dialog.Pass_W_New1, dialog.Pass_W_New2}) {
            TypeInto(dialog, "xy");
            QCOMPARE(static_cast<QLineEdit *>(QApplication::focusWidget())->displayText(),
                     QStringLiteral("**"));
            QTest::keyClick(dialog.windowHandle(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), next);
        }
    }

    // Each row holds one invalid input and the single warning it must raise. The wrong-current
    // rows carry valid new entries, so the current password is checked before the new ones.
    void changeDialogMessages_data() {
        QTest::addColumn<QString>("oldPassword");
        QTest::addColumn<QString>("newPassword");
        QTest::addColumn<QString>("confirmation");
        QTest::addColumn<bool>("deleting");
        QTest::addColumn<QString>("message");
        const QString enterCurrent = QStringLiteral("現在のﾊﾟｽﾜｰﾄﾞを入力してください。");
        const QString wrongCurrent = QStringLiteral("現在のﾊﾟｽﾜｰﾄﾞが違います。");
        QTest::newRow("change, empty current") << ""
                                               << "n"
                                               << "n" << false << enterCurrent;
        QTest::newRow("change, wrong current") << "ABC"
                                               << "n"
                                               << "n" << false << wrongCurrent;
        QTest::newRow("empty new")
            << "abc"
            << ""
            << "n" << false << QStringLiteral("新ﾊﾟｽﾜｰﾄﾞを入力してください。");
        QTest::newRow("empty confirmation")
            << "abc"
            << "n"
            << "" << false << QStringLiteral("確認入力を入力してください。");
        QTest::newRow("mismatch") << "abc"
                                  << "n"
                                  << "m" << false
                                  << QStringLiteral("新ﾊﾟｽﾜｰﾄﾞが確認入力と違います。");
        // An unusable new password gets the same message as an unusable registration.
        QTest::newRow("unusable new") << "abc"
                                      << "%n"
                                      << "%n" << false << kUnusable;
        // Deleting needs only the current password: both new fields are empty and the warning
        // still concerns the current one.
        QTest::newRow("delete, empty current") << ""
                                               << ""
                                               << "" << true << enterCurrent;
        // "ab" is a prefix of the stored "abc" and is still wrong, so the whole string is
        // compared.
        QTest::newRow("delete, wrong current") << "ab"
                                               << ""
                                               << "" << true << wrongCurrent;
    }

    void changeDialogMessages() {
        QFETCH(QString, oldPassword);
        QFETCH(QString, newPassword);
        QFETCH(QString, confirmation);
        QFETCH(bool, deleting);
        QFETCH(QString, message);
        registerPassword(QStringLiteral("abc"));
        // Each row starts registered with the change caption, so a failure can be shown to change
        // neither the file nor the button.
        passwordButton_.setText(kChange);
        Lumora_Pro_H dialog(state_, pictures_, &passwordButton_);
        dialog.show();
        dialog.Pass_W_Old->setText(oldPassword);
        dialog.Pass_W_New1->setText(newPassword);
        dialog.Pass_W_New2->setText(confirmation);
        ModalAnswers answers;
        (deleting ? dialog.Cmd_Del : dialog.Cmd_OK)->click();
        QCOMPARE(answers.texts(), QStringList{message});
        QCOMPARE(answers.messages().first().icon, QMessageBox::Warning);
        QVERIFY(dialog.isVisible());
        // A refused entry leaves the typed new password in place.
        QCOMPARE(dialog.Pass_W_New1->text(), newPassword);
        QCOMPARE(FileBytes(PasswordFilePath()), QByteArray("\"fjk\"\r\n"));
        QCOMPARE(passwordButton_.text(), kChange);
    }

    void registerChangeDelete() {
        // Created first and expected to record nothing, so an unexpected box in any step is closed
        // and then fails the final check instead of blocking the test.
        ModalAnswers answers;
        state_.PasswordCheckMode = false;
        {
            Lumora_Pro_P dialog(state_, pictures_, &passwordButton_);
            dialog.show();
            // A full-width kana password registers with no warning, unlike one containing "%".
            dialog.Pass_W->setText(QStringLiteral("パスワード"));
            dialog.Cmd_OK->click();
            QVERIFY(!dialog.isVisible());
        }
        QVERIFY(state_.PasswordRegistered);
        QCOMPARE(passwordButton_.text(), kChange);
        {
            Lumora_Pro_H dialog(state_, pictures_, &passwordButton_);
            dialog.show();
            dialog.Pass_W_Old->setText(QStringLiteral("パスワード"));
            dialog.Pass_W_New1->setText(QStringLiteral("ﾊﾟｽ2"));
            dialog.Pass_W_New2->setText(QStringLiteral("ﾊﾟｽ2"));
            dialog.Cmd_OK->click();
            QVERIFY(!dialog.isVisible());
        }
        QVERIFY(state_.PasswordRegistered);
        // The change stores the new password in a form the store reads back.
        QCOMPARE(ReadStoredPassword(PasswordFilePath()), std::optional(QStringLiteral("ﾊﾟｽ2")));
        QCOMPARE(passwordButton_.text(), kChange);
        {
            Lumora_Pro_H dialog(state_, pictures_, &passwordButton_);
            dialog.show();
            dialog.Pass_W_Old->setText(QStringLiteral("ﾊﾟｽ2"));
            // Deleting with only the current password removes the file and turns the button back
            // to register.
            dialog.Cmd_Del->click();
            QVERIFY(!dialog.isVisible());
        }
        QVERIFY(!state_.PasswordRegistered);
        QVERIFY(!QFile::exists(PasswordFilePath()));
        QCOMPARE(passwordButton_.text(), kRegister);
        QVERIFY(answers.messages().isEmpty());
    }

    void cancelChangeKeepsPassword() {
        registerPassword(QStringLiteral("abc"));
        Lumora_Pro_H dialog(state_, pictures_, &passwordButton_);
        dialog.show();
        dialog.Pass_W_Old->setText(QStringLiteral("abc"));
        dialog.Pass_W_New1->setText(QStringLiteral("new"));
        dialog.Pass_W_New2->setText(QStringLiteral("new"));
        // Cancel discards the filled-in change, and the file keeps the registered bytes.
        dialog.Cmd_Can->click();
        QVERIFY(!dialog.isVisible());
        QCOMPARE(FileBytes(PasswordFilePath()), QByteArray("\"fjk\"\r\n"));
        QVERIFY(state_.PasswordRegistered);
    }

    void failedWriteIsReportedAndKeepsTheOldPassword() {
        registerPassword(QStringLiteral("abc"));
        const QByteArray folder = QFile::encodeName(ConfigFolderPath());
        // 0500 leaves the owner read and search access but no write access, so the folder's
        // password file cannot be replaced.
        QCOMPARE(::chmod(folder.constData(), 0500), 0);
        {
            // Held only while the dialog runs; the folder is given back write access after the
            // block ends.
            OrdinaryUser user(config_->path());
            Lumora_Pro_H dialog(state_, pictures_, &passwordButton_);
            dialog.show();
            dialog.Pass_W_Old->setText(QStringLiteral("abc"));
            dialog.Pass_W_New1->setText(QStringLiteral("new"));
            dialog.Pass_W_New2->setText(QStringLiteral("new"));
            ModalAnswers answers;
            dialog.Cmd_OK->click();
            QCOMPARE(answers.texts(),
                     QStringList{QStringLiteral("ﾊﾟｽﾜｰﾄﾞﾌｧｲﾙを変更できませんでした。")});
            // A failed write keeps the dialog open. The file still reads "abc" and the registered
            // flag stays set.
            QVERIFY(dialog.isVisible());
        }
        QCOMPARE(::chmod(folder.constData(), 0700), 0);
        QCOMPARE(ReadStoredPassword(PasswordFilePath()), std::optional(QStringLiteral("abc")));
        QVERIFY(state_.PasswordRegistered);
    }
};

// QTEST_MAIN runs every private slot with init() and cleanup() around it; the moc include is
// needed because the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(PasswordDialogsTest)
#include "password_dialogs_test.moc"
