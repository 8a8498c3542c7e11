#pragma once

#include "store/TDataSSP.h"

#include <array>
#include <string>

namespace setoran {

/// The payment table's columns, numbered as the table shows them (column 0 is its invisible fixed column).
enum class KolomSSP : int {
    No = 1,
    Tahun,
    Bulan,
    Nilai,
    KodeAkun,
    KodeJenis,
    Uraian,
    NoKetetapan,
    Jan, // Jan .. Des: the month marks, "1" or "0"
    Feb,
    Mar,
    Apr,
    Mei,
    Jun,
    Jul,
    Ags,
    Sep,
    Okt,
    Nov,
    Des,
    Bayar, // the amount as plain digits
    Uraian2,
    Uraian3,
    TTD,
    Tanggal,
    KodeBilling, // the proof of payment, empty when the payment has none
    NTPN,
    NTB,
    TanggalBayar // YYYY-MM-DD
};
inline constexpr int JumlahKolomSSP = 29;

/// One payment's cells, element 0 being column 1.
using BarisTabelSSP = std::array<std::string, JumlahKolomSSP>;

/// The column of month m (1 to 12).
inline KolomSSP kolomBulan(int m) {
    return static_cast<KolomSSP>(static_cast<int>(KolomSSP::Jan) + m - 1);
}

/// A row's cell in column k.
inline const std::string& sel(const BarisTabelSSP& baris, KolomSSP k) {
    return baris[static_cast<std::size_t>(static_cast<int>(k) - 1)];
}

/// Titles of the payment table's columns: "No", "Tahun", "Bulan", "Nilai", ..., "TTD", "Tanggal", "Kode Billing",
/// "NTPN", "NTB", "Tanggal Bayar" (element 0 is column 1).
extern const std::array<const char*, JumlahKolomSSP> JudulSSP;

/// The title of column k.
inline const char* judulKolom(KolomSSP k) {
    return JudulSSP[static_cast<std::size_t>(static_cast<int>(k) - 1)];
}

/// Every column of the payment table for one payment, each cell exactly as the table shows it.
BarisTabelSSP BarisSSP(const TDataSSP& t);
/// The cell of column k alone.
std::string selKolom(const TDataSSP& t, KolomSSP k);

/// What a column sorts by: a number for "No", "Tahun", "Bulan" (the month's number, 0 for none), "Nilai" and
/// "Bayar"; the cell's text for the others (a "Tanggal Bayar" written YYYY-MM-DD sorts by date as text does).
struct KunciUrut {
    double angka = 0; // NaN sorts below every number
    std::string teks;
};

/// The sort key of payment t in column k.
KunciUrut kunciUrut(const TDataSSP& t, KolomSSP k);
/// Whether a sorts before b in ascending order.
bool lebihKecil(const KunciUrut& a, const KunciUrut& b);

/// Name of the last marked month (closest to December), empty when none is marked.
std::string BulanTerakhir(const TDataSSP& t);

} // namespace setoran
