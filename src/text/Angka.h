#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace setoran {

/// Digit key filter: Backspace (8), '0'..'9' and Delete (127) pass unchanged, every other key becomes 0.
int SaringAngka(int key);

/// The decimal digits of text, in order.
std::string AmbilAngka(std::string_view text);

/// Groups the text in threes from the right with "."; an empty text or one over 15 characters gives
/// "Nilai Terlalu Besar". The characters are not examined.
std::string Ribuan(std::string_view digits);

/// "Januari" .. "Desember" for 1..12, else an empty text.
std::string NamaBulan(unsigned bulan);

/// A number in the general floating-point format ("%.15g" whatever the locale): up to 15 significant digits,
/// "." as decimal mark, whole values below 10^15 as plain digits (2500000 gives "2500000"); very large or
/// small magnitudes take an exponent ("1e+15", "1e-05").
std::string FormatUmum(double value);

/// A stored amount as plain digit text, as the tables show it before grouping.
inline std::string TeksNilai(double nilai) {
    return FormatUmum(nilai);
}

/// Text to a signed 32-bit integer (optional sign, decimal digits, surrounding blanks allowed);
/// throws ConversionError "Bukan bilangan bulat: <text>".
std::int32_t KeBilanganBulat(std::string_view text);

/// Text to a floating-point number (decimal, "." as decimal mark); throws ConversionError
/// "Bukan bilangan: <text>".
double KeBilangan(std::string_view text);

} // namespace setoran
