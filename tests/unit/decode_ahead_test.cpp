/*
 * Tests DecodeAhead with a fake decoder whose picture width is the number in the path, so each
 * handed-out result shows which file it came from. FitsAheadBudget is checked as a plain rule. The
 * fixture tests create a QCoreApplication and pump events with runUntil, because finished decodes
 * reach the owner through the event loop. Semaphores inside decoders hold workers at known points,
 * so forgetting, cancelling and waiting are tested at a fixed moment rather than by timing.
 */
#include "core/decode_ahead.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QThread>
#include <atomic>
#include <gtest/gtest.h>
#include <memory>
#include <thread>

namespace {

// Decodes into a 1 x 1 picture whose width tells which path it came from.
AheadPicture FakePicture(const QString &path) {
    AheadPicture picture;
    picture.loaded.outcome = PictureOutcome::Decoded;
    picture.loaded.image = QImage(1, 1, QImage::Format_RGB32);
    // The last path component is the number, so "/tmp/x/7" and "7" both give width 7; a name that
    // is not a number gives 0.
    picture.loaded.naturalSize = QSize(path.section(u'/', -1).toInt(), 1);
    return picture;
}

QStringList Numbers(int from, int count) {
    QStringList paths;
    for (int i = from; i < from + count; ++i)
        paths << QString::number(i);
    return paths;
}

// At most 4 pictures ahead and 1000 bytes among them.
constexpr AheadBudget kFour{4, 1000};

TEST(AheadBudgetTest, OneMorePictureFitsWhileEntriesAndBytesAreLeft) {
    const struct {
        int held;
        qint64 heldBytes, bytes;
        bool fits;
    } cases[] = {
        {0, 0, 0, true},     {3, 0, 0, true},     {4, 0, 0, false},     {0, 0, 1000, true},
        {0, 0, 1001, false}, {2, 600, 400, true}, {2, 600, 401, false}, {1, 1000, 0, true},
    };
    // A picture fits when held is below entries and heldBytes + bytes is at most the byte limit.
    // So 600 + 400 = 1000 fits, 401 does not, and 4 held never fit.
    for (const auto &c : cases)
        EXPECT_EQ(FitsAheadBudget(kFour, c.held, c.heldBytes, c.bytes), c.fits)
            << c.held << " " << c.heldBytes << " " << c.bytes;
    // Every worker keeps as many thumbnails ahead; a huge budget never overflows.
    EXPECT_EQ(ThumbnailAheadBudget(2).entries, 7);
    EXPECT_TRUE(FitsAheadBudget(ThumbnailAheadBudget(1), 0, qint64(1) << 40, qint64(1) << 40));
    // The viewer budget refuses one byte over its own limit even with nothing held.
    EXPECT_FALSE(FitsAheadBudget(ViewerAheadBudget(), 0, 0, ViewerAheadBudget().bytes + 1));
}

class DecodeAheadTest : public testing::Test {
protected:
    // QCoreApplication keeps a reference to argc, so argc is declared first and lives as long as
    // the fixture.
    int argc = 0;
    QCoreApplication app{argc, nullptr};

