#pragma once

#include "print/Canvas.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace setoran {

/// Everything one SSP sheet prints, as the texts of the controls that hold it (UTF-8).
struct IsiLembar {
    // Copy state, set by the print command before each sheet.
    std::string NomorLembar; // "1" .. "5"
    std::string Keterangan1;
    std::string Keterangan2;

    // The taxpayer window's boxes.
    std::string npwp;      // Edit1; 16 characters print in one row of 16 boxes, others in the form's groups
    std::string namaWP;    // Edit2
    std::string alamat1;   // Edit3
    std::string alamat2;   // Edit7
    std::string nop;       // Edit4
    std::string alamatOP1; // Edit5
    std::string alamatOP2; // Edit6
    std::string kota;      // Edit14

    // The entry panel.
    std::string kodeAkun;              // ComboBox1
    std::string kodeJenis;             // ComboBox2
    std::string uraian1;               // Edit7
    std::string uraian2;               // Edit8
    std::string uraian3;               // Edit9
    std::array<std::string, 12> bulan; // captions of Button4 .. Button15, "X" = marked
    std::string tahun;                 // Edit12
    std::string noKetetapan;           // Edit6
    std::string nilai;                 // Edit13, digits
    std::string tanggal;               // Edit15
    std::string ttd;                   // ComboBox3

    // The proof of payment, printed in the validation band when any of it is there.
    std::string kodeBilling;
    std::string ntpn;
    std::string ntb;
    std::string tanggalBayar; // YYYY-MM-DD
};

/// How a sheet is put on the device.
struct GayaLembar {
    float faktor = 1.0f;         // FaktorCetak of the printer
    std::uint8_t tebalGaris = 0; // pen width in dots at 300 dots per inch, scaled like every other length
};

/// The typeface of the whole sheet.
inline constexpr const char* HurufLembar = "Times New Roman";

/// The smallest size, in points, that a text too wide for its box is shrunk to; below it the text is cut.
inline constexpr int UkuranTerkecil = 6;

/// The copy state of copy 1 to 5; Keterangan2 of copies 1 and 2 is left as it was in isi. Other numbers
/// change nothing.
void setelLembar(IsiLembar& isi, int lembar);

/// Head of the main window's caption and of every print job's title.
inline constexpr const char* JudulProgram = "Pranala SSP 4.6";

/// The print job title of copy n: judul + " Hal n".
std::string judulLembar(const std::string& judul, int lembar);

/// Draws one whole sheet. A rejected amount text throws ConversionError and stops the drawing there.
void gambarLembar(Canvas& canvas, const IsiLembar& isi, const GayaLembar& gaya);

/// Draws the sheet on a canvas that keeps nothing, so that what would stop its drawing (an amount that is not a
/// number) is thrown before any job or page has begun.
void periksaLembar(const IsiLembar& isi);

/// The paper selected for printing, portrait, in device dots at dpi dots per inch.
struct UkuranKertas {
    std::int32_t lebar;
    std::int32_t tinggi;
    int dpi;
};

/// The paper length check: the message, naming the paper's size in cm, when its height is below
/// SkalaCetak(3220); else nothing.
std::optional<std::string> Pkertas(const UkuranKertas& kertas);
/// The paper width check: the message, naming the paper's size in cm, when its width is below SkalaCetak(2350);
/// else nothing.
std::optional<std::string> Lkertas(const UkuranKertas& kertas);

} // namespace setoran
