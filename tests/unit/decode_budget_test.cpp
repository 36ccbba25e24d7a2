/*
 * Tests for two things: the estimate of peak memory a picture decode needs, and a shared byte
 * budget that DecodeReservation objects take from when built and give back when destroyed. The
 * reservation tests expect the budget to be full, at kDecodeLimitBytes, when they start. Each test
 * therefore must destroy every reservation it makes before it ends.
 */
#include "core/decode_budget.h"

#include <QThread>
#include <atomic>
#include <gtest/gtest.h>
#include <optional>
#include <thread>

namespace {

// One row of the peak table: format name, decoded size, stored pixel format, scaled size (an empty
// QSize means no scaled copy) and the expected byte count.
struct PeakCase {
    const char *format;
    QSize decoded;
    QImage::Format stored;
    QSize scaled;
    qint64 bytes;
};

TEST(DecodeBudget, ThePeakCountsTheDecoderTheConversionAndTheScaledCopy) {
    // Worked numbers: 100 x 50 is 5000 pixels, and four bytes each gives 20000. A 10 x 5 scaled
    // copy adds 50 * 4 = 200. Indexed8 adds its one byte a pixel (5000), Mono adds 5000 / 8 = 625,
    // and gif counts 8 bytes a pixel (40000).
    const PeakCase cases[] = {
        {"jpeg", QSize(100, 50), QImage::Format_RGB32, QSize(), 20000},
        {"jpeg", QSize(100, 50), QImage::Format_RGB32, QSize(10, 5), 20000 + 200},
        {"bmp", QSize(100, 50), QImage::Format_RGB32, QSize(), 20000},
        // One byte a pixel as decoded, then four as converted.
        {"bmp", QSize(100, 50), QImage::Format_Indexed8, QSize(), 5000 + 20000},
        {"bmp", QSize(100, 50), QImage::Format_Mono, QSize(), 625 + 20000},
        // The decoder's canvas and its copy of what the frame covers.
        {"gif", QSize(100, 50), QImage::Format_Invalid, QSize(10, 5), 40000 + 200},
        {"gif", QSize(16383, 16383), QImage::Format_Invalid, QSize(), qint64(16383) * 16383 * 8},
    };
    for (const PeakCase &c : cases)
        EXPECT_EQ(PeakDecodeBytes(c.format, c.decoded, c.stored, c.scaled), c.bytes)
            << c.format << " " << c.decoded.width() << "x" << c.decoded.height();
}

TEST(DecodeBudget, ReservationsTakeAndGiveBackTheirShare) {
    // Asserted rather than assumed, because every later expectation in this test is relative to a
    // full budget.
    const qint64 whole = DecodeBudgetLeft();
    ASSERT_EQ(whole, kDecodeLimitBytes);
    {
        const DecodeReservation first(1000);
        const DecodeReservation second(2000);
        EXPECT_EQ(DecodeBudgetLeft(), whole - 3000);
    }
    {
        // A request larger than the limit takes what is left and leaves 0; it does not fail or
        // wait while the budget is otherwise free.
        const DecodeReservation huge(kDecodeLimitBytes * 4); // takes the whole budget
        EXPECT_EQ(DecodeBudgetLeft(), 0);
    }
    EXPECT_EQ(DecodeBudgetLeft(), whole);
}

// The first reservation is held while a second thread asks for one that the test expects not to
// fit. That thread must block until the first is released.
TEST(DecodeBudget, ADecodeThatDoesNotFitWaitsForTheOthers) {
    std::atomic<bool> reserved = false;
    // Kept in an optional so the test can release it with reset() partway through instead of at
    // scope end.
    std::optional<DecodeReservation> held;
    held.emplace(kDecodeLimitBytes / 2 + 1);
    std::thread other([&reserved] {
        const DecodeReservation mine(kDecodeLimitBytes / 2);
        reserved = true;
    });
    // Timing-based: after 100 ms the waiting thread must still not have set the flag.
    QThread::msleep(100);
    EXPECT_FALSE(reserved);
    // Releasing the held share is what lets the waiting thread's reservation go through, so join()
    // below returns.
    held.reset();
    other.join();
    EXPECT_TRUE(reserved);
    EXPECT_EQ(DecodeBudgetLeft(), kDecodeLimitBytes);
}

} // namespace
