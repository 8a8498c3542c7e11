#pragma once

#include "store/TDataSSP.h"

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace setoran {

// When a payment was due, whether it was paid on time, and what a late one costs. The holidays and the monthly
// interest rates come from plain text files shipped with the program, which the user may extend; a year or a
// month missing from them is said, never guessed.

/// A calendar day.
struct Hari {
    int tahun = 0;
    int bulan = 0;
    int hari = 0;

    // Ordered as days follow each other (C++17 has no defaulted <=>).
    friend bool operator==(const Hari& a, const Hari& b) {
        return std::tie(a.tahun, a.bulan, a.hari) == std::tie(b.tahun, b.bulan, b.hari);
    }
    friend bool operator!=(const Hari& a, const Hari& b) { return !(a == b); }
    friend bool operator<(const Hari& a, const Hari& b) {
        return std::tie(a.tahun, a.bulan, a.hari) < std::tie(b.tahun, b.bulan, b.hari);
    }
    friend bool operator>(const Hari& a, const Hari& b) { return b < a; }
    friend bool operator<=(const Hari& a, const Hari& b) { return !(b < a); }
    friend bool operator>=(const Hari& a, const Hari& b) { return !(a < b); }
};

/// A day written YYYY-MM-DD (a real date), or nothing.
std::optional<Hari> bacaHari(std::string_view teks);
/// The day as YYYY-MM-DD.
std::string teksHari(const Hari& h);
/// A rate in percent as the rate file and the user write it: up to two digits, then a decimal comma or point and up
/// to four decimals ("0,61", "1.5", "2"); nothing when the text is not one.
std::optional<double> bacaPersen(std::string_view teks);

/// A line of a calendar or rate file that was not taken: its number (from 1) and why, in Indonesian.
struct BarisDitolak {
    int baris = 0;
    std::string sebab;
};

/// The national holidays and collective leave days, by year. A year is known only when its file names its source.
class KalenderLibur {
public:
    /// Adds the lines of a calendar file; a later file adds days and years to what is read before. Gives the
    /// lines it did not take; the others still count.
    std::vector<BarisDitolak> baca(std::string_view isi);
    /// Whether the calendar holds the year (it has a source line for it).
    bool kenal(int tahun) const;
    /// The source named for the year, empty when the year is not known.
    std::string sumber(int tahun) const;
    /// Whether the day is a national holiday or collective leave day (not counting weekends).
    bool libur(const Hari& h) const;

private:
    std::map<int, std::string> sumber_;
    std::map<Hari, std::string> hari_;
};

/// The monthly interest rates for late payment, by month, each with its decree.
class TabelTarif {
public:
    /// As KalenderLibur::baca, for a rate file.
    std::vector<BarisDitolak> baca(std::string_view isi);
    /// The rate in percent per month in force in the month, or nothing when the table lacks it.
    std::optional<double> tarif(int tahun, int bulan) const;
    /// The decree named for the month, empty when the table lacks it.
    std::string sumber(int tahun, int bulan) const;

private:
    struct Tarif {
        double persen = 0;
        std::string sumber;
    };
    std::map<std::pair<int, int>, Tarif> tarif_;
};

/// The room of one description line of the code file "Setor.kset", in bytes.
inline constexpr std::size_t PanjangBarisUraian = 50;
/// A description cut at its blanks into the code file's three description lines; all three empty when it does not
/// fit.
std::array<std::string, 3> barisUraian(std::string_view uraian);

/// The catalogue of account codes and deposit types, each pair with its description, the rule of its due date and
/// its source; and the pairs the rules retired, each with the pair that replaces it.
class KatalogPajak {
public:
    /// When a payment of a pair falls due.
    enum class Aturan {
        Tidak,             // no rule of its own (a tax bill or assessment: the document says)
        Tanggal15,         // the 15th of the month after the tax period
        AkhirBulanBerikut, // the last day of the month after the tax period
        AkhirMaret,        // the end of March of the year after the tax year
        AkhirApril,        // the end of April of the year after the tax year
    };
    struct Pasangan {
        std::string akun;  // 6 digits
        std::string jenis; // 3 digits, or "*" for every type of that account code not listed by itself
        std::string uraian;
        Aturan aturan = Aturan::Tidak;
        std::string pengganti; // for a retired pair, the current one as "KAP-KJS"; empty for a current pair
        std::string sumber;
    };

    /// As KalenderLibur::baca, for a code file.
    std::vector<BarisDitolak> baca(std::string_view isi);
    /// The current pairs, in file order, "*" rows left out: what a new code file starts with.
    std::vector<Pasangan> kini() const;
    /// The pair's row: its own, else its account code's "*" row; nothing when the catalogue lacks both.
    const Pasangan* cari(std::string_view akun, std::string_view jenis) const;

private:
    std::vector<Pasangan> pasangan_;
    std::map<std::string, std::size_t> indeks_; // "KAP-KJS" to its row: a table asks for every row
};

/// For a pair the rules retired, the warning that names the current one ("Kode 411128-419 sudah tidak berlaku,
/// gunakan 411128-100"); empty for any other pair.
std::string pesanKodeLama(const KatalogPajak& katalog, std::string_view akun, std::string_view jenis);

/// The payment book's data: the calendar, the rates and the catalogue, from plain text files shipped with the
/// program ("hari-libur.txt", "tarif-bunga.txt", "kode-pajak.txt") read with those of the same names in the
/// working folder, which extend them. exeDir is the running program's folder, from which the shipped copies are
/// looked up (share/setoran beside it when installed, the source tree's data folder in a build). Lines not taken
/// are kept with their file's path, to be shown; the others still count. A shipped file that cannot be read is
/// kept there as line 0.
inline constexpr const char* NamaKalenderLibur = "hari-libur.txt";
inline constexpr const char* NamaTabelTarif = "tarif-bunga.txt";
inline constexpr const char* NamaKatalogPajak = "kode-pajak.txt";
struct DataTempo {
    KalenderLibur kalender;
    TabelTarif tarif;
    KatalogPajak katalog;
    std::vector<std::pair<std::string, BarisDitolak>> ditolak;
};
DataTempo muatDataTempo(const std::string& exeDir, const std::string& folderKerja);

/// A due date, or why a payment has none (in Indonesian: the kind of payment has none, no tax period, a year
/// missing from the calendar...).
struct JatuhTempo {
    std::optional<Hari> tanggal;
    std::string sebab;
    int tahunTanpaKalender = 0; // the year the calendar lacks, when that is why there is none
};

/// The tax period of a payment: its last marked month, 0 when none is.
int masaPembayaran(const TDataSSP& p);

/// The due date of a payment of account code akun and deposit type jenis for the tax period masa (1 to 12, the last
/// month marked; 0 when none is) of tahun, moved past weekends and the calendar's days off.
JatuhTempo hitungJatuhTempo(std::string_view akun, std::string_view jenis, int masa, int tahun, const DataTempo& data);
/// The same for a stored payment: its own typed due date when it has one (taken as the document gives it, not
/// moved), else the rule's.
JatuhTempo jatuhTempoPembayaran(const TDataSSP& p, const DataTempo& data);

inline constexpr int BulanTerlambatTerbanyak = 24;
/// Months from the due date to the day paid, a part of a month counting as a whole one, at most 24; 0 when paid
/// on or before the due date.
int bulanTerlambat(const Hari& jatuhTempo, const Hari& dibayar);

/// A payment's status: "Lunas", "Terlambat N bulan", "Belum Bayar" (no NTPN), or empty when it has no due date.
/// An NTPN without a Tanggal Bayar is empty too: the payment was made, but whether on time cannot be told.
struct StatusBayar {
    enum Jenis { Kosong, Lunas, Terlambat, BelumBayar };
    Jenis jenis = Kosong;
    int bulan = 0; // months late, for Terlambat
    std::string teks() const;
};
StatusBayar statusPembayaran(const TDataSSP& p, const JatuhTempo& tempo);

/// Late interest: the amount times the monthly rate in force in the due date's month times the months late, in
/// whole rupiah (rounded down).
struct Bunga {
    int bulan = 0;
    double tarif = 0; // percent per month
    std::int64_t bunga = 0;
    std::string sebab; // set when it cannot be computed (a month missing from the table), then the rest is 0
};
Bunga hitungBunga(double pokok, const Hari& jatuhTempo, const Hari& dibayar, const TabelTarif& tabel,
                  std::optional<double> tarifDiketik = std::nullopt);

} // namespace setoran
