#include "dokumen/Tempo.h"

#include "text/Angka.h"
#include "text/NomorPajak.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace setoran {

namespace {

// ---- days ----

// Days since 1970-01-01 (Howard Hinnant's days_from_civil), for weekdays and moving a day on.
long long hariKe(const Hari& h) {
    const int y = h.tahun - (h.bulan <= 2 ? 1 : 0);
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const long long yoe = y - era * 400;
    const long long doy = (153 * (h.bulan + (h.bulan > 2 ? -3 : 9)) + 2) / 5 + h.hari - 1;
    const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

bool kabisat(int tahun) {
    return (tahun % 4 == 0 && tahun % 100 != 0) || tahun % 400 == 0;
}

int hariDalamBulan(int tahun, int bulan) {
    static constexpr std::array<int, 12> jumlah = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return bulan == 2 && kabisat(tahun) ? 29 : jumlah[static_cast<std::size_t>(bulan - 1)];
}

Hari besok(Hari h) {
    if (++h.hari > hariDalamBulan(h.tahun, h.bulan)) {
        h.hari = 1;
        if (++h.bulan > 12) {
            h.bulan = 1;
            ++h.tahun;
        }
    }
    return h;
}

// Saturday or Sunday; 1970-01-01 was a Thursday.
bool akhirPekan(const Hari& h) {
    const long long n = hariKe(h);
    const long long hariMinggu = ((n % 7) + 7 + 4) % 7; // 0 Sunday .. 6 Saturday
    return hariMinggu == 0 || hariMinggu == 6;
}

// The same day n months on, the last day of a shorter month standing in for it.
Hari tambahBulan(const Hari& h, int n) {
    const int indeks = h.tahun * 12 + (h.bulan - 1) + n;
    Hari r{indeks / 12, indeks % 12 + 1, 0};
    r.hari = std::min(h.hari, hariDalamBulan(r.tahun, r.bulan));
    return r;
}

std::string namaBulan(int tahun, int bulan) {
    return NamaBulan(static_cast<unsigned>(bulan)) + ' ' + std::to_string(tahun);
}

// ---- lines of the data files ----

std::string_view rapikan(std::string_view s) {
    const auto awal = s.find_first_not_of(" \t\r");
    if (awal == std::string_view::npos)
        return {};
    const auto akhir = s.find_last_not_of(" \t\r");
    return s.substr(awal, akhir - awal + 1);
}

// The data lines of a file: number (from 1) and text, blank and "#" lines left out.
template <typename F> void tiapBaris(std::string_view isi, F&& f) {
    if (isi.substr(0, 3) == "\xEF\xBB\xBF")
        isi.remove_prefix(3);
    int nomor = 0;
    while (!isi.empty()) {
        const auto ujung = isi.find('\n');
        const std::string_view baris = rapikan(isi.substr(0, ujung));
        isi.remove_prefix(ujung == std::string_view::npos ? isi.size() : ujung + 1);
        ++nomor;
        if (baris.empty() || baris.front() == '#')
            continue;
        f(nomor, baris);
    }
}

std::vector<std::string_view> kolom(std::string_view baris) {
    std::vector<std::string_view> hasil;
    for (;;) {
        const auto bar = baris.find('|');
        hasil.push_back(rapikan(baris.substr(0, bar)));
        if (bar == std::string_view::npos)
            return hasil;
        baris.remove_prefix(bar + 1);
    }
}

std::string pesanKolom(std::size_t perlu, std::size_t ada) {
    return "harus " + std::to_string(perlu) + " kolom dipisah \"|\", ada " + std::to_string(ada);
}

bool angkaSemua(std::string_view s, std::size_t panjang) {
    return s.size() == panjang && semuaAngka(s);
}

// "YYYY-MM", a real month.
std::optional<std::pair<int, int>> bacaBulan(std::string_view s) {
    if (s.size() != 7 || s[4] != '-' || !angkaSemua(s.substr(0, 4), 4) || !angkaSemua(s.substr(5, 2), 2))
        return std::nullopt;
    const int tahun = std::stoi(std::string(s.substr(0, 4)));
    const int bulan = std::stoi(std::string(s.substr(5, 2)));
    if (tahun < 1 || bulan < 1 || bulan > 12)
        return std::nullopt;
    return std::pair{tahun, bulan};
}

std::optional<std::string> bacaBerkas(const std::filesystem::path& jalur) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(jalur, ec))
        return std::nullopt;
    std::ifstream in(jalur, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream isi;
    isi << in.rdbuf();
    return isi.str();
}

} // namespace

