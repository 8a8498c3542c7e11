#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace setoran {

/// The kind of a history entry in use; every writer writes it.
constexpr std::uint8_t TipeSejarah = 3;

/// One 272-byte record of the history file "sejarah.dsj": a data file and when it was last used.
struct TSejarah {
    static constexpr std::size_t Size = 272;
    using Bytes = std::array<std::uint8_t, Size>;

    std::uint8_t Tipe = TipeSejarah;
    double Waktu = 0;     // days since 30 December 1899, local time
    std::string NamaFile; // string[250]

    Bytes encode() const;
    static TSejarah decode(const std::uint8_t* bytes);
};

} // namespace setoran
