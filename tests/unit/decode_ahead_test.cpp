#include "core/decode_ahead.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSemaphore>
#include <QThread>
#include <atomic>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Decodes into a 1 x 1 picture whose width tells which path it came from.
LoadedPicture FakePicture(const QString &path) {
    LoadedPicture picture;
    picture.outcome = PictureOutcome::Decoded;
    picture.image = QImage(1, 1, QImage::Format_RGB32);
    picture.naturalSize = QSize(path.toInt(), 1);
    return picture;
}

QStringList Numbers(int count) {
    QStringList paths;
    for (int i = 0; i < count; ++i)
        paths << QString::number(i);
    return paths;
}

class DecodeAheadTest : public testing::Test {
protected:
    int argc = 0;
    QCoreApplication app{argc, nullptr};

    // Runs events until ready() or a generous limit.
    template <typename Ready> bool RunUntil(Ready ready) {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 10000) {
            if (ready())
                return true;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        }
        return false;
    }
};

TEST_F(DecodeAheadTest, HandsOutEveryEntryInListOrder) {
    DecodeAhead ahead;
    std::vector<int> signalled;
    QObject::connect(&ahead, &DecodeAhead::decoded, [&](int i) { signalled.push_back(i); });
    ahead.start(Numbers(40), FakePicture);
    for (int i = 0; i < 40; ++i) {
        std::optional<LoadedPicture> picture;
        ASSERT_TRUE(RunUntil([&] { return bool(picture = ahead.take(i)); })) << i;
        EXPECT_EQ(picture->naturalSize.width(), i);
        EXPECT_FALSE(ahead.take(i)); // taken once
    }
    // Every entry is announced, though the owner may take one before its notice arrives.
    EXPECT_TRUE(RunUntil([&] { return signalled.size() == 40u; }));
}

TEST_F(DecodeAheadTest, DecodesOnlyAFewEntriesAheadOfTheOneTaken) {
    std::atomic<int> decodes{0};
    DecodeAhead ahead;
    ahead.start(Numbers(1000), [&](const QString &path) {
        ++decodes;
        return FakePicture(path);
    });
    QThread::msleep(200);
    QCoreApplication::processEvents();
    EXPECT_LE(decodes.load(), 1 + 3 * ahead.workerCount());
    EXPECT_GE(decodes.load(), 1);
}

TEST_F(DecodeAheadTest, CancelWaitsForRunningDecodesAndDropsTheRest) {
    QSemaphore started;
    std::atomic<int> finished{0};
    auto ahead = std::make_unique<DecodeAhead>();
    int signals = 0;
    QObject::connect(ahead.get(), &DecodeAhead::decoded, [&](int) { ++signals; });
    ahead->start(Numbers(50), [&](const QString &path) {
        started.release();
        QThread::msleep(50);
        ++finished;
        return FakePicture(path);
    });
    started.acquire(); // one decode is running
    ahead->cancel();
    const int finishedAtCancel = finished.load();
    EXPECT_GE(finishedAtCancel, 1); // the running one was waited for
    QThread::msleep(100);
    QCoreApplication::processEvents();
    EXPECT_EQ(finished.load(), finishedAtCancel); // nothing queued ran afterwards
    EXPECT_EQ(signals, 0);
    EXPECT_FALSE(ahead->take(0));
    ahead.reset(); // and it goes away cleanly
}

TEST_F(DecodeAheadTest, ANewListReplacesTheOldOne) {
    DecodeAhead ahead;
    ahead.start(Numbers(10), [](const QString &path) {
        QThread::msleep(20);
        return FakePicture(path);
    });
    ahead.start(QStringList{QStringLiteral("7")}, FakePicture);
    std::optional<LoadedPicture> picture;
    ASSERT_TRUE(RunUntil([&] { return bool(picture = ahead.take(0)); }));
    EXPECT_EQ(picture->naturalSize.width(), 7);
    EXPECT_FALSE(ahead.take(1));
}

TEST_F(DecodeAheadTest, GoingAwayWhileDecodingIsSafe) {
    for (int round = 0; round < 5; ++round) {
        DecodeAhead ahead;
        ahead.start(Numbers(100), [](const QString &path) {
            QThread::msleep(5);
            return FakePicture(path);
        });
        QThread::msleep(round * 3);
    }
    QCoreApplication::processEvents(); // queued notices of the dead services are dropped
}

} // namespace
