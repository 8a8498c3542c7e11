/*
 * Checks UrutSSP, which orders payment records by Nomor, and UrutSejarah, which orders history
 * entries by Waktu, both highest first. Fixed cases pin down the order of equal numbers, empty and
 * one-item lists, and unsigned comparison. A randomized test compares both functions against the
 * local exchange sort, whose result is the expected order including ties. A last test feeds
 * history times that are NaN.
 */
#include "store/Urut.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

using namespace setoran;

namespace {

// The neighbour-exchange sort the lists have always been ordered with, as the reference.
template <typename T, typename Key> void exchangeSort(std::vector<T>& list, Key key) {
    bool exchanged = true;
    while (exchanged) {
        exchanged = false;
        for (std::size_t i = 0; i + 1 < list.size(); ++i) {
            // Swapping only on a strictly greater key never moves equal keys past each other, so
            // the reference is descending and keeps ties in input order. Passes repeat until one
            // makes no swap.
            if (key(list[i + 1]) > key(list[i])) {
                std::swap(list[i], list[i + 1]);
                exchanged = true;
            }
        }
    }
}

// The tag goes into Uraian1 so that tags() can show where each record ended up, not just its
// number.
TDataSSP payment(std::uint16_t nomor, const std::string& tag) {
    TDataSSP t;
    t.Tipe = TipeSSP;
    t.Nomor = nomor;
    t.Uraian1 = tag;
    return t;
}

// Joins number and tag, so that number 9 with tag "b" gives "9b" and a mismatch shows both the key
// and the record's origin.
std::vector<std::string> tags(const std::vector<TDataSSP>& list) {
    std::vector<std::string> out;
    for (const auto& t : list)
        out.push_back(std::to_string(t.Nomor) + t.Uraian1);
    return out;
}

TEST(Urut, PaymentsHighestFirstEqualNumbersInTheirOrder) {
    std::vector<TDataSSP> list = {payment(3, "a"), payment(9, "b"), payment(9, "c"), payment(1, "d")};
    UrutSSP(list);
    // "9b" stays ahead of "9c": the two equal numbers keep their input order.
    EXPECT_EQ(tags(list), (std::vector<std::string>{"9b", "9c", "3a", "1d"}));

    std::vector<TDataSSP> empty;
    UrutSSP(empty);
    EXPECT_TRUE(empty.empty());
    std::vector<TDataSSP> one = {payment(5, "x")};
    UrutSSP(one);
    EXPECT_EQ(tags(one), std::vector<std::string>{"5x"});

    // Numbers compare unsigned: 65535 is the highest.
    std::vector<TDataSSP> wide = {payment(1, ""), payment(65535, ""), payment(32768, "")};
    UrutSSP(wide);
    EXPECT_EQ(tags(wide), (std::vector<std::string>{"65535", "32768", "1"}));
}

TEST(Urut, SameResultAsTheExchangeSort) {
    std::mt19937 rng(3);
    for (int round = 0; round < 200; ++round) {
        std::uniform_int_distribution<int> len(0, 40);
        // Numbers 0 to 12 over up to 40 records force many ties. Times num/4.0 step by quarters
        // from 0 to 3, so history ties as well.
        std::uniform_int_distribution<int> num(0, 12);
        std::vector<TDataSSP> list;
        std::vector<TSejarah> history;
        const int n = len(rng);
        for (int i = 0; i < n; ++i) {
            list.push_back(payment(static_cast<std::uint16_t>(num(rng)), std::to_string(i)));
            history.push_back(TSejarah{3, num(rng) / 4.0, std::to_string(i)});
        }
        auto expected = list;
        exchangeSort(expected, [](const TDataSSP& t) { return t.Nomor; });
        UrutSSP(list);
        ASSERT_EQ(tags(list), tags(expected));

        auto expectedHistory = history;
        exchangeSort(expectedHistory, [](const TSejarah& s) { return s.Waktu; });
        UrutSejarah(history);
        // Each NamaFile is the item's index, so equal names at every position mean the same order,
        // ties included.
        for (std::size_t i = 0; i < history.size(); ++i)
            ASSERT_EQ(history[i].NamaFile, expectedHistory[i].NamaFile);
    }
}

TEST(Urut, HistoryWithDamagedTimesStillSorts) {
    const double nan = std::nan("");
    std::vector<TSejarah> list = {{3, nan, "a"}, {3, 2.0, "b"}, {3, nan, "c"}, {3, 5.0, "d"}};
    // The two real times come first, highest first (d at 5.0, then b at 2.0), and the NaN entries
    // follow in their input order (a, then c).
    UrutSejarah(list);
    EXPECT_EQ(list[0].NamaFile, "d");
    EXPECT_EQ(list[1].NamaFile, "b");
    EXPECT_EQ(list[2].NamaFile, "a");
    EXPECT_EQ(list[3].NamaFile, "c");
}

} // namespace
