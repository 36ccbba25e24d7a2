/*
 * Checks how the thumbnail grid draws a page: a caption for each picture, cell and box geometry,
 * scrolling once a page outgrows the viewport, the progress bar, Esc and Alt, paging, hover
 * captions, clicks, and windows opened while a page is drawn. MainRig shows the main window, draw
 * starts a page from a list of paths, and WAIT_FOR_PAGE waits on DrawState. Many tests hook
 * windowTitleChanged, which fires as each picture is drawn, to act in the middle of a page.
 * WhenShown and CloseModalWindows reach windows opened inside nested modal loops, where the test's
 * own code is blocked.
 */
#include "browse/listing_flows.h"
#include "browse/main_window.h"
#include "browse/sub_list_window.h"
#include "grid_test_rig.h"
#include "platform/app_look.h"
#include "viewer_closer.h"

#include <QAction>
#include <QScrollBar>
#include <QTimer>
#include <memory>

namespace {

// Calls back with each window of type W as it is shown (modal windows included).
template <typename W> class WhenShown : public QObject {
public:
    explicit WhenShown(std::function<void(W *)> shown) : shown_(std::move(shown)) {
        // Installed on the application, so it sees Show events for every object, including windows
        // opened inside a modal loop the test is blocked in.
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() == QEvent::Show) {
            // qobject_cast skips every shown object that is not a W; returning false lets the Show
            // event go on as usual.
            if (auto *window = qobject_cast<W *>(watched))
                shown_(window);
        }
        return false;
    }

private:
    std::function<void(W *)> shown_;
};

// Closes every modal window as soon as it is the active modal window.
class CloseModalWindows : public QObject {
public:
    CloseModalWindows() {
        // Polls every 20 ms instead of waiting for a signal, because timers still fire inside a
        // modal window's own event loop.
        connect(&timer_, &QTimer::timeout, this, [this] {
            if (QWidget *modal = QApplication::activeModalWidget(); modal && modal->isVisible()) {
                modal->close();
                // Counts each window it closed; tests wait for this to rise above zero.
                ++closed;
            }
        });
        timer_.start(20);
    }
    int closed = 0;

private:
    QTimer timer_;
};

// Builds the expected captions from "first/count" to "last/count" inclusive, each followed by
// suffix; Numbered(1, 3, 12) gives 1/12, 2/12, 3/12, and first greater than last gives an empty
// list.
QStringList Numbered(int first, int last, int count, const QString &suffix = {}) {
    QStringList captions;
    for (int n = first; n <= last; ++n)
        captions << QString::number(n) + u'/' + QString::number(count) + suffix;
    return captions;
}

} // namespace

class ThumbnailGridTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void aPageThatFitsShowsItsCaptionsAndBoxes() {
        MainRig rig;
        rig.show();
        CaptionLog log(rig.window.get());
        QStringList paths = rig.makePictures(11);
        // One 400 x 300 picture is added after the eleven generated ones, to check how a larger
        // picture is scaled into a cell.
        paths << rig.folder.write(QStringLiteral("wide.jpg"), MakeQtJpeg(QSize(400, 300), Qt::red));
        rig.draw(paths);
        // draw returns before the page is drawn, so DrawState is still 0 here.
        QCOMPARE(rig.state.DrawState, 0);
        WAIT_FOR_PAGE(rig.state.DrawState);
        QCOMPARE(log.captions, Numbered(1, 12, 12));
        QCOMPARE(rig.canvas().boxes().count(), 12);
        QCOMPARE(rig.canvas().cellCount(), 12); // a row of 10 and a row of 2
        QCOMPARE(rig.state.PerRow, 10);
        // 70 is ten a row times the seven rows that fit the viewport.
        QCOMPARE(rig.state.ScreenFitCount, 70);
        QCOMPARE(rig.state.LoadTotal, 12);
        QCOMPARE(rig.canvas().cell(0).rect, QRect(5, 5, 96, 96));
        // Cell 10 wraps to the second row: y = 5 + 96 = 101.
        QCOMPARE(rig.canvas().cell(10).rect, QRect(5, 101, 96, 96));
        QCOMPARE(rig.canvas().cell(11).caption, QStringLiteral("12"));
        // The 400 x 300 picture: 86.4 x 64.8 at 4.8 / 15.6 in its cell at (101, 101).
        QCOMPARE(rig.canvas().boxes().at(11).rect, QRect(101 + 5, 101 + 16, 86, 65));
        QCOMPARE(rig.canvas().boxes().at(0).rect, QRect(10, 21, 86, 65)); // 40 x 30 stretched alike
        QCOMPARE(rig.canvas().boxes().at(11).picture.size(), QSize(86, 65));
        // CurrentIndex ends at the number of pictures drawn.
        QCOMPARE(rig.state.CurrentIndex, 12);
        // All twelve fit, so there is nothing to scroll.
        QVERIFY(!rig.window->VScroll->isEnabled());
        QVERIFY(!ProgressBarWindow());
    }

    void threePicturesMakeARowOfThreeCells() {
        MainRig rig;
        rig.show();
        rig.draw(rig.makePictures(3));
        WAIT_FOR_PAGE(rig.state.DrawState);
        QCOMPARE(rig.canvas().cellCount(), 3);
    }

    void onePictureShowsNoProgressBar() {
        MainRig rig;
        rig.show();
        bool barSeen = false;
        CaptionLog log(rig.window.get());
        connect(rig.window.get(), &QWidget::windowTitleChanged, this,
                [&] { barSeen = barSeen || ProgressBarWindow(); });
        rig.draw(rig.makePictures(1));
        WAIT_FOR_PAGE(rig.state.DrawState);
        QCOMPARE(log.captions, QStringList{QStringLiteral("1/1")});
        QVERIFY(!barSeen);
    }

    void aLongPageScrollsWithTheRowBeingDrawn() {
        MainRig rig;
        rig.show();
        CaptionLog log(rig.window.get());
        int barChecks = 0;
        QList<int> tops;
        connect(rig.window.get(), &QWidget::windowTitleChanged, this, [&] {
            // Adds one for each caption change with the bar shown; 100 means the bar was up for
            // every picture.
            barChecks += ProgressBarWindow() != nullptr;
            tops << rig.canvas().canvasTop();
        });
        rig.draw(rig.makePictures(100));
        WAIT_FOR_PAGE(rig.state.DrawState);
        QCOMPARE(barChecks, 100);
        // Seven rows fit the 713-pixel viewport; from the eighth the page has outgrown it.
        QCOMPARE(log.captions.mid(0, 70), Numbered(1, 70, 100));
        QCOMPARE(log.captions.mid(70), Numbered(71, 100, 100, QStringLiteral("   Esc－中止")));
        QCOMPARE(tops.at(69), 0);
        // Worked: the eighth row, picture 71, ends at 581 + 192 = 773, so the canvas moves up to
        // 713 - 773 - 5 = -65 to show it above the bottom margin.
        QCOMPARE(tops.at(70), 713 - (581 + 192) - 5);
        // Each later row moves the canvas up another 101: picture 81 at -166 and picture 100 at
        // -267.
        QCOMPARE(tops.at(80), 713 - (581 + 192) - 5 - 101);
        QCOMPARE(tops.at(99), 713 - (581 + 192) - 5 - 202);
        // At rest the canvas is back at the top and the scroll bar reaches the last row.
        QCOMPARE(rig.canvas().canvasTop(), 0);
        QScrollBar *bar = rig.window->VScroll;
        QVERIFY(bar->isEnabled());
        // The maximum, 267, matches the last offset while drawing, so the scroll bar reaches the
        // tenth row.
        QCOMPARE(bar->maximum(), 267);
        QCOMPARE(bar->singleStep(), 9);
        QCOMPARE(bar->pageStep(), kViewportHeight);
        QVERIFY(!ProgressBarWindow());

        // Up and Down move by a cell within the scroll range.
        rig.key(Qt::Key_Up);
        // Up at the top stays at 0.
        QCOMPARE(rig.canvas().canvasTop(), 0);
        rig.key(Qt::Key_Down);
        QCOMPARE(rig.canvas().canvasTop(), -96);
        QCOMPARE(bar->value(), 96);
        rig.key(Qt::Key_Down);
        rig.key(Qt::Key_Down);
        rig.key(Qt::Key_Down);
        // The three Downs give 192, then 288 held to the maximum 267, then 267 again.
        QCOMPARE(rig.canvas().canvasTop(), -267);
        rig.key(Qt::Key_Up);
        // Up moves one cell: 267 - 96 = 171.
        QCOMPARE(rig.canvas().canvasTop(), -171);
        bar->setValue(10);
        // Setting the scroll bar moves the canvas with it.
        QCOMPARE(rig.canvas().canvasTop(), -10);
    }

    void escStopsAfterTheCurrentPicture() {
        MainRig rig;
        rig.show();
        connect(rig.window.get(), &QWidget::windowTitleChanged, this, [&](const QString &title) {
            // Esc is pressed during the caption change for picture 75.
            if (title.startsWith(QStringLiteral("75/")))
                rig.key(Qt::Key_Escape);
        });
        rig.draw(rig.makePictures(100));
        WAIT_FOR_PAGE(rig.state.DrawState);
        // Esc sets the state at once; the pass ends, taking its bar, at its next step.
        QTRY_VERIFY(!ProgressBarWindow());
        // The picture being drawn when Esc came is finished, and none after it: 75 boxes.
        QCOMPARE(rig.canvas().boxes().count(), 75);
        QCOMPARE(rig.state.CurrentIndex, 75);
    }

    void escInTheMainWindowWaitsForTheOvergrownPage() {
        MainRig rig;
        rig.show();
        connect(rig.window.get(), &QWidget::windowTitleChanged, this, [&](const QString &title) {
            if (title.startsWith(QStringLiteral("5/")))
                rig.key(Qt::Key_Escape); // state 0: the main window does nothing yet
        });
        rig.draw(rig.makePictures(20));
        WAIT_FOR_PAGE(rig.state.DrawState);
        QCOMPARE(rig.canvas().boxes().count(), 20);
    }

    void escInTheProgressBarStopsAnyPage() {
        MainRig rig;
        rig.show();
        connect(rig.window.get(), &QWidget::windowTitleChanged, this, [&](const QString &title) {
            // Esc goes to the progress bar's own window, which stops even a page that fits, unlike
            // Esc in the main window above.
            if (title.startsWith(QStringLiteral("4/")))
                QTest::keyClick(ProgressBarWindow()->windowHandle(), Qt::Key_Escape);
        });
        rig.draw(rig.makePictures(12));
        WAIT_FOR_PAGE(rig.state.DrawState);
        // Four boxes: the fourth was finished and the rest of the twelve were never drawn.
        QCOMPARE(rig.canvas().boxes().count(), 4);
    }

    void pagingStopsAtBothEnds() {
        MainRig rig;
        rig.state.Maisu_Limit = 2;
        rig.state.Maisu_Max = 10;
        rig.show();
        CaptionLog log(rig.window.get());
        const QStringList paths = rig.makePictures(25);
        rig.draw(paths);
        WAIT_FOR_PAGE(rig.state.DrawState);
        // With Maisu_Limit 2, the caption carries the page size after Max.
        QCOMPARE(log.captions.first(), QStringLiteral("1/25  Max(10)"));
        QCOMPARE(rig.canvas().boxes().count(), 10);
        rig.key(Qt::Key_Left); // on the first page: nothing
        QCOMPARE(rig.state.PageStart, 0);
        // DrawState stays 2, so no redraw was started.
        QCOMPARE(rig.state.DrawState, 2);

        rig.key(Qt::Key_Right);
        QCOMPARE(rig.state.PageStart, 10);
        WAIT_FOR_PAGE(rig.state.DrawState);
        rig.key(Qt::Key_Right);
        QCOMPARE(rig.state.PageStart, 20);
        WAIT_FOR_PAGE(rig.state.DrawState);
        QCOMPARE(log.captions.mid(log.captions.size() - 5),
                 Numbered(21, 25, 25, QStringLiteral("  Max(10)")));
        QCOMPARE(rig.canvas().boxes().count(), 5);
        // The last page has five pictures, yet its row keeps all ten cells.
        QCOMPARE(rig.canvas().cellCount(), 10); // the row stays whole
        QCOMPARE(rig.canvas().cell(0).caption, QStringLiteral("21"));
        rig.key(Qt::Key_Right); // on the last page: nothing
        QCOMPARE(rig.state.PageStart, 20);
        QCOMPARE(rig.state.DrawState, 2);

        rig.key(Qt::Key_Left);
        QCOMPARE(rig.state.PageStart, 10);
        WAIT_FOR_PAGE(rig.state.DrawState);
        QCOMPARE(rig.canvas().cell(0).caption, QStringLiteral("11"));
    }

    void allOnOnePageDoesNotPage() {
        MainRig rig;
        rig.show();
        rig.draw(rig.makePictures(12));
        WAIT_FOR_PAGE(rig.state.DrawState);
        // Twelve pictures fit on one page, so neither Right nor Left starts a page.
        rig.key(Qt::Key_Right);
        rig.key(Qt::Key_Left);
        QCOMPARE(rig.state.PageStart, 0);
        QCOMPARE(rig.state.DrawState, 2);
        QCOMPARE(rig.canvas().boxes().count(), 12);
    }

    void hoverNamesThePictureOnlyAtRest() {
        MainRig rig;
        rig.state.Maisu_Limit = 2;
        rig.state.Maisu_Max = 10;
        rig.show();
        const QStringList paths = rig.makePictures(25);
        rig.draw(paths);
        WAIT_FOR_PAGE(rig.state.DrawState);
        rig.key(Qt::Key_Right);
        WAIT_FOR_PAGE(rig.state.DrawState);
        QTest::mouseMove(rig.window->Pic_b1->Pic_b2, BoxCentre(rig.grid(), 1));
        // On the second page, box 1 is picture 12, path index 11.
        QTRY_COMPARE(rig.window->windowTitle(), QStringLiteral("12/25   ") + paths.at(11));
        // Over a cell beside the box, or the bare canvas: the caption is emptied.
        QTest::mouseMove(rig.window->Pic_b1->Pic_b2, QPoint(7, 7));
        QTRY_COMPARE(rig.window->windowTitle(), QString());
        QTest::mouseMove(rig.window->Pic_b1->Pic_b2, BoxCentre(rig.grid(), 0));
        QTRY_COMPARE(rig.window->windowTitle(), QStringLiteral("11/25   ") + paths.at(10));
        QTest::mouseMove(rig.window->Pic_b1->Pic_b2, QPoint(700, 400));
        QTRY_COMPARE(rig.window->windowTitle(), QString());

        // While a page is drawn the pointer leaves the progress caption alone.
        rig.state.DrawState = 1;
        QTest::mouseMove(rig.window->Pic_b1->Pic_b2, BoxCentre(rig.grid(), 2));
        // A fixed wait rather than QTRY, because the check is that nothing changes.
        QTest::qWait(20);
        QCOMPARE(rig.window->windowTitle(), QString());
    }

    void hoverInTopImageModeCountsTheFolderPictures() {
        MainRig rig;
        rig.show();
        const QString a =
            rig.folder.write(QStringLiteral("旅行/a.jpg"), MakeQtJpeg(QSize(40, 30), Qt::red));
        const QString b = rig.folder.write(QStringLiteral("旅行/深い/b.gif"),
                                           MakeGif(GifVersion::Gif89a, QSize(20, 30), Qt::blue));
        rig.state.TopImageMode = true;
        rig.state.FolderPictureCount.clear();
        // Entry 1, 31, belongs to the second drawn picture, b, and is what hovering it shows.
        rig.state.FolderPictureCount.append(5);
        rig.state.FolderPictureCount.append(31);
        rig.draw({a, b});
        WAIT_FOR_PAGE(rig.state.DrawState);
        QTest::mouseMove(rig.window->Pic_b1->Pic_b2, BoxCentre(rig.grid(), 1));
        // In top-image mode the caption names the picture's folder rather than the file, followed
        // by that folder's picture count.
        QTRY_COMPARE(rig.window->windowTitle(), QStringLiteral("2/2   ") +
                                                    rig.folder.file(QStringLiteral("旅行/深い")) +
                                                    QStringLiteral("　 含画像数 (31)"));
    }

    void aClickSetsThePictureForTheFullScreenWindow() {
        ViewerCloser closer;
        MainRig rig;
        rig.show();
        const QStringList paths = rig.makePictures(5);
        rig.draw(paths);
        WAIT_FOR_PAGE(rig.state.DrawState);
        // Both flags are set so the test can show the click clears them.
        rig.state.ManualView = true;
        rig.state.AutoShow = true;
        // A caption set by hand, to show that the click empties it.
        rig.window->setWindowTitle(QStringLiteral("hover text"));
        QTest::mouseClick(rig.window->Pic_b1->Pic_b2, Qt::LeftButton, {}, BoxCentre(rig.grid(), 3));
        QCOMPARE(rig.state.CurrentPath, paths.at(3));
        // CurrentIndex is one greater than the path index: box 3 gives 4.
        QCOMPARE(rig.state.CurrentIndex, 4);
        QVERIFY(!rig.state.ManualView);
        QVERIFY(!rig.state.AutoShow);
        QCOMPARE(rig.window->windowTitle(), QString());
        // The picture showed on the whole screen until a click closed it.
        QCOMPARE(closer.fullScreenShown, 1);
        QVERIFY(!closer.pictureSize.isEmpty());
        // A click beside the boxes does nothing.
        QTest::mouseClick(rig.window->Pic_b1->Pic_b2, Qt::LeftButton, {}, QPoint(700, 400));
        QCOMPARE(rig.state.CurrentIndex, 4);
        QCOMPARE(closer.fullScreenShown, 1);
    }

    void aClickWhileDrawingDoesNotDisturbThePage() {
        ViewerCloser closer;
        MainRig rig;
        rig.show();
        const QStringList paths = rig.makePictures(30);
        bool clicked = false;
        connect(rig.window.get(), &QWidget::windowTitleChanged, this, [&](const QString &title) {
            // Clicks box 1 once, at the sixth picture, while the page is still being drawn; the
            // path is set at once.
            if (!clicked && title.startsWith(QStringLiteral("6/"))) {
                clicked = true;
                QTest::mouseClick(rig.window->Pic_b1->Pic_b2, Qt::LeftButton, {},
                                  BoxCentre(rig.grid(), 1));
                QCOMPARE(rig.state.CurrentPath, paths.at(1));
            }
        });
        rig.draw(paths);
        WAIT_FOR_PAGE(rig.state.DrawState);
        QVERIFY(clicked);
        // The click neither stopped nor restarted the page: all 30 were drawn.
        QCOMPARE(rig.canvas().boxes().count(), 30);
        QCOMPARE(rig.canvas().cell(29).caption, QStringLiteral("30"));
    }

    void aTopPictureOpensItsFolderInTheSubListWindow() {
        MainRig rig;
        rig.show();
        TempTree &f = rig.folder;
        const QByteArray jpeg = MakeQtJpeg(QSize(40, 30), Qt::red);
        QStringList tops;
        // Folders a and b hold 30 pictures each, named 01 to 30; the drawn list holds only each
        // folder's 01.jpg.
        for (const char *folder : {"a", "b"}) {
            for (int i = 1; i <= 30; ++i)
                f.write(QStringLiteral("%1/%2.jpg")
                            .arg(QLatin1String(folder))
                            .arg(i, 2, 10, QChar(u'0')),
                        jpeg);
            tops << f.file(QStringLiteral("%1/01.jpg").arg(QLatin1String(folder)));
        }
        rig.state.TopImageMode = true;
        rig.state.FolderPictureCount.clear();
        rig.state.FolderPictureCount.append(30);
        rig.state.FolderPictureCount.append(30);
        rig.draw(tops);
        WAIT_FOR_PAGE(rig.state.DrawState);

        // Opened modally: close it once it has drawn a few of b's pictures.
        QStringList subCaptions;
        // The click opens the sub list modally, so it is reached through WhenShown and closed from
        // its own caption change at its third picture.
        WhenShown<Lumora_Pro06> closer([&](Lumora_Pro06 *subList) {
            connect(subList, &QWidget::windowTitleChanged, subList,
                    [&subCaptions, subList](const QString &title) {
                        if (!title.startsWith(QStringLiteral("3/")))
                            return;
                        subCaptions << title;
                        QVERIFY(!subList->m_End->isEnabled());
                        subList->close();
                    });
        });
        QTest::mouseClick(rig.window->Pic_b1->Pic_b2, Qt::LeftButton, {}, BoxCentre(rig.grid(), 1));
        // By the time the click returns, the sub list has drawn and closed, so its caption was
        // seen exactly once.
        QCOMPARE(subCaptions.size(), 1);
        // 30, the number of pictures written to each folder.
        QCOMPARE(rig.state.SubFileCount(), 30);
        QCOMPARE(rig.state.SubFileList.at(1), tops.at(1));
        QCOMPARE(rig.state.CurrentPath, tops.at(1));
        QVERIFY(!QApplication::activeModalWidget());
        QVERIFY(!ProgressBarWindow());
        // The main window's grid is still there, its caption emptied.
        QCOMPARE(rig.window->windowTitle(), QString());
        QCOMPARE(rig.canvas().boxes().count(), 2);
        // The main page keeps its two boxes and its finished state.
        QCOMPARE(rig.state.DrawState, 2);
    }

    // A page of 130 pictures, 60 a page, interrupted at its 16th picture by a window opened from
    // the menu. When the window closes the page has ended (no progress caption is left behind)
    // and Right draws the next page through the window system's key routing.
    void aPageInterruptedByAWindowFromTheMenuPagesOnWhenItCloses_data() {
        // command names the QAction to trigger; gridStays says whether boxes remain on the canvas
        // after its window closes.
        QTest::addColumn<QString>("command");
        QTest::addColumn<bool>("gridStays");
        QTest::newRow("protect manager") << QStringLiteral("m_Rodarez") << false;
        // Only the cancelled settings dialog keeps the drawn boxes; the other commands leave the
        // canvas with none.
        QTest::newRow("settings dialog, cancelled") << QStringLiteral("m_Setting") << true;
        QTest::newRow("manual slide show") << QStringLiteral("m_S") << false;
        QTest::newRow("automatic slide show") << QStringLiteral("m_J") << false;
    }

    void aPageInterruptedByAWindowFromTheMenuPagesOnWhenItCloses() {
        QFETCH(QString, command);
        QFETCH(bool, gridStays);
        MainRig rig;
        rig.state.Maisu_Limit = 2;
        rig.state.Maisu_Max = 60;
        rig.show();
        // At 60 a page, 130 pictures make pages starting at 0, 60 and 120.
        const QStringList paths = rig.makePictures(130, QSize(8, 6));
        // A fixed folder browser answers any folder request, so no folder dialog waits for a
        // person.
        rig.window->listing().setFolderBrowser(std::make_unique<FixedBrowser>(rig.folder.path()));
        // Maps the row's name to its action.
        QAction *action = command == u"m_Rodarez"   ? rig.window->m_Rodarez
                          : command == u"m_Setting" ? rig.window->m_Setting
                          : command == u"m_S"       ? rig.window->m_S
                                                    : rig.window->m_J;
        // Every other window is closed as soon as it shows, as a person would.
        CloseModalWindows closer;
        bool interrupted = false;
        connect(rig.window.get(), &QWidget::windowTitleChanged, this, [&](const QString &title) {
            if (!interrupted && title.startsWith(QStringLiteral("16/"))) {
                interrupted = true;
                // Triggered from a zero timer, so the window opens from the event loop rather than
                // inside the caption change.
                QTimer::singleShot(0, action, &QAction::trigger);
            }
        });
        rig.draw(paths);
        // Waits, with the longer page timeout, until the closer has shut at least one window.
        QTRY_VERIFY_WITH_TIMEOUT(closer.closed > 0, kPageWait);
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QCOMPARE(rig.state.DrawState, 2);
        QVERIFY(!rig.window->windowTitle().startsWith(QStringLiteral("16/")));
        QVERIFY(!ProgressBarWindow());
        QCOMPARE(rig.canvas().boxes().count() > 0, gridStays);
        if (gridStays) {
            // Fewer than 60: the page stopped when the window opened and was not finished after it
            // closed.
            QVERIFY(rig.canvas().boxes().count() < 60);
            // Hover works on what was drawn.
            QTest::mouseMove(rig.window->Pic_b1->Pic_b2, BoxCentre(rig.grid(), 1));
            QTRY_COMPARE(rig.window->windowTitle(), QStringLiteral("2/130   ") + paths.at(1));
        }

        rig.key(Qt::Key_Right);
        // Right starts the second page at 60.
        QCOMPARE(rig.state.PageStart, 60);
        WAIT_FOR_PAGE(rig.state.DrawState);
        // The second page, pictures 61 to 120, is drawn whole.
        QCOMPARE(rig.canvas().boxes().count(), 60);
        QCOMPARE(rig.canvas().cell(0).caption, QStringLiteral("61"));
        rig.key(Qt::Key_Left);
        QCOMPARE(rig.state.PageStart, 0);
        WAIT_FOR_PAGE(rig.state.DrawState);
        QCOMPARE(rig.canvas().cell(0).caption, QStringLiteral("1"));
    }

    void altEndsTheProgramWhileDrawing() {
        MainRig rig;
        rig.show();
        connect(rig.window.get(), &QWidget::windowTitleChanged, this, [&](const QString &title) {
            // Alt goes to the progress bar window during the third picture.
            if (title.startsWith(QStringLiteral("3/")))
                QTest::keyPress(ProgressBarWindow()->windowHandle(), Qt::Key_Alt);
        });
        rig.draw(rig.makePictures(8));
        WAIT_FOR_PAGE(rig.state.DrawState);
        // One end call, and the page still reached the state WAIT_FOR_PAGE waits for.
        QCOMPARE(rig.endCalls, 1);
    }
};

// main is written out so ApplyApplicationLook runs on the QApplication before the tests.
int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    ApplyApplicationLook(app);
    ThumbnailGridTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "thumbnail_grid_test.moc"