// ---- days ----

std::optional<Hari> bacaHari(std::string_view teks) {
    if (teks.size() != 10 || !tanggalSah(teks))
        return std::nullopt;
    return Hari{std::stoi(std::string(teks.substr(0, 4))), std::stoi(std::string(teks.substr(5, 2))),
                std::stoi(std::string(teks.substr(8, 2)))};
}

std::string teksHari(const Hari& h) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", h.tahun, h.bulan, h.hari);
    return buf;
}

std::optional<double> bacaPersen(std::string_view teks) {
    teks = rapikan(teks);
    const auto koma = teks.find_first_of(",.");
    const std::string_view utuh = teks.substr(0, koma);
    const std::string_view pecahan = koma == std::string_view::npos ? std::string_view{} : teks.substr(koma + 1);
    if (utuh.empty() || utuh.size() > 2 || !semuaAngka(utuh) || !semuaAngka(pecahan) || pecahan.size() > 4 ||
        (koma != std::string_view::npos && pecahan.empty()))
        return std::nullopt;
    std::string angka(utuh);
    if (!pecahan.empty())
        angka.append(".").append(pecahan);
    return KeBilangan(angka);
}

// ---- the calendar ----

std::vector<BarisDitolak> KalenderLibur::baca(std::string_view isi) {
    std::vector<BarisDitolak> ditolak;
    // Year lines first, so a year's days may come before its source line.
    std::map<int, int> barisTahun;
    tiapBaris(isi, [&](int nomor, std::string_view baris) {
        if (baris.substr(0, 6) != "tahun " && baris.substr(0, 6) != "tahun\t")
            return;
        const auto k = kolom(baris);
        const std::string_view tahun = rapikan(k[0].substr(6));
        if (k.size() != 2)
            ditolak.push_back({nomor, pesanKolom(2, k.size())});
        else if (!angkaSemua(tahun, 4) || tahun == "0000")
            ditolak.push_back({nomor, "tahun harus 4 angka"});
        else if (k[1].empty())
            ditolak.push_back({nomor, "sumber tahun " + std::string(tahun) + " kosong"});
        else if (const auto ada = barisTahun.find(std::stoi(std::string(tahun))); ada != barisTahun.end())
            ditolak.push_back(
                {nomor, "tahun " + std::string(tahun) + " sudah ada di baris " + std::to_string(ada->second)});
        else {
            const int t = std::stoi(std::string(tahun));
            barisTahun.emplace(t, nomor);
            sumber_.emplace(t, std::string(k[1]));
        }
    });
    tiapBaris(isi, [&](int nomor, std::string_view baris) {
        if (baris.substr(0, 6) == "tahun " || baris.substr(0, 6) == "tahun\t")
            return;
        const auto k = kolom(baris);
        if (k.size() != 3) {
            ditolak.push_back({nomor, pesanKolom(3, k.size())});
            return;
        }
        const auto hari = bacaHari(k[0]);
        if (!hari)
            ditolak.push_back({nomor, "tanggal \"" + std::string(k[0]) + "\" salah (TTTT-BB-HH)"});
        else if (k[1] != "libur" && k[1] != "cuti")
            ditolak.push_back({nomor, "jenis harus \"libur\" atau \"cuti\""});
        else if (k[2].empty())
            ditolak.push_back({nomor, "nama hari kosong"});
        else if (!kenal(hari->tahun))
            ditolak.push_back({nomor, "tahun " + std::to_string(hari->tahun) + " belum bersumber (baris \"tahun " +
                                          std::to_string(hari->tahun) + " | sumber\" tidak ada)"});
        else
            hari_[*hari] = std::string(k[2]);
    });
    std::sort(ditolak.begin(), ditolak.end(), [](const auto& a, const auto& b) { return a.baris < b.baris; });
    return ditolak;
}

bool KalenderLibur::kenal(int tahun) const {
    return sumber_.count(tahun) != 0;
}

std::string KalenderLibur::sumber(int tahun) const {
    const auto i = sumber_.find(tahun);
    return i == sumber_.end() ? std::string() : i->second;
}

bool KalenderLibur::libur(const Hari& h) const {
    return hari_.count(h) != 0;
}

// ---- the rates ----

