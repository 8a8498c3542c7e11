/*
 * Tests Terbilang, which spells a number in Indonesian words. The table covers the teens, the
 * "se-" forms, every group name up to kwadrilyun, and decimals read digit by digit after "koma".
 * It also covers negatives with "minus" and values out of range, infinities and NaN among them. A
 * randomized test checks the spacing and vocabulary of whole numbers.
 */
#include "text/Terbilang.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <set>
#include <sstream>

using namespace setoran;

namespace {

struct Case {
    long double value;
    std::string words;
};

TEST(Terbilang, Table) {
    // One hundred and one thousand take "se-" ("seratus", "seribu"), but one million is "satu
    // juta". Numbers 12 to 19 read "X belas". Magnitudes up to 1e15 are spelled, and 1e15 + 1 or
    // anything larger gives the message.
    const std::vector<Case> cases = {
        {1, "satu"},
        {11, "sebelas"},
        {21, "dua puluh satu"},
        {100, "seratus"},
        {101, "seratus satu"},
        {1000, "seribu"},
        {1001, "seribu satu"},
        {2500, "dua ribu lima ratus"},
        {125000, "seratus dua puluh lima ribu"},
        {1000000, "satu juta"},
        {1e15L, "satu kwadrilyun"},
        {0.5L, "nol koma lima"},
        {-3, "minus tiga"},
        {0, "nol"},
        {10, "sepuluh"},
        {12, "dua belas"},
        {19, "sembilan belas"},
        {20, "dua puluh"},
        {99, "sembilan puluh sembilan"},
        {110, "seratus sepuluh"},
        {111, "seratus sebelas"},
        {200, "dua ratus"},
        {1100, "seribu seratus"},
        {2000, "dua ribu"},
        {11000, "sebelas ribu"},
        {111111, "seratus sebelas ribu seratus sebelas"},
        {1000001, "satu juta satu"},
        {2000000, "dua juta"},
        {1500000, "satu juta lima ratus ribu"},
        {1000000000, "satu milyar"},
        {1000000000000, "satu trilyun"},
        {100000000000000, "seratus trilyun"},
        {999999999999999,
         "sembilan ratus sembilan puluh sembilan trilyun sembilan ratus sembilan puluh sembilan milyar sembilan "
         "ratus sembilan puluh sembilan juta sembilan ratus sembilan puluh sembilan ribu sembilan ratus sembilan "
         "puluh sembilan"},
        {0.25L, "nol koma dua lima"},
        {1.05L, "satu koma nol lima"},
        {12.5L, "dua belas koma lima"},
        {-0.5L, "minus nol koma lima"},
        {-1000, "minus seribu"},
        {0.00001L, "nol"},                     // general format gives 1e-05: no decimal mark
        {0.000015L, "nol koma lima nol lima"}, // 1.5e-05: the exponent's digits are read as well
        {1000000000000001, "Nilai Terlalu besar"},
        {1e16L, "Nilai Terlalu besar"},
        {-1e15L, "minus satu kwadrilyun"},
        {-1e16L, "Nilai Terlalu besar"},
        {std::numeric_limits<long double>::infinity(), "Nilai Terlalu besar"},
        {-std::numeric_limits<long double>::infinity(), "Nilai Terlalu besar"},
        {std::numeric_limits<long double>::quiet_NaN(), "Nilai Terlalu besar"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Terbilang(c.value), c.words) << static_cast<double>(c.value);
}

TEST(Terbilang, WholeNumbersUseSingleSpacesAndKnownWords) {
    const std::set<std::string> vocabulary = {
        "satu",  "dua",   "tiga",    "empat", "lima",   "enam", "tujuh", "delapan", "sembilan", "sepuluh",   "sebelas",
        "belas", "puluh", "seratus", "ratus", "seribu", "ribu", "juta",  "milyar",  "trilyun",  "kwadrilyun"};
    std::mt19937_64 rng(15);
    // The first 1000 rounds cover 1 to 1000 exhaustively; the rest draw at random up to the
    // largest fifteen-digit number.
    std::uniform_int_distribution<std::int64_t> any(1, 999999999999999);
    for (int i = 0; i < 5000; ++i) {
        const std::int64_t n = i < 1000 ? i + 1 : any(rng);
        const std::string words = Terbilang(static_cast<long double>(n));
        ASSERT_FALSE(words.empty());
        // No doubled, leading or trailing space may appear anywhere in the words.
        ASSERT_EQ(words.find("  "), std::string::npos) << n << ": " << words;
        ASSERT_NE(words.front(), ' ') << n;
        ASSERT_NE(words.back(), ' ') << n;
        std::istringstream in(words);
        std::string w;
        // Every word must come from the vocabulary. "nol", "koma" and "minus" are absent from it
        // since only positive whole numbers are drawn.
        while (in >> w)
            ASSERT_TRUE(vocabulary.count(w)) << n << ": " << w;
    }
}

} // namespace
