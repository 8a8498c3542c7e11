#pragma once

#include "Opsi.h"

#include <ostream>
#include <string>
#include <vector>

namespace setoran::cli {

/// The print command, the one that needs Qt: setoran-cli loads it from a module on Linux and runs it in
/// setoran-cli-cetak beside it on Windows, so the other commands start without loading Qt.
inline constexpr const char* PerintahCetak = "print FILE --nomor NOMOR --lembar DAFTAR --pdf TUJUAN [--dpi D]";
inline constexpr const char* BantuanCetak =
    "lembar SSP pembayaran NOMOR (seperti 7, 1,5,9 atau 1-100) ke PDF, satu halaman per lembar; untuk lebih dari satu "
    "nomor TUJUAN adalah folder (SSP-<nomor>.pdf) atau pola dengan {nomor}; stempel NPWP.png dan tebal garis "
    "Setor.kset dari folder FILE";
/// Its arguments, read on both sides.
inline const AturanOpsi AturanCetak{{"FILE"}, {"--nomor", "--lembar", "--pdf"}, {"--dpi"}, {}};

/// The print command itself, on Qt Gui; it throws as every command does.
int cetak(const std::vector<std::string>& args, std::ostream& keluar, std::ostream& galat);

/// The program that runs the print command on Windows.
inline constexpr const char* ProgramCetak = "setoran-cli-cetak";

/// The module's entry: runs cetak() and returns its status; an error's message goes to pesan and its status is
/// returned, as no exception may cross from the module into the program.
using FungsiCetak = int (*)(const std::vector<std::string>* args, std::ostream* keluar, std::ostream* galat,
                            std::string* pesan);
inline constexpr const char* SimbolCetak = "setoran_cetak";

} // namespace setoran::cli
