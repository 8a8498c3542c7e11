#include "../report/BacaCsv.h"
#include "../report/BukuXlsx.h"
#include "../report/FixtureBukti.h"
#include "../report/FixtureLaporan.h"
#include "Cli.h"
#include "DiskKecil.h"
#include "ReadOnly.h"

#include "dokumen/Dokumen.h"
#include "dokumen/TabelSSP.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <sys/stat.h>

namespace setoran {
namespace {

namespace fs = std::filesystem;

class ExportCli : public ::testing::Test {
protected:
    void SetUp() override { test::BuatFixtureLaporan(m_data); }
    test::TempDir m_dir;
    std::string m_data = m_dir.file("laporan.dssp");
};

// Every column of the table: the shown ones in their order, then the hidden ones.
std::vector<KolomSSP> kolomEkspor() {
    std::vector<KolomSSP> kolom = {
        KolomSSP::No,         KolomSSP::Tahun,       KolomSSP::Bulan,      KolomSSP::Nilai,   KolomSSP::KodeAkun,
        KolomSSP::KodeJenis,  KolomSSP::Uraian,      KolomSSP::Uraian2,    KolomSSP::Uraian3, KolomSSP::TTD,
        KolomSSP::Tanggal,    KolomSSP::KodeBilling, KolomSSP::NTPN,       KolomSSP::NTB,     KolomSSP::TanggalBayar,
        KolomSSP::JatuhTempo, KolomSSP::Status,      KolomSSP::NoKetetapan};
    for (int m = 1; m <= 12; ++m)
        kolom.push_back(kolomBulan(m));
    kolom.push_back(KolomSSP::Bayar);
    return kolom;
}

TEST_F(ExportCli, CsvHoldsEveryColumnOfTheList) {
    test::BuatFixtureBukti(m_data);
    const std::string out = m_dir.file("data.CSV");
    const test::HasilCli hasil = test::JalankanCli({"export", m_data, out});
    ASSERT_EQ(hasil.status, 0) << hasil.galat;
    EXPECT_EQ(hasil.keluar, "");

    bool ok = false;
    const auto csv = test::UraiCsv(test::BacaBerkas(out), ok);
    ASSERT_TRUE(ok);
    const std::vector<KolomSSP> kolom = kolomEkspor();
    ASSERT_EQ(kolom.size(), static_cast<std::size_t>(JumlahKolomSSP));
    // The due dates and status as the shipped payment book gives them.
    const DataTempo tempo = muatDataTempo("", m_dir.path().u8string());
    std::vector<std::string> judul;
    for (const KolomSSP k : kolom)
        judul.emplace_back(judulKolom(k));
    Dokumen dokumen;
    dokumen.buka(m_data, Dokumen::Akses::BacaSaja);
    const std::vector<std::int32_t> urut = dokumen.urutanNomor();
    ASSERT_EQ(csv.size(), urut.size() + 1);
    EXPECT_EQ(csv[0], judul);
    for (std::size_t r = 0; r < urut.size(); ++r) {
        TDataSSP::Bytes rekaman;
        dokumen.bacaMentah(urut[r], rekaman);
        const BarisTabelSSP baris = BarisSSP(rekaman.data(), &tempo);
        std::vector<std::string> harap;
        for (const KolomSSP k : kolom)
            harap.push_back(sel(baris, k));
        EXPECT_EQ(csv[r + 1], harap) << r;
    }
    // Payment 3, the third row: its date of payment as YYYY-MM-DD, then the hidden columns.
    EXPECT_EQ(csv[3][14], "2024-02-29");
    EXPECT_EQ(csv[3][17], "KET/01,2024");
    EXPECT_EQ(csv[3][30], "1500000");
}

TEST_F(ExportCli, XlsxIsAWorkbook) {
    test::BuatFixtureBukti(m_data);
    const std::string out = m_dir.file("data.xlsx");
    const test::HasilCli hasil = test::JalankanCli({"export", m_data, out});
    ASSERT_EQ(hasil.status, 0) << hasil.galat;
    EXPECT_EQ(test::BacaBerkas(out).substr(0, 4), std::string("PK\x03\x04", 4));
    if (!test::AdaUnzip())
        GTEST_SKIP() << "unzip is not installed";
    const test::BukuXlsx buku = test::BacaXlsx(out);
    EXPECT_EQ(buku.namaLembar, "Data SSP");
    EXPECT_EQ(buku.sel.at("A2").nilai, "12");
    EXPECT_FALSE(buku.sel.at("A2").teks);
    // Row 4 is payment 3.
    EXPECT_EQ(buku.sel.at("G4").nilai, "Sewa, \"gudang\"\nlantai 2");
    EXPECT_EQ(buku.sel.at("D4").format, "#,##0");
    EXPECT_EQ(buku.sel.at("L4").nilai, "123456789012345");
    EXPECT_TRUE(buku.sel.at("L4").teks);
    EXPECT_EQ(buku.sel.at("N4").nilai, "BRI,01 \"x\"");
    // The date of payment is a date cell: 29 February 2024 is day 45351 of a workbook.
    EXPECT_EQ(buku.sel.at("O1").nilai, "Tanggal Bayar");
    EXPECT_FALSE(buku.sel.at("O4").teks);
    EXPECT_EQ(buku.sel.at("O4").nilai, "45351");
    EXPECT_EQ(buku.sel.at("O4").format, "yyyy-mm-dd");
    EXPECT_EQ(buku.sel.count("O2"), 0u); // none: no cell
    EXPECT_TRUE(buku.sel.at("O6").teks); // before 1 March 1900 a workbook has no date for it
    EXPECT_EQ(buku.sel.at("O6").nilai, "1899-12-31");
    EXPECT_EQ(buku.sel.at("R4").nilai, "KET/01,2024");
    EXPECT_EQ(buku.sel.at("T4").nilai, "1"); // February
    EXPECT_FALSE(buku.sel.at("T4").teks);
    // The plain amount: a number shown with every digit.
    EXPECT_EQ(buku.sel.at("AE1").nilai, "Bayar");
    EXPECT_EQ(buku.sel.at("AE2").nilai, "999999999999999");
    EXPECT_FALSE(buku.sel.at("AE2").teks);
    EXPECT_EQ(buku.sel.at("AE2").format, "0");
    EXPECT_EQ(buku.sel.count("AF1"), 0u);
}

TEST_F(ExportCli, RefusesWhatItCannotWrite) {
    const std::string asli = test::BacaBerkas(m_data);
    for (const std::string& out : {m_dir.file("data.txt"), m_dir.file("data")}) {
        const test::HasilCli hasil = test::JalankanCli({"export", m_data, out});
        EXPECT_EQ(hasil.status, 2) << out;
        EXPECT_FALSE(fs::exists(out)) << out;
    }
    EXPECT_EQ(test::JalankanCli({"export", m_data}).status, 2);

    // A data file whose name ends in .csv is never overwritten by its own export.
    const std::string dataCsv = m_dir.file("data.csv");
    fs::copy_file(m_data, dataCsv);
    EXPECT_EQ(test::JalankanCli({"export", dataCsv, dataCsv}).status, 2);
    EXPECT_EQ(test::BacaBerkas(dataCsv), asli);

    const std::string hilangOut = m_dir.file("hilang.csv");
    const test::HasilCli hilang = test::JalankanCli({"export", m_dir.file("hilang.dssp"), hilangOut});
    EXPECT_EQ(hilang.status, 1);
    EXPECT_FALSE(fs::exists(hilangOut));

    const std::string tanpaFolder = m_dir.file("tidak/ada.xlsx");
    const test::HasilCli gagal = test::JalankanCli({"export", m_data, tanpaFolder});
    EXPECT_EQ(gagal.status, 1);
    EXPECT_NE(gagal.galat.find(tanpaFolder), std::string::npos) << gagal.galat;
}

TEST_F(ExportCli, DamagedFileGivesWholeOutputsAndAFolderInTheWayStaysAsItWas) {
    // Random bytes, every record marked as a payment: amounts, years and texts take any value.
    const std::string rusak = m_dir.file("rusak.dssp");
    {
        std::mt19937 acak(20140301);
        std::string isi(TDataSSP::Size * 200, '\0');
        for (char& c : isi)
            c = static_cast<char>(acak() & 0xFF);
        for (std::size_t r = 0; r < 200; ++r)
            isi[r * TDataSSP::Size] = static_cast<char>(TipeSSP);
        std::ofstream(rusak, std::ios::binary) << isi;
    }
    const test::HasilCli daftar = test::JalankanCli({"list", rusak});
    ASSERT_EQ(daftar.status, 0) << daftar.galat;
    bool ok = false;
    EXPECT_EQ(test::UraiCsv(daftar.keluar, ok).size(), 201u);
    EXPECT_TRUE(ok);
    const test::HasilCli laporan =
        test::JalankanCli({"report", rusak, "--dari", "-2147483648", "--sampai", "2147483647"});
    EXPECT_EQ(laporan.status, 0) << laporan.galat;
    for (const char* ujung : {".csv", ".xlsx"}) {
        const std::string out = m_dir.file("rusak") + ujung;
        const test::HasilCli hasil = test::JalankanCli({"export", rusak, out});
        EXPECT_EQ(hasil.status, 0) << ujung << ": " << hasil.galat;
        EXPECT_TRUE(fs::is_regular_file(out)) << ujung;

        const std::string folder = m_dir.file("folder") + ujung;
        fs::create_directory(folder);
        const test::HasilCli gagal = test::JalankanCli({"export", rusak, folder});
        EXPECT_EQ(gagal.status, 1) << ujung;
        EXPECT_TRUE(fs::is_directory(folder)) << ujung;
    }
    // No temporary file is left beside the outputs.
    std::vector<std::string> nama;
    for (const auto& e : fs::directory_iterator(m_dir.path()))
        nama.push_back(e.path().filename().string());
    std::sort(nama.begin(), nama.end());
    EXPECT_EQ(nama, (std::vector<std::string>{"folder.csv", "folder.xlsx", "laporan.dssp", "rusak.csv", "rusak.dssp",
                                              "rusak.xlsx"}));
}

} // namespace
TEST_F(ExportCli, AFullDiskOrAReadOnlyTargetKeepsTheOldFileAndSaysWhy) {
#ifdef _WIN32
    GTEST_SKIP() << "no small filesystem to fill";
#else
    test::DiskKecil disk(64);
    if (!disk.ok())
        GTEST_SKIP() << "no privilege to mount a small filesystem";
    for (const char* nama : {"data.xlsx", "data.csv", "ro.csv"})
        std::ofstream(disk.file(nama)) << "lama";
    test::makeReadOnly(disk.file("ro.csv"));
    disk.penuhi();
    const std::string tabel[][2] = {
        {disk.file("data.xlsx"), ": ruang disk sudah penuh"},
        {disk.file("data.csv"), ": ruang disk sudah penuh"},
        {disk.file("ro.csv"), " hanya dapat dibaca, tidak ditimpa."},
    };
    for (const auto& [out, akhir] : tabel) {
        const test::HasilCli h = test::JalankanCli({"export", m_data, out});
        EXPECT_EQ(h.status, 1);
        EXPECT_EQ(h.galat.size() >= akhir.size() + 1 ? h.galat.substr(h.galat.size() - akhir.size() - 1) : h.galat,
                  akhir + "\n");
        EXPECT_EQ(test::BacaBerkas(out), "lama");
    }
#endif
}

} // namespace setoran