    // Runs events until ready() or a generous limit.
    template <typename Ready> bool runUntil(Ready ready) {
        QElapsedTimer clock;
        clock.start();
        // Gives up after 10 seconds; each pass lets queued events run for up to 10 ms.
        while (clock.elapsed() < 10000) {
            if (ready())
                return true;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        }
        return false;
    }
};

TEST_F(DecodeAheadTest, HandsOutEveryPictureAsTheWindowSlidesOn) {
    DecodeAhead ahead(kFour);
    ahead.setDecoder(FakePicture);
    QStringList signalled;
    QObject::connect(&ahead, &DecodeAhead::decoded, [&](const QString &p) { signalled << p; });
    const QStringList all = Numbers(0, 30);
    for (int i = 0; i < all.size(); ++i) {
        // The window is the next four paths, fewer near the end. Its front must arrive with width
        // i, which shows it is the right file.
        ahead.want(all.mid(i, 4));
        std::optional<AheadPicture> picture;
        ASSERT_TRUE(runUntil([&] { return bool(picture = ahead.ready(all.at(i))); })) << i;
        EXPECT_EQ(picture->loaded.naturalSize.width(), i);
    }
    // A picture still wanted when its decode ends is announced on the owner's thread.
    ahead.want({QStringLiteral("100")});
    EXPECT_TRUE(runUntil([&] { return signalled.contains(QStringLiteral("100")); }));
}

TEST_F(DecodeAheadTest, DecodesNoMoreThanTheBudgetAhead) {
    std::atomic<int> decodes{0};
    DecodeAhead ahead(kFour);
    ahead.setDecoder([&](const QString &path) {
        ++decodes;
        return FakePicture(path);
    });
    // 1000 paths are wanted but the budget allows 4. The 100 ms pause gives any extra decode time
    // to start before the count is checked again.
    ahead.want(Numbers(0, 1000));
    EXPECT_TRUE(runUntil([&] { return decodes.load() == 4; }));
    QThread::msleep(100);
    EXPECT_EQ(decodes.load(), 4);
    for (const QString &path : Numbers(4, 996))
        EXPECT_FALSE(ahead.decoding(path));
}

TEST_F(DecodeAheadTest, PicturesOverTheByteBudgetAreLeftToTheOwner) {
    DecodeAhead ahead({4, 100});
    // Each picture is sized at 60 bytes per unit of its number: "1" needs 60 and fits under 100,
    // while "2" needs 120.
    ahead.setDecoder(FakePicture, [](const QString &path) { return path.toInt() * 60; });
    ahead.want({QStringLiteral("1"), QStringLiteral("2")});
    ASSERT_TRUE(runUntil([&] { return bool(ahead.ready(QStringLiteral("1"))); }));
    // The 120 bytes of "2" are more than the whole budget: nobody decodes it ahead.
    EXPECT_TRUE(runUntil([&] { return !ahead.decoding(QStringLiteral("2")); }));
    EXPECT_FALSE(ahead.ready(QStringLiteral("2")));
    // With no decode running or queued, waitFor reports false; decodeNow then returns the picture,
    // and ready has it afterwards.
    EXPECT_FALSE(ahead.waitFor(QStringLiteral("2")));
    EXPECT_EQ(ahead.decodeNow(QStringLiteral("2")).loaded.naturalSize.width(), 2);
    EXPECT_TRUE(ahead.ready(QStringLiteral("2")));
}

TEST_F(DecodeAheadTest, WantingOthersForgetsAllButTheOneKept) {
    DecodeAhead ahead(kFour);
    ahead.setDecoder(FakePicture);
    ahead.want(Numbers(0, 3));
    for (const QString &path : Numbers(0, 3))
        ASSERT_TRUE(runUntil([&] { return bool(ahead.ready(path)); }));
    // Only "1" is kept from the old set; "0" and "2" are gone at once, before any new decode
    // finishes.
    ahead.want(Numbers(10, 2), QStringLiteral("1"));
    EXPECT_FALSE(ahead.ready(QStringLiteral("0")));
    EXPECT_TRUE(ahead.ready(QStringLiteral("1")));
    EXPECT_FALSE(ahead.ready(QStringLiteral("2")));
    EXPECT_TRUE(runUntil([&] { return bool(ahead.ready(QStringLiteral("11"))); }));
}

TEST_F(DecodeAheadTest, ForgottenDecodesFinishUnseen) {
    QSemaphore started, release;
    DecodeAhead ahead(kFour);
    int signals = 0;
    QObject::connect(&ahead, &DecodeAhead::decoded, [&](const QString &) { ++signals; });
    ahead.setDecoder([&](const QString &path) {
        started.release();
        release.acquire();
        return FakePicture(path);
    });
    ahead.want({QStringLiteral("5")});
    // Waits until the decode of "5" has begun, so want({}) forgets a decode that is already
    // running.
    started.acquire();
    ahead.want({});
    release.release();
    ahead.cancel(); // waits for it
    // Delivers any queued notice; none may arrive and nothing may be held.
    QCoreApplication::processEvents();
    EXPECT_EQ(signals, 0);
    EXPECT_FALSE(ahead.ready(QStringLiteral("5")));
}

TEST_F(DecodeAheadTest, WaitForWaitsForARunningDecodeAndUnqueuesOneNotBegun) {
    // cores + 1 must fit into 4 entries, so machines with more than 3 cores skip.
    if (DecodeAhead::cores() + 1 > kFour.entries)
        GTEST_SKIP() << "needs a queued picture beside one decoding on every core";
    QSemaphore started, release;
    DecodeAhead ahead(kFour);
    ahead.setDecoder([&](const QString &path) {
        started.release();
        release.acquire();
        return FakePicture(path);
    });
    const QStringList paths = Numbers(0, DecodeAhead::cores() + 1);
    ahead.want(paths);
    // Blocks until every worker has started and is stuck on release; the extra path is then still
    // queued.
    started.acquire(DecodeAhead::cores());     // every worker is busy; the last one waits its turn
    EXPECT_FALSE(ahead.waitFor(paths.last())); // taken off the queue: the caller decodes it
    EXPECT_FALSE(ahead.decoding(paths.last()));
    // The workers are freed 50 ms later from another thread, so waitFor below really blocks until
    // the decode ends.
    std::thread releaser([&] {
        QThread::msleep(50);
        release.release(DecodeAhead::cores());
    });
    EXPECT_TRUE(ahead.waitFor(paths.first())); // returns once its decode is done
    EXPECT_TRUE(ahead.ready(paths.first()));
    releaser.join();
}

TEST_F(DecodeAheadTest, AFileChangedSinceItsDecodeIsNotHandedOut) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("7"));
    const auto write = [&](const QByteArray &bytes) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    };
    write("first");
    DecodeAhead ahead(kFour);
    ahead.setDecoder(FakePicture);
    ahead.want({path});
    ASSERT_TRUE(runUntil([&] { return bool(ahead.ready(path)); }));
    // The new contents are longer, so the file differs from the one decoded and the held picture
    // is refused.
    write("replaced, longer");
    EXPECT_FALSE(ahead.ready(path));
    ahead.want({path}); // wanted again: decoded from the file as it is now
    EXPECT_TRUE(runUntil([&] { return bool(ahead.ready(path)); }));
}

TEST_F(DecodeAheadTest, GoingAwayWhileDecodingIsSafe) {
    // Each round destroys the object while up to 100 decodes are running or queued, after 0, 3, 6,
    // 9 or 12 ms.
    for (int round = 0; round < 5; ++round) {
        DecodeAhead ahead(kFour);
        ahead.setDecoder([](const QString &path) {
            QThread::msleep(5);
            return FakePicture(path);
        });
        ahead.want(Numbers(0, 100));
        QThread::msleep(round * 3);
    }
    QCoreApplication::processEvents(); // queued notices of the dead services are dropped
}

} // namespace
