#pragma once

#include <string>

namespace setoran {

/// The system's cause of a failed file call (an errno value) in Indonesian words, for the messages the user
/// reads; a cause without its own words reads as the system words it.
std::string sebabSistem(int kode);

/// The cause given when a name is not a regular file (a folder, a pipe, a device or a socket).
inline constexpr const char* SebabBukanBerkasBiasa = "bukan file biasa (folder, pipa, perangkat atau soket)";

} // namespace setoran
