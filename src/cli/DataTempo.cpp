#include "DataTempo.h"

#include <cstdio>
#include <ctime>
#include <filesystem>

#ifdef _WIN32
#include <windows.h>
#endif

namespace setoran::cli {

std::string folderProgram() {
#ifdef _WIN32
    std::wstring nama(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n = GetModuleFileNameW(nullptr, nama.data(), static_cast<DWORD>(nama.size()));
        if (n == 0)
            return {};
        if (n < nama.size()) {
            nama.resize(n);
            break;
        }
        nama.resize(nama.size() * 2);
    }
    return std::filesystem::path(nama).parent_path().u8string();
#else
    std::error_code ec;
    const std::filesystem::path diri = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : diri.parent_path().u8string();
#endif
}

Hari hariIni() {
    const std::time_t t = std::time(nullptr);
    std::tm tm{};
#ifdef _WIN32
    localtime_s(&tm, &t);
#else
    localtime_r(&t, &tm);
#endif
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday};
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
