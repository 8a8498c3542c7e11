#pragma once

#include "dokumen/Tempo.h"
#include "report/Laporan.h"

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace setoran {

/// The overview's columns, as the window shows them and the CSV titles them; the last holds why a file could not
/// be read, or what it lacks.
inline constexpr std::size_t JumlahKolomRingkasan = 10;
inline constexpr std::array<const char*, JumlahKolomRingkasan> JudulRingkasan = {
    "File",       "NPWP",      "Nama WP", "Pembayaran",          "Total",
    "Tanpa NTPN", "Terlambat", "Bunga",   "Pembayaran Terakhir", "Keterangan"};
/// The columns that hold numbers.
enum KolomRingkasan : std::size_t {
    KolomFile,
    KolomNPWP,
    KolomNamaWP,
    KolomPembayaran,
    KolomTotal,
    KolomTanpaNTPN,
    KolomTerlambat,
    KolomBunga,
    KolomTerakhir,
    KolomKeterangan
};

/// One data file of a folder at a glance, for one tax year: its taxpayer and what its payments of that year add up
/// to. A file that cannot be read has only its name and the reason.
struct RingkasanWP {
    std::string file;   // the name within the folder
    std::string npwp;   // the taxpayer's NPWP as the user knows it; empty without a taxpayer record
    std::string namaWP; // as decoding shows it
    bool terbaca = false;
    std::int64_t pembayaran = 0; // payments of the year
    Jumlah total;                // their amounts
    std::int64_t tanpaNTPN = 0;
    std::int64_t terlambat = 0; // paid after their due date
    std::int64_t bunga = 0;     // late interest owed, whole rupiah, of the payments whose rate is known
    std::string terakhir;       // the latest Tanggal Bayar or slip date, YYYY-MM-DD; empty when none
    std::string keterangan;     // why the file could not be read, or what it lacks; empty when nothing

    /// The row's cells as the window shows them: counts as digits, amounts grouped in thousands.
    std::array<std::string, JumlahKolomRingkasan> sel() const;
};

/// A day written in a slip's date text as the entry panel writes it ("5 Maret 2026", the month's name in any letter
/// case) as YYYY-MM-DD; empty when the text is no such date.
std::string TanggalSlip(std::string_view teks);

/// Reads the data file at jalur for the overview of tahun: in one pass, read only (no lock is taken, so a file
/// another copy of the program holds is read as it is), reading only the taxpayer record and the payments'
/// fields; nothing is ever written. A file that cannot be opened or read, a file with a write left half done (its
/// journal is there and no writer holds it, as `list` refuses it) gives a row with the reason alone; a file cut
/// short (bytes that are no whole record at its end) is summed as the program reads it, with the reason.
/// blok is room for the reading, kept between calls; berhenti, when set, ends the reading early.
/// Due dates, status and interest come from data (jatuhTempoPembayaran, statusPembayaran, hitungBunga); a payment
/// whose rate or calendar year is missing adds no interest, and the row says so.
RingkasanWP RingkasFile(const std::string& jalur, int tahun, const DataTempo& data, std::vector<std::uint8_t>& blok,
                        const std::atomic<bool>* berhenti = nullptr);

/// The names of the data files (".dssp", any letter case) of folder, in file-name order, folders and other
/// entries of such a name included. Throws IoError naming the folder when it cannot be listed.
std::vector<std::string> DaftarFileData(const std::string& folder);

/// Called once per file, in the order of the names: its place in that order and its row.
using TiapRingkasan = std::function<void(std::size_t urutan, RingkasanWP&& baris)>;

/// The overview for tahun of the files nama of folder (as DaftarFileData lists them), read on up to utas threads
/// at once (0: the machine's cores). tiap gets the rows in the order of the names, one at a time, on any of those
/// threads. Once berhenti is set the files not begun are left out, and it returns as soon as those in hand stop.
void RingkasSemua(const std::string& folder, const std::vector<std::string>& nama, int tahun, const DataTempo& data,
                  const TiapRingkasan& tiap, const std::atomic<bool>* berhenti = nullptr, unsigned utas = 0);

/// Writes the overview's rows, in the order given, to namaBerkas (.xlsx or .csv) as the other exports do: the
/// NPWP as text, counts and amounts as numbers, the date as a date.
void EksporRingkasan(const std::vector<const RingkasanWP*>& baris, const std::string& namaBerkas);

} // namespace setoran
