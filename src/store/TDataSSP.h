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
/// Each kind keeps only its own fields; where each lies is in TataLetakSSP.
struct TDataSSP {
    static constexpr std::size_t Size = 744;
    using Bytes = std::array<std::uint8_t, Size>;

    std::uint8_t Tipe = TipeKosong;
    std::uint16_t Nomor = 0;
    std::string NPWP; // the 15-digit form
    std::string Kota;
    std::string Tanggal;
    std::string Uraian1;
    std::string Uraian2;
    std::string Uraian3;
    std::string NamaWP;
    std::string Alamat1;
    std::string AlamatOP1;
    std::string Alamat2;
    std::string AlamatOP2;
    std::string TTD;
    std::string NOP;
    std::string KodeAkun;
    std::string KodeJenis;
    std::array<std::uint8_t, 12> Bulan{}; // January to December, 1 = marked
    std::int32_t Tahun = 0;
    std::string NoKetetapan;
    double Nilai = 0; // whole rupiah
    std::string NamaTTD;

    // Fields older versions do not know, kept in bytes that the record's kind leaves unused, behind a marker
    // and a checksum (README, "Data file extension"); a record without them reads them empty.
    std::string KodeBilling;  // 15 digits
    std::string NTPN;         // 16 digits or capital letters
    std::string NTB;          // up to 20 printable ASCII characters
    std::string TanggalBayar; // a date written YYYY-MM-DD
    std::string JatuhTempo;   // the due date a document gives, YYYY-MM-DD; empty when the rule's stands
    std::string NPWP16;       // the 16-digit NPWP or NIK; empty when the NPWP has only its 15-digit form
    std::string NITKU;        // 22 digits: NPWP16 and the business location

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

/// How a field lies in the record.
enum BentukMedan : std::uint8_t {
    BentukAngka,     // a little-endian number of ruang bytes, or the twelve month marks
    BentukTeks,      // string[ruang]: a length byte, then room for ruang bytes
    BentukAscii,     // an addition's ASCII text, filling ruang bytes from their start, the rest zero
    BentukTeksAscii, // an addition's ASCII text behind a length byte, in ruang bytes, the rest zero
    BentukTanggal,   // an addition's date: the number YYYYMMDD in ruang bytes, 0 for none
};

/// The kinds of record that keep a field: bit k for kind k.
inline constexpr std::uint8_t MilikWP = 1U << TipeWP;
inline constexpr std::uint8_t MilikSSP = 1U << TipeSSP;
inline constexpr std::uint8_t MilikTTD = 1U << TipeTTD;

/// Where a field of the 744-byte record lies.
struct LetakMedan {
    const char* nama;   // as dump names it
    std::size_t offset; // its first byte, a text's length byte
    std::size_t ruang;  // a text's room after its length byte, a number's width
    BentukMedan bentuk;
    std::uint8_t milik;          // the kinds that keep it (Milik...)
    std::string TDataSSP::*teks; // the member that holds it as text; null for a number

