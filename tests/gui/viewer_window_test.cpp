/*
 * Drives the picture viewer window through ViewerRig the way a user would, and checks what it
 * shows. Each test fills the rig's folder with generated pictures and sets fields of rig.state
 * before open() builds the viewer. It then sends keys, triggers menu actions or clicks, and
 * compares rig.state, the caption, the geometry of Pic_F and the thumbnail strip Pic_1. The
 * viewer, the main window and the tests share that one state, and size changes are checked through
 * the rig's settings file. Thumbnails are made while the event loop runs, so tests that need a
 * running or finished build wait on ViewerDrawState with QTRY macros.
 */
#include "view/picture_surface.h"
#include "view/preview_strip.h"
#include "view/viewer_stepping.h"
#include "viewer_test_rig.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>

namespace {

// Values of state.ViewerDrawState as these tests read them: kBuilding while thumbnails are still
// being made, kBuilt once the build has finished or been stopped.
constexpr int kBuilding = 1;
constexpr int kBuilt = 2;
// Timeout for the 400- and 20,000-picture builds, well beyond the five-second default of
// QTRY_COMPARE.
constexpr int kLongBuildMs = 120000;

// Every generated picture is filled with this colour; the large-JPEG test compares only its red
// channel in tens, since JPEG coding may shift it a little.
const QColor kRed(200, 0, 0);

// Centres the picture in the picture area, shifted right by ViewLeft and with no vertical offset.
// For a 1024-wide, 726-high area at ViewLeft 0, a 440 x 330 picture lands at (292, 198); integer
// division drops the half pixel of an odd difference.
QRect ExpectedPlace(const AppState &state, QSize shown) {
    return QRect(QPoint((state.ViewWidth - shown.width()) / 2 + state.ViewLeft,
                        (state.ViewHeight - shown.height()) / 2),
                 shown);
}

// A point on thumbnail index as the strip shows it now.
QPoint OnThumb(const PreviewStrip *strip, int index) {
    // Box rectangles are zero-based while index counts from 1, like CurrentIndex, and they are in
    // content coordinates. Adding contentTop, which is zero or negative once the strip has
    // scrolled, turns the centre into a point in the strip widget.
    return strip->boxes().rect(index - 1).center() + QPoint(0, strip->contentTop());
}

} // namespace