std::vector<BarisDitolak> TabelTarif::baca(std::string_view isi) {
    std::vector<BarisDitolak> ditolak;
    std::map<std::pair<int, int>, int> barisBulan;
    tiapBaris(isi, [&](int nomor, std::string_view baris) {
        const auto k = kolom(baris);
        if (k.size() != 3) {
            ditolak.push_back({nomor, pesanKolom(3, k.size())});
            return;
        }
        const auto bulan = bacaBulan(k[0]);
        const auto persen = bacaPersen(k[1]);
        if (!bulan)
            ditolak.push_back({nomor, "bulan \"" + std::string(k[0]) + "\" salah (TTTT-BB)"});
        else if (!persen || *persen <= 0)
            ditolak.push_back({nomor, "tarif \"" + std::string(k[1]) + "\" salah (persen per bulan, misalnya 0,61)"});
        else if (k[2].empty())
            ditolak.push_back({nomor, "sumber kosong"});
        else if (const auto ada = barisBulan.find(*bulan); ada != barisBulan.end())
            ditolak.push_back(
                {nomor, "bulan " + std::string(k[0]) + " sudah ada di baris " + std::to_string(ada->second)});
        else {
            barisBulan.emplace(*bulan, nomor);
            tarif_[*bulan] = Tarif{*persen, std::string(k[2])};
        }
    });
    return ditolak;
}

std::optional<double> TabelTarif::tarif(int tahun, int bulan) const {
    const auto i = tarif_.find({tahun, bulan});
    if (i == tarif_.end())
        return std::nullopt;
    return i->second.persen;
}

std::string TabelTarif::sumber(int tahun, int bulan) const {
    const auto i = tarif_.find({tahun, bulan});
    return i == tarif_.end() ? std::string() : i->second.sumber;
}

// ---- the catalogue ----

std::array<std::string, 3> barisUraian(std::string_view uraian) {
    std::array<std::string, 3> baris;
    std::size_t i = 0;
    std::istringstream kata{std::string(uraian)};
    for (std::string k; kata >> k;) {
        std::string& b = baris[i];
        if (b.empty() || b.size() + 1 + k.size() <= PanjangBarisUraian) {
            b += (b.empty() ? "" : " ") + k;
        } else if (++i < baris.size()) {
            baris[i] = k;
        } else {
            return {};
        }
        if (baris[i].size() > PanjangBarisUraian)
            return {};
    }
    return baris;
}

std::vector<BarisDitolak> KatalogPajak::baca(std::string_view isi) {
    std::vector<BarisDitolak> ditolak;
    std::map<std::pair<std::string, std::string>, int> barisPasangan;
    tiapBaris(isi, [&](int nomor, std::string_view baris) {
        const auto k = kolom(baris);
        if (k.size() != 6) {
            ditolak.push_back({nomor, pesanKolom(6, k.size())});
            return;
        }
        Pasangan p{std::string(k[0]), std::string(k[1]), std::string(k[2]),
                   Aturan::Tidak,     std::string(k[4]), std::string(k[5])};
        static const std::map<std::string_view, Aturan> aturan = {{"15", Aturan::Tanggal15},
                                                                  {"akhir-bulan", Aturan::AkhirBulanBerikut},
                                                                  {"akhir-maret", Aturan::AkhirMaret},
                                                                  {"akhir-april", Aturan::AkhirApril},
                                                                  {"-", Aturan::Tidak}};
        const auto a = aturan.find(k[3]);
        const bool penggantiSah = p.pengganti.empty() || (p.pengganti.size() == 10 && p.pengganti[6] == '-' &&
                                                          angkaSemua(std::string_view(p.pengganti).substr(0, 6), 6) &&
                                                          angkaSemua(std::string_view(p.pengganti).substr(7), 3));
        std::string sebab;
        if (!angkaSemua(p.akun, 6))
            sebab = "Kode Akun Pajak harus 6 angka";
        else if (p.jenis != "*" && !angkaSemua(p.jenis, 3))
            sebab = "Kode Jenis Setoran harus 3 angka atau \"*\"";
        else if (p.uraian.empty())
            sebab = "uraian kosong";
        else if (barisUraian(p.uraian)[0].empty())
            sebab = "uraian tidak muat di tiga baris " + std::to_string(PanjangBarisUraian) + " huruf";
        else if (a == aturan.end())
            sebab = "aturan jatuh tempo harus 15, akhir-bulan, akhir-maret, akhir-april atau -";
        else if (!penggantiSah)
            sebab = "pengganti harus kosong atau KAP-KJS, misalnya 411128-100";
        else if (p.sumber.empty())
            sebab = "sumber kosong";
        else if (const auto ada = barisPasangan.find({p.akun, p.jenis}); ada != barisPasangan.end())
            sebab = p.akun + "-" + p.jenis + " sudah ada di baris " + std::to_string(ada->second);
        if (!sebab.empty()) {
            ditolak.push_back({nomor, sebab});
            return;
        }
        p.aturan = a->second;
        barisPasangan.emplace(std::pair{p.akun, p.jenis}, nomor);
        // A later file's row of a pair stands in place of the earlier one.
        const auto [sama, baru] = indeks_.emplace(p.akun + "-" + p.jenis, pasangan_.size());
        if (baru)
            pasangan_.push_back(std::move(p));
        else
            pasangan_[sama->second] = std::move(p);
    });
    return ditolak;
}

