#include "../report/BacaCsv.h"
#include "../report/FixtureBukti.h"
#include "../report/FixtureLaporan.h"
#include "Cli.h"

#include "dokumen/Dokumen.h"
#include "dokumen/TabelSSP.h"
#include "report/Ekspor.h"
#include "report/Laporan.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace setoran {
namespace {

std::vector<std::string> judulSSP() {
    return {JudulSSP.begin(), JudulSSP.end()};
}

TEST(ListCli, PrintsTheTransactionTableAsTheCoreBuildsIt) {
    test::TempDir dir;
    const std::string data = dir.file("laporan.dssp");
    test::BuatFixtureLaporan(data);
    const test::HasilCli hasil = test::JalankanCli({"list", data});
    ASSERT_EQ(hasil.status, 0) << hasil.galat;
    EXPECT_EQ(hasil.galat, "");

    bool ok = false;
    const auto csv = test::UraiCsv(hasil.keluar, ok);
    ASSERT_TRUE(ok) << hasil.keluar;
    Dokumen dokumen;
    dokumen.buka(data, Dokumen::Akses::BacaSaja);
    const std::vector<std::int32_t> urut = dokumen.urutanNomor();
    ASSERT_EQ(csv.size(), urut.size() + 1);
    EXPECT_EQ(csv[0], judulSSP());
    for (std::size_t r = 0; r < urut.size(); ++r) {
        TDataSSP::Bytes rekaman;
        dokumen.bacaMentah(urut[r], rekaman);
        const BarisTabelSSP baris = BarisSSP(rekaman.data());
        EXPECT_EQ(csv[r + 1], std::vector<std::string>(baris.begin(), baris.end())) << r;
    }
    // Highest number first; the description with a comma, quotes and a line break comes back whole.
    EXPECT_EQ(csv[1][0], "7");
    EXPECT_EQ(csv[5][0], "3");
    EXPECT_EQ(csv[5][6], "Sewa, \"gudang\"\nlantai 2");
    EXPECT_EQ(csv[5][3], "1.000.000");
    EXPECT_EQ(csv[5][20], "1000000");
    // Read-only data files are listed too.
    std::filesystem::permissions(data, std::filesystem::perms::owner_read);
    EXPECT_EQ(test::JalankanCli({"list", data}), hasil);
}

TEST(ListCli, TheProofOfPaymentFollowsTheDate) {
    test::TempDir dir;
    const std::string data = dir.file("bukti.dssp");
    test::BuatFixtureBukti(data);
    const test::HasilCli hasil = test::JalankanCli({"list", data});
    ASSERT_EQ(hasil.status, 0) << hasil.galat;
    bool ok = false;
    const auto csv = test::UraiCsv(hasil.keluar, ok);
    ASSERT_TRUE(ok) << hasil.keluar;
    ASSERT_EQ(csv.size(), 6u);
    const std::vector<std::string> judul(csv[0].end() - 7, csv[0].end() - 2);
    EXPECT_EQ(judul, (std::vector<std::string>{"Tanggal", "Kode Billing", "NTPN", "NTB", "Tanggal Bayar"}));
    // Rows 12, 7, 3, 2, 1: proof whole, in part, or none.
    const auto bukti = [&csv](std::size_t r) {
        return std::vector<std::string>(csv[r].begin() + 25, csv[r].end() - 2);
    };
    EXPECT_EQ(bukti(1), (std::vector<std::string>{"", "", "", ""}));
    EXPECT_EQ(bukti(2), (std::vector<std::string>{"", "ZZZZ000011112222", "", ""}));
    EXPECT_EQ(bukti(3),
              (std::vector<std::string>{"123456789012345", "0A1B2C3D4E5F6G7H", "BRI,01 \"x\"", "2024-02-29"}));
    EXPECT_EQ(bukti(5), (std::vector<std::string>{"", "", "", "1899-12-31"}));
    EXPECT_NE(hasil.keluar.find(",\"BRI,01 \"\"x\"\"\",2024-02-29,"), std::string::npos) << hasil.keluar;
}

TEST(ListCli, EqualNumbersKeepTheirFileOrder) {
    test::TempDir dir;
    const std::string data = dir.file("ganda.dssp");
    test::TulisRekaman(data, {test::pembayaran(5, 2014, "411128", "420", {1}, 100, "pertama"),
                              test::pembayaran(9, 2014, "411128", "420", {1}, 100, "sembilan"),
                              test::pembayaran(5, 2014, "411128", "420", {1}, 100, "kedua"),
                              test::pembayaran(1, 2014, "411128", "420", {1}, 100, "satu")});
    const test::HasilCli hasil = test::JalankanCli({"list", data});
    ASSERT_EQ(hasil.status, 0) << hasil.galat;
    bool ok = false;
    const auto csv = test::UraiCsv(hasil.keluar, ok);
    ASSERT_TRUE(ok);
    std::vector<std::string> uraian;
    for (std::size_t r = 1; r < csv.size(); ++r)
        uraian.push_back(csv[r][6]);
    EXPECT_EQ(uraian, (std::vector<std::string>{"sembilan", "pertama", "kedua", "satu"}));
}

TEST(ListCli, FileWithoutPaymentsGivesTheTitlesOnly) {
    test::TempDir dir;
    const std::string data = dir.file("kosong.dssp");
    TDataSSP ttd;
    ttd.Tipe = TipeTTD;
    ttd.NamaTTD = "Budi";
    test::TulisRekaman(data, {ttd});
    const test::HasilCli hasil = test::JalankanCli({"list", data});
    ASSERT_EQ(hasil.status, 0) << hasil.galat;
    bool ok = false;
    EXPECT_EQ(test::UraiCsv(hasil.keluar, ok), std::vector<std::vector<std::string>>{judulSSP()});
    EXPECT_TRUE(ok);
}

// A damaged file with more payments than numbers, free slots among them: list, export and report read it in one
// pass (the report's rows past those it keeps in a second), and write what the rows of the decoded records give,
// record by record in the index's order, byte for byte.
TEST(ListCli, MorePaymentsThanNumbersAndFreeSlotsGiveTheRowsOfEachRecord) {
    test::TempDir dir;
    const std::string data = dir.file("rusak.dssp");
    std::vector<TDataSSP> isi;
    for (int i = 0; i < 70000; ++i) {
        isi.push_back(test::pembayaran(static_cast<std::uint16_t>(i % 65535 + 1), 2014 + i % 2, "411128", "420",
                                       {i % 12 + 1}, 1000 + i, "baris, " + std::to_string(i)));
        if (i % 5000 == 0)
            isi.push_back(TDataSSP{});
    }
    test::TulisRekaman(data, isi);

    Dokumen dokumen;
    dokumen.buka(data, Dokumen::Akses::BacaSaja);
    ASSERT_EQ(dokumen.jumlahPembayaran(), 70000);
    const auto rekaman = [&](std::int32_t posisi) {
        TDataSSP::Bytes r;
        dokumen.bacaMentah(posisi, r);
        return r;
    };
    const auto csvDari = [](const std::vector<std::string>& sel, std::string& keluar) {
        BarisCsv(keluar, std::vector<std::string_view>(sel.begin(), sel.end()));
    };
    const std::vector<std::string> judulEkspor = JudulDataSSP();
    std::string list;
    std::string ekspor;
    csvDari(judulSSP(), list);
    csvDari(judulEkspor, ekspor);
    for (const std::int32_t posisi : dokumen.urutanNomor()) {
        const BarisTabelSSP baris = BarisSSP(rekaman(posisi).data());
        csvDari({baris.begin(), baris.end()}, list);
        std::vector<std::string> kolom;
        for (const std::string& judul : judulEkspor)
            kolom.push_back(
                baris[static_cast<std::size_t>(std::find(JudulSSP.begin(), JudulSSP.end(), judul) - JudulSSP.begin())]);
        csvDari(kolom, ekspor);
    }
    const Laporan total = TotalTahunan(dokumen, "2014", "2015", "Semua", "Semua");
    ASSERT_GT(total.posisi.size(), 65536u);
    std::string laporan = "Total: " + total.teksTotal + "\nBunga: 0\n";
    csvDari({JudulLaporan.begin(), JudulLaporan.end()}, laporan);
    for (const std::int32_t posisi : total.posisi) {
        const auto baris = BarisLaporan(rekaman(posisi).data());
        csvDari({baris.begin(), baris.end()}, laporan);
    }

    EXPECT_EQ(test::JalankanCli({"list", data}), (test::HasilCli{0, list, ""}));
    EXPECT_EQ(test::JalankanCli({"report", data, "--dari", "2014", "--sampai", "2015"}),
              (test::HasilCli{0, laporan, ""}));
    const std::string tujuan = dir.file("ekspor.csv");
    EXPECT_EQ(test::JalankanCli({"export", data, tujuan}).status, 0);
    EXPECT_EQ(test::BacaBerkas(tujuan), ekspor);
}

TEST(ListCli, ProblemsGiveTheirExitStatus) {
    test::TempDir dir;
    const std::string hilang = dir.file("hilang.dssp");
    const test::HasilCli tidakAda = test::JalankanCli({"list", hilang});
    EXPECT_EQ(tidakAda.status, 1);
    EXPECT_NE(tidakAda.galat.find(hilang), std::string::npos) << tidakAda.galat;
    EXPECT_EQ(tidakAda.keluar, "");
    EXPECT_FALSE(std::filesystem::exists(hilang));

    EXPECT_EQ(test::JalankanCli({"list"}).status, 2);
    EXPECT_EQ(test::JalankanCli({"list", hilang, "lagi.dssp"}).status, 2);
}

} // namespace
} // namespace setoran
