/*
 * Checks the painting and window-effect helpers under a real QApplication: caption frame edges,
 * thumbnail box lookup and painting, the progress bar's drawing, placement and window, paced frame
 * runs, the fold effect on one box, and the outline effects with their dialog. Most checks paint
 * into an off-screen gray image through Paint and read pixels back, so a pixel still gray is one
 * the helper left untouched. The helper classes watch effects from outside: RecordingTarget
 * collects each frame handed to a box, and OutlineRecorder filters every application event to log
 * the outline's rectangles and paints. main applies the application look before running the slots.
 */
#include "core/app_state.h"
#include "core/caption_frame.h"
#include "core/effect_dialog.h"
#include "core/paced_frames.h"
#include "core/progress_bar_drawing.h"
#include "core/progress_bar_window.h"
#include "core/thumb_click_effect.h"
#include "core/thumbnail_boxes.h"
#include "core/window_effects.h"
#include "platform/app_look.h"
#include "platform/window_outline.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <memory>
#include <vector>

namespace {

// Exact RGB values used as the progress bar's fill and background and as plain box colours, so
// pixelColor comparisons match them exactly.
const QColor kNavy(0, 0, 128);
const QColor kWhite(255, 255, 255);

// A grid of one red box that records every frame the fold effect shows on it.
class RecordingTarget : public FoldEffectTarget {
public:
    // Only index 0 has a picture; any other index gives a null image, which the test at index 3
    // uses to see that nothing is played.
    QImage boxImage(int index) const override {
        if (index != 0)
            return {};
        // 96 pixels square, so the test's point (48, 48) is the box's centre.
        QImage image(96, 96, QImage::Format_RGB32);
        image.fill(Qt::red);
        return image;
    }
    // Index and frame go into parallel vectors, so entry i of one belongs to entry i of the other.
    void showBoxFrame(int index, const QImage &frame) override {
        indexes.push_back(index);
        frames.push_back(frame);
    }
    QColor effectBackground() const override { return Qt::white; }
    // The guard is a member, so it lives exactly as long as the target and is not destroyed during
    // an effect.
    QObject *effectGuard() override { return &guard; }

    QObject guard;
    std::vector<int> indexes;
    std::vector<QImage> frames;
};

// A window that counts the keys it is given.
class KeyCounter : public QWidget {
public:
    int keys = 0;

protected:
    // Counts every press whatever the key, so any key that leaks through to this window shows as a
    // non-zero count.
    void keyPressEvent(QKeyEvent *) override { ++keys; }
};

// The rectangles the window effects' outline is shown at, in order, and how often it was painted.
class OutlineRecorder : public QObject {
public:
    // Filtering on qApp sees events for every object, including outline windows the effects create
    // later; Qt removes the filter when the recorder is destroyed.
    OutlineRecorder() { qApp->installEventFilter(this); }
    std::vector<QRect> shown;
    int paints = 0;

protected:
    // Returns false for every event, so the recorder only observes and never swallows anything,
    // outline or not.
    bool eventFilter(QObject *watched, QEvent *event) override {
        auto *outline = dynamic_cast<WindowOutline *>(watched);
        if (!outline)
            return false;
        switch (event->type()) {
        case QEvent::Paint:
            ++paints;
            break;
        case QEvent::Show:
        case QEvent::Move:
        case QEvent::Resize:
            // Only visible geometry is logged, and a rectangle equal to the last one is skipped: a
            // Show at r followed by a Move to r gives one entry, so each entry is a distinct
            // frame.
            if (outline->isVisible() && (shown.empty() || shown.back() != outline->geometry()))
                shown.push_back(outline->geometry());
            break;
        default:
            break;
        }
        return false;
    }
};

// Compares Manhattan distances strictly, so a tie counts as not nearer.
bool NearerTo(QPoint point, QPoint a, QPoint b) {
    return (point - a).manhattanLength() < (point - b).manhattanLength();
}

// Each rectangle must be strictly wider and strictly taller than the one before; an empty or
// one-element list passes.
bool GrowsEachFrame(const std::vector<QRect> &rects) {
    for (size_t i = 1; i < rects.size(); ++i)
        if (rects[i].width() <= rects[i - 1].width() || rects[i].height() <= rects[i - 1].height())
            return false;
    return true;
}

// Gray is the marker for untouched pixels; draw gets a painter already open on the image.
QImage Paint(QSize size, const std::function<void(QPainter &)> &draw) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::gray);
    QPainter painter(&image);
    draw(painter);
    return image;
}