// QTest runs each private slot as one test; each builds its own ViewerRig.
class ViewerWindowTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // With the strip on the left, screen-size mode set and one plain picture, checks every menu
    // caption, the 表示 submenu, the first check marks, and where the picture area sits beside the
    // strip.
    void menuBarCaptionsAndStates() {
        ViewerRig rig;
        rig.add(QStringLiteral("a.bmp"), MakeQtBmp({40, 30}, kRed));
        rig.state.Saidai = 1;
        rig.state.PrePos = 0;
        rig.open();
        Lumora_Pro07 &v = *rig.viewer;
        QStringList captions;
        for (const QAction *action : v.menuBar->actions())
            captions << action->text();
        QCOMPARE(captions.join(u'|'),
                 QStringLiteral(
                     "戻る(&B)|拡大(＋)|縮小(－)|表示(&G)|移動(&M)|中止(Esc)|(←)前へ|次へ(→)"));
        QCOMPARE(v.m_hyoji->actions(), (QList<QAction *>{v.m_size[0], v.m_size[1]}));
        QCOMPARE(v.m_size[0]->text(), QStringLiteral("実画像のｻｲｽﾞ(Ｆ１)"));
        QCOMPARE(v.m_size[1]->text(), QStringLiteral("ｽｸﾘｰﾝｻｲｽﾞ(Ｆ２)"));
        QCOMPARE(v.m_move[0]->text(), QStringLiteral("□←□"));
        QCOMPARE(v.m_move[1]->text(), QStringLiteral("□→□"));
        QVERIFY(v.m_size[1]->isChecked() && !v.m_size[0]->isChecked());
        QVERIFY(v.m_move[0]->isChecked() && !v.m_move[1]->isChecked());
        QVERIFY(v.m_idou->isEnabled());
        QVERIFY(!v.m_stop->isEnabled());
        // The strip stands at the left edge, the picture area 4 pixels right of it.
        QCOMPARE(v.Pic_1->geometry().topLeft(), QPoint(0, 0));
        // 726 is the rig screen's picture area, so the strip spans its full height.
        QCOMPARE(v.Pic_1->height(), 726);
        // The picture area keeps a 4-pixel gap on each side of it: a 140-pixel strip would give
        // ViewLeft 144 and ViewWidth 1024 - 148 = 876.
        QCOMPARE(rig.state.ViewLeft, v.Pic_1->width() + 4);
        QCOMPARE(rig.state.ViewWidth, 1024 - v.Pic_1->width() - 8);
        QCOMPARE(rig.state.BarBesideViewer, 1);
    }

    // With D_Pre at 1, steps with keys and with 前へ / 次へ, checking that both ends wrap and that the
    // caption carries the position and count.
    void stepsWrapBothWaysWithTheCaptionNumbers() {
        ViewerRig rig;
        rig.state.D_Pre = 1;
        const QString a = rig.add(QStringLiteral("a.bmp"), MakeQtBmp({400, 300}, kRed));
        const QString b = rig.add(QStringLiteral("b.jpg"), MakeQtJpeg({300, 400}, kRed));
        const QString c =
            rig.add(QStringLiteral("c.gif"), MakeGif(GifVersion::Gif89a, {20, 10}, kRed));
        rig.open();
        Lumora_Pro07 &v = *rig.viewer;
        QCOMPARE(v.windowTitle(), ViewerCaption(1, 3, a));
        // Actual size, centred on the whole screen width.
        QCOMPARE(v.Pic_F->geometry(), QRect(312, 213, 400, 300));
        // Left from the first picture wraps to the last; Right from the last goes back to the
        // first.
        rig.key(Qt::Key_Left);
        QCOMPARE(rig.state.CurrentIndex, 3);
        // The caption spelled out: position, slash, count, two spaces, then the path.
        QCOMPARE(v.windowTitle(), QStringLiteral("3 / 3  ") + c);
        rig.key(Qt::Key_Right);
        QCOMPARE(v.windowTitle(), ViewerCaption(1, 3, a));
        v.m_after->trigger();
        QCOMPARE(v.windowTitle(), ViewerCaption(2, 3, b));
        QCOMPARE(v.Pic_F->size(), QSize(300, 400));
        // From index 2, two more steps reach 3 and then wrap to 1.
        v.m_after->trigger();
        v.m_after->trigger();
        QCOMPARE(rig.state.CurrentIndex, 1);
        v.m_before->trigger();
        QCOMPARE(rig.state.CurrentIndex, 3);
        // A press on the picture closes the viewer; the index outlives it.
        QTest::mouseClick(v.Pic_F, Qt::LeftButton);
        QVERIFY(!v.isVisible());
        QCOMPARE(rig.state.CurrentIndex, 3);
    }

    // With one picture, both directions land on index 1 again and redraw the same 1 x 1 picture;
    // 戻る then hides the viewer.
    void aListOfOneShowsTheSamePictureAgain() {
        ViewerRig rig;
        rig.state.D_Pre = 1;
        const QString a = rig.add(QStringLiteral("a.bmp"), MakeQtBmp({1, 1}, kRed));
        rig.open();
        rig.key(Qt::Key_Right);
        rig.key(Qt::Key_Left);
        QCOMPARE(rig.viewer->windowTitle(), ViewerCaption(1, 1, a));
        QCOMPARE(rig.viewer->Pic_F->size(), QSize(1, 1));
        rig.viewer->m_back->trigger();
        QVERIFY(!rig.viewer->isVisible());
    }

    // In screen-size mode, a picture wider than tall is scaled to the area's width, and otherwise
    // to its height. This holds even when the result overflows the other side.
    void screenSizeFitsByOrientationOnly() {
        ViewerRig rig;
        rig.state.D_Pre = 1;
        rig.state.Saidai = 1;
        rig.add(QStringLiteral("wide.bmp"), MakeQtBmp({400, 300}, kRed));
        rig.add(QStringLiteral("tall.bmp"), MakeQtBmp({300, 400}, kRed));
        rig.open();
        // 1024 x 768 on a 726-pixel area: cut 21 pixels at top and bottom.
        QCOMPARE(rig.viewer->Pic_F->geometry(), QRect(0, -21, 1024, 768));
        rig.key(Qt::Key_Right);
        // The fitted 545-pixel width leaves (1024 - 545) / 2 = 239.5, so x is 239.
        QCOMPARE(rig.viewer->Pic_F->geometry(), QRect(239, 0, 545, 726)); // 544.5 rounds up
    }

    // Zoom sizes follow 400 x 300 times 1.1 per step, rounded. Tab, keypad + and 拡大 give 440 x
    // 330, 484 x 363 and 532 x 399; 英数, keypad - and 縮小 walk back down to exactly 400 x 300.
    void zoomKeysStretchFromThePictureAsLoaded() {
        ViewerRig rig;
        rig.state.D_Pre = 1;
        rig.add(QStringLiteral("a.bmp"), MakeQtBmp({400, 300}, kRed));
        rig.add(QStringLiteral("b.bmp"), MakeQtBmp({200, 100}, kRed));
        rig.open();
        Lumora_Pro07 &v = *rig.viewer;
        // cacheKey identifies the image data, so matching it after zooming shows the loaded and
        // drawn pictures still share that data rather than holding rescaled copies.
        const qint64 loaded = v.loadedPicture().cacheKey();
        rig.key(Qt::Key_Tab);
        QCOMPARE(v.Pic_F->geometry(), ExpectedPlace(rig.state, {440, 330}));
        rig.key(Qt::Key_Plus, Qt::KeypadModifier);
        QCOMPARE(v.Pic_F->size(), QSize(484, 363));
        v.m_large->trigger();
        QCOMPARE(v.Pic_F->size(), QSize(532, 399));
        // The main keyboard's + is no zoom key.
        rig.key(Qt::Key_Plus);
        QCOMPARE(v.Pic_F->size(), QSize(532, 399));
        // 英数 zooms out one step, from 532 x 399 back to 484 x 363.
        rig.key(Qt::Key_Eisu_toggle);
        QCOMPARE(v.Pic_F->size(), QSize(484, 363));
        rig.key(Qt::Key_Minus, Qt::KeypadModifier);
        v.m_small->trigger();
        QCOMPARE(v.Pic_F->geometry(), ExpectedPlace(rig.state, {400, 300}));
        QCOMPARE(v.loadedPicture().cacheKey(), loaded);
        QCOMPARE(v.Pic_F->Picture().cacheKey(), loaded);
        // ZoomBusy is back at 0 once the last step is done.
        QCOMPARE(rig.state.ZoomBusy, 0);
        // Stepping shows the next picture at its plain size again.
        rig.key(Qt::Key_Tab);
        rig.key(Qt::Key_Right);
        QCOMPARE(v.Pic_F->size(), QSize(200, 100));
    }

    // Eighty keypad + presses would reach 400 * 1.1^80, about 819,000 pixels, so growth has to
    // stop at the bound. Two hundred keypad - presses must leave at least 1 x 1 and the window
    // open.
    void heldZoomKeysStopAtTheBounds() {
        ViewerRig rig;
        rig.state.D_Pre = 1;
        rig.add(QStringLiteral("a.bmp"), MakeQtBmp({400, 300}, kRed));
        rig.open();
        Lumora_Pro07 &v = *rig.viewer;
        for (int i = 0; i < 80; ++i)
            rig.key(Qt::Key_Plus, Qt::KeypadModifier);
        // Stopped at the last step below 32,767 pixels.
        QVERIFY(v.Pic_F->width() <= 32767 && v.Pic_F->width() * 1.1 > 32767);
        QTest::qWait(1); // paints only the visible part
        for (int i = 0; i < 200; ++i)
            rig.key(Qt::Key_Minus, Qt::KeypadModifier);
        QVERIFY(v.Pic_F->width() >= 1 && v.Pic_F->height() >= 1);
        QVERIFY(v.isVisible());
    }

    // D_Pre at 1 leaves no strip: 移動 is disabled, Pic_1 is null and the picture area takes the
    // whole 1024 width from x 0.
    void withoutTheStripF1AndF2DoNothingWhileTheMenuWorks() {
        ViewerRig rig;
        rig.state.D_Pre = 1;
        rig.add(QStringLiteral("a.bmp"), MakeQtBmp({400, 300}, kRed));
        rig.open();
        Lumora_Pro07 &v = *rig.viewer;
        QVERIFY(!v.m_idou->isEnabled());
        QVERIFY(v.Pic_1 == nullptr);
        QCOMPARE(rig.state.ViewLeft, 0);
        QCOMPARE(rig.state.ViewWidth, 1024);
        // F2 leaves Saidai at 0 and writes no settings file. The menu's screen-size entry then
        // sets it, moves the marks in both windows, writes Saidai=1 and fits the picture to 1024 x
        // 768.
        rig.key(Qt::Key_F2);
        QCOMPARE(rig.state.Saidai, 0);
        QVERIFY(!QFile::exists(rig.state.IniFile));
        v.m_size[1]->trigger();
        QCOMPARE(rig.state.Saidai, 1);
        QVERIFY(v.m_size[1]->isChecked() && !v.m_size[0]->isChecked());
        QVERIFY(rig.main->m_max_m[1]->isChecked() && !rig.main->m_max_m[0]->isChecked());
        QVERIFY(rig.settingsFile().contains("Saidai=1"));
        QCOMPARE(v.Pic_F->size(), QSize(1024, 768));
        // Escape does not close the viewer.
        rig.key(Qt::Key_Escape);
        QVERIFY(v.isVisible());
        // Alt reaches the rig's counter, which stands in place of the program's end, exactly once.
        rig.key(Qt::Key_Alt);
        QCOMPARE(rig.endCalls, 1);
    }

    // Once the build is done, F1 switches to actual size and moves the main window's marks, but
    // leaves the viewer's own 表示 marks on screen size.
    void f1MovesOnlyTheMainWindowsCheckMarks() {
        ViewerRig rig;
        rig.state.Saidai = 1;
        rig.add(QStringLiteral("a.bmp"), MakeQtBmp({400, 300}, kRed));
        rig.open();
        Lumora_Pro07 &v = *rig.viewer;
        QTRY_COMPARE(rig.state.ViewerDrawState, kBuilt);
        // Puts the main window's mark on screen size first, so its move to actual size can be
        // seen.
        rig.main->showSizeMode(1);
        rig.key(Qt::Key_F1);
        QCOMPARE(rig.state.Saidai, 0);
        QVERIFY(rig.main->m_max_m[0]->isChecked() && !rig.main->m_max_m[1]->isChecked());
        QVERIFY(v.m_size[1]->isChecked() && !v.m_size[0]->isChecked());
        QVERIFY(rig.settingsFile().contains("Saidai=0"));
        QCOMPARE(v.Pic_F->size(), QSize(400, 300));
        // A second F1 writes nothing.
        QVERIFY(QFile::remove(rig.state.IniFile));
        rig.key(Qt::Key_F1);
        QVERIFY(!QFile::exists(rig.state.IniFile));
        // The viewer's menu still has screen size checked, so choosing it does nothing...
        v.m_size[1]->trigger();
        QCOMPARE(rig.state.Saidai, 0);
        QVERIFY(!QFile::exists(rig.state.IniFile));
        // ...and choosing actual size moves both windows' marks.
        v.m_size[0]->trigger();
        QVERIFY(v.m_size[0]->isChecked() && !v.m_size[1]->isChecked());
        QVERIFY(rig.main->m_max_m[0]->isChecked());
        QVERIFY(rig.settingsFile().contains("Saidai=0"));
    }

    // With 2000 pictures the build is still running right after open(), and F2 then leaves Saidai
    // and the settings file untouched.
    void f1DuringTheBuildDoesNothing() {
        ViewerRig rig;
        rig.addRepeated(QStringLiteral("a.bmp"), MakeQtBmp({40, 30}, kRed), 2000);
        rig.open();
        QVERIFY(rig.state.ViewerDrawState != kBuilt);
        rig.key(Qt::Key_F2);
        QCOMPARE(rig.state.Saidai, 0);
        QVERIFY(!QFile::exists(rig.state.IniFile));
        // Closes the viewer while its build is still running.
        rig.viewer->m_back->trigger();
    }

    // Three thumbnails fit the 726-pixel strip, so Escape finds nothing to stop and the build runs
    // to the end. Boxes stack from y 4 with 4-pixel gaps and take their thumbnail's height, so the
    // next tops are 4 + 96 + 4 = 104 and 104 + 128 + 4 = 236.
    void thumbnailsThatFitNeverLetTheBuildStop() {
        ViewerRig rig;
        rig.add(QStringLiteral("wide.bmp"), MakeQtBmp({1024, 768}, kRed));
        rig.add(QStringLiteral("tall.jpg"), MakeQtJpeg({768, 1024}, kRed));
        rig.add(QStringLiteral("square.gif"), MakeGif(GifVersion::Gif87a, {50, 50}, kRed));
        rig.open();
        Lumora_Pro07 &v = *rig.viewer;
        rig.key(Qt::Key_Escape);
        QTRY_COMPARE(rig.state.ViewerDrawState, kBuilt);
        QCOMPARE(v.Pic_1->boxes().count(), 3);
        QCOMPARE(v.Pic_1->boxes().rect(0), QRect(4, 4, 128, 96));
        // The tall thumbnail is 96 wide, centred in the 128 column: 4 + (128 - 96) / 2 = 20.
        QCOMPARE(v.Pic_1->boxes().rect(1), QRect(20, 104, 96, 128));
        QCOMPARE(v.Pic_1->boxes().rect(2), QRect(4, 236, 128, 128));
        QVERIFY(!v.Pic_1->VScroll->isEnabled());
        QVERIFY(!v.m_stop->isEnabled());
        QCOMPARE(v.Pic_1->Marker(), 0);
        // Saidai is 0 here, so the 1024 x 768 picture shows at its own size.
        QCOMPARE(v.Pic_F->size(), QSize(1024, 768));
    }

    // Two thousand thumbnails overflow the strip, so the build runs long enough to be stopped part
    // way with Escape.
    void escStopsTheBuildOnceItOverflows() {
        ViewerRig rig;
        rig.addRepeated(QStringLiteral("a.bmp"), MakeQtBmp({40, 30}, kRed), 2000);
        rig.open();
        Lumora_Pro07 &v = *rig.viewer;
        QTRY_COMPARE(rig.state.ViewerDrawState, kBuilding);
        QVERIFY(v.m_stop->isEnabled());
        // The strip follows its newest thumbnail.
        QVERIFY(v.Pic_1->contentTop() < 0);
        // The bar along the picture area is shown but never takes the keys from the viewer.
        QWidget *bar = nullptr;
        // The bar is found among the top-level windows by class name, since the rig holds no
        // pointer to it.
        for (QWidget *window : QApplication::topLevelWidgets())
            if (window->inherits("Lumora_Pro09") && window->isVisible())
                bar = window;
        QVERIFY(bar);
        QVERIFY(bar->windowHandle()->flags().testFlag(Qt::WindowDoesNotAcceptFocus));
        QVERIFY(bar->testAttribute(Qt::WA_ShowWithoutActivating));
        // Right still reaching the viewer shows the bar took no focus.
        rig.key(Qt::Key_Right);
        QCOMPARE(rig.state.CurrentIndex, 2);
        rig.key(Qt::Key_Escape);
        // Escape sets kBuilt at once. The strip's return to the top is waited for with QTRY.
        QCOMPARE(rig.state.ViewerDrawState, kBuilt);
        QVERIFY(!v.m_stop->isEnabled());
        QTRY_COMPARE(v.Pic_1->contentTop(), 0);
        const int built = v.Pic_1->boxes().count();
        // At least 8 thumbnails, but not all, were made before the stop; the 50 ms pause then
        // checks that no more follow.
        QVERIFY(built >= 8 && built < 2000);
        QTest::qWait(50);
        QCOMPARE(v.Pic_1->boxes().count(), built);
        // The scroll range covers the thumbnails made.
        QVERIFY(v.Pic_1->VScroll->isEnabled());
        // Each 40 x 30 picture gives a 96-pixel box plus a 4-pixel gap, so 100 pixels per
        // thumbnail under a 4-pixel top margin. With 8 thumbnails the maximum would be 4 + 800 -
        // 718 = 86.
        QCOMPARE(v.Pic_1->VScroll->maximum(), 4 + built * 100 - 718);
        QVERIFY(v.Pic_F->isVisible());
    }

    // The stopped build leaves the 2001st picture, added after the 2000 repeats, without a
    // thumbnail.
    void aStoppedBuildThenSteppingPastItsEnd() {
        ViewerRig rig;
        rig.addRepeated(QStringLiteral("a.bmp"), MakeQtBmp({40, 30}, kRed), 2000);
        const QString last = rig.add(QStringLiteral("b.bmp"), MakeQtBmp({30, 40}, kRed));
        rig.open();
        Lumora_Pro07 &v = *rig.viewer;
        QTRY_COMPARE(rig.state.ViewerDrawState, kBuilding);
        v.m_stop->trigger();
        QTRY_COMPARE(v.Pic_1->contentTop(), 0);
        QScrollBar *bar = v.Pic_1->VScroll;
        // Left from 1 wraps to 2001; with no box to mark, the strip scrolls to its end instead.
        rig.key(Qt::Key_Left);
        QCOMPARE(rig.state.CurrentIndex, 2001);
        QCOMPARE(v.windowTitle(), ViewerCaption(2001, 2001, last));
        QCOMPARE(v.Pic_F->size(), QSize(30, 40));
        // No thumbnail, no marker; the strip shows its end.
        QVERIFY(v.Pic_1->boxes().rect(2000).isNull());
        QCOMPARE(bar->value(), bar->maximum());
        // Up and Down scroll the strip by 64 pixels and stop at 0; contentTop follows as the
        // negated scroll value.
        rig.key(Qt::Key_Up);
        QCOMPARE(bar->value(), bar->maximum() - 64);
        rig.key(Qt::Key_Right);
        QCOMPARE(rig.state.CurrentIndex, 1);
        QCOMPARE(v.Pic_1->Marker(), 0);
        QCOMPARE(bar->value(), 0);
        rig.key(Qt::Key_Up);
        QCOMPARE(bar->value(), 0);
        rig.key(Qt::Key_Down);
        QCOMPARE(bar->value(), 64);
        QCOMPARE(v.Pic_1->contentTop(), -64);
    }

    // PrePos at 1 puts the strip on the right, with the picture area 4 pixels from the left edge.
    void sideSwitchKeepsTheZoomedSize() {
        ViewerRig rig;
        rig.state.PrePos = 1;
        rig.add(QStringLiteral("a.bmp"), MakeQtBmp({400, 300}, kRed));
        rig.add(QStringLiteral("b.bmp"), MakeQtBmp({300, 400}, kRed));
        rig.open();
        Lumora_Pro07 &v = *rig.viewer;
        QTRY_COMPARE(rig.state.ViewerDrawState, kBuilt);
        const int stripWidth = v.Pic_1->width();
        QCOMPARE(v.Pic_1->x(), 1024 - stripWidth);
        QCOMPARE(rig.state.ViewLeft, 4);
        // Two Tabs zoom 400 x 300 to 484 x 363.
        rig.key(Qt::Key_Tab);
        rig.key(Qt::Key_Tab);
        QCOMPARE(v.Pic_F->size(), QSize(484, 363));
        // Moving the strip left shifts the area to start at stripWidth + 4 and re-centres the
        // picture at its zoomed size.
        v.m_move[0]->trigger();
        QCOMPARE(v.Pic_1->x(), 0);
        QCOMPARE(rig.state.ViewLeft, stripWidth + 4);
        QCOMPARE(v.Pic_F->geometry(), ExpectedPlace(rig.state, {484, 363}));
        QCOMPARE(rig.state.PrePos, 0);
        QVERIFY(v.m_move[0]->isChecked() && !v.m_move[1]->isChecked());
        // The side lives in memory only.
        QVERIFY(!rig.settingsFile().contains("PrePos"));
        // Choosing the side the strip is on does nothing.
        v.m_move[0]->trigger();
        QCOMPARE(v.Pic_1->x(), 0);
    }

    // Moving the strip while 400 thumbnails are still being made takes effect at once, and the
    // build still ends with all 400 boxes.
    void sideSwitchDuringTheBuild() {
        ViewerRig rig;
        rig.addRepeated(QStringLiteral("a.bmp"), MakeQtBmp({40, 30}, kRed), 400);
        rig.open();
        Lumora_Pro07 &v = *rig.viewer;
        v.m_move[0]->trigger();
        QCOMPARE(v.Pic_1->x(), 0);
        QTRY_COMPARE_WITH_TIMEOUT(rig.state.ViewerDrawState, kBuilt, kLongBuildMs);
        QCOMPARE(v.Pic_1->boxes().count(), 400);
    }

    void thumbnailClickPlaysTheEffectAndLeavesTheZoomSourceAlone() {
        ViewerRig rig;
        QStringList paths;
        for (int i = 0; i < 12; ++i)
            paths << rig.add(QStringLiteral("p%1.bmp").arg(i), MakeQtBmp({400 - i, 300}, kRed));
        rig.open();
        Lumora_Pro07 &v = *rig.viewer;
        QTRY_COMPARE(rig.state.ViewerDrawState, kBuilt);
        const qint64 loaded = v.loadedPicture().cacheKey();
        // Hovering the second thumbnail switches the caption to its hover form; QTRY waits for the
        // mouse event to land.
        QTest::mouseMove(v.Pic_1, OnThumb(v.Pic_1, 2));
        QTRY_COMPARE(v.windowTitle(), StripHoverCaption(2, 12, paths.at(1)));
        // The current picture's own thumbnail: the effect plays, nothing is loaded again.
        QTest::mouseClick(v.Pic_1, Qt::LeftButton, {}, OnThumb(v.Pic_1, 1));
        QCOMPARE(v.loadedPicture().cacheKey(), loaded);
        rig.key(Qt::Key_Tab);
        QCOMPARE(v.Pic_F->size(), QSize(440, 330));
        QCOMPARE(v.Pic_F->Picture().cacheKey(), loaded);
        // Another thumbnail shows its picture and glides the strip to it.
        QTest::mouseClick(v.Pic_1, Qt::LeftButton, {}, OnThumb(v.Pic_1, 9));
        QCOMPARE(rig.state.CurrentIndex, 9);
        QCOMPARE(v.windowTitle(), ViewerCaption(9, 12, paths.at(8)));
        QCOMPARE(v.Pic_1->Marker(), 8);
        // The strip scrolls so the box's top sits 4 pixels below the strip's top, unless that
        // would pass the scroll maximum.
        QCOMPARE(v.Pic_1->VScroll->value(),
                 std::min(v.Pic_1->VScroll->maximum(), v.Pic_1->boxes().rect(8).top() - 4));
        QCOMPARE(v.Pic_F->size(), QSize(392, 300));
    }

    // A JPEG larger than the area shows at once from a decode at the size it is shown at; zoom
    // and actual size use the whole picture, decoded meanwhile.
    void aLargeJpegShowsAtItsShownSizeAndZoomsFromTheWholePicture() {
        ViewerRig rig;
        rig.state.D_Pre = 1;
        rig.state.Saidai = 1;
        rig.add(QStringLiteral("big.jpg"), MakeQtJpeg({2000, 1500}, kRed));
        rig.add(QStringLiteral("b.bmp"), MakeQtBmp({200, 100}, kRed));
        rig.open();
        Lumora_Pro07 &v = *rig.viewer;
        // naturalSize reports the file's full size even though the picture shown was decoded
        // smaller.
        QCOMPARE(v.Pic_F->naturalSize(), QSize(2000, 1500));
        const QSize fitted = v.Pic_F->size();
        QVERIFY(fitted.width() < 2000);
        // After the first zoom step, the loaded picture is the full 2000 x 1500 decode.
        rig.key(Qt::Key_Plus, Qt::KeypadModifier);
        QCOMPARE(v.loadedPicture().size(), QSize(2000, 1500));
        const QImage shown = v.Pic_F->grab().toImage();
        // Integer division by 10 accepts a centre red from 200 to 209.
        QCOMPARE(shown.pixelColor(shown.width() / 2, shown.height() / 2).red() / 10,
                 kRed.red() / 10);
        // Stepping away and back shows the fitted size again, while the full decode stays the
        // loaded picture.
        rig.key(Qt::Key_Right);
        rig.key(Qt::Key_Left);
        QCOMPARE(v.Pic_F->size(), fitted);
        QCOMPARE(v.loadedPicture().size(), QSize(2000, 1500));
    }

    // Five bad entries follow the first picture: one deleted after open(), a JPEG from
    // MakeBareJpeg, a header with no pixels, an empty GIF and a protected copy.
    void badFilesLeaveTheWindowUsable() {
        ViewerRig rig;
        rig.state.D_Pre = 1;
        const QString first = rig.add(QStringLiteral("a.bmp"), MakeQtBmp({400, 300}, kRed));
        const QString vanishing = rig.add(QStringLiteral("b.bmp"), MakeQtBmp({30, 30}, kRed));
        rig.add(QStringLiteral("bare.jpg"), MakeBareJpeg({50, 50}, kRed));
        rig.add(QStringLiteral("huge.bmp"), hugeBmpHeader());
        rig.add(QStringLiteral("empty.gif"), QByteArray());
        rig.add(QStringLiteral("locked.bmp"), MakeProtectedCopy(MakeQtBmp({60, 60}, kRed)));
        rig.open();
        Lumora_Pro07 &v = *rig.viewer;
        const qint64 loaded = v.loadedPicture().cacheKey();
        QVERIFY(QFile::remove(vanishing));
        // Indexes 2 to 5 keep the first picture's data at 400 x 300.
        for (int index = 2; index <= 5; ++index) {
            rig.key(Qt::Key_Right);
            QCOMPARE(rig.state.CurrentIndex, index);
            // Not shown: the picture before is drawn again under the new caption.
            QCOMPARE(v.loadedPicture().cacheKey(), loaded);
            QCOMPARE(v.Pic_F->size(), QSize(400, 300));
        }
        // A protected picture shows no picture.
        rig.key(Qt::Key_Right);
        QVERIFY(v.loadedPicture().isNull());
        QVERIFY(v.Pic_F->size().isEmpty());
        // Zooming with Tab leaves the empty picture empty.
        rig.key(Qt::Key_Tab);
        QVERIFY(v.Pic_F->size().isEmpty());
        // Right from 6 wraps to 1 and shows the first picture again.
        rig.key(Qt::Key_Right);
        QCOMPARE(v.windowTitle(), ViewerCaption(1, 6, first));
        QCOMPARE(v.Pic_F->size(), QSize(400, 300));
    }

    // Twenty thousand tiny pictures exercise the build, a scroll range and hit-testing far beyond
    // 16 bits.
    void twentyThousandPicturesBuildScrollAndStop() {
        ViewerRig rig;
        rig.addRepeated(QStringLiteral("a.bmp"), MakeQtBmp({4, 3}, kRed), 20000);
        rig.open();
        Lumora_Pro07 &v = *rig.viewer;
        QTRY_COMPARE_WITH_TIMEOUT(rig.state.ViewerDrawState, kBuilt, kLongBuildMs);
        QCOMPARE(v.Pic_1->boxes().count(), 20000);
        QScrollBar *bar = v.Pic_1->VScroll;
        // Far beyond a 16-bit range.
        QCOMPARE(bar->maximum(), 4 + 20000 * 100 - 718);
        bar->setValue(bar->maximum());
        // At the end of the range, a point 20 pixels above the strip's bottom hits the last box,
        // zero-based 19999.
        QCOMPARE(v.Pic_1->thumbAt(QPoint(60, v.Pic_1->height() - 20)), 19999);
        // Left wraps to 20000 and leaves the strip at its end; Right wraps to 1 and scrolls back
        // to the top.
        rig.key(Qt::Key_Left);
        QCOMPARE(bar->value(), bar->maximum());
        rig.key(Qt::Key_Right);
        QCOMPARE(bar->value(), 0);
    }

private:
    // A BMP header that claims 30,000 x 30,000 pixels, with no pixels after it.
    static QByteArray hugeBmpHeader() {
        // The first 54 bytes of a BMP are its 14-byte file header and 40-byte info header. Offsets
        // 18 and 22 hold the signed 32-bit width and height, which put32 writes little-endian.
        QByteArray bytes = MakeQtBmp({2, 2}, kRed).left(54);
        const auto put32 = [&bytes](int offset, qint32 value) {
            for (int i = 0; i < 4; ++i)
                bytes[offset + i] = char((value >> (8 * i)) & 0xFF);
        };
        put32(18, 30000);
        put32(22, 30000);
        return bytes;
    }
};

// QApplication must exist before any widget is made; qExec then runs each private slot and returns
// non-zero if any test fails.
int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    ViewerWindowTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "viewer_window_test.moc"
