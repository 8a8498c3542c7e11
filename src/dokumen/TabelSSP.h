#pragma once

#include "store/TDataSSP.h"

#include <array>
#include <string>

namespace setoran {

/// Titles of columns 1 to 25 of the payment table: "No", "Tahun", "Bulan", "Nilai", ..., "TTD", "Tanggal".
extern const std::array<const char*, 25> JudulSSP;

/// Columns 1 to 25 of the payment table for one payment, each cell exactly as the table shows it
/// (element 0 is column 1).
std::array<std::string, 25> BarisSSP(const TDataSSP& t);

/// Name of the last marked month (closest to December), empty when none is marked.
std::string BulanTerakhir(const TDataSSP& t);

} // namespace setoran
