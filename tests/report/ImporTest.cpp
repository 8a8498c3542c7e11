#include "FileBytes.h"
#include "FixtureBukti.h"
#include "TempDir.h"

#include "dokumen/TabelSSP.h"
#include "report/Impor.h"
#include "text/Angka.h"
#include "text/NomorPajak.h"

#if SETORAN_XLSX
#include "TulisXlsx.h"
#endif

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <tuple>

namespace setoran {
namespace {

using Tabel = std::vector<std::pair<std::uint64_t, std::vector<std::string>>>;

// The rows the parser hands on, the text fed in pieces of potong bytes.
Tabel uraiCsv(const std::string& teks, std::size_t potong) {
    Tabel hasil;
    PenguraiCsv csv([&hasil](std::uint64_t baris, std::vector<SelImpor>& sel) {
        std::vector<std::string> isi;
        for (const SelImpor& s : sel)
            isi.push_back(s.teks);
        hasil.emplace_back(baris, isi);
    });
    for (std::size_t i = 0; i < teks.size(); i += potong)
        csv.umpan(std::string_view(teks).substr(i, potong));
    csv.akhir();
    return hasil;
}

struct KasusCsv {
    const char* nama;
    std::string teks;
    Tabel baris;
};

TEST(CsvImpor, ReadsWhatTheListWritesAndCommonVariants) {
    const KasusCsv kasus[] = {
        {"Crlf", "No,Uraian\r\n1,a\r\n", {{1, {"No", "Uraian"}}, {2, {"1", "a"}}}},
        {"KutipDanBarisBaru",
         "1,\"Sewa, \"\"gudang\"\"\r\nlantai 2\",x\r\n2,\"\"\r\n",
         {{1, {"1", "Sewa, \"gudang\"\r\nlantai 2", "x"}}, {2, {"2", ""}}}},
        {"TanpaAkhirBaris", "a,b", {{1, {"a", "b"}}}},
        {"KomaTerakhir", "a,\r\n", {{1, {"a", ""}}}},
        {"LfDanCr", "a\nb\rc\r\n", {{1, {"a"}}, {2, {"b"}}, {3, {"c"}}}},
        {"BarisKosong", "a\r\n\r\nb\r\n", {{1, {"a"}}, {2, {""}}, {3, {"b"}}}},
        {"TandaUrutanByte", "\xEF\xBB\xBFNo\r\n", {{1, {"No"}}}},
        {"BukanTandaUrutan", "\xEF\xBB", {{1, {"\xEF\xBB"}}}},
        {"Kosong", "", {}},
    };
    for (const KasusCsv& k : kasus) {
        SCOPED_TRACE(k.nama);
        // However the text is cut into pieces, the rows are the same.
        for (const std::size_t potong : {std::size_t{1}, std::size_t{2}, std::size_t{4096}})
            EXPECT_EQ(uraiCsv(k.teks, potong), k.baris) << potong;
    }
}

// The message of what the parse or the read throws, "" when nothing is.
template <typename F> std::string galat(F f) {
    try {
        f();
    } catch (const Error& e) {
        return e.what();
    }
    return "";
}

TEST(CsvImpor, QuotesOutOfPlaceAndOversizedCellsNameTheirRow) {
    const std::pair<std::string, std::string> kasus[] = {
        {"a\r\n\"b\r\n", "baris 2: tanda kutip tidak ditutup sampai akhir file"},
        {"a\r\nb\"c\r\n", "baris 2: tanda kutip di tengah sel yang tidak dikutip"},
        {"\"a\"b\r\n", "baris 1: setelah tanda kutip penutup harus ada koma atau akhir baris"},
        {"a\r\n\"" + std::string(BatasSel + 1, 'x') + "\"\r\n",
         "baris 2: sel lebih besar dari batas 64 KiB, tidak dibaca"},
        {std::string(20, ',') + "\r\n" + std::string(17, '\n') +
             [] {
                 std::string s;
                 for (int i = 0; i < 20; ++i)
                     s += std::string(60000, 'y') + ",";
                 return s;
             }(),
         "baris 19: baris lebih besar dari batas 1 MiB, tidak dibaca"},
        {std::string(BatasKolom, ','), "baris 1: lebih dari 16384 kolom, tidak dibaca"},
    };
    for (const auto& k : kasus)
        EXPECT_EQ(galat([&k] { uraiCsv(k.first, 4096); }), k.second) << k.first.substr(0, 30);
}

// ---- rows to payments ----

SelImpor teks(std::string t) {
    return {std::move(t), std::nullopt};
}

SelImpor angka(double v) {
    return {FormatUmum(v), v};
}

KelompokImpor baca(std::vector<std::vector<SelImpor>> baris, bool tanggal1904 = false) {
    PembacaImpor pembaca(tanggal1904);
    std::uint64_t nomor = 0;
    for (auto& b : baris)
        pembaca.terima(++nomor, b);
    return pembaca.selesai();
}

std::vector<SelImpor> judul(std::initializer_list<const char*> t) {
    std::vector<SelImpor> sel;
    for (const char* s : t)
        sel.push_back(teks(s));
    return sel;
}

TEST(PembacaImpor, ColumnsAreFoundByTitleAndCellsTakeTextOrNumbers) {
    const auto p = baca(
        {judul({"TTD", "Kode Jenis Setoran", "Catatan", "Bayar", "Nilai", "No", "Bulan", "Tahun", "Mar", "Des", "NTPN",
                "Tanggal Bayar", "Kode Akun Pajak", "Uraian"}),
         // Text cells, as CSV has them: the amount from "Bayar", "Bulan" never read.
         {teks("Ani"), teks("420"), teks("apa saja"), teks("1500000"), teks("9"), teks("7"), teks("Mei"), teks("-3"),
          teks("1"), teks(""), teks("abcdef0123456789"), teks("2024-02-29"), teks("411128"), teks("a, \"b\"")},
         {},
         // Number cells, as a workbook has them; a short row leaves its last cells empty.
         {teks("Ani"), angka(100), teks(""), angka(250000), teks(""), angka(12), teks(""), angka(2026), angka(0),
          angka(1), teks(""), angka(45351), angka(411121)}});
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(p[0].baris, 2u);
    EXPECT_EQ(p[0].data.Nomor, 7);
    EXPECT_EQ(p[0].data.Tahun, -3);
    EXPECT_EQ(p[0].data.Nilai, 1500000);
    EXPECT_EQ(p[0].data.Bulan, (std::array<std::uint8_t, 12>{0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(p[0].data.NTPN, "ABCDEF0123456789"); // made capitals, as the entry panel does
    EXPECT_EQ(p[0].data.TanggalBayar, "2024-02-29");
    EXPECT_EQ(p[0].data.Uraian1, "a, \"b\"");
    EXPECT_EQ(p[1].baris, 4u);
    EXPECT_EQ(p[1].data.Nomor, 12);
    EXPECT_EQ(p[1].data.Tahun, 2026);
    EXPECT_EQ(p[1].data.Nilai, 250000);
    EXPECT_EQ(p[1].data.Bulan[11], 1);
    EXPECT_EQ(p[1].data.TanggalBayar, "2024-02-29");
    EXPECT_EQ(p[1].data.KodeAkun, "411121");
    EXPECT_EQ(p[1].data.KodeJenis, "100");
    EXPECT_EQ(p[1].data.Uraian1, "");

    // Without "Bayar" the grouped amount of "Nilai"; without a column its field stays empty.
    const auto nilai = baca({judul({"No", "Nilai", "Kode Akun Pajak", "Kode Jenis Setoran", "TTD"}),
                             {teks("1"), teks("999.999.999.999.999"), teks("411128"), teks("420"), teks("Ani")},
                             {teks("2"), teks(""), teks("411128"), teks("420"), teks("Ani")},
                             {teks("3"), angka(1e14), teks("411128"), teks("420"), teks("Ani")}});
    ASSERT_EQ(nilai.size(), 3u);
    EXPECT_EQ(nilai[0].data.Nilai, 999999999999999.0);
    EXPECT_EQ(nilai[1].data.Nilai, 0);
    EXPECT_EQ(nilai[2].data.Nilai, 1e14);
    EXPECT_EQ(nilai[0].data.Tahun, 0);
    EXPECT_EQ(nilai[0].data.TanggalBayar, "");
}

struct KasusSalah {
    const char* nama;
    std::vector<std::vector<SelImpor>> baris;
    std::uint64_t barisSalah;
    std::string kolom;
    std::string pesan;
};

void PrintTo(const KasusSalah& k, std::ostream* os) {
    *os << k.nama;
}

class BarisSalah : public ::testing::TestWithParam<KasusSalah> {};

TEST_P(BarisSalah, NamesItsRowAndColumn) {
    const KasusSalah& k = GetParam();
    try {
        baca(k.baris);
        ADD_FAILURE() << "taken";
    } catch (const GalatImpor& e) {
        EXPECT_EQ(e.baris(), k.barisSalah);
        EXPECT_EQ(e.kolom(), k.kolom);
        EXPECT_NE(std::string(e.what()).find(k.pesan), std::string::npos) << e.what();
    }
}

const std::vector<SelImpor> Judul = judul(
    {"No", "Tahun", "Nilai", "Jan", "Uraian", "NTPN", "Tanggal Bayar", "TTD", "Kode Akun Pajak", "Kode Jenis Setoran"});

std::vector<SelImpor> baris(const char* no, const char* tahun = "2024", const char* nilai = "1.000",
                            const char* jan = "1", std::string uraian = "u", const char* ntpn = "",
                            const char* tanggal = "", const char* ttd = "Ani", const char* akun = "411128") {
    return {teks(no),   teks(tahun),   teks(nilai), teks(jan),  teks(uraian),
            teks(ntpn), teks(tanggal), teks(ttd),   teks(akun), teks("420")};
}

INSTANTIATE_TEST_SUITE_P(
    PembacaImpor, BarisSalah,
    ::testing::Values(
        KasusSalah{"NtpnSalah", {Judul, baris("1"), baris("2", "2024", "1", "1", "u", "12345")}, 3, "NTPN", PesanNTPN},
        KasusSalah{"TanggalSalah",
                   {Judul, baris("1", "2024", "1", "1", "u", "", "2023-02-29")},
                   2,
                   "Tanggal Bayar",
                   PesanTanggalBayar},
        KasusSalah{"TanggalHariSalah",
                   {Judul, {angka(1), angka(2024), angka(1), angka(1), teks(""), teks(""), angka(60)}},
                   2,
                   "Tanggal Bayar",
                   PesanTanggalBayar},
        KasusSalah{"NomorNol", {Judul, baris("0")}, 2, "No", "1 sampai 65535"},
        KasusSalah{"NomorBesar", {Judul, baris("65536")}, 2, "No", "1 sampai 65535"},
        KasusSalah{"NomorKosong", {Judul, baris("")}, 2, "No", "1 sampai 65535"},
        KasusSalah{"NomorPecahan", {Judul, {angka(1.5)}}, 2, "No", "1 sampai 65535"},
        KasusSalah{"NomorGanda", {Judul, baris("4"), {}, baris("4")}, 4, "No", "No 4 sudah ada di baris 2"},
        KasusSalah{"TahunBukanAngka", {Judul, baris("1", "20x4")}, 2, "Tahun", "bilangan bulat"},
        KasusSalah{"TahunLuar", {Judul, baris("1", "2147483648")}, 2, "Tahun", "bilangan bulat"},
        KasusSalah{"NilaiDesimal", {Judul, baris("1", "2024", "1,5")}, 2, "Nilai", "15 angka"},
        KasusSalah{"NilaiKelompokSalah", {Judul, baris("1", "2024", "1.50.000")}, 2, "Nilai", "15 angka"},
        KasusSalah{"NilaiEnamBelasAngka", {Judul, baris("1", "2024", "1000000000000000")}, 2, "Nilai", "15 angka"},
        KasusSalah{"NilaiNegatif", {Judul, {angka(1), angka(2024), angka(-5)}}, 2, "Nilai", "15 angka"},
        KasusSalah{"NilaiTerlaluBesar", {Judul, baris("1", "2024", "Nilai Terlalu Besar")}, 2, "Nilai", "15 angka"},
        KasusSalah{"BulanDua", {Judul, baris("1", "2024", "1", "2")}, 2, "Jan", "1 (bulan ditandai) atau 0"},
        KasusSalah{"UraianPanjang",
                   {Judul, baris("1", "2024", "1", "1", std::string(49, 'a') + "\xC3\xA9")},
                   2,
                   "Uraian",
                   "paling banyak 50 byte"},
        KasusSalah{"BukanUtf8", {Judul, baris("1", "2024", "1", "1", "a\xFF")}, 2, "Uraian", "UTF-8"},
        // One-line texts take no control character, as the entry panel refuses them; the signer joins the list.
        KasusSalah{"UraianCR", {Judul, baris("1", "2024", "1", "1", "a\rb")}, 2, "Uraian", "tanpa karakter kendali"},
        KasusSalah{"UraianLF",
                   {Judul, baris("1"), baris("2", "2024", "1", "1", "a\nb")},
                   3,
                   "Uraian",
                   "tanpa karakter kendali"},
        KasusSalah{"UraianNul",
                   {Judul, baris("1", "2024", "1", "1", std::string("a\0b", 3))},
                   2,
                   "Uraian",
                   "tanpa karakter kendali"},
        KasusSalah{"UraianDel", {Judul, baris("1", "2024", "1", "1", "a\x7F")}, 2, "Uraian", "tanpa karakter kendali"},
        KasusSalah{"TtdEsc",
                   {Judul, baris("1", "2024", "1", "1", "u", "", "", "An\x1Bi")},
                   2,
                   "TTD",
                   "tanpa karakter kendali"},
        KasusSalah{"TanpaNo", {judul({"Tahun", "Nilai"}), baris("1")}, 1, "No", "tidak ada"},
        KasusSalah{"JudulGanda", {judul({"No", "NTPN", "NTPN"})}, 1, "NTPN", "lebih dari sekali"},
        KasusSalah{"TanpaJudul", {{}, {teks("")}}, 1, "", "tidak ada baris judul"}));

// Every refused row is named, in file order, with the place of the first; past the first ones they are counted.
TEST(PembacaImpor, EveryRefusedRowIsNamedAndTheRowsAfterOneAreStillChecked) {
    try {
        baca({Judul, baris("1", "20x4"), baris("2"), baris("3", "2024", "1,5"), baris("2"),
              baris("4", "2024", "1", "2")});
        ADD_FAILURE() << "taken";
    } catch (const GalatImpor& e) {
        EXPECT_EQ(e.baris(), 2U);
        EXPECT_EQ(e.kolom(), "Tahun");
        const std::string teks = e.what();
        std::vector<std::string> awal;
        for (std::size_t i = 0, j; i < teks.size(); i = j + 1) {
            j = std::min(teks.find('\n', i), teks.size());
            awal.push_back(teks.substr(i, teks.find(':', i) - i));
        }
        EXPECT_EQ(awal, (std::vector<std::string>{"baris 2, kolom \"Tahun\"", "baris 4, kolom \"Nilai\"",
                                                  "baris 5, kolom \"No\"", "baris 6, kolom \"Jan\""}));
    }

    std::vector<std::vector<SelImpor>> banyak{Judul};
    for (std::size_t i = 0; i < BatasDitolakDisebut + 7; ++i)
        banyak.push_back(baris("0"));
    try {
        baca(banyak);
        ADD_FAILURE() << "taken";
    } catch (const GalatImpor& e) {
        const std::string teks = e.what();
        EXPECT_EQ(static_cast<std::size_t>(std::count(teks.begin(), teks.end(), '\n')), BatasDitolakDisebut);
        EXPECT_EQ(teks.substr(teks.rfind('\n') + 1), "dan 7 baris lain ditolak");
    }
}

TEST(PembacaImpor, DayNumbersOfBothCalendars) {
    const std::tuple<double, bool, std::string> kasus[] = {{1, false, "1900-01-01"},
                                                           {59, false, "1900-02-28"},
                                                           {60, false, ""},
                                                           {61, false, "1900-03-01"},
                                                           {45351.75, false, "2024-02-29"},
                                                           {2958465, false, "9999-12-31"},
                                                           {2958466, false, ""},
                                                           {0, false, ""},
                                                           {-1, false, ""},
                                                           {0, true, "1904-01-01"},
                                                           {43889, true, "2024-02-29"},
                                                           {1e300, false, ""},
                                                           {std::nan(""), false, ""}};
    for (const auto& [hari, tahun1904, harap] : kasus)
        EXPECT_EQ(TanggalDariHari(hari, tahun1904), harap) << hari << " " << tahun1904;
}

// ---- saving ----

class SimpanImporTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::BuatFixtureBukti(m_data);
        m_dokumen.buka(m_data);
    }
    test::TempDir m_dir;
    std::string m_data = m_dir.file("data.dssp");
    Dokumen m_dokumen;
};

TEST_F(SimpanImporTest, NewNumbersTakeTheFreeSlotThenAppendAndSignersAreAddedOnce) {
    std::vector<PembayaranImpor> p(3);
    p[0] = {2, test::pembayaran(20, 2026, "411128", "420", {1}, 100)};
    p[1] = {3, test::pembayaran(21, 2026, "411128", "420", {2}, 200)};
    p[1].data.TTD = "Citra";
    p[2] = {5, test::pembayaran(22, 2026, "411128", "420", {3}, 300)};
    p[2].data.TTD = "Citra";
    const std::int32_t rekaman = static_cast<std::int32_t>(test::readBytes(m_data).size() / TDataSSP::Size);
    const HasilImpor h = SimpanImpor(m_dokumen, p, false);
    EXPECT_EQ(h.baru, 3u);
    EXPECT_EQ(h.ditimpa, 0u);
    EXPECT_EQ(h.penandaTangan, 1u); // "Budi" is listed, "Citra" once
    EXPECT_EQ(m_dokumen.penandaTangan(), (std::vector<std::string>{"Budi", "Citra"}));
    // The freed payment's slot (record 3), then the end; the record of an unknown kind is never reused.
    EXPECT_EQ(m_dokumen.cariPembayaran(20)->posisi, 3);
    EXPECT_EQ(m_dokumen.cariPembayaran(21)->posisi, rekaman);
    EXPECT_EQ(m_dokumen.cariPembayaran(22)->posisi, rekaman + 1);
}

TEST_F(SimpanImporTest, AStoredNumberIsRefusedBeforeAnythingIsWrittenUnlessOverwriting) {
    const auto sebelum = test::readBytes(m_data);
    std::vector<PembayaranImpor> p(2);
    p[0] = {2, test::pembayaran(30, 2026, "411128", "420", {1}, 100)};
    p[1] = {7, test::pembayaran(3, 2026, "411128", "420", {1}, 4242)};
    p[1].data.TTD = "Dewi";
    try {
        SimpanImpor(m_dokumen, p, false);
        ADD_FAILURE() << "stored";
    } catch (const GalatImpor& e) {
        EXPECT_EQ(e.baris(), 7u);
        EXPECT_EQ(e.kolom(), "No");
    }
    EXPECT_EQ(test::readBytes(m_data), sebelum);

    const std::int32_t posisi = m_dokumen.cariPembayaran(3)->posisi;
    const HasilImpor h = SimpanImpor(m_dokumen, p, true);
    EXPECT_EQ(h.baru, 1u);
    EXPECT_EQ(h.ditimpa, 1u);
    EXPECT_EQ(h.penandaTangan, 1u);
    const TDataSSP tiga = m_dokumen.baca(posisi);
    EXPECT_EQ(tiga.Nilai, 4242);
    EXPECT_EQ(tiga.NTPN, ""); // written over whole, the old proof with it
}

#if SETORAN_XLSX

// ---- workbooks ----

Tabel bacaBuku(const std::string& jalur, bool* tanggal1904 = nullptr) {
    Tabel hasil;
    bool b1904 = false;
    BacaXlsxImpor(jalur, b1904, [&hasil](std::uint64_t baris, std::vector<SelImpor>& sel) {
        std::vector<std::string> isi;
        for (const SelImpor& s : sel)
            isi.push_back(s.angka ? "=" + s.teks : s.teks);
        hasil.emplace_back(baris, isi);
    });
    if (tanggal1904)
        *tanggal1904 = b1904;
    return hasil;
}

TEST(XlsxImpor, CellsOfEveryKindInTheFirstSheet) {
    test::TempDir dir;
    const std::string jalur = dir.file("buku.xlsx");
    // Shared texts with runs and a phonetic reading, an inline text, escapes, numbers, a boolean, a formula's
    // text; cells left out; a row and a cell without their reference.
    test::TulisBuku(
        jalur,
        "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"C1\" t=\"s\"><v>1</v></c></row>"
        "<row r=\"3\" spans=\"1:4\"><c r=\"B3\"><v>1500000</v></c><c r=\"D3\" s=\"2\"><v>45351</v></c></row>"
        "<row><c t=\"inlineStr\"><is><t xml:space=\"preserve\">a_x000D_\nb _x005F_x0041_</t></is></c>"
        "<c t=\"b\"><v>1</v></c><c t=\"str\"><f>A1</f><v>No</v></c><c t=\"e\"><v>#N/A</v></c></row>"
        "<row r=\"6\"/>",
        "<si><t>No</t></si><si><r><t>Ura</t></r><r><rPr><b/></rPr><t>ian_x0021_</t></r><rPh><t>x</t></rPh></si>");
    EXPECT_EQ(bacaBuku(jalur), (Tabel{{1, {"No", "", "Uraian!"}},
                                      {3, {"", "=1500000", "", "=45351"}},
                                      {4, {"a\r\nb _x0041_", "=1", "No", "#N/A"}},
                                      {6, {}}}));
}

TEST(XlsxImpor, TheCalendarOfTheDayNumbers) {
    test::TempDir dir;
    int n = 0;
    for (const auto& [pr, harap] :
         {std::pair<const char*, bool>{"date1904=\"1\"", true}, {"date1904=\"false\"", false}, {"", false}}) {
        const std::string jalur = dir.file("t" + std::to_string(++n) + ".xlsx");
        test::TulisBuku(jalur, "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>No</t></is></c></row>", "", pr);
        bool tanggal1904 = !harap;
        bacaBuku(jalur, &tanggal1904);
        EXPECT_EQ(tanggal1904, harap) << pr;
    }
}

TEST(XlsxImpor, WhatIsNoWorkbookOrTooLargeIsRefusedWithItsReason) {
    test::TempDir dir;
    const std::string ns = "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"";
    struct Kasus {
        const char* nama;
        std::function<void(const std::string&)> buat;
        std::string pesan;
    };
    const std::string sel = "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>5</v></c></row>";
    const Kasus kasus[] = {
        {"BukanZip", [](const std::string& j) { std::ofstream(j) << "No,Tahun\r\n"; }, "arsip zip rusak"},
        {"TanpaBuku",
         [](const std::string& j) {
             test::TulisZip(j, {{"a.xml", test::Isi("<a/>")}});
         },
         "bagian xl/workbook.xml tidak ada"},
        {"XmlRusak", [&](const std::string& j) { test::TulisBuku(j, "<row><c>"); },
         "XML bagian xl/worksheets/lembar.xml rusak"},
        {"TeksBersamaTakAda", [&](const std::string& j) { test::TulisBuku(j, sel, "<si><t>a</t></si>"); },
         "baris 1: sel merujuk teks bersama yang tidak ada"},
        {"RujukanSalah", [&](const std::string& j) { test::TulisBuku(j, "<row r=\"1\"><c r=\"XFE1\"/></row>"); },
         "lebih dari 16384 kolom"},
        {"AngkaSalah",
         [&](const std::string& j) { test::TulisBuku(j, "<row r=\"2\"><c r=\"A2\"><v>1,5</v></c></row>"); },
         "baris 2: angka \"1,5\" tidak terbaca"},
        // Nested far deeper than a workbook nests: refused at once, before the nesting costs memory.
        {"Bersarang",
         [&](const std::string& j) {
             std::string xml;
             for (int i = 0; i < 100000; ++i)
                 xml += "<a>";
             test::TulisBuku(j, xml);
         },
         "bersarang lebih dari 64 tingkat"},
        // One long shared text named again and again: refused once the sheet's texts pass their limit.
        {"TeksBerulang",
         [&](const std::string& j) {
             std::string rujukan;
             for (int i = 0; i < 15; ++i)
                 rujukan += "<c t=\"s\"><v>0</v></c>";
             std::string baris;
             for (int i = 0; i < 300; ++i)
                 baris += "<row>" + rujukan + "</row>";
             test::TulisBuku(j, baris, "<si><t>" + std::string(60000, 'a') + "</t></si>");
         },
         "teks sel lembar kerja lebih besar dari batas 256 MiB"},
        // Millions of elements that hold nothing: refused once there are more than a sheet of payments has.
        {"BanyakElemen",
         [&](const std::string& j) {
             std::string baris;
             for (std::uint64_t i = 0; i <= BatasElemenXml; ++i)
                 baris += "<row/>";
             test::TulisBuku(j, baris);
         },
         "memuat lebih dari 6.291.456 elemen"},
        // One tag of many megabytes, which the parser would scan again with every piece: refused at once.
        {"TagPanjang",
         [&](const std::string& j) { test::TulisBuku(j, "<row x=\"" + std::string(40 << 20, 'a') + "\"/>"); },
         "memuat satu tag lebih dari 1.048.576 byte"},
        {"Entitas",
         [&](const std::string& j) {
             test::TulisZip(j, {{"xl/workbook.xml",
                                 test::Isi("<!DOCTYPE w [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;\">]>"
                                           "<workbook " +
                                           ns + ">&b;</workbook>")}});
         },
         "memuat deklarasi entitas"},
        // A part that unpacks far beyond its limit: refused once the limit is passed, never held whole.
        {"BomZip",
         [&](const std::string& j) {
             std::map<std::string, test::TulisBagian> bagian = {
                 {"xl/workbook.xml", test::Isi("<workbook " + ns +
                                               " xmlns:r=\"r\"><sheets><sheet r:id=\"rId1\"/>"
                                               "</sheets></workbook>")},
                 {"xl/_rels/workbook.xml.rels",
                  test::Isi("<Relationships><Relationship Id=\"rId1\" Target=\"worksheets/sheet1.xml\"/>"
                            "</Relationships>")},
                 {"xl/worksheets/sheet1.xml", [&](const std::function<void(const std::string&)>& tulis) {
                      tulis("<worksheet " + ns + "><sheetData>");
                      const std::string kosong(1 << 20, ' ');
                      for (std::uint64_t n = 0; n <= BatasBagian >> 20; ++n)
                          tulis(kosong);
                      tulis("</sheetData></worksheet>");
                  }}};
             test::TulisZip(j, bagian);
         },
         "bagian xl/worksheets/sheet1.xml lebih besar dari batas 256 MiB setelah dibuka, tidak dibaca"},
    };
    for (const Kasus& k : kasus) {
        SCOPED_TRACE(k.nama);
        const std::string jalur = dir.file(std::string(k.nama) + ".xlsx");
        k.buat(jalur);
        const std::string pesan = galat([&] { bacaBuku(jalur); });
        EXPECT_NE(pesan.find(k.pesan), std::string::npos) << pesan;
    }
}

// A workbook writes a control character as "_xHHHH_": it is read as that character and refused as one.
TEST(XlsxImpor, AnEmptyCellFarRightTakesNoRoom) {
    test::TempDir dir;
    const std::string jalur = dir.file("lebar.xlsx");
    test::TulisBuku(jalur, "<row r=\"2\"><c r=\"A2\"><v>7</v></c><c r=\"XFD2\" t=\"inlineStr\"><is><t></t></is></c>"
                           "</row>");
    bool tanggal1904 = false;
    std::vector<std::size_t> ukuran;
    BacaXlsxImpor(jalur, tanggal1904, [&](std::uint64_t, std::vector<SelImpor>& sel) { ukuran.push_back(sel.size()); });
    EXPECT_EQ(ukuran, std::vector<std::size_t>{1});
}

TEST(XlsxImpor, AControlCharacterWrittenAsAnEscapeIsRefused) {
    test::TempDir dir;
    const std::string jalur = dir.file("kendali.xlsx");
    test::TulisBuku(jalur,
                    "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\" t=\"s\"><v>1</v></c>"
                    "<c r=\"C1\" t=\"s\"><v>2</v></c><c r=\"D1\" t=\"s\"><v>3</v></c></row>"
                    "<row r=\"2\"><c r=\"A2\"><v>5</v></c><c r=\"B2\"><v>411128</v></c>"
                    "<c r=\"C2\"><v>420</v></c><c r=\"D2\" t=\"inlineStr\"><is><t>Ani_x0000_</t></is></c></row>",
                    "<si><t>No</t></si><si><t>Kode Akun Pajak</t></si><si><t>Kode Jenis Setoran</t></si>"
                    "<si><t>TTD</t></si>");
    try {
        BacaImpor(jalur);
        ADD_FAILURE() << "taken";
    } catch (const GalatImpor& e) {
        EXPECT_EQ(e.baris(), 2u);
        EXPECT_EQ(e.kolom(), "TTD");
        EXPECT_NE(std::string(e.what()).find("tanpa karakter kendali"), std::string::npos) << e.what();
    }
}

TEST(XlsxImpor, ATitleRowAndPaymentsAsAWorkbookHoldsThem) {
    test::TempDir dir;
    const std::string jalur = dir.file("bayar.xlsx");
    test::TulisBuku(jalur,
                    "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\" t=\"s\"><v>1</v></c>"
                    "<c r=\"C1\" t=\"s\"><v>2</v></c><c r=\"D1\" t=\"s\"><v>3</v></c><c r=\"E1\" t=\"s\"><v>4</v></c>"
                    "<c r=\"F1\" t=\"s\"><v>5</v></c></row>"
                    "<row r=\"2\"><c r=\"A2\"><v>5</v></c><c r=\"C2\"><v>43889</v></c><c r=\"D2\"><v>411128</v></c>"
                    "<c r=\"E2\"><v>420</v></c><c r=\"F2\" t=\"s\"><v>6</v></c></row>",
                    "<si><t>No</t></si><si><t>Kode Billing</t></si><si><t>Tanggal Bayar</t></si>"
                    "<si><t>Kode Akun Pajak</t></si><si><t>Kode Jenis Setoran</t></si><si><t>TTD</t></si>"
                    "<si><t>Ani</t></si>",
                    "date1904=\"1\"");
    const KelompokImpor p = BacaImpor(jalur);
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(p[0].baris, 2u);
    EXPECT_EQ(p[0].data.Nomor, 5);
    EXPECT_EQ(p[0].data.KodeBilling, "");
    EXPECT_EQ(p[0].data.TanggalBayar, "2024-02-29");
}

#endif

} // namespace
} // namespace setoran
