/*
 * Opens the sub list window over pictures in SubFileList and checks its paging, captions and keys,
 * and how its drawing reacts to being closed or blocked. SubListRig builds the window on
 * GridState's shared state with no parent, so it is modeless. The test that needs the program's
 * own setup builds a MainRig instead and parents an application-modal sub list on it. The sub list
 * keeps its own SubDrawState and SubPageStart, and several checks show that the main window's
 * DrawState and PageStart are left alone.
 */
#include "browse/listing_flows.h"
#include "browse/sub_list_window.h"
#include "grid_test_rig.h"
#include "platform/app_look.h"

#include <QAction>
#include <QPointer>
#include <QScrollBar>
#include <QTimer>
#include <memory>

namespace {

struct SubListRig : GridState {
    // Lists count pictures in SubFileList and opens the window (modeless here; it draws its
    // first page once shown).
    void open(int count) {
        fill(state.SubFileList, makePictures(count));
        state.TopImageMode = true;
        window = std::make_unique<Lumora_Pro06>(state, nullptr);
        window->resize(800, 768);
        window->show();
    }

    void key(Qt::Key key) { QTest::keyClick(window->windowHandle(), key); }
    ThumbnailCanvas &canvas() { return *window->Pic_b1->Pic_b2; }

    std::unique_ptr<Lumora_Pro06> window;
};

} // namespace

class SubListWindowTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void drawsItsListInLargerCellsWithItsOwnCaptions() {
        SubListRig rig;
        // Set to 2 beforehand, so the check at the end shows the sub list never writes the main
        // window's drawing state.
        rig.state.DrawState = 2;
        rig.state.Maisu_Limit = 1;
        // Starts true and is ANDed at every caption change, so a single change seen with m_End
        // enabled leaves it false.
        bool backDisabledWhileDrawing = true;
        rig.open(40);
        // No page is drawn until the event loop runs after show, so the caption is still empty
        // here.
        QVERIFY(rig.window->windowTitle().isEmpty());
        QCOMPARE(rig.window->m_End->text(), QStringLiteral("戻る(&F)"));
        connect(rig.window.get(), &QWidget::windowTitleChanged, this, [&] {
            backDisabledWhileDrawing = backDisabledWhileDrawing && !rig.window->m_End->isEnabled();
        });
        WAIT_FOR_PAGE(rig.state.SubDrawState);
        QVERIFY(backDisabledWhileDrawing);
        QVERIFY(rig.window->m_End->isEnabled());
        // 128-pixel cells: 7 a row beside the scroll bar, 5 rows a screen: 35 a page.
        QCOMPARE(rig.state.ScreenFitCount, 35);
        QCOMPARE(rig.state.PerRow, 7);
        QCOMPARE(rig.canvas().boxes().count(), 35);
        // Cell 7 is the first of the second row: y = 5 + 128 = 133.
        QCOMPARE(rig.canvas().cell(7).rect, QRect(5, 133, 128, 128));
        // The caption counts drawn pictures over the list length, with the page size after Max.
        QCOMPARE(rig.window->windowTitle(), QStringLiteral("35/40  Max(35)"));
        QCOMPARE(rig.state.DrawState, 2); // the main window's state is its own

        QTest::mouseMove(rig.window->Pic_b1->Pic_b2, BoxCentre(*rig.window->Pic_b1, 8));
        QTRY_COMPARE(rig.window->windowTitle(),
                     QStringLiteral("ﾄｯﾌﾟ画像からの一覧表  9/40   ") + rig.state.SubFileList.at(9));
        // (2, 2) lies in the margin outside every cell, so the caption goes back to the bare
        // title.
        QTest::mouseMove(rig.window->Pic_b1->Pic_b2, QPoint(2, 2));
        QTRY_COMPARE(rig.window->windowTitle(), QStringLiteral("ﾄｯﾌﾟ画像からの一覧表"));

