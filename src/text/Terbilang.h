#pragma once

#include <string>

namespace setoran {

/// The number in Indonesian words ("seratus dua puluh lima ribu", "minus tiga", "nol koma lima"); magnitudes
/// above 10^15, of either sign, and NaN give "Nilai Terlalu besar".
std::string Terbilang(long double x);

} // namespace setoran
