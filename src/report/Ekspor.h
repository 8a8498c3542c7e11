#pragma once

#include "report/Laporan.h"
#include "store/TDataSSP.h"

#include <optional>
#include <string>
#include <vector>

namespace setoran {

/// One cell of an exported table: its text as the table shows it and, for a number cell, its value.
struct SelEkspor {
    std::string teks;
    std::optional<double> angka; // set: a number cell in a workbook (a text cell when not finite)
    bool ribuan = false;         // a number shown with thousands grouping (an amount)

    /// A text cell.
    static SelEkspor Teks(std::string teks);
    /// A plain number cell (a transaction number, a year, a month mark).
    static SelEkspor Angka(double angka, std::string teks);
    /// An amount: a number cell shown with thousands grouping.
    static SelEkspor Nilai(double angka, std::string teks);
};

/// A table to export: a title row, then rows with one cell per title.
struct TabelEkspor {
    std::string nama; // worksheet name
    std::vector<std::string> judul;
    std::vector<std::vector<SelEkspor>> baris;
};

enum class FormatEkspor { Xlsx, Csv };

/// The export format named by the file's extension (".xlsx" or ".csv", any letter case); nothing otherwise.
std::optional<FormatEkspor> FormatDariNama(const std::string& namaBerkas);

/// Writes the table to namaBerkas as an Excel workbook or as CSV, chosen by its extension. Throws Error for any
/// other extension and IoError naming the file when writing fails; the file is written under a temporary name
/// in the same folder and renamed at the end, so a failed export leaves an existing file as it was.
void Ekspor(const TabelEkspor& tabel, const std::string& namaBerkas);

/// One CSV record: cells joined with ",", quoted when they hold a comma, a quote or a line break (quotes
/// doubled), ended by CRLF.
std::string BarisCsv(const std::vector<std::string>& sel);

/// The table as CSV: the title row, then one record per row, each cell's text as the table shows it.
std::string TeksCsv(const TabelEkspor& tabel);

/// The report table of the given payments (in the order given) with a last row "Total" and the total amount.
TabelEkspor TabelLaporan(const std::vector<TDataSSP>& pembayaran, const Jumlah& total);

/// The whole transaction table ("Ekspor Data SSP"): payments highest number first, the visible columns of
/// the table ("No" to "Uraian", "Uraian2" to "Tanggal") followed by the twelve month marks "Jan" to "Des".
TabelEkspor TabelDataSSP(std::vector<TDataSSP> pembayaran);

} // namespace setoran
