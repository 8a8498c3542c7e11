#include "DataTempo.h"

#include <cstdio>
#include <filesystem>

namespace setoran::cli {

std::string folderProgram() {
    std::error_code ec;
    const std::filesystem::path diri = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : diri.parent_path().u8string();
}

const DataTempo& muatTempo(RuangKerja& kerja, std::ostream& galat) {
    kerja.muatTempo(folderProgram());
    for (const auto& [jalur, b] : kerja.tempo().ditolak) {
        if (b.baris == 0)
            galat << jalur << ": " << b.sebab << '\n';
        else
            galat << jalur << " baris " << b.baris << ": " << b.sebab << '\n';
    }
    return kerja.tempo();
}

std::string teksPersen(double persen) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.4f", persen);
    std::string t = buf;
    while (t.back() == '0')
        t.pop_back();
    if (t.back() == '.')
        t.pop_back();
    for (char& c : t)
        if (c == '.')
            c = ',';
    return t;
}

} // namespace setoran::cli
