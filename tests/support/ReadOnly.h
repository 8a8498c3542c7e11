#pragma once

#include <filesystem>
#include <fstream>
#include <string>

namespace setoran::test {

/// Takes away every write permission of path; on Windows that sets its read-only attribute.
inline void makeReadOnly(const std::string& path) {
    namespace fs = std::filesystem;
    fs::permissions(fs::u8path(path), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
}

/// Whether a read-only file in folder stops this process's writes. Root writes all the same on POSIX, and so
/// does a Windows program that Wine runs as root; a file tried in the folder tells.
inline bool readOnlyStopsWrites(const std::filesystem::path& folder) {
    namespace fs = std::filesystem;
    const fs::path probe = folder / "read-only-probe";
    std::ofstream(probe) << "x";
    makeReadOnly(probe.u8string());
    const bool stops = !std::ofstream(probe, std::ios::app).is_open();
    std::error_code ec;
    fs::permissions(probe, fs::perms::owner_write, fs::perm_options::add, ec);
    fs::remove(probe, ec);
    return stops;
}

} // namespace setoran::test
