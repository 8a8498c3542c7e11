#include "text/NomorPajak.h"

#include <algorithm>

namespace setoran {

namespace {

bool angka(char c) {
    return c >= '0' && c <= '9';
}

bool hurufBesarAtauAngka(char c) {
    return angka(c) || (c >= 'A' && c <= 'Z');
}

} // namespace

bool semuaAngka(std::string_view teks) {
    return std::all_of(teks.begin(), teks.end(), angka);
}

bool npwpSah(std::string_view npwp) {
    return (npwp.size() == 15 || npwp.size() == 16) && semuaAngka(npwp);
}

std::string npwp16(std::string_view npwp15) {
    return "0" + std::string(npwp15);
}

std::string npwp15(std::string_view npwp16) {
    if (npwp16.size() == 16 && npwp16.front() == '0')
        return std::string(npwp16.substr(1));
    return {};
}

std::string cekNPWP(std::string_view npwp, std::string_view nitku, bool kosongBoleh) {
    if (npwp.empty() ? !kosongBoleh : !npwpSah(npwp))
        return PesanNPWP;
    if (nitku.empty())
        return {};
    const std::string utuh = npwp.size() == 15 ? npwp16(npwp) : std::string(npwp);
    if (nitku.size() != 22 || !semuaAngka(nitku) || utuh.size() != 16 || nitku.substr(0, 16) != utuh)
        return PesanNITKU;
    return {};
}

std::string cekBukti(std::string_view kodeBilling, std::string_view ntpn, std::string_view ntb,
                     std::string_view tanggalBayar) {
    if (!kodeBilling.empty() && (kodeBilling.size() != 15 || !semuaAngka(kodeBilling)))
        return PesanKodeBilling;
    if (!ntpn.empty() && (ntpn.size() != 16 || !std::all_of(ntpn.begin(), ntpn.end(), hurufBesarAtauAngka)))
        return PesanNTPN;
    if (ntb.size() > 20 || !std::all_of(ntb.begin(), ntb.end(), [](char c) { return c >= 0x20 && c <= 0x7E; }))
        return PesanNTB;
    if (!tanggalBayar.empty() && !tanggalSah(tanggalBayar))
        return PesanTanggalBayar;
    return {};
}

std::string ntpnBesar(std::string_view ntpn) {
    std::string besar(ntpn);
    for (char& c : besar)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return besar;
}

bool tanggalSah(std::string_view teks) {
    if (teks.size() != 10 || teks[4] != '-' || teks[7] != '-')
        return false;
    const std::string_view t = teks.substr(0, 4), b = teks.substr(5, 2), h = teks.substr(8, 2);
    if (!semuaAngka(t) || !semuaAngka(b) || !semuaAngka(h))
        return false;
    const auto bilangan = [](std::string_view digit) {
        int n = 0;
        for (const char c : digit)
            n = n * 10 + (c - '0');
        return n;
    };
    const int tahun = bilangan(t), bulan = bilangan(b), hari = bilangan(h);
    if (tahun < 1 || bulan < 1 || bulan > 12 || hari < 1)
        return false;
    static constexpr int HariBulan[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool kabisat = (tahun % 4 == 0 && tahun % 100 != 0) || tahun % 400 == 0;
    return hari <= HariBulan[bulan - 1] + (bulan == 2 && kabisat ? 1 : 0);
}

} // namespace setoran
