/*
 * Drives the full-screen window Lumora_Pro10 over its own state on the rig's 1024 x 768 screen.
 * The tests check how a picture is fitted and centred, which input closes the window, how the
 * automatic show steps through the file list and wraps, and what happens with pictures that cannot
 * be read. ShowRig sets AutoShow and ManualView just before constructing the window, so each test
 * fills the other state fields and writes its files before calling open. Keys are sent as
 * synthetic clicks on the window handle.
 */
#include "support/picture_fixtures.h"
#include "view/fullscreen_show.h"
#include "view/picture_surface.h"
#include "window_rig.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>

namespace {

const QColor kBlue(0, 0, 200);
const QRect kScreen(QPoint(0, 0), kRigScreen);

// The full-screen window over its own state, on a 1024 x 768 screen.
struct ShowRig : WindowRig {
    // The state must be complete before construction, since the window is built from it here.
    void open(bool autoShow) {
        state.AutoShow = autoShow;
        state.ManualView = false;
        // No parent, with the screen rectangle given explicitly.
        show = std::make_unique<Lumora_Pro10>(state, nullptr, kScreen);
        show->show();
        QVERIFY(QTest::qWaitForWindowExposed(show.get()));
    }

    void key(Qt::Key key) {
        // A click with no text and no modifiers.
        QTest::sendKeyEvent(QTest::Click, show->windowHandle(), key, QString(), Qt::NoModifier);
    }

    std::unique_ptr<Lumora_Pro10> show;
};

} // namespace

class FullscreenShowTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void fitsAndCentresOnTheWholeScreen_data() {
        QTest::addColumn<QSize>("natural");
        QTest::addColumn<int>("saidai");
        QTest::addColumn<QRect>("shown");
        // 800 x 600 has the screen's 4:3 shape, so it scales to exactly 1024 x 768.
        QTest::newRow("landscape, screen size") << QSize(800, 600) << 1 << QRect(0, 0, 1024, 768);
        // Height 768 gives width 600 x 768 / 800 = 576, centred at (1024 - 576) / 2 = 224.
        QTest::newRow("portrait, screen size") << QSize(600, 800) << 1 << QRect(224, 0, 576, 768);
        // Unscaled and centred: (1024 - 800) / 2 = 112 and (768 - 600) / 2 = 84.
        QTest::newRow("actual size") << QSize(800, 600) << 0 << QRect(112, 84, 800, 600);
    }

    void fitsAndCentresOnTheWholeScreen() {
        QFETCH(QSize, natural);
        QFETCH(int, saidai);
        QFETCH(QRect, shown);
        ShowRig rig;
        rig.state.Saidai = saidai;
        // The viewer's strip on the left last time changes nothing here.
        rig.state.ViewLeft = 160;
        rig.state.CurrentPath =
            rig.folder.write(QStringLiteral("p.bmp"), MakeQtBmp(natural, kBlue));
        rig.open(false);
        QCOMPARE(rig.show->geometry(), kScreen);
        QCOMPARE(rig.show->Pic_F->geometry(), shown);
        // Opened with AutoShow false, the test expects ShowSource 1 and the view size to be the
        // whole screen.
        QCOMPARE(rig.state.ShowSource, 1);
        QCOMPARE(rig.state.ViewWidth, 1024);
        QCOMPARE(rig.state.ViewHeight, 768);
    }

    void keysAreIgnoredAndAClickOnThePictureCloses() {
        ShowRig rig;
        rig.state.CurrentPath =
            rig.folder.write(QStringLiteral("p.jpg"), MakeQtJpeg({300, 200}, kBlue));
        rig.open(false);
        // None of these keys closes the window or ends the program; pressing Alt ends it once, and
        // a right-button press on the picture closes it.
        for (Qt::Key key : {Qt::Key_Escape, Qt::Key_Left, Qt::Key_Right, Qt::Key_Space,
                            Qt::Key_Return, Qt::Key_F1, Qt::Key_Tab})
            rig.key(key);
        QVERIFY(rig.show->isVisible());
        QCOMPARE(rig.endCalls, 0);
        rig.key(Qt::Key_Alt);
        QCOMPARE(rig.endCalls, 1);
        QTest::mousePress(rig.show->Pic_F, Qt::RightButton);
        QVERIFY(!rig.show->isVisible());
    }

    void aClickOnTheBackgroundCloses() {
        ShowRig rig;
        rig.state.CurrentPath =
            rig.folder.write(QStringLiteral("p.bmp"), MakeQtBmp({30, 20}, kBlue));
        rig.open(false);
        // (5, 5) is far from a 30 x 20 picture centred on the screen, so this click lands on the
        // background.
        QTest::mouseClick(rig.show.get(), Qt::LeftButton, {}, QPoint(5, 5));
        QVERIFY(!rig.show->isVisible());
    }

    void automaticShowStepsAndWraps() {
        ShowRig rig;
        rig.state.Interval = 20;
        // Saidai 0 shows pictures at natural size, so a width of 100, 200 or 300 tells which
        // picture is shown.
        rig.state.Saidai = 0;
        rig.add(QStringLiteral("1.bmp"), MakeQtBmp({100, 50}, kBlue));
        rig.add(QStringLiteral("2.jpg"), MakeQtJpeg({200, 50}, kBlue));
        rig.add(QStringLiteral("3.gif"), MakeGif(GifVersion::Gif89a, {300, 50}, kBlue));
        rig.state.CurrentIndex = 1;
        rig.open(true);
        // AutoShow gives ShowSource 2; CurrentIndex counts from 1, so the first picture, 100 wide,
        // is shown.
        QCOMPARE(rig.state.ShowSource, 2);
        QCOMPARE(rig.show->Pic_F->width(), 100);
        QCOMPARE(rig.show->Timer1->interval(), 20);
        // What each tick of the show's timer left on the screen: the timer alone steps the show.
        QList<std::pair<int, int>> ticks; // (CurrentIndex, picture width)
        connect(rig.show->Timer1, &QTimer::timeout, this, [&] {
            ticks.append({rig.state.CurrentIndex, rig.show->Pic_F->width()});
        });
        QTRY_VERIFY(ticks.size() >= 3);
        // After index 3 the show wraps back to 1.
        QCOMPARE(ticks.mid(0, 3), (QList<std::pair<int, int>>{{2, 200}, {3, 300}, {1, 100}}));

        QTest::mouseClick(rig.show->Pic_F, Qt::LeftButton);
        QVERIFY(!rig.show->isVisible());
        QVERIFY(!rig.show->Timer1->isActive());
        const int index = rig.state.CurrentIndex;
        // Five 20 ms intervals pass with no step, showing that the click stopped the show.
        QTest::qWait(100);
        QCOMPARE(rig.state.CurrentIndex, index);
    }

    void intervalZeroNeverSteps() {
        ShowRig rig;
        rig.state.Interval = 0;
        rig.add(QStringLiteral("1.bmp"), MakeQtBmp({100, 50}, kBlue));
        rig.add(QStringLiteral("2.bmp"), MakeQtBmp({200, 50}, kBlue));
        rig.state.CurrentIndex = 1;
        rig.open(true);
        // Interval 0 leaves the timer stopped, and the first picture stays.
        QVERIFY(!rig.show->Timer1->isActive());
        QCOMPARE(rig.show->Pic_F->width(), 100);
    }

    void aListOfOneDrawsTheSamePictureAtEveryTick() {
        ShowRig rig;
        rig.state.Interval = 10;
        rig.add(QStringLiteral("1.bmp"), MakeQtBmp({100, 50}, kBlue));
        rig.state.CurrentIndex = 1;
        rig.open(true);
        // Several 10 ms ticks pass and index 1 is still shown.
        QTest::qWait(60);
        QCOMPARE(rig.state.CurrentIndex, 1);
        QCOMPARE(rig.show->Pic_F->width(), 100);
    }

    void unrecognisedAndProtectedPictures() {
        ShowRig rig;
        rig.state.Interval = 1000;
        rig.add(QStringLiteral("1.bmp"), MakeQtBmp({100, 50}, kBlue));
        rig.add(QStringLiteral("2.jpg"), MakeBareJpeg({200, 50}, kBlue));
        rig.add(QStringLiteral("3.gif"),
                MakeProtectedCopy(MakeGif(GifVersion::Gif89a, {9, 9}, kBlue)));
        rig.state.CurrentIndex = 1;
        rig.open(true);
        // With the timer stopped, only the explicit DrawCurrentPicture calls change what is shown.
        rig.show->Timer1->stop();
        rig.state.CurrentIndex = 2;
        rig.show->DrawCurrentPicture();
        // Not recognised: the picture before stays.
        QCOMPARE(rig.show->Pic_F->width(), 100);
        rig.state.CurrentIndex = 3;
        rig.show->DrawCurrentPicture();
        // The protected picture leaves the picture area empty instead of keeping the previous one.
        QVERIFY(rig.show->Pic_F->size().isEmpty());
    }
};

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    FullscreenShowTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "fullscreen_show_test.moc"
