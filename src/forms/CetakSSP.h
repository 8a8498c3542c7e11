#pragma once

#include "print/Lembar.h"
#include "store/TDataSSP.h"

#include <QString>

#include <array>
#include <vector>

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

/// Runs a print command for the sheet of payment t (numbered nomor) of taxpayer wp: the pre-print check, the
/// dialog, the paper checks, then one sheet per copy. Each print job that ends is reported to the dialog seam's
/// printed().
void cetakSSP(Bersama& b, const setoran::TDataSSP& wp, const setoran::TDataSSP& t, const QString& nomor,
              const std::vector<int>& lembar, KeluaranCetak keluaran);
