#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace setoran {

constexpr std::uint8_t TipeKode = 3;
constexpr std::uint8_t TipeTebal = 9;

/// One 165-byte record of the code file "Setor.kset": a catalogue entry (kind 3) or the print line thickness
/// (kind 9, its text in KodeJenis).
struct TKodeSetor {
    static constexpr std::size_t Size = 165;
    using Bytes = std::array<std::uint8_t, Size>;

    std::uint8_t Tipe = 0;
    std::string Uraian1;   // string[50]
    std::string Uraian2;   // string[50]
    std::string Uraian3;   // string[50]
    std::string KodeAkun;  // string[6]
    std::string KodeJenis; // string[3]

    /// Kind 3 writes every field, kind 9 only KodeJenis; unused bytes are zero.
    Bytes encode() const;
    static TKodeSetor decode(const std::uint8_t* bytes);
};

} // namespace setoran
