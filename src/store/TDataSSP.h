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

    // Fields older versions do not know, kept in bytes that the record's kind leaves unused, behind a marker
    // and a checksum (README, "Data file extension"); a record without them reads them empty.
    std::string KodeBilling;  // 3, 15 digits
    std::string NTPN;         // 3, 16 digits or capital letters
    std::string NTB;          // 3, up to 20 printable ASCII characters
    std::string TanggalBayar; // 3, a date written YYYY-MM-DD
    std::string NPWP16;       // 1, the 16-digit NPWP or NIK; empty when the NPWP has only its 15-digit form
    std::string NITKU;        // 1, 22 digits: NPWP16 and the business location

    /// The taxpayer's NPWP as the user knows it: NPWP16 when there is one, else the 15-digit field.
    std::string nomorNPWP() const;
    /// Sets the NPWP fields from a typed NPWP. Sixteen digits go to NPWP16, and when they start with "0" their
    /// old 15-digit form to NPWP, which older versions print; for a NIK NPWP stays empty. Any other text goes
    /// to NPWP alone.
    void aturNPWP(std::string_view npwp);
    /// Whether the payment has any of its proof (KodeBilling, NTPN, NTB, TanggalBayar).
    bool adaBukti() const;

    /// The record's bytes: kind byte, the fields of its kind (texts cut to their room), the additions of its kind
    /// when it has any, every other byte zero. The additions are written only when valid (text/NomorPajak.h).
    Bytes encode() const;
    /// All fields read from the bytes, whatever the kind; texts take min(L, N) bytes, invalid UTF-8 replaced.
    static TDataSSP decode(const std::uint8_t* bytes);
};

/// A payment's proof as read from its record, each field empty when the record has none.
struct BuktiBayar {
    std::string KodeBilling;
    std::string NTPN;
    std::string NTB;
    std::string TanggalBayar;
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
/// The payment's proof: present only behind its marker, version and a checksum that matches the payment's
/// number, codes, months, year and amount; otherwise every field is empty.
BuktiBayar Bukti(const std::uint8_t* bytes);
/// Month m's mark byte as stored (1 marked, 0 not, any other value in a damaged file).
std::uint8_t TandaBulan(const std::uint8_t* bytes, unsigned m);
} // namespace medan

} // namespace setoran
