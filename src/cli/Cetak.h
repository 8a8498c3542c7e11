#pragma once

#include "Opsi.h"

namespace setoran::cli {

/// The print command, the one that needs Qt: setoran-cli hands it to setoran-cli-cetak beside it, so the other
/// commands start without loading Qt.
inline constexpr const char* PerintahCetak = "print FILE --nomor N --lembar DAFTAR --pdf TUJUAN [--dpi D]";
inline constexpr const char* BantuanCetak = "lembar SSP pembayaran nomor N ke PDF, satu halaman per lembar; stempel "
                                            "NPWP.png dan tebal garis Setor.kset dari folder FILE";
/// Its arguments, read by both programs.
inline const AturanOpsi AturanCetak{{"FILE"}, {"--nomor", "--lembar", "--pdf"}, {"--dpi"}, {}};
/// The program that runs the print command.
inline constexpr const char* ProgramCetak = "setoran-cli-cetak";

} // namespace setoran::cli
