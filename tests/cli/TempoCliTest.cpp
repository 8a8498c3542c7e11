#include "../report/BacaCsv.h"
#include "Cli.h"
#include "FileBytes.h"

#include "store/TDataSSP.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

namespace setoran {
namespace {

using test::HasilCli;
using Json = nlohmann::json;

// The working folder's data files extend the shipped ones; the tests use years and codes those never hold, so
// they do not depend on what is shipped.
constexpr const char* Kalender = "tahun 2001 | uji 2001\n"
                                 "tahun 2031 | uji 2031\n"
                                 "2031-02-17 | libur | Libur Uji\n"
                                 "tahun 2099 | uji 2099\n";
constexpr const char* Tarif = "2001-03 | 0,61 | KMK uji\n"
                              "2031-02 | 0,61 | KMK uji\n";
constexpr const char* Kode = "999901 | 100 | Uji Bulanan | 15 | | uji\n"
                             "999901 | * | Uji Bulanan Lain | 15 | | uji\n"
                             "999903 | 300 | Uji Ketetapan | - | | uji\n"
                             "999904 | 419 | Uji Lama | - | 999904-100 | uji\n"
                             "999904 | 100 | =Uji Baru | 15 | | uji\n";

void tulis(const std::filesystem::path& jalur, const std::string& isi) {
    std::ofstream(jalur, std::ios::binary) << isi;
}

// Each test in a working folder of its own, holding the data files.
class TempoCli : public ::testing::Test {
protected:
    void SetUp() override {
        m_asal = std::filesystem::current_path();
        std::filesystem::current_path(m_dir.path());
        tulis(m_dir.path() / "hari-libur.txt", Kalender);
        tulis(m_dir.path() / "tarif-bunga.txt", Tarif);
        tulis(m_dir.path() / "kode-pajak.txt", Kode);
    }
    void TearDown() override { std::filesystem::current_path(m_asal); }

