#pragma once

#include "dokumen/RuangKerja.h"

#include <ostream>
#include <string>

namespace setoran::cli {

/// The running program's folder, from which the shipped data files are found; empty when it cannot be told.
std::string folderProgram();

/// Today's date on this computer's clock.
Hari hariIni();

/// Reads the payment book's data into kerja (RuangKerja::muatTempo) and tells the refused lines of its files on
/// galat, each once.
const DataTempo& muatTempo(RuangKerja& kerja, std::ostream& galat);

/// A rate in percent as Indonesians write it: "0,61".
std::string teksPersen(double persen);

} // namespace setoran::cli