std::vector<KatalogPajak::Pasangan> KatalogPajak::kini() const {
    std::vector<Pasangan> hasil;
    std::copy_if(pasangan_.begin(), pasangan_.end(), std::back_inserter(hasil),
                 [](const Pasangan& p) { return p.jenis != "*" && p.pengganti.empty(); });
    return hasil;
}

const KatalogPajak::Pasangan* KatalogPajak::cari(std::string_view akun, std::string_view jenis) const {
    std::string kunci(akun);
    kunci += '-';
    kunci += jenis;
    auto i = indeks_.find(kunci);
    if (i == indeks_.end()) {
        kunci.replace(akun.size() + 1, std::string::npos, "*");
        i = indeks_.find(kunci);
    }
    return i == indeks_.end() ? nullptr : &pasangan_[i->second];
}

std::string pesanKodeLama(const KatalogPajak& katalog, std::string_view akun, std::string_view jenis) {
    const KatalogPajak::Pasangan* p = katalog.cari(akun, jenis);
    if (!p || p->pengganti.empty())
        return {};
    return "Kode " + std::string(akun) + "-" + std::string(jenis) + " sudah tidak berlaku, gunakan " + p->pengganti;
}

// ---- loading ----

DataTempo muatDataTempo(const std::string& exeDir, const std::string& folderKerja) {
    namespace fs = std::filesystem;
    DataTempo data;
    // Without the program's folder no installed copy is looked for, rather than one relative to the current folder.
    const fs::path terpasang = exeDir.empty() ? fs::path() : fs::u8path(exeDir) / ".." / "share" / "setoran";
    auto baca = [&](const char* nama, auto& tujuan) {
        fs::path bawaan = terpasang.empty() ? fs::path() : terpasang / nama;
        std::error_code ec;
        if (bawaan.empty() || !fs::exists(bawaan, ec))
            bawaan = fs::u8path(SETORAN_DATA_SUMBER) / nama;
        std::vector<fs::path> jalur{bawaan};
        const fs::path milikPengguna = fs::u8path(folderKerja) / nama;
        if (!fs::equivalent(bawaan, milikPengguna, ec))
            jalur.push_back(milikPengguna);
        for (const fs::path& j : jalur) {
            const auto isi = bacaBerkas(j);
            if (!isi) {
                if (&j == &jalur.front())
                    data.ditolak.push_back({j.u8string(), BarisDitolak{0, "file tidak ada atau tidak dapat dibaca"}});
                continue;
            }
            for (BarisDitolak& b : tujuan.baca(*isi))
                data.ditolak.push_back({j.u8string(), std::move(b)});
        }
    };
    baca(NamaKalenderLibur, data.kalender);
    baca(NamaTabelTarif, data.tarif);
    baca(NamaKatalogPajak, data.katalog);
    return data;
}

// ---- due dates ----

int masaPembayaran(const TDataSSP& p) {
    for (int m = 12; m >= 1; --m)
        if (p.Bulan[static_cast<std::size_t>(m - 1)] == 1)
            return m;
    return 0;
}

