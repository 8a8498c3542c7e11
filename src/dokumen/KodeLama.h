#pragma once

#include "dokumen/Tempo.h"

#include <string>
#include <string_view>

namespace setoran {

/// For a pair of codes that the catalogue marks retired, what to say of it, naming the pair that replaces it:
/// "kode 411128-419 sudah tidak berlaku; yang berlaku 411128-100 (PPh Final Dividen)". Empty for any other pair.
std::string pesanKodeLama(std::string_view akun, std::string_view jenis, const KatalogPajak& katalog);

} // namespace setoran
