/*
 * Tests printer scaling, conversion of a date and time to days since 30 December 1899 with the
 * time as a fraction, and the Indonesian date text.
 */
#include "text/Skala.h"
#include "text/Waktu.h"

#include <gtest/gtest.h>

#include <limits>

using namespace setoran;

namespace {

TEST(Skala, PrinterDots) {
    // The factor is dpi/300 as a float. At 203 dpi, 100 gives 67.67, which truncates to 67.
    EXPECT_EQ(FaktorCetak(300), 1.0f);
    EXPECT_EQ(FaktorCetak(600), 2.0f);
    EXPECT_EQ(SkalaCetak(100, FaktorCetak(600)), 200);
    EXPECT_EQ(SkalaCetak(2550, FaktorCetak(300)), 2550);
    // 360 dpi: the single-precision factor is a little above 1.2, so 5 gives 6, not 5.
    EXPECT_EQ(SkalaCetak(5, FaktorCetak(360)), 6);
    EXPECT_EQ(SkalaCetak(7, FaktorCetak(360)), 8);    // 8.4 truncated
    EXPECT_EQ(SkalaCetak(-7, FaktorCetak(360)), -8);  // toward zero
    EXPECT_EQ(SkalaCetak(100, FaktorCetak(203)), 67); // 67.666...
    EXPECT_EQ(SkalaCetak(0, FaktorCetak(1200)), 0);
    // A product too large for int32 stays at the int32 maximum.
    EXPECT_EQ(SkalaCetak(std::numeric_limits<std::int32_t>::max(), 4.0f), std::numeric_limits<std::int32_t>::max());
}

TEST(Waktu, DaysSinceTheEpochWithTheTimeAsFraction) {
    EXPECT_EQ(KeWaktu({1899, 12, 30}), 0.0);
    EXPECT_EQ(KeWaktu({1899, 12, 31}), 1.0);
    // Counting from 30 December 1899, 28 February 1900 is day 60, so 61 for 1 March means no 29
    // February 1900 is counted.
    EXPECT_EQ(KeWaktu({1900, 3, 1}), 61.0);
    EXPECT_EQ(KeWaktu({2026, 3, 5}), 46086.0);
    EXPECT_EQ(KeWaktu({2026, 3, 5, 12, 0, 0, 0}), 46086.5);
    EXPECT_EQ(KeWaktu({2026, 3, 5, 6, 0, 0, 0}), 46086.25);
    // The last millisecond of a day stays below the next day's whole number.
    EXPECT_NEAR(KeWaktu({2026, 3, 5, 23, 59, 59, 999}), 46087.0, 1e-7);
    EXPECT_LT(KeWaktu({2026, 3, 5, 23, 59, 59, 999}), 46087.0);
    // Before the epoch the fraction takes the sign of the day count: day −1 plus half a day gives
    // −1.5.
    EXPECT_EQ(KeWaktu({1899, 12, 29, 12, 0, 0, 0}), -1.5);
}

TEST(Waktu, DateText) {
    EXPECT_EQ(TanggalTeks(5, 3, 2026), "5 Maret 2026");
    EXPECT_EQ(TanggalTeks(5, 1, 2013), "5 Januari 2013");
    EXPECT_EQ(TanggalTeks(31, 12, 2025), "31 Desember 2025");
}

} // namespace
