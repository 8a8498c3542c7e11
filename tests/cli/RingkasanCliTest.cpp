#include "../report/BacaCsv.h"
#include "../report/FixtureRingkasan.h"
#include "Cli.h"

#include "dokumen/Dokumen.h"
#include "report/Ringkasan.h"

#include <gtest/gtest.h>

namespace setoran {
namespace {

TEST(RingkasanCli, WritesTheWindowsRowsWithTheReasonLast) {
    test::TempDir dir;
    test::BuatFolderRingkasan(dir.path());
    Dokumen dipakai;
    dipakai.buka(dir.file("06-dipakai.dssp"));

    const test::HasilCli hasil = test::JalankanCli({"ringkasan", dir.path().string(), "--tahun", "2026"});
    // Two files could not be read: the rows are all there, and the status says so.
    EXPECT_EQ(hasil.status, 1);
    EXPECT_EQ(hasil.galat, "2 file tidak dapat dibaca; sebabnya di kolom Keterangan.\n");
    bool ok = false;
    const auto csv = test::UraiCsv(hasil.keluar, ok);
    ASSERT_TRUE(ok) << hasil.keluar;
    auto harapan = test::BarisRingkasanFixture();
    harapan.insert(harapan.begin(), std::vector<std::string>(JudulRingkasan.begin(), JudulRingkasan.end()));
    EXPECT_EQ(csv, harapan);
    // A text a spreadsheet would take for a formula is written after an apostrophe.
    EXPECT_NE(hasil.keluar.find(",\"'=HYPERLINK(\"\"http://x\"\")\","), std::string::npos) << hasil.keluar;

    // The program writes the same.
    EXPECT_EQ(test::JalankanProses({"ringkasan", dir.path().string(), "--tahun", "2026"}), hasil);
}

TEST(RingkasanCli, AFolderOfReadableFilesIsDone) {
    test::TempDir dir;
    test::TulisRekaman(dir.file("a.dssp"), {test::wajibPajak("012345678901234", "CV Satu")});
    const test::HasilCli hasil = test::JalankanCli({"ringkasan", dir.path().string(), "--tahun", "2026"});
    EXPECT_EQ(hasil.status, 0) << hasil.galat;
    EXPECT_EQ(hasil.keluar, "File,NPWP,Nama WP,Pembayaran,Total,Tanpa NTPN,Terlambat,Bunga,Pembayaran Terakhir,"
                            "Keterangan\r\na.dssp,012345678901234,CV Satu,0,0,0,0,0,,\r\n");
}

TEST(RingkasanCli, RefusesWhatItCannotUse) {
    test::TempDir dir;
    struct Kasus {
        std::vector<std::string> args;
        int status;
        std::string galat;
    };
    const std::string folder = dir.path().string();
    const std::vector<Kasus> kasus = {
        {{"ringkasan", folder, "--tahun", "dua ribu"}, 2, "--tahun harus tahun 1-9999: dua ribu"},
        {{"ringkasan", folder, "--tahun", "0"}, 2, "--tahun harus tahun 1-9999: 0"},
        {{"ringkasan"}, 2, "FOLDER"},
        {{"ringkasan", folder, "--bulan", "3"}, 2, "--bulan"},
        {{"ringkasan", dir.file("tidak-ada")}, 1, "Folder tidak dapat dibaca: " + dir.file("tidak-ada")},
    };
    for (const Kasus& k : kasus) {
        const test::HasilCli hasil = test::JalankanCli(k.args);
        EXPECT_EQ(hasil.status, k.status) << k.args.back();
        EXPECT_NE(hasil.galat.find(k.galat), std::string::npos) << hasil.galat;
        EXPECT_EQ(hasil.keluar, "") << k.args.back();
    }
}

} // namespace
} // namespace setoran
