#include "BukuXlsx.h"
#include "FixtureLaporan.h"
#include "TempDir.h"

#include "dasar/Error.h"
#include "dokumen/TabelSSP.h"
#include "report/Ekspor.h"
#include "text/Angka.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

namespace setoran {
namespace {

namespace fs = std::filesystem;
using test::pembayaran;

std::string bacaBerkas(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream isi;
    isi << in.rdbuf();
    return isi.str();
}

std::vector<std::string> isiFolder(const fs::path& folder) {
    std::vector<std::string> nama;
    for (const auto& e : fs::directory_iterator(folder))
        nama.push_back(e.path().filename().string());
    std::sort(nama.begin(), nama.end());
    return nama;
}

TabelEkspor tabelKecil() {
    TabelEkspor t;
    t.nama = "Uji";
    t.judul = {"No", "Uraian", "Nilai"};
    t.baris.push_back({SelEkspor::Angka(1, "1"), SelEkspor::Teks("Sewa, \"gudang\"\nlantai 2"),
                       SelEkspor::Nilai(1250000, "1.250.000")});
    t.baris.push_back({SelEkspor::Angka(2, "2"), SelEkspor::Teks("biasa"), SelEkspor::Nilai(5, "5")});
    t.baris.push_back({SelEkspor::Angka(3, "3"), SelEkspor::Teks("baris\r\nbaru"), SelEkspor::Teks("")});
    return t;
}

TEST(Csv, QuotesOnlyCellsThatNeedIt) {
    EXPECT_EQ(BarisCsv({"a", "b c", ""}), "a,b c,\r\n");
    EXPECT_EQ(BarisCsv({"1,5", "kata \"kutip\"", "dua\nbaris", "cr\r"}),
              "\"1,5\",\"kata \"\"kutip\"\"\",\"dua\nbaris\",\"cr\r\"\r\n");
    EXPECT_EQ(BarisCsv({}), "\r\n");
}

TEST(Csv, TableIsTitlesThenRowsAsShown) {
    EXPECT_EQ(TeksCsv(tabelKecil()), "No,Uraian,Nilai\r\n"
                                     "1,\"Sewa, \"\"gudang\"\"\nlantai 2\",1.250.000\r\n"
                                     "2,biasa,5\r\n"
                                     "3,\"baris\r\nbaru\",\r\n");
}

TEST(Ekspor, FormatFollowsTheExtensionInAnyCase) {
    EXPECT_EQ(FormatDariNama("a.xlsx"), FormatEkspor::Xlsx);
    EXPECT_EQ(FormatDariNama("/x/y/LAPORAN.XLSX"), FormatEkspor::Xlsx);
    EXPECT_EQ(FormatDariNama("a.Csv"), FormatEkspor::Csv);
    EXPECT_EQ(FormatDariNama("a.xls"), std::nullopt);
    EXPECT_EQ(FormatDariNama("a.csv.bak"), std::nullopt);
    EXPECT_EQ(FormatDariNama("csv"), std::nullopt);
    EXPECT_EQ(FormatDariNama(""), std::nullopt);
}

TEST(Ekspor, CsvFileHoldsTheCsvText) {
    test::TempDir dir;
    const std::string nama = dir.file("Data.CSV");
    Ekspor(tabelKecil(), nama);
    EXPECT_EQ(bacaBerkas(nama), TeksCsv(tabelKecil()));
    EXPECT_EQ(isiFolder(dir.path()), std::vector<std::string>{"Data.CSV"});
}

TEST(Ekspor, ReplacesAnExistingFileWhole) {
    test::TempDir dir;
    const std::string nama = dir.file("lama.csv");
    std::ofstream(nama) << std::string(10000, 'x');
    Ekspor(tabelKecil(), nama);
    EXPECT_EQ(bacaBerkas(nama), TeksCsv(tabelKecil()));
}

TEST(Ekspor, OtherExtensionIsRefusedWithoutWriting) {
    test::TempDir dir;
    for (const char* nama : {"hasil.txt", "hasil", "hasil.xls"}) {
        try {
            Ekspor(tabelKecil(), dir.file(nama));
            ADD_FAILURE() << nama;
        } catch (const IoError&) {
            ADD_FAILURE() << "not a write failure: " << nama;
        } catch (const Error& e) {
            EXPECT_NE(std::string(e.what()).find(nama), std::string::npos) << e.what();
        }
    }
    EXPECT_TRUE(isiFolder(dir.path()).empty());
}

TEST(Ekspor, WriteFailureNamesTheFileAndLeavesNothingBehind) {
    test::TempDir dir;
    for (const char* ujung : {".csv", ".xlsx"}) {
        const std::string hilang = dir.file("tidak/ada") + ujung;
        try {
            Ekspor(tabelKecil(), hilang);
            ADD_FAILURE() << hilang;
        } catch (const IoError& e) {
            EXPECT_NE(std::string(e.what()).find(hilang), std::string::npos) << e.what();
        }
        // A folder in the way of the final rename: the temporary file must be gone afterwards.
        const std::string folder = dir.file("folder") + ujung;
        fs::create_directory(folder);
        fs::create_directory(folder + "/isi");
        EXPECT_THROW(Ekspor(tabelKecil(), folder), IoError);
        EXPECT_TRUE(fs::is_directory(folder + "/isi"));
    }
    EXPECT_EQ(isiFolder(dir.path()), (std::vector<std::string>{"folder.csv", "folder.xlsx"}));
}

TEST(Ekspor, WorkbookCellsHaveTheirTypesAndFormats) {
    if (!test::AdaUnzip())
        GTEST_SKIP() << "unzip is not installed";
    test::TempDir dir;
    const std::string nama = dir.file("uji.xlsx");
    Ekspor(tabelKecil(), nama);
    EXPECT_EQ(isiFolder(dir.path()), std::vector<std::string>{"uji.xlsx"});

    const test::BukuXlsx buku = test::BacaXlsx(nama);
    EXPECT_EQ(buku.namaLembar, "Uji");
    EXPECT_EQ(buku.bekuBaris, 1);
    for (const char* ref : {"A1", "B1", "C1"}) {
        ASSERT_TRUE(buku.sel.count(ref)) << ref;
        EXPECT_TRUE(buku.sel.at(ref).teks) << ref;
        EXPECT_TRUE(buku.sel.at(ref).tebal) << ref;
    }
    EXPECT_EQ(buku.sel.at("C1").nilai, "Nilai");

    const test::SelXlsx& nomor = buku.sel.at("A2");
    EXPECT_FALSE(nomor.teks);
    EXPECT_EQ(nomor.nilai, "1");
    EXPECT_FALSE(nomor.tebal);
    EXPECT_EQ(nomor.format, "General");

    const test::SelXlsx& uraian = buku.sel.at("B2");
    EXPECT_TRUE(uraian.teks);
    EXPECT_EQ(uraian.nilai, "Sewa, \"gudang\"\nlantai 2");
    EXPECT_FALSE(uraian.tebal);
    EXPECT_TRUE(uraian.lipat);
    EXPECT_FALSE(buku.sel.at("B3").lipat);

    const test::SelXlsx& nilai = buku.sel.at("C2");
    EXPECT_FALSE(nilai.teks);
    EXPECT_EQ(nilai.nilai, "1250000");
    EXPECT_EQ(nilai.format, "#,##0");

    EXPECT_EQ(buku.sel.count("C4"), 0u); // an empty text leaves the cell blank
    // Each column is at least as wide as its longest line of text.
    EXPECT_GE(buku.lebar.at(2), static_cast<double>(std::string("Sewa, \"gudang\"").size()));
    EXPECT_LT(buku.lebar.at(2), static_cast<double>(std::string("Sewa, \"gudang\"\nlantai 2").size()));
    EXPECT_GE(buku.lebar.at(3), static_cast<double>(std::string("1.250.000").size()));
}

TEST(Ekspor, AmountThatIsNoNumberBecomesATextCell) {
    // A damaged record can hold NaN or an infinity; a workbook number cell cannot, Excel refuses such a file.
    if (!test::AdaUnzip())
        GTEST_SKIP() << "unzip is not installed";
    test::TempDir dir;
    TabelEkspor t;
    t.nama = "Uji";
    t.judul = {"Nilai"};
    const double tak = std::numeric_limits<double>::infinity();
    for (const double v : {std::numeric_limits<double>::quiet_NaN(), tak, -tak})
        t.baris.push_back({SelEkspor::Nilai(v, FormatUmum(v))});
    t.baris.push_back({SelEkspor::Nilai(1e300, "1e+.300")});
    const std::string nama = dir.file("rusak.xlsx");
    Ekspor(t, nama);

    const test::BukuXlsx buku = test::BacaXlsx(nama);
    const std::pair<const char*, const char*> teks[] = {{"A2", "nan"}, {"A3", "inf"}, {"A4", "-inf"}};
    for (const auto& [ref, isi] : teks) {
        ASSERT_TRUE(buku.sel.count(ref)) << ref;
        EXPECT_TRUE(buku.sel.at(ref).teks) << ref;
        EXPECT_EQ(buku.sel.at(ref).nilai, isi) << ref;
    }
    EXPECT_FALSE(buku.sel.at("A5").teks);
    EXPECT_EQ(buku.sel.at("A5").nilai, "1E+300");
}

TEST(Ekspor, WorkbookTextIsEscapedWhereExcelNeedsIt) {
    // Excel reads "_xHHHH_" in a text as one escaped character; typed text must come back as typed.
    if (!test::AdaUnzip())
        GTEST_SKIP() << "unzip is not installed";
    test::TempDir dir;
    TabelEkspor t;
    t.nama = "Uji";
    t.judul = {"_x0041_"};
    t.baris.push_back({SelEkspor::Teks("kode _x0041_ dan _X00e9_")});
    t.baris.push_back({SelEkspor::Teks("_x12_ _x004G_ _x0041")});
    // U+FFFE and U+FFFF are no XML characters: written raw they would make the sheet unreadable.
    t.baris.push_back({SelEkspor::Teks("a\xEF\xBF\xBE"
                                       "b\xEF\xBF\xBF"
                                       "c")});
    const std::string nama = dir.file("escape.xlsx");
    Ekspor(t, nama);

    const test::BukuXlsx buku = test::BacaXlsx(nama);
    // As stored in the sheet: the underscore that starts each pattern is itself escaped as "_x005F_".
    EXPECT_EQ(buku.sel.at("A1").nilai, "_x005F_x0041_");
    EXPECT_EQ(buku.sel.at("A2").nilai, "kode _x005F_x0041_ dan _x005F_X00e9_");
    EXPECT_EQ(buku.sel.at("A3").nilai, "_x12_ _x004G_ _x0041");
    EXPECT_EQ(buku.sel.at("A4").nilai, "a_xFFFE_b_xFFFF_c");
}

TEST(Ekspor, ReportTableEndsWithTheTotal) {
    const std::vector<TDataSSP> daftar = {pembayaran(4, 2014, "411128", "420", {3}, 1000000),
                                          pembayaran(2, 2013, "411121", "100", {}, 250000)};
    Jumlah total;
    total.tambah(1000000);
    total.tambah(250000);
    const TabelEkspor tabel = TabelLaporan(daftar, total);
    EXPECT_EQ(tabel.judul, std::vector<std::string>(JudulLaporan.begin(), JudulLaporan.end()));
    ASSERT_EQ(tabel.baris.size(), 3u);
    for (std::size_t r = 0; r < 2; ++r) {
        const std::array<std::string, 11> teks = BarisLaporan(daftar[r]);
        ASSERT_EQ(tabel.baris[r].size(), 11u);
        for (std::size_t k = 0; k < 11; ++k)
            EXPECT_EQ(tabel.baris[r][k].teks, teks[k]) << r << "," << k;
        EXPECT_EQ(tabel.baris[r][0].angka, daftar[r].Nomor);
        EXPECT_EQ(tabel.baris[r][1].angka, daftar[r].Tahun);
        EXPECT_FALSE(tabel.baris[r][2].angka);
        EXPECT_EQ(tabel.baris[r][3].angka, daftar[r].Nilai);
        EXPECT_TRUE(tabel.baris[r][3].ribuan);
        EXPECT_FALSE(tabel.baris[r][4].angka); // codes stay texts
    }
    const std::vector<SelEkspor>& akhir = tabel.baris[2];
    ASSERT_EQ(akhir.size(), 11u);
    EXPECT_EQ(akhir[0].teks, "Total");
    EXPECT_EQ(akhir[3].teks, "1.250.000");
    EXPECT_EQ(akhir[3].angka, 1250000.0);
    EXPECT_TRUE(akhir[3].ribuan);
    EXPECT_EQ(akhir[4].teks, "");
}

TEST(Ekspor, TransactionTableHighestNumberFirstWithTheMonths) {
    test::TempDir dir;
    test::BuatFixtureLaporan(dir.file("laporan.dssp"));
    DataFile file;
    file.assign(dir.file("laporan.dssp"));
    const TabelEkspor tabel = TabelDataSSP(file.transactions());
    EXPECT_EQ(tabel.judul, (std::vector<std::string>{"No",
                                                     "Tahun",
                                                     "Bulan",
                                                     "Nilai",
                                                     "Kode Akun Pajak",
                                                     "Kode Jenis Setoran",
                                                     "Uraian",
                                                     "Uraian2",
                                                     "Uraian3",
                                                     "TTD",
                                                     "Tanggal",
                                                     "Jan",
                                                     "Feb",
                                                     "Mar",
                                                     "Apr",
                                                     "Mei",
                                                     "Jun",
                                                     "Jul",
                                                     "Ags",
                                                     "Sep",
                                                     "Okt",
                                                     "Nov",
                                                     "Des"}));
    std::vector<std::string> nomor;
    for (const auto& baris : tabel.baris)
        nomor.push_back(baris.at(0).teks);
    EXPECT_EQ(nomor, (std::vector<std::string>{"7", "6", "5", "4", "3", "2", "1"}));

    const std::vector<SelEkspor>& dua = tabel.baris[5]; // payment 2: February and March 2014
    ASSERT_EQ(dua.size(), 23u);
    EXPECT_EQ(dua[2].teks, "Maret");
    EXPECT_EQ(dua[3].teks, "500.000");
    EXPECT_EQ(dua[3].angka, 500000.0);
    EXPECT_EQ(dua[7].teks, "Masa 2014");
    EXPECT_EQ(dua[9].teks, "Budi");
    for (std::size_t m = 0; m < 12; ++m) {
        const bool tanda = m == 1 || m == 2;
        EXPECT_EQ(dua[11 + m].teks, tanda ? "1" : "0") << m;
        EXPECT_EQ(dua[11 + m].angka, tanda ? 1.0 : 0.0) << m;
        EXPECT_FALSE(dua[11 + m].ribuan);
    }
}

TEST(Ekspor, TransactionWorkbookReadsBack) {
    if (!test::AdaUnzip())
        GTEST_SKIP() << "unzip is not installed";
    test::TempDir dir;
    test::BuatFixtureLaporan(dir.file("laporan.dssp"));
    DataFile file;
    file.assign(dir.file("laporan.dssp"));
    const std::string nama = dir.file("data.xlsx");
    Ekspor(TabelDataSSP(file.transactions()), nama);

    const test::BukuXlsx buku = test::BacaXlsx(nama);
    EXPECT_EQ(buku.namaLembar, "Data SSP");
    EXPECT_EQ(buku.sel.at("W1").nilai, "Des");
    // Row 6 is payment 3: the description with a comma, quotes and a line break, March marked.
    EXPECT_EQ(buku.sel.at("A6").nilai, "3");
    EXPECT_FALSE(buku.sel.at("A6").teks);
    EXPECT_EQ(buku.sel.at("B6").nilai, "2014");
    EXPECT_FALSE(buku.sel.at("B6").teks);
    EXPECT_EQ(buku.sel.at("D6").nilai, "1000000");
    EXPECT_EQ(buku.sel.at("D6").format, "#,##0");
    EXPECT_EQ(buku.sel.at("E6").nilai, "411128");
    EXPECT_TRUE(buku.sel.at("E6").teks);
    EXPECT_EQ(buku.sel.at("G6").nilai, "Sewa, \"gudang\"\nlantai 2");
    EXPECT_EQ(buku.sel.at("N6").nilai, "1");
    EXPECT_FALSE(buku.sel.at("N6").teks);
    EXPECT_EQ(buku.sel.at("M6").nilai, "0");
    EXPECT_EQ(buku.sel.count("A9"), 0u); // seven payments, no more rows
}

} // namespace
} // namespace setoran
