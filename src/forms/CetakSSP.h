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

/// Runs a print command for several stored payments of taxpayer wp (their records, in the table's order). Every
/// payment is checked first as a single print checks one; when any fails, they are named and none is printed. The
/// printer gets one job with each payment's copies, the preview shows them one after another, and the PDF command
/// asks for a folder and writes one PDF per payment there, under the name the single command proposes for it.
void cetakBanyakSSP(Bersama& b, const setoran::TDataSSP& wp, const std::vector<setoran::TDataSSP::Bytes>& pembayaran,
                    const std::vector<int>& lembar, KeluaranCetak keluaran);