    /// The bytes it takes, a length byte included.
    constexpr std::size_t ukuran() const { return ruang + (bentuk == BentukTeks || bentuk == BentukTeksAscii ? 1 : 0); }
    /// Whether records of kind tipe keep it.
    constexpr bool milikJenis(std::uint8_t tipe) const { return tipe < 8 && ((milik >> tipe) & 1U) != 0; }
};

/// The record's fields, each described once here. The additions lie in their blocks (README, "Data file
/// extension"), whose markers, versions and checksums are not fields.
namespace letak {
inline constexpr LetakMedan Tipe{"Tipe", 0, 1, BentukAngka, 0xFF, nullptr};
inline constexpr LetakMedan NPWP{"NPWP", 4, 15, BentukTeks, MilikWP, &TDataSSP::NPWP};
inline constexpr LetakMedan NamaWP{"NamaWP", 225, 75, BentukTeks, MilikWP, &TDataSSP::NamaWP};
inline constexpr LetakMedan Alamat1{"Alamat1", 301, 75, BentukTeks, MilikWP, &TDataSSP::Alamat1};
inline constexpr LetakMedan Alamat2{"Alamat2", 453, 75, BentukTeks, MilikWP, &TDataSSP::Alamat2};
inline constexpr LetakMedan NOP{"NOP", 636, 18, BentukTeks, MilikWP, &TDataSSP::NOP};
inline constexpr LetakMedan AlamatOP1{"AlamatOP1", 377, 75, BentukTeks, MilikWP, &TDataSSP::AlamatOP1};
inline constexpr LetakMedan AlamatOP2{"AlamatOP2", 529, 75, BentukTeks, MilikWP, &TDataSSP::AlamatOP2};
inline constexpr LetakMedan Kota{"Kota", 20, 25, BentukTeks, MilikWP, &TDataSSP::Kota};
inline constexpr LetakMedan Nomor{"Nomor", 2, 2, BentukAngka, MilikSSP, nullptr};
inline constexpr LetakMedan Tahun{"Tahun", 680, 4, BentukAngka, MilikSSP, nullptr};
inline constexpr LetakMedan Bulan{"Bulan", 666, 12, BentukAngka, MilikSSP, nullptr};
inline constexpr LetakMedan Nilai{"Nilai", 704, 8, BentukAngka, MilikSSP, nullptr};
inline constexpr LetakMedan KodeAkun{"KodeAkun", 655, 6, BentukTeks, MilikSSP, &TDataSSP::KodeAkun};
inline constexpr LetakMedan KodeJenis{"KodeJenis", 662, 3, BentukTeks, MilikSSP, &TDataSSP::KodeJenis};
inline constexpr LetakMedan Uraian1{"Uraian1", 72, 50, BentukTeks, MilikSSP, &TDataSSP::Uraian1};
inline constexpr LetakMedan Uraian2{"Uraian2", 123, 50, BentukTeks, MilikSSP, &TDataSSP::Uraian2};
inline constexpr LetakMedan Uraian3{"Uraian3", 174, 50, BentukTeks, MilikSSP, &TDataSSP::Uraian3};
inline constexpr LetakMedan NoKetetapan{"NoKetetapan", 684, 15, BentukTeks, MilikSSP, &TDataSSP::NoKetetapan};
inline constexpr LetakMedan Tanggal{"Tanggal", 46, 25, BentukTeks, MilikSSP, &TDataSSP::Tanggal};
inline constexpr LetakMedan TTD{"TTD", 605, 30, BentukTeks, MilikWP | MilikSSP, &TDataSSP::TTD};
// The taxpayer's addition, in the first description line's room.
inline constexpr LetakMedan NPWP16{"NPWP16", 77, 16, BentukAscii, MilikWP, &TDataSSP::NPWP16};
inline constexpr LetakMedan NITKU{"NITKU", 93, 22, BentukAscii, MilikWP, &TDataSSP::NITKU};
// The payment's proof, in the taxpayer name's room.
inline constexpr LetakMedan KodeBilling{"KodeBilling", 230, 15, BentukAscii, MilikSSP, &TDataSSP::KodeBilling};
inline constexpr LetakMedan NTPN{"NTPN", 245, 16, BentukAscii, MilikSSP, &TDataSSP::NTPN};
inline constexpr LetakMedan NTB{"NTB", 261, 20, BentukTeksAscii, MilikSSP, &TDataSSP::NTB};
inline constexpr LetakMedan TanggalBayar{"TanggalBayar", 282, 4, BentukTanggal, MilikSSP, &TDataSSP::TanggalBayar};
// The payment's typed due date, in the first address line's room.
inline constexpr LetakMedan JatuhTempo{"JatuhTempo", 306, 4, BentukTanggal, MilikSSP, &TDataSSP::JatuhTempo};
inline constexpr LetakMedan NamaTTD{"NamaTTD", 712, 30, BentukTeks, MilikTTD, &TDataSSP::NamaTTD};
} // namespace letak

/// Every field, in the order dump lists those of a record's kind.
inline constexpr std::array<LetakMedan, 29> TataLetakSSP = {
    letak::Tipe,        letak::NPWP,      letak::NamaWP,       letak::Alamat1,    letak::Alamat2, letak::NOP,
    letak::AlamatOP1,   letak::AlamatOP2, letak::Kota,         letak::Nomor,      letak::Tahun,   letak::Bulan,
    letak::Nilai,       letak::KodeAkun,  letak::KodeJenis,    letak::Uraian1,    letak::Uraian2, letak::Uraian3,
    letak::NoKetetapan, letak::Tanggal,   letak::TTD,          letak::NPWP16,     letak::NITKU,   letak::KodeBilling,
    letak::NTPN,        letak::NTB,       letak::TanggalBayar, letak::JatuhTempo, letak::NamaTTD};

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
/// The payment's typed due date as YYYY-MM-DD, under the same conditions as its proof; else empty.
std::string JatuhTempo(const std::uint8_t* bytes);
/// Month m's mark byte as stored (1 marked, 0 not, any other value in a damaged file).
std::uint8_t TandaBulan(const std::uint8_t* bytes, unsigned m);
} // namespace medan

} // namespace setoran
