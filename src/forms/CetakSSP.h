#pragma once

#include <array>
#include <functional>
#include <vector>

class QPrinter;
struct Bersama;

/// Where a print command sends its sheets.
enum class KeluaranCetak {
    Printer,   // the print dialog's printer, one job per copy
    Pratinjau, // a print preview of the copies
    Pdf        // one PDF file the user names, one page per copy
};

/// One command of the "Cetak_SSP" menu: its item name, caption and copies in printing order.
struct PerintahCetak {
    const char* nama;
    const char* judul;
    std::vector<int> lembar;
};

/// The nine print commands in menu order ("Cetak Hal 1" ... "Cetak Hal 1 s/d 5").
const std::array<PerintahCetak, 9>& perintahCetak();

/// Runs a print command: the pre-print checks, the dialog, the paper checks, then one sheet per copy.
void cetakSSP(Bersama& b, const std::vector<int>& lembar, KeluaranCetak keluaran);

/// Follows the print jobs sent to a printer: called after each job has ended, with the printer as it was
/// set up for that job (title, output file). Nothing is called when it is empty, as it is at start.
void setPengamatCetak(std::function<void(const QPrinter&)> pengamat);
