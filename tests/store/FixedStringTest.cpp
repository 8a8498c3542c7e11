/*
 * Tests the helpers for length-prefixed text fields. cutUtf8 shortens text to a byte room without
 * splitting a UTF-8 character, and sanitizeUtf8 turns any bytes into valid UTF-8. readPString and
 * writePString move a text between a string and a length byte followed by its room.
 */
#include "store/FixedString.h"

#include <gtest/gtest.h>

#include <array>

using namespace setoran;

namespace {

struct CutCase {
    std::string text;
    std::size_t room;
    std::string expected;
};

TEST(FixedString, CutKeepsWholeCharacters) {
    const std::vector<CutCase> cases = {
        {"", 5, ""},
        {"abc", 3, "abc"},
        {"abcd", 3, "abc"},
        {"ab\xC3\xA9", 3, "ab"}, // é would need bytes 3 and 4
        {"ab\xC3\xA9", 4, "ab\xC3\xA9"},
        {"a\xE2\x82\xAC"
         "b",
         3, "a"}, // €
        {"a\xE2\x82\xAC"
         "b",
         4, "a\xE2\x82\xAC"},
        {"\xF0\x9F\x98\x80x", 3, ""}, // a four-byte character does not fit in three
        {"ab\xFF\xFF", 3, "ab\xFF"},  // invalid bytes count one by one
        {std::string(31, 'n'), 30, std::string(30, 'n')},
    };
    // Each case expects the longest prefix within room that ends on a character boundary, with
    // invalid bytes counted as one-byte characters.
    for (const auto& c : cases)
        EXPECT_EQ(cutUtf8(c.text, c.room), c.expected) << c.text << " in " << c.room;
}

TEST(FixedString, SanitizeReplacesEachInvalidPart) {
    const std::string fffd = "\xEF\xBF\xBD";
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Jl. Pahlawan", "Jl. Pahlawan"},
        {"caf\xC3\xA9", "caf\xC3\xA9"},
        {"a\xFF"
         "b",
         "a" + fffd + "b"},
        {"\xC3", fffd},     // cut short at the end
        {"\xE2\x82", fffd}, // one maximal part, one replacement
        {"\xE2\x82x", fffd + "x"},
        {"\xC0\xAF", fffd + fffd},                       // overlong
        {"\xED\xA0\x80", fffd + fffd + fffd},            // surrogate
        {"\xF4\x90\x80\x80", fffd + fffd + fffd + fffd}, // above U+10FFFF
        {std::string("a\0b", 3), std::string("a\0b", 3)},
    };
    // Each maximal invalid part becomes one U+FFFD. A valid lead with its valid continuation cut
    // short gives one replacement, overlong, surrogate and out-of-range forms give one per byte,
    // and NUL is valid and kept.
    for (const auto& [in, out] : cases)
        EXPECT_EQ(sanitizeUtf8(in), out) << in;
}

TEST(FixedString, ReadTakesAtMostTheRoom) {
    std::array<std::uint8_t, 8> buf{};
    buf = {200, 'a', 'b', 'c', 'd', 'e', 'f', 'g'};
    // A length byte of 200 exceeds the room of 7, so only the 7 bytes of room are read.
    EXPECT_EQ(readPString(buf.data(), 7), "abcdefg");
    buf[0] = 3;
    EXPECT_EQ(readPString(buf.data(), 7), "abc");
    buf[0] = 0;
    EXPECT_EQ(readPString(buf.data(), 7), "");
}

TEST(FixedString, WriteCutsAndZeroesTheRest) {
    std::array<std::uint8_t, 8> buf;
    buf.fill(0xAA);
    writePString(buf.data(), 6, "ab\xE2\x82\xAC\xE2\x82\xAC"); // ab€€ is 8 bytes
    // € is 3 bytes, so ab€€ cut to 6 keeps ab€ (5 bytes). Byte 6 of the room is zeroed, and byte
    // 7, past the length byte and its 6 bytes, keeps 0xAA.
    const std::array<std::uint8_t, 8> expected = {5, 'a', 'b', 0xE2, 0x82, 0xAC, 0, 0xAA};
    EXPECT_EQ(buf, expected);
    EXPECT_EQ(readPString(buf.data(), 6), "ab\xE2\x82\xAC");
}

} // namespace
