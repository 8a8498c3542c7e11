#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace setoran {

constexpr std::uint8_t TipeKosong = 0;
constexpr std::uint8_t TipeWP = 1;
constexpr std::uint8_t TipeSSP = 3;
constexpr std::uint8_t TipeTTD = 4;

/// One 744-byte record of a data file (".dssp"): a free slot, the taxpayer, a payment or a signer.
/// Each kind uses only its own fields; see encode() for which.
struct TDataSSP {
    static constexpr std::size_t Size = 744;
    using Bytes = std::array<std::uint8_t, Size>;

    std::uint8_t Tipe = TipeKosong;
    std::uint16_t Nomor = 0;              // 3
    std::string NPWP;                     // 1, string[15]
    std::string Kota;                     // 1, string[25]
    std::string Tanggal;                  // 3, string[25]
    std::string Uraian1;                  // 3, string[50]
    std::string Uraian2;                  // 3, string[50]
    std::string Uraian3;                  // 3, string[50]
    std::string NamaWP;                   // 1, string[75]
    std::string Alamat1;                  // 1, string[75]
    std::string AlamatOP1;                // 1, string[75]
    std::string Alamat2;                  // 1, string[75]
    std::string AlamatOP2;                // 1, string[75]
    std::string TTD;                      // 1 and 3, string[30]
    std::string NOP;                      // 1, string[18]
    std::string KodeAkun;                 // 3, string[6]
    std::string KodeJenis;                // 3, string[3]
    std::array<std::uint8_t, 12> Bulan{}; // 3, January to December, 1 = marked
    std::int32_t Tahun = 0;               // 3
    std::string NoKetetapan;              // 3, string[15]
    double Nilai = 0;                     // 3, whole rupiah
    std::string NamaTTD;                  // 4, string[30]

    /// The record's bytes: kind byte, the fields of its kind (texts cut to their room), every other byte zero.
    Bytes encode() const;
    /// All fields read from the bytes, whatever the kind; texts take min(L, N) bytes, invalid UTF-8 replaced.
    static TDataSSP decode(const std::uint8_t* bytes);
};

/// Single fields straight from a record's bytes, for passes over a whole file that need only a few of them.
namespace medan {
std::uint16_t Nomor(const std::uint8_t* bytes);
std::int32_t Tahun(const std::uint8_t* bytes);
double Nilai(const std::uint8_t* bytes);
/// A text field as stored: min(L, N) raw bytes, not sanitized.
std::string_view KodeAkun(const std::uint8_t* bytes);
std::string_view KodeJenis(const std::uint8_t* bytes);
std::string_view NamaTTD(const std::uint8_t* bytes);
std::string_view Tanggal(const std::uint8_t* bytes);
std::string_view Uraian1(const std::uint8_t* bytes);
std::string_view Uraian2(const std::uint8_t* bytes);
std::string_view Uraian3(const std::uint8_t* bytes);
std::string_view TTD(const std::uint8_t* bytes);
std::string_view NoKetetapan(const std::uint8_t* bytes);
/// Month m (1 to 12) is marked.
bool Bulan(const std::uint8_t* bytes, unsigned m);
/// Month m's mark byte as stored (1 marked, 0 not, any other value in a damaged file).
std::uint8_t TandaBulan(const std::uint8_t* bytes, unsigned m);
} // namespace medan

} // namespace setoran
