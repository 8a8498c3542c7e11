#pragma once

#include "store/TDataSSP.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace setoran {

// The rules a taxpayer or a payment must meet before it is written or printed, for the windows, the command line
// and the import alike. Each check gives the message to show, naming the box at fault, or nothing.

/// The boxes of the taxpayer window and the entry panel, each kept in one field of a record.
enum class Isian {
    Tidak, // no box is to blame
    // the taxpayer window
    NPWP,
    NITKU,
    NamaWP,
    Alamat1,
    Alamat2,
    NOP,
    AlamatOP1,
    AlamatOP2,
    Kota,
    TTDWP, // the signer name of the taxpayer record, also the name "Tambah" adds to the signer list
    // the entry panel
    Nomor,
    KodeAkun,
    KodeJenis,
    Uraian1,
    Uraian2,
    Uraian3,
    NoKetetapan,
    Tanggal,
    TTD,
    KodeBilling,
    NTPN,
    NTB,
    TanggalBayar,
    JatuhTempo
};

/// A text box: its title as messages name it, and the most characters it takes, which is never more than its
/// field keeps in bytes (ruang), so nothing shown in a box is cut when it is stored.
struct BatasIsian {
    const char* judul;
    std::size_t huruf;
    std::size_t ruang;
};

/// The limits of a text box; the NPWP, the NITKU, the number and the proof have rules of their own.
const BatasIsian& batasIsian(Isian isian);

/// What a check found: the message, empty when everything holds, and the box to put the focus on.
struct Temuan {
    std::string pesan;
    Isian isian = Isian::Tidak;

    bool ada() const { return !pesan.empty(); }
};

inline constexpr const char* PesanTTDKosong = "Tanda Tangan Masih Kosong";
inline constexpr const char* PesanNomor = "Nomor SSP harus 1 sampai 65535";
inline constexpr const char* PesanKodeAkun = "Kode Akun Pajak harus 6 angka";
inline constexpr const char* PesanKodeJenis = "Kode Jenis Setoran harus 3 angka";
inline constexpr const char* PesanJatuhTempo = "Jatuh Tempo harus tanggal yang benar (TTTT-BB-HH) atau kosong";

/// Whether teks fits its box: valid UTF-8 on one line, at most the box's characters and its field's bytes. Gives
/// the box's message when not.
std::string cekTeks(Isian isian, std::string_view teks);

/// A payment number as typed: 1 to 65535.
Temuan cekNomor(std::int64_t nomor);

/// A payment as it may be stored: its number, its codes (6 and 3 digits), a signer, texts that fit their boxes,
/// a sound proof of payment and a typed due date that is empty or a real date.
Temuan cekPembayaran(const TDataSSP& t);

/// The save of a payment from the entry panel: the taxpayer's NPWP of 15 or 16 digits first, then the payment.
Temuan cekSimpan(const TDataSSP& wp, const TDataSSP& t);

/// Before a sheet is printed: the taxpayer's NPWP of 15 or 16 digits, then a signer.
Temuan cekCetak(const TDataSSP& wp, const TDataSSP& t);

/// The taxpayer save rule: beside a NITKU a 15-digit NPWP takes its 16-digit form, then the NPWP (empty while the
/// file has none yet, else 15 or 16 digits), the NITKU and every text are checked. wp is changed only by the NITKU
/// rule.
Temuan siapkanWajibPajak(TDataSSP& wp);

} // namespace setoran
