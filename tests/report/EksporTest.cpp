#include "BacaCsv.h"
#include "BukuXlsx.h"
#include "FileBytes.h"
#include "FixtureLaporan.h"
#include "TempDir.h"

#include "dasar/Error.h"
#include "dokumen/TabelSSP.h"
#include "report/Ekspor.h"
#include "report/Impor.h"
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
        nama.push_back(e.path().filename().u8string());
    std::sort(nama.begin(), nama.end());
    return nama;
}

// The extensions this build exports: a build without libxlsxwriter writes no workbooks.
std::vector<std::string> ujungEkspor() {
    if (SETORAN_XLSX)
        return {".csv", ".xlsx"};
    return {".csv"};
}

// dasar with each extension this build exports, in sorted order.
std::vector<std::string> denganUjung(const std::string& dasar) {
    std::vector<std::string> nama;
    for (const std::string& ujung : ujungEkspor())
        nama.push_back(dasar + ujung);
    return nama;
}

// Why workbooks cannot be written and read back here; empty when they can.
std::string tanpaBuku() {
    if (!SETORAN_XLSX)
        return "built without libxlsxwriter";
    if (!test::AdaUnzip())
        return "unzip is not installed";
    return {};
}

// A small table: a title row, then rows with one cell per title.
struct TabelKecil {
    std::string nama = "Uji";
    std::vector<std::string> judul = {"No", "Uraian", "Nilai"};
    std::vector<std::vector<SelEkspor>> baris = {
        {SelEkspor::Angka(1, "1"), SelEkspor::Teks("Sewa, \"gudang\"\nlantai 2"),
         SelEkspor::Nilai(1250000, "1.250.000")},
        {SelEkspor::Angka(2, "2"), SelEkspor::Teks("biasa"), SelEkspor::Nilai(5, "5")},
        {SelEkspor::Angka(3, "3"), SelEkspor::Teks("baris\r\nbaru"), SelEkspor::Teks("")}};
};

void Ekspor(const TabelKecil& tabel, const std::string& namaBerkas) {
    PenulisEkspor penulis(namaBerkas, tabel.nama, tabel.judul);
    for (const auto& baris : tabel.baris)
        penulis.tulis(baris);
    penulis.selesai();
}

const std::string CsvKecil = "No,Uraian,Nilai\r\n"
                             "1,\"Sewa, \"\"gudang\"\"\nlantai 2\",1.250.000\r\n"
                             "2,biasa,5\r\n"
                             "3,\"baris\r\nbaru\",\r\n";

std::string barisCsv(const std::vector<std::string_view>& sel) {
    std::string hasil = "awal;";
    BarisCsv(hasil, sel);
    return hasil;
}

TEST(Csv, QuotesOnlyCellsThatNeedIt) {
    EXPECT_EQ(barisCsv({"a", "b c", ""}), "awal;a,b c,\r\n");
    EXPECT_EQ(barisCsv({"1,5", "kata \"kutip\"", "dua\nbaris", "cr\r"}),
              "awal;\"1,5\",\"kata \"\"kutip\"\"\",\"dua\nbaris\",\"cr\r\"\r\n");
    EXPECT_EQ(barisCsv({}), "awal;\r\n");
}

// A text a spreadsheet would take for a formula gets one apostrophe, and reading takes exactly that one away;
// numbers as the tables write them stay numbers.
TEST(Csv, FormulasGetAnApostropheThatReadingTakesAway) {
    struct Kasus {
        std::string teks;
        std::string ditulis;
    };
    const Kasus daftar[] = {
        {"=HYPERLINK(\"http://x\")", "\"'=HYPERLINK(\"\"http://x\"\")\""},
        {"+62 811", "'+62 811"},
        {"-", "'-"},
        {"-SUM(A1)", "'-SUM(A1)"},
        {"@WEBSERVICE", "'@WEBSERVICE"},
        {"\tx", "'\tx"},
        {"\rx", "\"'\rx\""},
        {"'=x", "''=x"},
        {"''-", "'''-"},
        {"'biasa", "'biasa"},
        {"a=b", "a=b"},
        {"-5", "-5"},
        {"-1.250.000", "-1.250.000"},
        {"1.500.000", "1.500.000"},
        {"", ""},
    };
    for (const Kasus& k : daftar) {
        EXPECT_EQ(barisCsv({k.teks, "2024"}), "awal;" + k.ditulis + ",2024\r\n") << k.teks;
        std::vector<std::string> dibaca;
        PenguraiCsv csv([&dibaca](std::uint64_t, std::vector<SelImpor>& sel) {
            for (const SelImpor& s : sel)
                dibaca.push_back(s.teks);
        });
        csv.umpan(k.ditulis + ",2024\r\n");
        csv.akhir();
        EXPECT_EQ(dibaca, (std::vector<std::string>{k.teks, "2024"})) << k.teks;
    }
}

