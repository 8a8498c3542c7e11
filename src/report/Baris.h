#pragma once

#include "dokumen/Dokumen.h"
#include "dokumen/TabelSSP.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace setoran {

/// A stored text as decoding shows it (invalid UTF-8 replaced); tempat holds the text when it had to change.
std::string_view teksBersih(std::string_view tersimpan, std::string& tempat);

/// Rows kept at once by untukSetiapBarisSSP. A file of distinct numbers (at most 65,535 payments) takes one pass;
/// a larger one, which only a damaged or hostile file can be, takes a pass per this many rows, so memory does not
/// grow with the file.
inline constexpr std::size_t BarisSekaligus = 65536;

/// The whole payment table of the document in its order (highest number first, equal numbers in file order),
/// one row at a time. Passes over the file keep the shown fields of up to sekaligus rows; each row is formatted
/// as it is handed out.
void untukSetiapBarisSSP(Dokumen& dokumen, const std::function<void(const PandanganSSP&, const SelSSP&)>& f,
                         std::size_t sekaligus = BarisSekaligus);

} // namespace setoran