JatuhTempo hitungJatuhTempo(std::string_view akun, std::string_view jenis, int masa, int tahun, const DataTempo& data) {
    const std::string pasangan = std::string(akun) + "-" + std::string(jenis);
    const KatalogPajak::Pasangan* p = data.katalog.cari(akun, jenis);
    if (!p)
        return {std::nullopt, "Kode " + pasangan + " tidak ada di daftar kode pajak"};
    if (p->aturan == KatalogPajak::Aturan::Tidak) {
        if (!p->pengganti.empty())
            return {std::nullopt, "Kode " + pasangan + " sudah diganti " + p->pengganti};
        return {std::nullopt, "Jatuh tempo " + pasangan + " tidak dihitung: tanggalnya dari dokumen pembayaran itu"};
    }
    if (tahun < 1 || tahun > 9998)
        return {std::nullopt, "Tahun pajak " + std::to_string(tahun) + " salah"};
    Hari h;
    switch (p->aturan) {
    case KatalogPajak::Aturan::AkhirMaret:
        h = {tahun + 1, 3, 31};
        break;
    case KatalogPajak::Aturan::AkhirApril:
        h = {tahun + 1, 4, 30};
        break;
    default: {
        if (masa < 1 || masa > 12)
            return {std::nullopt, "Masa pajak belum ditandai"};
        h = tambahBulan({tahun, masa, 1}, 1);
        h.hari = p->aturan == KatalogPajak::Aturan::Tanggal15 ? 15 : hariDalamBulan(h.tahun, h.bulan);
        break;
    }
    }
    for (;;) {
        if (!data.kalender.kenal(h.tahun))
            return {std::nullopt, "Tahun " + std::to_string(h.tahun) + " belum ada di kalender hari libur", h.tahun};
        if (!akhirPekan(h) && !data.kalender.libur(h))
            return {h, {}};
        h = besok(h);
    }
}

JatuhTempo jatuhTempoPembayaran(const TDataSSP& p, const DataTempo& data) {
    if (const auto diketik = bacaHari(p.JatuhTempo))
        return {diketik, {}};
    return hitungJatuhTempo(p.KodeAkun, p.KodeJenis, masaPembayaran(p), p.Tahun, data);
}

int bulanTerlambat(const Hari& jatuhTempo, const Hari& dibayar) {
    int n = 0;
    while (n < BulanTerlambatTerbanyak && tambahBulan(jatuhTempo, n) < dibayar)
        ++n;
    return n;
}

std::string StatusBayar::teks() const {
    switch (jenis) {
    case Lunas:
        return "Lunas";
    case Terlambat:
        return "Terlambat " + std::to_string(bulan) + " bulan";
    case BelumBayar:
        return "Belum Bayar";
    case Kosong:
        break;
    }
    return {};
}

StatusBayar statusPembayaran(const TDataSSP& p, const JatuhTempo& tempo) {
    if (!tempo.tanggal)
        return {};
    if (p.NTPN.empty())
        return {StatusBayar::BelumBayar, 0};
    const auto dibayar = bacaHari(p.TanggalBayar);
    if (!dibayar)
        return {};
    const int bulan = bulanTerlambat(*tempo.tanggal, *dibayar);
    return bulan == 0 ? StatusBayar{StatusBayar::Lunas, 0} : StatusBayar{StatusBayar::Terlambat, bulan};
}

Bunga hitungBunga(double pokok, const Hari& jatuhTempo, const Hari& dibayar, const TabelTarif& tabel,
                  std::optional<double> tarifDiketik) {
    Bunga b;
    b.bulan = bulanTerlambat(jatuhTempo, dibayar);
    const std::optional<double> tarif = tarifDiketik ? tarifDiketik : tabel.tarif(jatuhTempo.tahun, jatuhTempo.bulan);
    if (b.bulan == 0) {
        b.tarif = tarif.value_or(0);
        return b;
    }
    if (!tarif)
        return {0, 0, 0, "Tarif bunga " + namaBulan(jatuhTempo.tahun, jatuhTempo.bulan) + " belum ada"};
    if (!(pokok >= 0) || pokok >= 9e15)
        return {0, 0, 0, "Pokok harus 0 sampai 9.000.000.000.000.000 rupiah"};
    if (!(*tarif >= 0) || *tarif > 100)
        return {0, 0, 0, "Tarif bunga harus 0 sampai 100 persen"};
    b.tarif = *tarif;
    // Exact in whole numbers: the rate in millionths, the amount split so no product leaves 64 bits.
    const std::int64_t perJuta = std::llround(*tarif * 10000);
    const std::int64_t rupiah = static_cast<std::int64_t>(std::floor(pokok));
    const std::int64_t kali = perJuta * b.bulan;
    b.bunga = rupiah / 1000000 * kali + rupiah % 1000000 * kali / 1000000;
    return b;
}

} // namespace setoran
