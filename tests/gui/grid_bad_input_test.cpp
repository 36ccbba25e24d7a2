/*
 * Gives the main window's thumbnail grid pages that go wrong while they are drawn: unreadable,
 * empty, protected or lying picture files, files removed mid-page, a new list started mid-page,
 * and the window destroyed mid-page. Each test starts a page through MainRig::draw and waits with
 * WAIT_FOR_PAGE. The mid-page events are triggered from windowTitleChanged, whose caption, such as
 * 20/80, tells how far the page has got.
 */
#include "grid_test_rig.h"
#include "platform/app_look.h"
#include "support/bad_pictures.h"

#include <QFile>
#include <QTimer>

// Pictures and folders that break or change under a page being drawn: the page goes on.
class GridBadInputTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void picturesThatCannotBeShown() {
        MainRig rig;
        rig.show();
        TempTree &f = rig.folder;
        const QStringList paths{
            f.write(QStringLiteral("a_text.jpg"), QByteArray("no picture")), // first: blank
            f.write(QStringLiteral("b.jpg"), MakeQtJpeg(QSize(400, 300), Qt::red)),
            f.write(QStringLiteral("c_text.jpg"), QByteArray("no picture")), // repeats b
            f.write(QStringLiteral("d_protected.jpg"),
                    MakeProtectedCopy(MakeQtJpeg(QSize(30, 60), Qt::red))),
            f.write(QStringLiteral("e_empty.gif"), QByteArray()), // repeats the blank
            f.write(QStringLiteral("f.gif"), MakeGif(GifVersion::Gif87a, QSize(30, 60), Qt::blue)),
            f.write(QStringLiteral("g_huge.jpg"), MakeJpegClaimingSize(QSize(30000, 30000))),
            f.write(QStringLiteral("h_noise.jpg"), MakeJfifWithGarbage()),
            f.file(QStringLiteral("i_vanished.jpg")),
            f.write(QStringLiteral("j_lies.gif"), MakeGifWithLyingFrame()),
        };
        rig.draw(paths);
        WAIT_FOR_PAGE(rig.state.DrawState);
        ThumbnailCanvas &c = rig.canvas();
        QCOMPARE(c.boxes().count(), 10);
        // The first file cannot be read and has no picture before it, so it gets a blank 86 x 86
        // box.
        QVERIFY(c.boxes().at(0).picture.isNull());
        QCOMPARE(c.boxes().at(0).rect.size(), QSize(86, 86));
        // An unreadable file after a good one reuses that picture and its box size.
        QCOMPARE(c.boxes().at(2).picture, c.boxes().at(1).picture);
        QCOMPARE(c.boxes().at(2).rect.size(), c.boxes().at(1).rect.size());
        QVERIFY(c.boxes().at(3).picture.isNull());
        // The protected picture gets no picture and a white blank.
        QCOMPARE(c.boxes().at(3).blank, QColor(Qt::white));
        QVERIFY(c.boxes().at(4).picture.isNull());
        // 30 x 60 scaled to height 86 gives width 30 x 86 / 60 = 43.
        QCOMPARE(c.boxes().at(5).rect.size(), QSize(43, 86));
        // The huge, noisy and vanished files each repeat f.gif's picture.
        for (int k = 6; k <= 8; ++k)
            QCOMPARE(c.boxes().at(k).picture, c.boxes().at(5).picture);
        // Captions count from 1, so the tenth cell reads 10.
        QCOMPARE(c.cell(9).caption, QStringLiteral("10"));
    }

    void filesDeletedWhileThePageIsDrawn() {
        MainRig rig;
        rig.show();
        const QStringList paths = rig.makePictures(60);
        // Every file is removed once the caption reaches 10/, so later boxes must cope with
        // missing files.
        connect(rig.window.get(), &QWidget::windowTitleChanged, this, [&](const QString &title) {
            if (title.startsWith(QStringLiteral("10/"))) {
                for (const QString &path : paths)
                    QFile::remove(path);
            }
        });
        rig.draw(paths);
        WAIT_FOR_PAGE(rig.state.DrawState);
        QCOMPARE(rig.canvas().boxes().count(), 60);
        QVERIFY(
            !rig.canvas().boxes().at(59).picture.isNull()); // the last picture that loaded, again
    }

    void aNewListReplacesThePageBeingDrawn() {
        MainRig rig;
        rig.show();
        const QStringList first = rig.makePictures(80);
        const QStringList second{
            rig.folder.write(QStringLiteral("new/x.jpg"), MakeQtJpeg(QSize(40, 30), Qt::red)),
            rig.folder.write(QStringLiteral("new/y.jpg"), MakeQtJpeg(QSize(40, 30), Qt::red))};
        CaptionLog log(rig.window.get());
        // replaced makes the swap happen once; the grid is cleared and DrawState reset before the
        // second list is drawn.
        bool replaced = false;
        connect(rig.window.get(), &QWidget::windowTitleChanged, this, [&](const QString &title) {
            if (!replaced && title.startsWith(QStringLiteral("20/"))) {
                replaced = true;
                rig.window->clearGrid();
                rig.state.DrawState = 0;
                rig.draw(second);
            }
        });
        rig.draw(first);
        WAIT_FOR_PAGE(rig.state.DrawState);
        QTest::qWait(50);
        // After the first 20 captions, only the second list's two captions appear.
        QCOMPARE(log.captions.mid(20), (QStringList{QStringLiteral("1/2"), QStringLiteral("2/2")}));
        QCOMPARE(rig.canvas().boxes().count(), 2);
        QCOMPARE(rig.canvas().cellCount(), 2);
        QCOMPARE(rig.canvas().boxes().at(0).rect, QRect(10, 21, 86, 65)); // in the first cell
        QCOMPARE(rig.canvas().cell(1).caption, QStringLiteral("2"));
        // No progress bar window is left visible.
        QVERIFY(!ProgressBarWindow());
    }

    void theWindowGoingAwayMidPageIsSafe() {
        MainRig rig;
        rig.show();
        bool gone = false;
        connect(rig.window.get(), &QWidget::windowTitleChanged, this, [&](const QString &title) {
            if (!gone && title.startsWith(QStringLiteral("30/"))) {
                gone = true;
                // Deferred to the event loop, so the window is not deleted while it is still
                // emitting windowTitleChanged.
                QTimer::singleShot(0, this, [&] { rig.window.reset(); });
            }
        });
        rig.draw(rig.makePictures(90));
        QTRY_VERIFY_WITH_TIMEOUT(!rig.window, kPageWait);
        // The extra 50 ms lets any late event run before checking that no progress bar is left.
        QTest::qWait(50);
        QVERIFY(!ProgressBarWindow());
    }
};

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    ApplyApplicationLook(app);
    GridBadInputTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "grid_bad_input_test.moc"