    test::TempDir m_dir;
    std::filesystem::path m_asal;
};

TEST_F(TempoCli, DueDateOrWhyNot) {
    struct Kasus {
        std::vector<std::string> args;
        int status;
        std::string keluar;
        std::string galat;
    };
    const auto jt = [](const char* akun, const char* jenis, const char* masa, const char* tahun) {
        return std::vector<std::string>{"jatuhtempo", "--akun", akun,      "--jenis", jenis,
                                        "--masa",     masa,     "--tahun", tahun};
    };
    for (const Kasus& k : {
             // Saturday the 15th, Sunday, then the calendar's day off.
             Kasus{jt("999901", "100", "1", "2031"), 0, "2031-02-18\n", ""},
             Kasus{jt("999901", "555", "3", "2031"), 0, "2031-04-15\n", ""},
             Kasus{jt("999903", "300", "1", "2031"), 1, "",
                   "setoran-cli: Jatuh tempo 999903-300 tidak dihitung: tanggalnya dari dokumen pembayaran itu\n"},
             Kasus{jt("999901", "100", "5", "2040"), 1, "",
                   "setoran-cli: Tahun 2040 belum ada di kalender hari libur\n"},
             Kasus{jt("999901", "100", "13", "2031"), 2, "",
                   "setoran-cli: --masa salah: 13 (bulan 1 sampai 12)\nPenggunaan: setoran-cli jatuhtempo --akun KAP "
                   "--jenis KJS --masa BULAN --tahun TAHUN\n"},
             Kasus{jt("41112", "100", "1", "2031"), 2, "",
                   "setoran-cli: --akun salah: 41112 (Kode Akun Pajak, 6 angka)\nPenggunaan: setoran-cli jatuhtempo "
                   "--akun KAP --jenis KJS --masa BULAN --tahun TAHUN\n"},
         }) {
        const HasilCli r = test::JalankanCli(k.args);
        EXPECT_EQ(r.status, k.status) << k.args[2] << "-" << k.args[4];
        EXPECT_EQ(r.keluar, k.keluar) << k.args[2] << "-" << k.args[4];
        EXPECT_EQ(r.galat, k.galat) << k.args[2] << "-" << k.args[4];
    }
}

TEST_F(TempoCli, InterestAsJson) {
    struct Kasus {
        std::vector<std::string> tambahan;
        int status;
        std::string keluar; // JSON, or the message
    };
    const std::vector<std::string> dasar = {"bunga", "--pokok", "1000000", "--jatuh-tempo", "2031-02-18"};
    for (const Kasus& k : {
             Kasus{{"--bayar", "2031-02-18"}, 0, R"({"bulan": 0, "tarif": 0.61, "bunga": 0})"},
             Kasus{{"--bayar", "2031-03-19"}, 0, R"({"bulan": 2, "tarif": 0.61, "bunga": 12200})"},
             Kasus{{"--bayar", "2031-02-19", "--tarif", "0,5"}, 0, R"({"bulan": 1, "tarif": 0.5, "bunga": 5000})"},
         }) {
        std::vector<std::string> args = dasar;
        args.insert(args.end(), k.tambahan.begin(), k.tambahan.end());
        const HasilCli r = test::JalankanCli(args);
        ASSERT_EQ(r.status, k.status) << r.galat;
        EXPECT_EQ(Json::parse(r.keluar), Json::parse(k.keluar)) << r.keluar;
        EXPECT_EQ(r.galat, "");
    }
    // A month the table lacks is named; on time none is needed.
    HasilCli r =
        test::JalankanCli({"bunga", "--pokok", "1000000", "--jatuh-tempo", "2031-04-15", "--bayar", "2031-05-20"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.keluar, "");
    EXPECT_EQ(r.galat, "setoran-cli: Tarif bunga April 2031 belum ada\n");
    r = test::JalankanCli({"bunga", "--pokok", "1000000", "--jatuh-tempo", "2031-04-15", "--bayar", "2031-04-01"});
    ASSERT_EQ(r.status, 0) << r.galat;
    EXPECT_EQ(Json::parse(r.keluar), Json::parse(R"({"bulan": 0, "tarif": null, "bunga": 0})"));
    for (const std::vector<std::string>& salah :
         {std::vector<std::string>{"--pokok", "1.000.000", "--jatuh-tempo", "2031-02-18", "--bayar", "2031-03-01"},
          {"--pokok", "1000", "--jatuh-tempo", "2031-02-30", "--bayar", "2031-03-01"},
          {"--pokok", "1000", "--jatuh-tempo", "2031-02-18", "--bayar", "2031-03-01", "--tarif", "abc"}}) {
        std::vector<std::string> args = {"bunga"};
        args.insert(args.end(), salah.begin(), salah.end());
        EXPECT_EQ(test::JalankanCli(args).status, 2) << salah[1] << " " << salah[3];
    }
}

TEST_F(TempoCli, CodesOfTheCurrentCatalogueAsCsv) {
    const HasilCli r = test::JalankanCli({"kode"});
    ASSERT_EQ(r.status, 0) << r.galat;
    EXPECT_EQ(r.galat, "");
    bool ok = false;
    const auto csv = test::UraiCsv(r.keluar, ok);
    ASSERT_TRUE(ok) << r.keluar;
    EXPECT_EQ(csv[0], (std::vector<std::string>{"Kode Akun Pajak", "Kode Jenis Setoran", "Uraian"}));
    // The working folder's pairs come after the shipped ones; "*" rows and retired pairs are left out, and a text a
    // spreadsheet would take for a formula is written after an apostrophe.
    const std::string akhir = "999901,100,Uji Bulanan\r\n999903,300,Uji Ketetapan\r\n999904,100,'=Uji Baru\r\n";
    ASSERT_GE(r.keluar.size(), akhir.size());
    EXPECT_EQ(r.keluar.substr(r.keluar.size() - akhir.size()), akhir) << r.keluar;
}

TEST_F(TempoCli, RefusedLinesOfTheDataFilesAreToldOnceAndTheRestCounts) {
    tulis(m_dir.path() / "hari-libur.txt", std::string(Kalender) + "2031-02-30 | libur | Salah\n");
    // Run as the program itself, which finds the shipped files from its own place.
    const HasilCli r =
        test::JalankanProses({"jatuhtempo", "--akun", "999901", "--jenis", "100", "--masa", "1", "--tahun", "2031"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.keluar, "2031-02-18\n");
    EXPECT_EQ(r.galat,
              (m_dir.path() / "hari-libur.txt").u8string() + " baris 5: tanggal \"2031-02-30\" salah (TTTT-BB-HH)\n");
}

TDataSSP bayar(std::uint16_t nomor, const char* akun, const char* jenis, int bulan, std::int32_t tahun,
               const char* ntpn, const char* dibayar) {
    TDataSSP p;
    p.Tipe = TipeSSP;
    p.Nomor = nomor;
    p.KodeAkun = akun;
    p.KodeJenis = jenis;
    p.Bulan[static_cast<std::size_t>(bulan - 1)] = 1;
    p.Tahun = tahun;
    p.Nilai = 1000000;
    p.TTD = "Ani";
    p.NTPN = ntpn;
    p.TanggalBayar = dibayar;
    return p;
}

TEST_F(TempoCli, CheckOfTheWholeBookListsWhatToLookAt) {
    const std::vector<TDataSSP> buku = {
        bayar(1, "999901", "100", 1, 2001, "A000000000000001", "2001-02-15"), // on time
        bayar(3, "999901", "100", 2, 2001, "A000000000000001", "2001-03-16"), // No 1's NTPN, a day late
        bayar(2, "999901", "100", 1, 2001, "", ""),                           // No 1 again, unpaid
        bayar(4, "999904", "419", 3, 2001, "A000000000000004", "2001-04-10"), // a retired pair
        bayar(5, "999901", "100", 4, 2001, "A000000000000005", "2001-06-20"), // late, May has no rate
        bayar(6, "999901", "100", 5, 2001, "A000000000000006", ""),           // paid, date not typed
        bayar(7, "999901", "100", 6, 2040, "", ""),                           // a year the calendar lacks
        bayar(8, "999901", "100", 1, 2099, "", ""),                           // not due yet
    };
    std::vector<std::uint8_t> isi;
    for (const TDataSSP& p : buku)
        test::appendRecord(isi, p);
    test::writeBytes(m_dir.file("buku.dssp"), isi);

    const HasilCli r = test::JalankanCli({"periksa", m_dir.file("buku.dssp")});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.galat, "");
    EXPECT_EQ(r.keluar,
              "No 2 sama dengan No 1: 999901-100 masa Januari 2001\n"
              "No 2: belum bayar (tanpa NTPN), jatuh tempo 2001-02-15 sudah lewat\n"
              "No 3 memakai NTPN A000000000000001 yang sudah dipakai No 1\n"
              "No 3: Terlambat 1 bulan (jatuh tempo 2001-03-15, dibayar 2001-03-16), bunga Rp 6.100 (0,61% per "
              "bulan)\n"
              "No 4: Kode 999904-419 sudah tidak berlaku, gunakan 999904-100\n"
              "No 5: Terlambat 2 bulan (jatuh tempo 2001-05-15, dibayar 2001-06-20), bunga tidak dapat dihitung: "
              "Tarif bunga Mei 2001 belum ada\n"
              "No 6: ada NTPN tanpa Tanggal Bayar, tepat waktu atau tidak belum dapat diketahui\n"
              "No 7: jatuh tempo tidak diketahui: Tahun 2040 belum ada di kalender hari libur\n");

    // A book with nothing to look at.
    isi.clear();
    test::appendRecord(isi, buku[0]);
    test::appendRecord(isi, buku[7]);
    test::writeBytes(m_dir.file("rapi.dssp"), isi);
    const HasilCli rapi = test::JalankanCli({"periksa", m_dir.file("rapi.dssp")});
    EXPECT_EQ(rapi.status, 0) << rapi.keluar << rapi.galat;
    EXPECT_EQ(rapi.keluar, "");
}

} // namespace
} // namespace setoran