// An export a workbook cannot hold is refused before anything is written, naming the limit; CSV has none.
TEST(Ekspor, MoreRowsThanAWorksheetHoldsAreRefusedAtOnce) {
    EXPECT_NO_THROW(cekMuatEkspor("a.xlsx", BarisLembarXlsx));
    EXPECT_NO_THROW(cekMuatEkspor("a.csv", BarisLembarXlsx + 1));
    try {
        cekMuatEkspor("a.xlsx", BarisLembarXlsx + 1);
        ADD_FAILURE() << "accepted";
    } catch (const Error& e) {
        EXPECT_NE(std::string(e.what()).find("a.xlsx tidak dapat memuat 1.048.577 baris"), std::string::npos)
            << e.what();
        EXPECT_NE(std::string(e.what()).find("paling banyak 1.048.576 baris"), std::string::npos) << e.what();
    }
}

TEST(Csv, TableIsTitlesThenRowsAsShown) {
    test::TempDir dir;
    Ekspor(TabelKecil(), dir.file("kecil.csv"));
    EXPECT_EQ(bacaBerkas(dir.file("kecil.csv")), CsvKecil);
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
    Ekspor(TabelKecil(), nama);
    EXPECT_EQ(bacaBerkas(nama), CsvKecil);
    EXPECT_EQ(isiFolder(dir.path()), std::vector<std::string>{"Data.CSV"});
}

TEST(Ekspor, UnicodeNameInAUnicodeFolder) {
    test::TempDir dir;
    const std::string folder = dir.file("Laporan Bu Siti — Çağrı");
    fs::create_directory(fs::u8path(folder));
    const std::string nama = folder + "/Setoran \xF0\x9F\xA7\xBE 2026.csv";
    Ekspor(TabelKecil(), nama);
    const auto isi = test::readBytes(nama);
    EXPECT_EQ(std::string(isi.begin(), isi.end()), CsvKecil);
    EXPECT_EQ(isiFolder(fs::u8path(folder)), std::vector<std::string>{"Setoran \xF0\x9F\xA7\xBE 2026.csv"});
}

TEST(Ekspor, ReplacesAnExistingFileWhole) {
    test::TempDir dir;
    const std::string nama = dir.file("lama.csv");
    std::ofstream(nama) << std::string(10000, 'x');
    Ekspor(TabelKecil(), nama);
    EXPECT_EQ(bacaBerkas(nama), CsvKecil);
}

TEST(Ekspor, UnfinishedExportLeavesTheFileAsItWas) {
    // An export that stops between rows (a read failure, say) must not leave half a table behind.
    test::TempDir dir;
    for (const std::string& ujung : ujungEkspor()) {
        const std::string nama = dir.file("lama") + ujung;
        std::ofstream(nama) << "lama";
        {
            PenulisEkspor penulis(nama, "Uji", TabelKecil().judul);
            for (int i = 0; i < 5000; ++i)
                penulis.tulis(TabelKecil().baris[0]);
        }
        EXPECT_EQ(bacaBerkas(nama), "lama") << ujung;
    }
    EXPECT_EQ(isiFolder(dir.path()), denganUjung("lama"));
}

