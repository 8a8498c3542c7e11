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
    Tanggal
};
inline constexpr int JumlahKolomSSP = 25;

/// The column of month m (1 to 12).
inline KolomSSP kolomBulan(int m) {
    return static_cast<KolomSSP>(static_cast<int>(KolomSSP::Jan) + m - 1);
}

/// A row's cell in column k.
inline const std::string& sel(const std::array<std::string, 25>& baris, KolomSSP k) {
    return baris[static_cast<std::size_t>(static_cast<int>(k) - 1)];
}

/// Titles of columns 1 to 25 of the payment table: "No", "Tahun", "Bulan", "Nilai", ..., "TTD", "Tanggal".
extern const std::array<const char*, 25> JudulSSP;

/// Columns 1 to 25 of the payment table for one payment, each cell exactly as the table shows it
/// (element 0 is column 1).
std::array<std::string, 25> BarisSSP(const TDataSSP& t);

/// What a column sorts by: a number for "No", "Tahun", "Bulan" (the month's number, 0 for none) and
/// "Nilai"; the cell's text for the others.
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