// Bounds are inclusive because QRect's right() and bottom() are the last pixels inside; only exact
// colour matches count.
int CountColour(const QImage &image, const QRect &area, const QColor &colour) {
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += image.pixelColor(x, y) == colour;
    return count;
}

} // namespace

class DrawingHelpersTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void raisedAndSunkenEdgesAreMirrorImages() {
        const auto frame = [](int edge) {
            // An empty caption, so only the edge style differs between the two images.
            return Paint(QSize(40, 30), [edge](QPainter &p) {
                DrawCaptionFrame(p, QRect(0, 0, 40, 30), QString(), edge);
            });
        };
        const QImage raised = frame(kEdgeRaised);
        const QImage sunken = frame(kEdgeSunken);
        // Raised: light along the top-left, dark along the bottom-right; sunken the other way.
        QVERIFY(raised.pixelColor(0, 10).lightness() > raised.pixelColor(39, 10).lightness());
        QVERIFY(sunken.pixelColor(0, 10).lightness() < sunken.pixelColor(39, 10).lightness());
        // The inside is left as it was.
        QCOMPARE(raised.pixelColor(20, 15), QColor(Qt::gray));
    }

    // A grid row holds boxes of different heights in equal cells: the boxes are found by their
    // cells' rows and hit by their own rectangles.
    void thumbnailBoxesAreFoundByRowAndHitByRectangle() {
        // Unchanged press look, since this test only checks lookup.
        ThumbnailBoxes boxes(ThumbnailBoxes::PressLook::Unchanged);
        const auto cell = [](int column, int row) {
            // 100-pixel cells: cell(1, 0) is (100, 0, 100, 100) and cell(0, 1) is (0, 100, 100,
            // 100).
            return QRect(column * 100, row * 100, 100, 100);
        };
        boxes.add({QRect(5, 20, 90, 60), {}, kNavy, cell(0, 0)});  // landscape
        boxes.add({QRect(120, 5, 60, 90), {}, kNavy, cell(1, 0)}); // portrait
        boxes.add({QRect(5, 105, 90, 90), {}, kNavy, cell(0, 1)}); // square, second row
        // The expected pairs read as a half-open range of box indexes whose cells' rows meet the
        // span: 0..10 meets only row one (boxes 0 and 1), 99..100 reaches the second row's cell at
        // y 100 (0 to 3), and -50..-1 is above every cell (empty).
        QCOMPARE(boxes.between(0, 10), std::make_pair(0, 2));
        QCOMPARE(boxes.between(90, 99), std::make_pair(0, 2)); // below the landscape box, same row
        QCOMPARE(boxes.between(99, 100), std::make_pair(0, 3));
        QCOMPARE(boxes.between(150, 400), std::make_pair(2, 3));
        QCOMPARE(boxes.between(-50, -1), std::make_pair(0, 0));
        QCOMPARE(boxes.indexAt(QPoint(50, 50)), 0);
        // The point is in cell 0 but above the landscape box, which starts at y 20, so no box is
        // hit.
        QCOMPARE(boxes.indexAt(QPoint(50, 10)), -1); // in the cell above the landscape box
        QCOMPARE(boxes.indexAt(QPoint(150, 10)), 1);
        QCOMPARE(boxes.indexAt(QPoint(50, 150)), 2);
        QCOMPARE(boxes.indexAt(QPoint(250, 50)), -1);
        // Out-of-range indexes on either side give null results rather than failing.
        QVERIFY(boxes.rect(3).isNull());
        QVERIFY(boxes.image(-1).isNull());
    }

    // The strip sinks the pressed box; an effect frame stands in for a box until it is ended.
    void thumbnailBoxesPaintPressAndEffectFrames() {
        // Sunken press look, so pressing changes the box's edges.
        ThumbnailBoxes boxes(ThumbnailBoxes::PressLook::Sunken);
        QImage red(40, 30, QImage::Format_RGB32);
        red.fill(Qt::red);
        boxes.add({QRect(0, 0, 40, 30), red, kNavy, QRect(0, 0, 40, 30)});
        const auto shown = [&boxes] {
            return Paint(QSize(40, 30), [&boxes](QPainter &p) { boxes.paint(p, 0); });
        };
        const QImage raised = shown();
        QCOMPARE(raised.pixelColor(20, 15), QColor(Qt::red));
        // image(0) matches what paint draws for an unpressed box.
        QCOMPARE(boxes.image(0), raised);
        boxes.setPressed(0);
        const QImage sunken = shown();
        // Pressing darkens the left edge, while the picture in the middle stays red.
        QVERIFY(sunken.pixelColor(0, 10).lightness() < raised.pixelColor(0, 10).lightness());
        QCOMPARE(sunken.pixelColor(20, 15), QColor(Qt::red));
        QImage frame(40, 30, QImage::Format_RGB32);
        frame.fill(kWhite);
        // An effect frame replaces the box's drawing entirely, edges included.
        boxes.setEffectFrame(0, frame);
        QCOMPARE(shown(), frame);
        // Index -1 with an empty image ends the effect; the box is still pressed, so the sunken
        // look returns.
        boxes.setEffectFrame(-1, {});
        QCOMPARE(shown(), sunken);
    }

    void progressBarInvertsItsTextOverTheFilledPart() {
        // A 200-pixel bar at fraction 0.5 fills columns 0 to 99.
        const QRect box(0, 0, 200, kProgressBarHeight);
        const QImage half = Paint(box.size(), [&](QPainter &p) {
            DrawProgressBar(p, box, 0.5f, QStringLiteral("50%"), kWhite, kNavy);
        });
        const QRect left(0, 0, 100, kProgressBarHeight);
        const QRect right(100, 0, 100, kProgressBarHeight);
        // Mostly navy on the left with white text, mostly white on the right with navy text.
        const int area = 100 * kProgressBarHeight;
        QVERIFY(CountColour(half, left, kNavy) > area / 2);
        QVERIFY(CountColour(half, right, kWhite) > area / 2);
        QVERIFY(CountColour(half, left, kNavy) < area);   // the text shows through
        QVERIFY(CountColour(half, right, kWhite) < area); // and here too
        // With no text, each half is a single colour.
        const QImage blank = Paint(box.size(), [&](QPainter &p) {
            DrawProgressBar(p, box, 0.5f, QString(), kWhite, kNavy);
        });
        QCOMPARE(CountColour(blank, left, kNavy), area);
        QCOMPARE(CountColour(blank, right, kWhite), area);
        // Corners are away from the centred text, so they show the plain fill and background.
        QCOMPARE(half.pixelColor(2, 2), kNavy);
        QCOMPARE(half.pixelColor(197, 2), kWhite);
    }

    void progressBarAboveOneIsFull() {
        const QRect box(0, 0, 120, kProgressBarHeight);
        const QImage over = Paint(box.size(), [&](QPainter &p) {
            // The test expects a fraction above 1 to fill exactly the box, with nothing painted
            // past it.
            DrawProgressBar(p, box, 1.7f, QString(), kWhite, kNavy);
        });
        QCOMPARE(CountColour(over, box, kNavy), box.width() * box.height());
    }

    void progressBarPlacement_data() {
        QTest::addColumn<bool>("besideViewer");
        QTest::addColumn<bool>("stripOnRight");
        QTest::addColumn<QRect>("geometry");
        // A grid's bar: the right half of a 1024-pixel screen, 5 pixels from its edge.
        QTest::newRow("grid") << false << true << QRect(507, 24, 512, kProgressBarHeight);
        // The viewer's: the picture area beside a 150-pixel strip.
        QTest::newRow("strip right") << true << true << QRect(0, 24, 874, kProgressBarHeight);
        // With the strip on the left the same width starts after it, at x 150.
        QTest::newRow("strip left") << true << false << QRect(150, 24, 874, kProgressBarHeight);
    }

    void progressBarPlacement() {
        QFETCH(bool, besideViewer);
        QFETCH(bool, stripOnRight);
        QFETCH(QRect, geometry);
        ProgressBarAnchor anchor;
        anchor.screen = QRect(0, 0, 1024, 768);
        anchor.top = 24;
        anchor.besideViewer = besideViewer;
        anchor.stripWidth = 150;
        anchor.stripOnRight = stripOnRight;
        QCOMPARE(ProgressBarGeometry(anchor), geometry);
    }

    void progressWindowStepsAndStops() {
        AppState state;
        int ends = 0;
        state.EndProgram = [&ends] { ++ends; };
        // Four items, so each StepProgress adds 25%.
        state.LoadTotal = 4;
        state.DrawState = 1;
        state.SubDrawState = 0;
        QWidget owner;
        owner.resize(300, 200);
        owner.show();
        ProgressBarAnchor anchor;
        anchor.screen = QRect(0, 0, 1024, 768);
        anchor.top = 20;
        // The bar window takes the state, the owner and the anchor; only screen and top are set
        // here.
        Lumora_Pro09 bar(state, &owner, anchor);
        bar.showBar();
        QVERIFY(QTest::qWaitForWindowExposed(&bar));
        QVERIFY(bar.windowFlags().testFlag(Qt::FramelessWindowHint));
        QVERIFY(bar.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        // The expected geometry equals the grid row's, with top 20.
        QCOMPARE(bar.geometry(), QRect(507, 20, 512, kProgressBarHeight));
        QCOMPARE(bar.Pic_Bar->geometry(), QRect(0, 0, 512, kProgressBarHeight));
        bar.StepProgress();
        QCOMPARE(bar.shownText(), QStringLiteral("25%"));
        bar.StepProgress();
        QCOMPARE(bar.shownText(), QStringLiteral("50%"));
        // Two of four steps leave LoadFraction at 0.5.
        QCOMPARE(state.LoadFraction, 0.5f);

        // Escape moves DrawState and SubDrawState to 2 without ending the program; another key
        // does nothing, and pressing Alt alone calls EndProgram once.
        QTest::keyClick(bar.windowHandle(), Qt::Key_Escape);
        QCOMPARE(state.DrawState, 2);
        QCOMPARE(state.SubDrawState, 2);
        QCOMPARE(ends, 0);
        QTest::keyClick(bar.windowHandle(), Qt::Key_A);
        QCOMPARE(ends, 0);
        QTest::keyPress(bar.windowHandle(), Qt::Key_Alt);
        QCOMPARE(ends, 1);
    }

    void pacedFramesRunInOrderAndStopWithTheirWindow() {
        std::vector<int> seen;
        QObject guard;
        // True when all frames ran; frames are numbered from 1.
        QVERIFY(RunPacedFrames(5, &guard, [&](int frame) { seen.push_back(frame); }));
        QCOMPARE(seen, (std::vector<int>{1, 2, 3, 4, 5}));

        auto doomed = std::make_unique<QObject>();
        seen.clear();
        // Destroying the guard during frame 3 stops the run and makes it return false, so exactly
        // three frames are seen out of 25.
        QVERIFY(!RunPacedFrames(25, doomed.get(), [&](int frame) {
            seen.push_back(frame);
            if (frame == 3)
                doomed.reset();
        }));
        QCOMPARE(seen.size(), 3u);
    }

    void foldEffectPlaysItsFramesAndRestoresTheBox() {
        RecordingTarget target;
        ThumbClickEffect(target, 0);
        // 25 frames, then the box shown as it is.
        QCOMPARE(target.frames.size(), 26u);
        for (const int index : target.indexes)
            QCOMPARE(index, 0);
        // Index 11 is frame 12; white there is the target's effectBackground.
        QCOMPARE(target.frames[11].pixelColor(48, 48), QColor(Qt::white)); // frame 12: all folded
        QCOMPARE(target.frames[24], target.boxImage(0));                   // frame 25: whole
        QVERIFY(target.frames.back().isNull());

        RecordingTarget none;
        ThumbClickEffect(none, 3); // no such box: nothing to play
        QVERIFY(none.frames.empty());
    }

    // A dialog closed while its outline still grows closes once it is shown: exec() returns.
    // Keys pressed meanwhile reach neither the dialog nor the window under it.
    void aDialogClosedWhileItOpensStillCloses() {
        KeyCounter owner;
        owner.show();
        QVERIFY(QTest::qWaitForWindowExposed(&owner));
        // The dialog is owned by the KeyCounter, so keys sent while it opens can be counted on the
        // owner.
        EffectDialog dialog(&owner);
        dialog.resize(200, 100);
        bool openingWhenClosed = false;
        // After one frame interval the dialog is not yet visible, so the key and the reject both
        // arrive while the opening effect still runs.
        QTimer::singleShot(kFrameIntervalMs, &dialog, [&] {
            openingWhenClosed = !dialog.isVisible();
            QTest::keyClick(owner.windowHandle(), Qt::Key_Escape);
            dialog.reject();
        });
        bool watchdogFired = false;
        // A 5-second watchdog ends exec if the close is lost, so the test fails instead of
        // hanging.
        QTimer::singleShot(5000, &dialog, [&] {
            watchdogFired = true;
            dialog.reject();
        });
        QCOMPARE(dialog.exec(), int(QDialog::Rejected));
        QVERIFY(openingWhenClosed);
        QCOMPARE(owner.keys, 0);
        QVERIFY(!watchdogFired);
        QVERIFY(!dialog.isVisible());
    }

    // The outline starts at the pointer and ends on the window's frame when the window opens,
    // and goes the other way when it closes, in several frames shown on screen; nothing is left.
    void windowEffectsMoveAnOutlineBetweenThePointerAndTheWindow() {
        QWidget dialog;
        dialog.setGeometry(200, 150, 300, 200);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // Counted before the effects, to show afterwards that no outline window is left behind.
        const int before = QApplication::topLevelWidgets().size();
        // frameGeometry includes the window decorations, which is where the outline is expected to
        // end.
        const QRect frame = dialog.frameGeometry();
        const QPoint pointer(10, 10);

        OutlineRecorder opening;
        OpenWindowEffect(&dialog, pointer);
        // At least four distinct rectangles and four paints, so the effect runs over several
        // visible frames.
        QVERIFY(opening.shown.size() >= 4);
        QVERIFY(opening.paints >= 4);
        QVERIFY(NearerTo(opening.shown.front().topLeft(), pointer, frame.topLeft()));
        QVERIFY(GrowsEachFrame(opening.shown));
        // The last frame starts at the frame's top-left and reaches past its bottom-right.
        QCOMPARE(opening.shown.back().topLeft(), frame.topLeft());
        QVERIFY(opening.shown.back().contains(frame.bottomRight()));

        OutlineRecorder closing;
        CloseWindowEffect(&dialog, pointer);
        QVERIFY(closing.shown.size() >= 4);
        QVERIFY(closing.paints >= 4);
        // Closing starts near the window's frame instead of the pointer.
        QVERIFY(NearerTo(closing.shown.front().topLeft(), frame.topLeft(), pointer));
        // Reversed, the shrinking closing frames must grow each step, and the final frame must
        // contain the pointer.
        std::reverse(closing.shown.begin(), closing.shown.end());
        QVERIFY(GrowsEachFrame(closing.shown));
        QVERIFY(closing.shown.front().contains(pointer));

        OutlineRecorder none;
        // A null window shows no outline and creates no window.
        OpenWindowEffect(nullptr, QPoint(0, 0));
        QVERIFY(none.shown.empty());
        QCOMPARE(QApplication::topLevelWidgets().size(), before);
    }
};

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    ApplyApplicationLook(app);
    DrawingHelpersTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "drawing_helpers_test.moc"
