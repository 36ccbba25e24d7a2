/*
 * Drives the settings dialog through the main window's menu and checks what each answer does to
 * the thumbnail grid and the shared state. Rig shows the window, draw fills FileList and waits for
 * the first page, and setUp triggers the menu action with ModalAnswers ready, so the test works
 * the dialog and any colour chooser it opens. Each test builds its own Rig, so every case starts
 * from a fresh window and folder.
 */
#include "browse/main_window.h"
#include "browse/thumbnail_canvas.h"
#include "core/picture_listing.h"
#include "core/scan_pacer.h"
#include "grid_test_rig.h"
#include "gui/modal_answers.h"
#include "settings/click_label.h"
#include "settings/settings_dialog.h"

#include <QColorDialog>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTimer>
#include <functional>
#include <memory>

namespace {

// The main window over a folder of pictures, with the settings dialog answered by the test.
struct Rig : GridState {
    Rig() {
        window = std::make_unique<Lumora_Pro01>(state, QString());
        window->resize(1024, 768);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }

    void draw(int count) {
        fill(state.FileList, makePictures(count));
        state.PageStart = 0;
        window->drawPage();
        WAIT_FOR_PAGE(state.DrawState);
    }

    // Chooses "設定(&A)" and lets answer work the dialog; returns when the dialog has closed.
    void setUp(const std::function<void(Lumora_Pro11 &)> &answer) {
        ModalAnswers answers;
        bool answered = false;
        answers.answerOthers([&](QWidget *modal) {
            if (auto *dialog = qobject_cast<Lumora_Pro11 *>(modal)) {
                answered = true;
                // Outside the poll, so that windows the answer opens get their own answers.
                QTimer::singleShot(0, dialog, [dialog, &answer] { answer(*dialog); });
            } else if (auto *chooser = qobject_cast<QColorDialog *>(modal)) {
                // Any colour chooser the dialog opens is set to red and accepted, so a test can
                // check that exact colour afterwards.
                chooser->setCurrentColor(QColor(255, 0, 0));
                chooser->accept();
            }
        });
        window->m_Setting->trigger();
        // Checked straight after the trigger, so a settings dialog that never showed fails here
        // rather than in a later comparison.
        QVERIFY(answered);
    }

    ThumbnailCanvas &canvas() { return *window->Pic_b1->Pic_b2; }

    std::unique_ptr<Lumora_Pro01> window;
};

} // namespace

class SettingsReactionTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void aNewCellSizeRedrawsFromTheFirstPage() {
        Rig rig;
        rig.state.Maisu_Limit = 2;
        rig.draw(25);
        rig.window->activateWindow();
        // Right moves to the second page; with 25 pictures it starts at 10, so a page here holds
        // ten.
        QTest::keyClick(rig.window->windowHandle(), Qt::Key_Right);
        WAIT_FOR_PAGE(rig.state.DrawState);
        QCOMPARE(rig.state.PageStart, 10);

        rig.setUp([](Lumora_Pro11 &dialog) {
            dialog.HS[0]->setValue(200);
            dialog.CMD_OK->click();
        });
        QVERIFY(rig.state.SettingsAccepted);
        QVERIFY(rig.state.LayoutChanged);
        // A new cell size sends the grid back to the first page before it redraws.
        QCOMPARE(rig.state.PageStart, 0);
        WAIT_FOR_PAGE(rig.state.DrawState);
        // Worked: 989 / 200 leaves 4 whole cells a row, and the first 200-pixel cell sits at the
        // 5-pixel margin.
        QCOMPARE(rig.state.PerRow, 4); // (1014 - 25) \ 200
        QCOMPARE(rig.canvas().cell(0).rect, QRect(5, 5, 200, 200));
        QCOMPARE(rig.canvas().cell(0).caption, QStringLiteral("1"));
        QCOMPARE(rig.canvas().boxes().count(), 10);
    }

    void newColoursOnlyRecolourTheCells() {
        Rig rig;
        rig.draw(3);
        QSignalSpy pages(rig.window->Pic_b1, &ThumbnailGrid::pageStarted);
        // The first box's picture is kept to show that recolouring leaves the drawn pictures
        // untouched.
        const QImage before = rig.canvas().boxes().at(0).picture;

        rig.setUp([](Lumora_Pro11 &dialog) {
            dialog.CMD_Color[0]->click(); // the chooser answers red
            QCOMPARE(dialog.LBL_Color[0]->palette().color(QPalette::Window), QColor(255, 0, 0));
            dialog.CMD_OK->click();
        });
        QVERIFY(rig.state.SettingsAccepted);
        QVERIFY(!rig.state.LayoutChanged);
        QCOMPARE(rig.state.Colors[0], 255);
        QCOMPARE(rig.canvas().backColour(), QColor(255, 0, 0));
        QCOMPARE(rig.canvas().boxes().count(), 3);
        QCOMPARE(rig.canvas().boxes().at(0).picture, before);
        // No pageStarted signal: new colours alone do not redraw the page.
        QCOMPARE(pages.count(), 0);
    }

    void cancelLeavesTheGridAsItIs() {
        Rig rig;
        rig.draw(3);
        QSignalSpy pages(rig.window->Pic_b1, &ThumbnailGrid::pageStarted);
        rig.setUp([](Lumora_Pro11 &dialog) {
            dialog.HS[0]->setValue(300);
            dialog.CMD_CAN->click();
        });
        QVERIFY(!rig.state.SettingsAccepted);
        // The 300 set before cancelling never reaches Scale[0], which keeps 96.
        QCOMPARE(rig.state.Scale[0], 96);
        QCOMPARE(rig.canvas().boxes().count(), 3);
        QCOMPARE(pages.count(), 0);
    }

    void withEveryKindClearedAFolderListsNothing() {
        Rig rig;
        // The pictures are listed straight from the folder, without drawing, so only the listing
        // is compared before and after.
        rig.makePictures(3);
        ScanPacer pacer;
        QCOMPARE(ListFolderPictures(rig.state, rig.folder.path(), pacer), ScanOutcome::Done);
        QCOMPARE(rig.state.FileCount(), 3);

        rig.setUp([](Lumora_Pro11 &dialog) {
            // One click on each kind label; the File_Kind check below shows every kind cleared
            // afterwards.
            for (ClickLabel *caption : dialog.lbl_Chk_F_Kind)
                QTest::mouseClick(caption, Qt::LeftButton);
            dialog.CMD_OK->click();
        });
        QCOMPARE(rig.state.File_Kind, (std::array<int, 3>{0, 0, 0}));
        // The same pacer and folder are used again, so File_Kind is the only change between the
        // two listings.
        QCOMPARE(ListFolderPictures(rig.state, rig.folder.path(), pacer), ScanOutcome::Done);
        QCOMPARE(rig.state.FileCount(), 0);
    }
};

QTEST_MAIN(SettingsReactionTest)
#include "settings_reaction_test.moc"
