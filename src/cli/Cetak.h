#pragma once

#include "Opsi.h"

namespace setoran::cli {

/// The print command, the one that needs Qt: setoran-cli hands it to setoran-cli-cetak beside it, so the other
/// commands start without loading Qt.
inline constexpr const char* PerintahCetak = "print FILE --nomor NOMOR --lembar DAFTAR --pdf TUJUAN [--dpi D]";
inline constexpr const char* BantuanCetak =
    "lembar SSP pembayaran NOMOR (seperti 7, 1,5,9 atau 1-100) ke PDF, satu halaman per lembar; untuk lebih dari satu "
    "nomor TUJUAN adalah folder (SSP-<nomor>.pdf) atau pola dengan {nomor}; stempel NPWP.png dan tebal garis "
    "Setor.kset dari folder FILE";
/// Its arguments, read by both programs.
inline const AturanOpsi AturanCetak{{"FILE"}, {"--nomor", "--lembar", "--pdf"}, {"--dpi"}, {}};
/// The program that runs the print command.
inline constexpr const char* ProgramCetak = "setoran-cli-cetak";

} // namespace setoran::cli
