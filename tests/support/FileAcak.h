#pragma once

#include "store/FixedString.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace setoran::test {

// Random files of whole records plus a few trailing bytes; kind bytes drawn from the known kinds and some
// others, length bytes often far beyond their room.
inline std::vector<std::uint8_t> randomFile(std::mt19937& rng, std::size_t size) {
    std::uniform_int_distribution<int> byte(0, 255);
    std::uniform_int_distribution<std::size_t> records(0, 5);
    std::uniform_int_distribution<std::size_t> tail(0, size - 1);
    std::vector<std::uint8_t> bytes(records(rng) * size + (rng() % 3 == 0 ? tail(rng) : 0));
    for (auto& b : bytes)
        b = static_cast<std::uint8_t>(rng() % 4 == 0 ? 255 : byte(rng));
    const std::uint8_t kinds[] = {0, 1, 2, 3, 4, 9, 255};
    for (std::size_t off = 0; off + size <= bytes.size(); off += size)
        bytes[off] = kinds[rng() % std::size(kinds)];
    return bytes;
}

inline std::size_t countKind(const std::vector<std::uint8_t>& bytes, std::size_t size, std::uint8_t kind) {
    std::size_t n = 0;
    for (std::size_t off = 0; off + size <= bytes.size(); off += size)
        n += bytes[off] == kind;
    return n;
}

// Texts read from a file are valid UTF-8 of at most room characters (each invalid byte may become three).
inline void expectText(const std::string& text, std::size_t room) {
    EXPECT_EQ(sanitizeUtf8(text), text);
    EXPECT_LE(text.size(), room * 3);
}

// Every record but the one at index keeps its bytes; the file holds whole records only up to the written one.
inline void expectOnlyRecordChanged(const std::vector<std::uint8_t>& before, const std::vector<std::uint8_t>& after,
                                    std::size_t size, std::int32_t index) {
    const std::size_t whole = before.size() / size;
    ASSERT_EQ(after.size(), std::max(before.size(), static_cast<std::size_t>(index + 1) * size));
    for (std::size_t r = 0; r < whole; ++r) {
        if (r != static_cast<std::size_t>(index)) {
            ASSERT_TRUE(std::equal(before.begin() + static_cast<std::ptrdiff_t>(r * size),
                                   before.begin() + static_cast<std::ptrdiff_t>((r + 1) * size),
                                   after.begin() + static_cast<std::ptrdiff_t>(r * size)));
        }
    }
}

} // namespace setoran::test
