#pragma once

#include "dokumen/Dokumen.h"
#include "report/Baris.h"
#include "report/Laporan.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace setoran {

/// One cell of an exported row: its text as the table shows it and, for a number cell, its value. The text is
/// only looked at while the row is written.
struct SelEkspor {
    /// How a workbook shows a number cell.
    enum class Gaya {
        Umum,    // as the number is
        Ribuan,  // with thousands grouping (an amount)
        Digit,   // all its digits, never in exponent form (an amount as plain digits)
        Tanggal, // a date, yyyy-mm-dd
    };

    std::string_view teks;
    std::optional<double> angka; // set: a number cell in a workbook (a text cell when not finite)
    Gaya gaya = Gaya::Umum;

    /// A text cell.
    static SelEkspor Teks(std::string_view teks);
    /// A plain number cell (a transaction number, a year, a month mark).
    static SelEkspor Angka(double angka, std::string_view teks);
    /// An amount: a number cell shown with thousands grouping.
    static SelEkspor Nilai(double angka, std::string_view teks);
    /// An amount as plain digits: a number cell shown with all its digits.
    static SelEkspor Digit(double angka, std::string_view teks);
    /// A date written YYYY-MM-DD: a date cell in a workbook; a text cell for a date a workbook cannot hold (before
    /// 1 March 1900) or a text that is no date; no cell for an empty text.
    static SelEkspor Tanggal(std::string_view teks);
};

enum class FormatEkspor { Xlsx, Csv };

/// The export format named by the file's extension (".xlsx" or ".csv", any letter case); nothing otherwise.
std::optional<FormatEkspor> FormatDariNama(const std::string& namaBerkas);

/// The rows of one worksheet of a workbook, the title row included.
inline constexpr std::uint64_t BarisLembarXlsx = 1048576;
/// Refuses at once, with Error naming the file and the limit, an export of baris rows (the title row included) to
/// namaBerkas that its format cannot hold: more than a worksheet's rows for a workbook.
void cekMuatEkspor(const std::string& namaBerkas, std::uint64_t baris);

/// Writes a table to namaBerkas as an Excel workbook or as CSV, chosen by its extension, one row at a time as
/// the rows come, so memory stays flat however long the table. The file is replaced as an output through
/// PenggantiBerkas: never one of the program's own files or a read-only file, and only by selesai(), so an
/// export that fails or is never finished leaves an existing file as it was.
class PenulisEkspor {
public:
    /// Starts the file with the title row; namaLembar names the worksheet. Throws Error for an extension other
    /// than .xlsx or .csv (or .xlsx in a build without libxlsxwriter), IoError naming the file when it cannot be
    /// written.
    PenulisEkspor(const std::string& namaBerkas, const std::string& namaLembar, const std::vector<std::string>& judul);
    ~PenulisEkspor();
    PenulisEkspor(const PenulisEkspor&) = delete;
    PenulisEkspor& operator=(const PenulisEkspor&) = delete;

    /// Writes the next row, one cell per title (cells beyond the titles are left out).
    void tulis(const std::vector<SelEkspor>& baris);
    /// Writes a payment's row: its cells in the given columns, numbers as numbers, the amount grouped.
    void tulis(const PandanganSSP& p, const SelSSP& sel, const KolomSSP* kolom, std::size_t banyak);
    /// Writes CSV records as they stand (a .csv file only; Error for a workbook).
    void tulisCsv(std::string_view rekaman);
    /// Completes the file and puts it under its name.
    void selesai();

private:
    class Isi;
    std::unique_ptr<Isi> m_isi;
};

/// Whether a CSV cell is written after an apostrophe, so that no spreadsheet takes it for a formula: a text that
/// starts with "=", "+", "-", "@", a tab or CR (a number as the tables write one, such as "-5" or "1.500", stays
/// as it is), or with apostrophes before such a text, so that reading removes exactly the one added.
bool SelCsvPerluApostrof(std::string_view teks);
/// Appends one CSV record to keluar: cells joined with ",", an apostrophe first where SelCsvPerluApostrof says,
/// quoted when they hold a comma, a quote or a line break (quotes doubled), ended by CRLF.
void BarisCsv(std::string& keluar, const std::vector<std::string_view>& sel);
/// The same for a payment's cells in the given columns.
void BarisCsv(std::string& keluar, const SelSSP& sel, const KolomSSP* kolom, std::size_t banyak);
/// The most bytes that record takes, and the record written at ke (which has that room); returns its end.
std::size_t UkuranBarisCsv(const SelSSP& sel, const KolomSSP* kolom, std::size_t banyak);
char* TulisBarisCsv(char* ke, const SelSSP& sel, const KolomSSP* kolom, std::size_t banyak);

/// The payment table's columns that "Ekspor Data SSP" writes: the shown ones, then the hidden ones.
inline constexpr std::array<KolomSSP, JumlahKolomSSP> KolomDataSSP = {
    KolomSSP::No,         KolomSSP::Tahun,       KolomSSP::Bulan,       KolomSSP::Nilai,   KolomSSP::KodeAkun,
    KolomSSP::KodeJenis,  KolomSSP::Uraian,      KolomSSP::Uraian2,     KolomSSP::Uraian3, KolomSSP::TTD,
    KolomSSP::Tanggal,    KolomSSP::KodeBilling, KolomSSP::NTPN,        KolomSSP::NTB,     KolomSSP::TanggalBayar,
    KolomSSP::JatuhTempo, KolomSSP::Status,      KolomSSP::NoKetetapan, KolomSSP::Jan,     KolomSSP::Feb,
    KolomSSP::Mar,        KolomSSP::Apr,         KolomSSP::Mei,         KolomSSP::Jun,     KolomSSP::Jul,
    KolomSSP::Ags,        KolomSSP::Sep,         KolomSSP::Okt,         KolomSSP::Nov,     KolomSSP::Des,
    KolomSSP::Bayar};

/// Titles of the whole payment table's export, every column of the table: first those the window shows ("No" to
/// "Uraian", "Uraian2" to "Tanggal Bayar"), then those it keeps hidden ("No_Ketetapan", the twelve month marks
/// "Jan" to "Des", "Bayar").
std::vector<std::string> JudulDataSSP();

/// "Ekspor Data SSP": the document's whole payment table, highest number first, from one pass over the file; the
/// due dates and status from tempo.
void EksporDataSSP(Dokumen& dokumen, const std::string& namaBerkas, const DataTempo& tempo);
/// The same from rows already gathered from the document's file (as it was indexed).
void EksporDataSSP(const Dokumen& dokumen, const KumpulanBarisSSP& kumpulan, const std::string& namaBerkas);
/// The same to a .csv file from its records already formatted in KolomDataSSP's columns.
void EksporDataSSP(const Dokumen& dokumen, KumpulanCsvSSP& kumpulan, const std::string& namaBerkas);

/// The report table of the payments at posisi, in the order given (as the window shows them), then a last row
/// "Total" with the total amount.
void EksporLaporan(Dokumen& dokumen, const std::vector<std::int32_t>& posisi, const Jumlah& total,
                   const std::string& namaBerkas, const DataTempo& tempo);

} // namespace setoran
