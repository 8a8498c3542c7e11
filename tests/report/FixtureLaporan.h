#pragma once

// A small data file and the totals it must give, shared by the core tests and the command line tests so that
// both paths are held to the same answers.

#include "FileBytes.h"

#include "store/TDataSSP.h"

#include <cstdint>
#include <initializer_list>
#include <ostream>
#include <string>
#include <vector>

namespace setoran::test {

inline TDataSSP pembayaran(std::uint16_t nomor, std::int32_t tahun, const std::string& akun, const std::string& jenis,
                           std::initializer_list<int> bulan, double nilai, const std::string& uraian = "") {
    TDataSSP t;
    t.Tipe = TipeSSP;
    t.Nomor = nomor;
    t.Tahun = tahun;
    t.KodeAkun = akun;
    t.KodeJenis = jenis;
    for (int m : bulan)
        t.Bulan[static_cast<std::size_t>(m - 1)] = 1;
    t.Nilai = nilai;
    t.Uraian1 = uraian.empty() ? "Pembayaran " + std::to_string(nomor) : uraian;
    t.Uraian2 = "Masa " + std::to_string(tahun);
    t.Uraian3 = "-";
    t.TTD = "Budi";
    t.Tanggal = std::to_string(nomor) + " Maret 2014";
    return t;
}

/// t with its proof; fields given empty stay empty.
inline TDataSSP denganBukti(TDataSSP t, const std::string& kodeBilling, const std::string& ntpn, const std::string& ntb,
                            const std::string& tanggalBayar) {
    t.KodeBilling = kodeBilling;
    t.NTPN = ntpn;
    t.NTB = ntb;
    t.TanggalBayar = tanggalBayar;
    return t;
}

/// Writes a data file holding exactly the given records, in that order.
inline void TulisRekaman(const std::string& path, const std::vector<TDataSSP>& rekaman) {
    std::vector<std::uint8_t> isi;
    for (const TDataSSP& r : rekaman)
        appendRecord(isi, r);
    writeBytes(path, isi);
}

/// Writes the fixture: a taxpayer and a signer among the payments, and a freed payment at the end.
/// File order of the payments: 3, 1, 2, 5, 4, 6, 7. With bukti, payments 3, 1 and 5 have an NTPN; 2 has only its
/// billing code and 6 only a bank number (one CSV must quote) and a date, so they are still without NTPN, as are
/// 4 and 7.
inline void BuatFixtureLaporan(const std::string& path, bool bukti = false) {
    TDataSSP wp;
    wp.Tipe = TipeWP;
    wp.NPWP = "012345678901234";
    wp.NamaWP = "PT Contoh";
    TDataSSP ttd;
    ttd.Tipe = TipeTTD;
    ttd.NamaTTD = "Budi";
    const auto b = [bukti](const TDataSSP& t, const std::string& kodeBilling, const std::string& ntpn,
                           const std::string& ntb, const std::string& tanggalBayar) {
        return bukti ? denganBukti(t, kodeBilling, ntpn, ntb, tanggalBayar) : t;
    };
    std::vector<std::uint8_t> isi;
    for (const TDataSSP& r :
         {wp,
          b(pembayaran(3, 2014, "411128", "420", {3}, 1000000, "Sewa, \"gudang\"\nlantai 2"), "123456789012345",
            "0A1B2C3D4E5F6G7H", "BRI-0001", "2014-04-10"),
          ttd, b(pembayaran(1, 2012, "411121", "100", {1}, 250000), "", "NTPN000000000001", "", ""),
          b(pembayaran(2, 2014, "411128", "100", {2, 3}, 500000), "987654321098765", "", "", ""),
          b(pembayaran(5, 2013, "411211", "420", {12}, 1250000), "", "5555666677778888", "", "2014-01-15"),
          pembayaran(4, 2013, "411128", "420", {}, 75000),
          b(pembayaran(6, 2014, "", "", {3}, 30000), "", "", "BNI,\"77\"", "2014-03-31"),
          pembayaran(7, 0, "411121", "100", {1}, 9000)})
        appendRecord(isi, r);
    // A freed payment keeps its bytes; only its kind byte says free.
    const std::size_t lepas = isi.size();
    appendRecord(isi, pembayaran(8, 2013, "411128", "420", {12}, 777000));
    isi[lepas] = TipeKosong;
    writeBytes(path, isi);
}

/// One total over the fixture: the box texts, then the message, or the payment numbers in order and Edit1.
struct KasusTotal {
    const char* nama;
    bool tahunan;
    std::string kotak1; // yearly: first year; monthly: month
    std::string kotak2; // yearly: last year; monthly: year
    std::string akun;
    std::string jenis;
    std::string pesan;
    std::vector<int> nomor;
    std::string total;
};

inline void PrintTo(const KasusTotal& k, std::ostream* os) {
    *os << k.nama;
}

inline const std::vector<KasusTotal>& KasusTotalFixture() {
    static const std::vector<KasusTotal> kasus = {
        {"SemuaTahun", true, "2012", "2014", "Semua", "Semua", "", {3, 1, 2, 5, 4, 6}, "3.105.000"},
        {"SatuTahunSemuaBulan", true, "2013", "2013", "Semua", "Semua", "", {5, 4}, "1.325.000"},
        {"SemuaHurufKecil", true, "2013", "2014", "semua", "SeMuA", "", {3, 2, 5, 4, 6}, "2.855.000"},
        {"TahunNol", true, "-1", "0", "Semua", "Semua", "", {7}, "9.000"},
        {"UjiAkunSemuaJenis", true, "2012", "2014", "411128", "semua", "", {3, 2, 4}, "1.575.000"},
        {"UjiAkunDanJenis", true, "2012", "2014", "411128", "420", "", {3, 4}, "1.075.000"},
        {"UjiSemuaAkunJenis", true, "2012", "2014", "SEMUA", "420", "", {3, 5, 4}, "2.325.000"},
        {"UjiSemuaAkunJenis100", true, "2012", "2014", "Semua", "100", "", {1, 2}, "750.000"},
        {"KodeTakDikenal", true, "2012", "2014", "999999", "Semua", "", {}, "0"},
        {"AkunSamaJenisLain", true, "2012", "2014", "411211", "100", "", {}, "0"},
        {"Maret2014", false, "3", "2014", "Semua", "Semua", "", {3, 2, 6}, "1.530.000"},
        {"Februari2014", false, "2", "2014", "Semua", "Semua", "", {2}, "500.000"},
        {"Desember2013", false, "12", "2013", "Semua", "Semua", "", {5}, "1.250.000"},
        {"BulanBerawalanNol", false, "03", "2014", "Semua", "Semua", "", {}, "0"},
        {"BulanTigaBelas", false, "13", "2014", "Semua", "Semua", "", {}, "0"},
        {"BulanDenganSaringan", false, "3", "2014", "411128", "100", "", {2}, "500.000"},
        {"BulanTanpaPembayaran", false, "1", "2013", "Semua", "Semua", "", {}, "0"},
        {"TahunKosong", true, "", "2014", "Semua", "Semua", "Data Tahun Salah, isikan sesuai daftar", {}, ""},
        {"TahunBukanAngka", true, "2012", "20x4", "Semua", "Semua", "Data Tahun Salah, isikan sesuai daftar", {}, ""},
        {"TahunTerbalik", true, "2014", "2013", "Semua", "Semua", "Tahun awal lebih besar dari tahun akhir", {}, ""},
        {"TahunSalahSebelumKode", true, "x", "2014", "", "", "Data Tahun Salah, isikan sesuai daftar", {}, ""},
        {"TerbalikSebelumKode", true, "2014", "2013", "", "", "Tahun awal lebih besar dari tahun akhir", {}, ""},
        {"AkunKosong", true, "2012", "2014", "", "", "Kode akun Pajak Kosong...", {}, ""},
        {"JenisKosong", true, "2012", "2014", "Semua", "", "Kode Jenis Setoran Pajak Kosong...", {}, ""},
        {"BulanKosong", false, "", "2014", "", "", "Data Tahun atau bulan Salah, isikan sesuai daftar", {}, ""},
        {"TahunBulananKosong",
         false,
         "3",
         "",
         "Semua",
         "Semua",
         "Data Tahun atau bulan Salah, isikan sesuai daftar",
         {},
         ""},
        {"BulananAkunKosong", false, "3", "2014", "", "Semua", "Kode akun Pajak Kosong...", {}, ""},
        {"BulananJenisKosong", false, "3", "2014", "Semua", "", "Kode Jenis Setoran Pajak Kosong...", {}, ""},
    };
    return kasus;
}

/// Totals over the fixture with its proof that take only payments without an NTPN.
inline const std::vector<KasusTotal>& KasusTanpaNTPNFixture() {
    static const std::vector<KasusTotal> kasus = {
        {"SemuaTahunTanpaNTPN", true, "2012", "2014", "Semua", "Semua", "", {2, 4, 6}, "605.000"},
        {"AkunDanJenisTanpaNTPN", true, "2012", "2014", "411128", "420", "", {4}, "75.000"},
        {"TahunNolTanpaNTPN", true, "-1", "0", "Semua", "Semua", "", {7}, "9.000"},
        {"Maret2014TanpaNTPN", false, "3", "2014", "Semua", "Semua", "", {2, 6}, "530.000"},
        {"Desember2013TanpaNTPN", false, "12", "2013", "Semua", "Semua", "", {}, "0"},
        {"TerbalikTanpaNTPN",
         true,
         "2014",
         "2013",
         "Semua",
         "Semua",
         "Tahun awal lebih besar dari tahun akhir",
         {},
         ""},
    };
    return kasus;
}

} // namespace setoran::test
