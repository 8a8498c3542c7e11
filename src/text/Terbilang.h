#pragma once

#include <string>

namespace setoran {

/// The number in Indonesian words ("seratus dua puluh lima ribu"); magnitudes above 10^15 give
/// "Nilai Terlalu besar".
std::string Terbilang(long double x);

} // namespace setoran