TEST(Ekspor, OtherExtensionIsRefusedWithoutWriting) {
    test::TempDir dir;
    std::vector<std::string> ditolak = {"hasil.txt", "hasil", "hasil.xls"};
    if (!SETORAN_XLSX)
        ditolak.push_back("hasil.xlsx");
    for (const std::string& nama : ditolak) {
        try {
            Ekspor(TabelKecil(), dir.file(nama));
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
    for (const std::string& ujung : ujungEkspor()) {
        const std::string hilang = dir.file("tidak/ada") + ujung;
        try {
            Ekspor(TabelKecil(), hilang);
            ADD_FAILURE() << hilang;
        } catch (const IoError& e) {
            EXPECT_NE(std::string(e.what()).find(hilang), std::string::npos) << e.what();
        }
        // A folder in the way of the final rename: the temporary file must be gone afterwards.
        const std::string folder = dir.file("folder") + ujung;
        fs::create_directory(folder);
        fs::create_directory(folder + "/isi");
        EXPECT_THROW(Ekspor(TabelKecil(), folder), IoError);
        EXPECT_TRUE(fs::is_directory(folder + "/isi"));
    }
    EXPECT_EQ(isiFolder(dir.path()), denganUjung("folder"));
}

TEST(Ekspor, WorkbookCellsHaveTheirTypesAndFormats) {
    if (const std::string sebab = tanpaBuku(); !sebab.empty())
        GTEST_SKIP() << sebab;
    test::TempDir dir;
    const std::string nama = dir.file("uji.xlsx");
    Ekspor(TabelKecil(), nama);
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
    if (const std::string sebab = tanpaBuku(); !sebab.empty())
        GTEST_SKIP() << sebab;
    test::TempDir dir;
    TabelKecil t;
    t.judul = {"Nilai"};
    t.baris.clear();
    const double tak = std::numeric_limits<double>::infinity();
    const char* const teksNilai[] = {"nan", "inf", "-inf"};
    for (const double v : {std::numeric_limits<double>::quiet_NaN(), tak, -tak})
        t.baris.push_back({SelEkspor::Nilai(v, teksNilai[t.baris.size()])});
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
    if (const std::string sebab = tanpaBuku(); !sebab.empty())
        GTEST_SKIP() << sebab;
    test::TempDir dir;
    TabelKecil t;
    t.judul = {"_x0041_"};
    t.baris.clear();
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

std::vector<std::vector<std::string>> bacaCsv(const std::string& nama) {
    bool ok = false;
    auto csv = test::UraiCsv(bacaBerkas(nama), ok);
    EXPECT_TRUE(ok) << nama;
    return csv;
}

class EksporDokumen : public ::testing::Test {
protected:
    void SetUp() override {
        test::BuatFixtureLaporan(m_dir.file("laporan.dssp"));
        m_dokumen.buka(m_dir.file("laporan.dssp"), Dokumen::Akses::BacaSaja);
    }
    // Position of the payment numbered nomor.
    std::int32_t posisi(std::uint16_t nomor) { return m_dokumen.cariPembayaran(nomor)->posisi; }

    test::TempDir m_dir;
    Dokumen m_dokumen;
};

TEST_F(EksporDokumen, ReportTableEndsWithTheTotal) {
    // Rows in the order given, a payment twice when the total holds it twice.
    const std::vector<std::int32_t> urut = {posisi(4), posisi(2), posisi(4)};
    Jumlah total;
    for (const double v : {75000.0, 500000.0, 75000.0})
        total.tambah(v);
    const std::string nama = m_dir.file("laporan.csv");
    EksporLaporan(m_dokumen, urut, total, nama, DataTempo{});

    const auto csv = bacaCsv(nama);
    ASSERT_EQ(csv.size(), 5u);
    EXPECT_EQ(csv[0], std::vector<std::string>(JudulLaporan.begin(), JudulLaporan.end()));
    for (std::size_t r = 0; r < urut.size(); ++r) {
        TDataSSP::Bytes rekaman;
        m_dokumen.bacaMentah(urut[r], rekaman);
        const auto teks = BarisLaporan(rekaman.data());
        EXPECT_EQ(csv[r + 1], std::vector<std::string>(teks.begin(), teks.end())) << r;
    }
    std::vector<std::string> totalBaris(JudulLaporan.size());
    totalBaris[0] = "Total";
    totalBaris[3] = "650.000";
    EXPECT_EQ(csv[4], totalBaris);
}

TEST_F(EksporDokumen, ReportWorkbookCellTypes) {
    if (const std::string sebab = tanpaBuku(); !sebab.empty())
        GTEST_SKIP() << sebab;
    Jumlah total;
    total.tambah(500000);
    const std::string nama = m_dir.file("laporan.xlsx");
    EksporLaporan(m_dokumen, {posisi(2)}, total, nama, DataTempo{});

    const test::BukuXlsx buku = test::BacaXlsx(nama);
    EXPECT_EQ(buku.namaLembar, "Laporan");
    EXPECT_EQ(buku.sel.at("A2").nilai, "2");
    EXPECT_FALSE(buku.sel.at("A2").teks);
    EXPECT_EQ(buku.sel.at("B2").nilai, "2014");
    EXPECT_FALSE(buku.sel.at("B2").teks);
    EXPECT_EQ(buku.sel.at("C2").nilai, "Maret");
    EXPECT_TRUE(buku.sel.at("C2").teks);
    EXPECT_EQ(buku.sel.at("D2").nilai, "500000");
    EXPECT_EQ(buku.sel.at("D2").format, "#,##0");
    EXPECT_TRUE(buku.sel.at("E2").teks); // codes stay texts
    EXPECT_EQ(buku.sel.at("A3").nilai, "Total");
    EXPECT_EQ(buku.sel.at("D3").nilai, "500000");
    EXPECT_EQ(buku.sel.at("D3").format, "#,##0");
    EXPECT_EQ(buku.sel.count("E3"), 0u);
}

TEST_F(EksporDokumen, TransactionTableHighestNumberFirstWithEveryColumn) {
    EXPECT_EQ(JudulDataSSP(), (std::vector<std::string>{"No",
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
                                                        "Kode Billing",
                                                        "NTPN",
                                                        "NTB",
                                                        "Tanggal Bayar",
                                                        "Jatuh Tempo",
                                                        "Status",
                                                        "No_Ketetapan",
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
                                                        "Des",
                                                        "Bayar"}));
    const std::string nama = m_dir.file("data.csv");
    EksporDataSSP(m_dokumen, nama, DataTempo{});
    const auto csv = bacaCsv(nama);
    ASSERT_EQ(csv.size(), 8u);
    EXPECT_EQ(csv[0], JudulDataSSP());
    std::vector<std::string> nomor;
    for (std::size_t r = 1; r < csv.size(); ++r)
        nomor.push_back(csv[r].at(0));
    EXPECT_EQ(nomor, (std::vector<std::string>{"7", "6", "5", "4", "3", "2", "1"}));

    const std::vector<std::string>& dua = csv[6]; // payment 2: February and March 2014
    ASSERT_EQ(dua.size(), 31u);
    EXPECT_EQ(dua[2], "Maret");
    EXPECT_EQ(dua[3], "500.000");
    EXPECT_EQ(dua[7], "Masa 2014");
    EXPECT_EQ(dua[9], "Budi");
    for (std::size_t m = 0; m < 12; ++m)
        EXPECT_EQ(dua[18 + m], m == 1 || m == 2 ? "1" : "0") << m;
    EXPECT_EQ(dua[30], "500000");
}

TEST_F(EksporDokumen, TransactionWorkbookReadsBack) {
    if (const std::string sebab = tanpaBuku(); !sebab.empty())
        GTEST_SKIP() << sebab;
    const std::string nama = m_dir.file("data.xlsx");
    EksporDataSSP(m_dokumen, nama, DataTempo{});

    const test::BukuXlsx buku = test::BacaXlsx(nama);
    EXPECT_EQ(buku.namaLembar, "Data SSP");
    EXPECT_EQ(buku.sel.at("AD1").nilai, "Des");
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
    EXPECT_TRUE(buku.sel.at("G6").lipat);
    EXPECT_EQ(buku.sel.count("O6"), 0u); // no proof: no date cell
    EXPECT_EQ(buku.sel.at("U6").nilai, "1");
    EXPECT_FALSE(buku.sel.at("U6").teks);
    EXPECT_EQ(buku.sel.at("T6").nilai, "0");
    EXPECT_EQ(buku.sel.at("AE6").nilai, "1000000");
    EXPECT_EQ(buku.sel.count("A9"), 0u); // seven payments, no more rows
}

TEST(Ekspor, DatesOfPaymentAreDateCellsWhereAWorkbookHasThem) {
    if (const std::string sebab = tanpaBuku(); !sebab.empty())
        GTEST_SKIP() << sebab;
    // Day numbers of a workbook: 1 March 1900 is day 61 (it counts a 29 February 1900 that never was).
    const std::pair<const char*, const char*> kasus[] = {
        {"1900-03-01", "61"},         {"2024-02-29", "45351"},      {"9999-12-31", "2958465"},
        {"1900-02-28", "1900-02-28"}, {"0001-01-01", "0001-01-01"}, {"5 Maret 2024", "5 Maret 2024"}};
    TabelKecil t;
    t.judul = {"Tanggal Bayar"};
    t.baris.clear();
    for (const auto& [teks, harap] : kasus)
        t.baris.push_back({SelEkspor::Tanggal(teks)});
    t.baris.push_back({SelEkspor::Tanggal("")});
    test::TempDir dir;
    const std::string nama = dir.file("tanggal.xlsx");
    Ekspor(t, nama);
    const test::BukuXlsx buku = test::BacaXlsx(nama);
    for (std::size_t i = 0; i < std::size(kasus); ++i) {
        const std::string ref = "A" + std::to_string(i + 2);
        SCOPED_TRACE(ref);
        ASSERT_TRUE(buku.sel.count(ref));
        const bool tanggal = i < 3;
        EXPECT_EQ(buku.sel.at(ref).nilai, kasus[i].second);
        EXPECT_EQ(buku.sel.at(ref).teks, !tanggal);
        if (tanggal) {
            EXPECT_EQ(buku.sel.at(ref).format, "yyyy-mm-dd");
        }
    }
    EXPECT_EQ(buku.sel.count("A8"), 0u);
}

} // namespace
} // namespace setoran