        // The second page starts at 35 and holds the remaining 5 of the 40.
        rig.key(Qt::Key_Right);
        QCOMPARE(rig.state.SubPageStart, 35);
        WAIT_FOR_PAGE(rig.state.SubDrawState);
        QCOMPARE(rig.canvas().boxes().count(), 5);
        // Already on the last page, so Right does nothing, and the main window's PageStart is
        // untouched as well.
        rig.key(Qt::Key_Right);
        QCOMPARE(rig.state.SubPageStart, 35);
        QCOMPARE(rig.state.PageStart, 0);
    }

    // Over the main window, as the program opens it: the function keys the main window answers
    // reach neither window, and Alt ends the program.
    void functionKeysDoNothingHereAltEnds() {
        MainRig main;
        main.show();
        // Counts calls to the folder browser, so any key that opened one would show up here.
        int browserAsked = 0;
        main.window->listing().setFolderBrowser(
            std::make_unique<FixedBrowser>(QString(), &browserAsked));
        MainRig::fill(main.state.SubFileList, main.makePictures(2));
        main.state.TopImageMode = true;
        Lumora_Pro06 subList(main.state, main.window.get());
        subList.setWindowModality(Qt::ApplicationModal);
        subList.show();
        QVERIFY(QTest::qWaitForWindowExposed(&subList));
        WAIT_FOR_PAGE(main.state.SubDrawState);
        // Saidai is recorded so the test can show that none of the function keys change it.
        const int saidai = main.state.Saidai;
        for (Qt::Key key : {Qt::Key_F1, Qt::Key_F2, Qt::Key_F11, Qt::Key_F12})
            QTest::keyClick(subList.windowHandle(), key);
        QCOMPARE(browserAsked, 0);
        QCOMPARE(main.state.Saidai, saidai);
        QVERIFY(subList.isVisible());
        QCOMPARE(QApplication::activeModalWidget(), &subList);
        QCOMPARE(main.endCalls, 0);
        // keyPress rather than keyClick: the end is checked right after the press.
        QTest::keyPress(subList.windowHandle(), Qt::Key_Alt);
        QCOMPARE(main.endCalls, 1);
    }

    void aShortPageAfterALongOneHasNothingToScroll() {
        SubListRig rig;
        rig.state.Maisu_Limit = 2;
        rig.state.Maisu_Max = 40;
        // With 40 a page, 45 pictures give a first page of 40 (five full rows of 7 and a sixth of
        // 5) and a second page of 5.
        rig.open(45);
        WAIT_FOR_PAGE(rig.state.SubDrawState);
        QVERIFY(rig.window->Pic_b1->VScroll->isEnabled());
        rig.key(Qt::Key_Down);
        QCOMPARE(rig.canvas().canvasTop(), -65); // six rows: one row past the viewport
        rig.key(Qt::Key_Right);
        WAIT_FOR_PAGE(rig.state.SubDrawState);
        // The short second page puts the canvas back at the top and disables the scroll bar.
        QCOMPARE(rig.canvas().canvasTop(), 0);
        QVERIFY(!rig.window->Pic_b1->VScroll->isEnabled());
    }

    void closingWhileDrawingStopsThePage() {
        SubListRig rig;
        bool closed = false;
        rig.open(80);
        // Closes the window from inside the caption change for the 20th picture, while the page is
        // still being drawn.
        connect(rig.window.get(), &QWidget::windowTitleChanged, this, [&](const QString &title) {
            if (!closed && title.startsWith(QStringLiteral("20/"))) {
                closed = true;
                rig.window->close();
            }
        });
        QTRY_VERIFY_WITH_TIMEOUT(closed, kPageWait);
        QVERIFY(!rig.window->isVisible());
        QVERIFY(!rig.window->Pic_b1->isDrawing());
        const int boxes = rig.canvas().boxes().count();
        // The count is unchanged after 100 ms, so no picture is added once the window has closed.
        QTest::qWait(100);
        QCOMPARE(rig.canvas().boxes().count(), boxes);
        QVERIFY(!ProgressBarWindow());
        QVERIFY(rig.state.SubDrawState != 2);
        rig.window.reset();
    }

    void aModalWindowOverItHoldsThePage() {
        SubListRig rig;
        rig.open(60);
        QPointer<QWidget> blocker;
        int boxesWhileBlocked = -1;
        connect(rig.window.get(), &QWidget::windowTitleChanged, this, [&](const QString &title) {
            // Acts only once: after the blocker has opened, or once its count has been taken,
            // later captions are ignored.
            if (blocker || boxesWhileBlocked >= 0 || !title.startsWith(QStringLiteral("10/")))
                return;
            // An application-modal window with no parent blocks the sub list; WA_DeleteOnClose
            // deletes it on close, and the QPointer then reads null.
            auto *modal = new QWidget(nullptr, Qt::Dialog);
            modal->setAttribute(Qt::WA_DeleteOnClose);
            modal->setWindowModality(Qt::ApplicationModal);
            modal->show();
            blocker = modal;
            // After 300 ms the count is taken with the blocker still up, and then the blocker is
            // closed so drawing can go on.
            QTimer::singleShot(300, this, [&] {
                boxesWhileBlocked = rig.canvas().boxes().count();
                blocker->close();
            });
        });
        WAIT_FOR_PAGE(rig.state.SubDrawState);
        // Ten boxes while blocked: the drawing held at its tenth picture for the whole 300 ms and
        // then finished all 60.
        QCOMPARE(boxesWhileBlocked, 10);
        QCOMPARE(rig.canvas().boxes().count(), 60);
    }
};

// main is written out so ApplyApplicationLook is applied to the QApplication before any test runs.
int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    ApplyApplicationLook(app);
    SubListWindowTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "sub_list_window_test.moc"
