/*
 * Checks that Qt's own folder and colour dialogs show Japanese texts once the application's
 * translations are installed, and that the folder browser reopens where the user last picked.
 * Modal dialogs block inside their own event loop, so AskWhileOpen starts a polling timer before
 * the call; the timer finds the dialog and answers it from inside that loop. initTestCase points
 * HOME at a temporary tree before any test runs, which lets the tests compare the first folder
 * shown against that tree.
 */
#include "platform/app_look.h"
#include "platform/folder_browser.h"
#include "platform/qt_translations.h"
#include "support/temp_tree.h"

#include <QAbstractButton>
#include <QApplication>
#include <QColorDialog>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <functional>

namespace {

// Texts Qt shows in its own dialogs when no translation is loaded.
const QStringList kEnglishTexts = {
    QStringLiteral("Look in:"),       QStringLiteral("Directory:"),
    QStringLiteral("&Choose"),        QStringLiteral("Choose"),
    QStringLiteral("Cancel"),         QStringLiteral("&Cancel"),
    QStringLiteral("Files of type:"), QStringLiteral("&Basic colors"),
    QStringLiteral("&Custom colors"), QStringLiteral("&Add to Custom Colors")};

// Every label and button text the dialog shows.
QStringList ShownTexts(const QWidget *dialog) {
    // findChildren searches all descendants, not just direct children. Only visible, non-empty
    // texts are kept, so hidden widgets inside the non-native dialog never count.
    QStringList texts;
    for (const QLabel *label : dialog->findChildren<QLabel *>())
        if (label->isVisible() && !label->text().isEmpty())
            texts << label->text();
    for (const QAbstractButton *button : dialog->findChildren<QAbstractButton *>())
        if (button->isVisible() && !button->text().isEmpty())
            texts << button->text();
    return texts;
}

// True when any UTF-16 unit is U+3000 or above, where CJK punctuation, kana and ideographs begin.
// It does not tell Japanese from other scripts in that range.
bool HasJapanese(const QStringList &texts) {
    for (const QString &text : texts)
        for (QChar c : text)
            if (c.unicode() >= 0x3000)
                return true;
    return false;
}

// Runs answer on the folder dialog once it is the modal window, then asks the browser.
std::optional<QString> AskWhileOpen(DialogFolderBrowser &browser,
                                    const std::function<void(QFileDialog *)> &answer) {
    // chooseFolder runs the dialog modally, so nothing after it runs until the dialog closes. This
    // 10 ms timer fires inside that modal loop and stops before calling answer, so answer runs
    // exactly once.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            dialog && dialog->isVisible()) {
            poll.stop();
            answer(dialog);
        }
    });
    poll.start(10);
    return browser.chooseFolder(nullptr);
}

} // namespace

class QtDialogsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        // Set before any dialog opens, so the folder chooser's home is this temporary tree, which
        // the last test compares against.
        qputenv("HOME", home_.path().toUtf8());
        QVERIFY(InstallQtJapaneseTexts(*qApp));
    }

    void folderChooserSpeaksJapanese() {
        DialogFolderBrowser browser;
        QStringList texts;
        // The dialog is rejected after its texts are read, so chooseFolder must return no folder.
        const std::optional<QString> chosen = AskWhileOpen(browser, [&](QFileDialog *dialog) {
            texts = ShownTexts(dialog);
            dialog->reject();
        });
        QVERIFY(!chosen);
        // On failure, the message lists every shown text joined by '|'.
        QVERIFY2(HasJapanese(texts), qPrintable(texts.join(u'|')));
        for (const QString &english : kEnglishTexts)
            QVERIFY2(!texts.contains(english), qPrintable(english));
    }

    void colourChooserSpeaksJapanese() {
        QColorDialog dialog;
        // Forces Qt's own widget dialog, so its labels and buttons exist as child widgets that can
        // be inspected.
        dialog.setOption(QColorDialog::DontUseNativeDialog);
        dialog.show();
        // Waits until the window is exposed, so the texts are read from the dialog as displayed.
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        const QStringList texts = ShownTexts(&dialog);
        QVERIFY2(HasJapanese(texts), qPrintable(texts.join(u'|')));
        for (const QString &english : kEnglishTexts)
            QVERIFY2(!texts.contains(english), qPrintable(english));
    }

    // Home the first time; then the folder chosen last, also after a cancel; home again once
    // that folder is gone. Never the working directory.
    void folderChooserOpensWhereTheUserWasLast() {
        TempTree tree;
        const QString picked = tree.makeFolder(QStringLiteral("picked"));
        // The working directory is moved into the tree, so a dialog opening there would show a
        // path differing from both home and picked.
        QVERIFY(QDir::setCurrent(tree.path()));
        DialogFolderBrowser browser;
        QString shownAt;
        const auto lookThenPick = [&](const QString &folder) {
            // folder is copied into the answer because lookThenPick's parameter ends when
            // lookThenPick returns, before the dialog opens. shownAt stays captured by reference
            // so the answer can report back.
            return [&, folder](QFileDialog *dialog) {
                shownAt = dialog->directory().absolutePath();
                if (folder.isEmpty()) {
                    dialog->reject();
                } else {
                    dialog->setDirectory(folder);
                    // QFileDialog declares accept as protected. Calling it through QDialog, where
                    // it is public, still dispatches to QFileDialog's override.
                    static_cast<QDialog *>(dialog)->accept();
                }
            };
        };

        // Picking returns the folder exactly as setDirectory was given it.
        QCOMPARE(AskWhileOpen(browser, lookThenPick(picked)), std::optional<QString>(picked));
        QCOMPARE(shownAt, QDir(home_.path()).absolutePath());
        QCOMPARE(AskWhileOpen(browser, lookThenPick(QString())), std::nullopt);
        QCOMPARE(shownAt, picked);
        QCOMPARE(AskWhileOpen(browser, lookThenPick(QString())), std::nullopt);
        QCOMPARE(shownAt, picked);
        QVERIFY(QDir(picked).removeRecursively());
        QCOMPARE(AskWhileOpen(browser, lookThenPick(QString())), std::nullopt);
        QCOMPARE(shownAt, QDir(home_.path()).absolutePath());
    }

private:
    TempTree home_;
};

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    // Applied before the test object runs, so every dialog the tests open has this look.
    ApplyApplicationLook(app);
    QtDialogsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "qt_dialogs_test.moc"
