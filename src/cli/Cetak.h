#pragma once

namespace setoran::cli {

/// The print command, the one that needs Qt: setoran-cli hands it to setoran-cli-cetak beside it, so the other
/// commands start without loading Qt.
inline constexpr const char* PerintahCetak = "print FILE --nomor N --lembar LIST --pdf OUT [--dpi D]";
inline constexpr const char* BantuanCetak = "payment N's SSP copies to a PDF, one page per copy; stamp NPWP.png and "
                                            "Setor.kset's line thickness beside FILE";
/// The program that runs the print command.
inline constexpr const char* ProgramCetak = "setoran-cli-cetak";

} // namespace setoran::cli
