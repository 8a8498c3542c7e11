#include "RekamanKanvas.h"

#include "dasar/Error.h"
#include "print/DariRekaman.h"
#include "print/Lembar.h"
#include "text/Skala.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <limits>
#include <set>
#include <tuple>

using setoran::IsiLembar;
using setoran::test::contohIsi;
using setoran::test::gambar;
using setoran::test::Langkah;
using setoran::test::RekamanKanvas;

namespace {

struct TeksDiharapkan {
    std::string teks;
    std::int32_t x, y;
    int ukuran;
    bool tebal, miring;
};

// Exactly one text with this content at this place, in this font.
void harapTeks(const RekamanKanvas& c, const TeksDiharapkan& t) {
    SCOPED_TRACE(t.teks);
    std::vector<Langkah> ada;
    for (const Langkah& l : c.teks(t.teks))
        if (l.x1 == t.x && l.y1 == t.y)
            ada.push_back(l);
    ASSERT_EQ(ada.size(), 1u) << "at " << t.x << "," << t.y;
    EXPECT_EQ(ada[0].x1, t.x);
    EXPECT_EQ(ada[0].y1, t.y);
    EXPECT_EQ(ada[0].ukuran, t.ukuran);
    EXPECT_EQ(ada[0].tebal, t.tebal);
    EXPECT_EQ(ada[0].miring, t.miring);
    EXPECT_EQ(ada[0].nama, "Times New Roman");
}

std::vector<std::int32_t> xTeksPadaBaris(const RekamanKanvas& c, std::int32_t y) {
    std::vector<std::int32_t> xs;
    for (const Langkah& l : c.teksPadaBaris(y))
        xs.push_back(l.x1);
    return xs;
}

} // namespace

TEST(Lembar, TextsAt300DotsPerInchStandWhereTheFormHasThem) {
    const RekamanKanvas c = gambar(contohIsi());
    const std::vector<TeksDiharapkan> tabel = {
        {"KEMENTERIAN KEUANGAN R.I.", 430, 185, 10, false, false},
        {"DIREKTORAT JENDERAL PAJAK", 430, 265, 10, false, false},
        {"SURAT SETORAN PAJAK", 1130, 150, 14, false, false},
        {"(SSP)", 1310, 225, 30, false, false},
        {"LEMBAR", 1880, 200, 12, false, false},
        {"1", 2210, 120, 36, false, false},
        {"Untuk Arsip WP", 1880, 320, 12, false, false},
        {"NPWP", 150, 450, 12, true, false},
        {"Diisi sesuai dengan Nomor Pokok Wajib Pajak yang dimiliki", 150, 530, 8, false, true},
        {"NAMA WP", 150, 630, 12, true, false},
        {"CV Maju Bersama", 520, 630, 12, false, false},
        {"ALAMAT", 150, 730, 12, true, false},
        {"Jl. Merdeka 10", 520, 730, 12, false, false},
        {"Bandung 40111", 520, 810, 12, false, false},
        {"NOP", 150, 980, 12, true, false},
        {"Diisi sesuai dengan Nomor Objek Pajak", 150, 1060, 8, false, false},
        {"Alamat OP", 150, 1160, 12, true, false},
        {"Jl. Asia Afrika 5", 520, 1160, 12, false, false},
        {"Bandung", 520, 1240, 12, false, false},
        {"Kode Akun Pajak", 200, 1360, 12, false, false},
        {"Kode Jenis Setoran", 770, 1360, 12, false, false},
        {"Uraian Pembayaran", 1600, 1360, 12, false, false},
        {"PPh Final PP46", 1220, 1450, 12, false, false},
        {"Masa Mei", 1220, 1510, 12, false, false},
        {"Tahun 2026", 1220, 1570, 12, false, false},
        {"Masa Pajak", 900, 1680, 12, false, false},
        {"Tahun", 2050, 1680, 12, false, false},
        {"Jan", 120, 1760, 12, false, false},
        {"Feb", 270, 1760, 12, false, false},
        {"Mar", 420, 1760, 12, false, false},
        {"Apr", 570, 1760, 12, false, false},
        {"Mei", 720, 1760, 12, false, false},
        {"Jun", 870, 1760, 12, false, false},
        {"Jul", 1020, 1760, 12, false, false},
        {"Ags", 1170, 1760, 12, false, false},
        {"Sep", 1320, 1760, 12, false, false},
        {"Okt", 1470, 1760, 12, false, false},
        {"Nov", 1620, 1760, 12, false, false},
        {"Des", 1770, 1760, 12, false, false},
        {"X", 730, 1860, 12, false, false},
        {"Diisi Tahun Terutangnya Pajak", 1900, 1940, 8, false, true},
        {"Beri tanda silang (x) pada kolom bulan sesuai dengan pembayaran untuk masa yang berkenaan", 120, 1960, 8,
         false, true},
        {"Nomor Ketetapan", 120, 2060, 12, true, false},
        {"Diisi sesuai Nomor Ketetapan : STP, SKPKB, SKPKBT", 120, 2140, 8, false, true},
        {"Jumlah Pembayaran    :", 120, 2210, 12, true, false},
        {"1.000.000,-", 700, 2210, 12, true, false},
        {"Diisi dengan rupiah penuh", 1850, 2210, 10, false, true},
        {"Terbilang :", 120, 2280, 10, true, false},
        {"SATU  JUTA  RUPIAH ", 400, 2280, 10, true, false},
        {"Diterima oleh Kantor Penerima Pembayaran", 200, 2500, 10, true, false},
        {"Wajib Pajak/Penyetor", 1680, 2500, 10, true, false},
        {"Tanggal \u2026\u2026\u2026\u2026\u2026\u2026\u2026\u2026\u2026", 300, 2550, 10, true, false},
        {"Cap dan tanda tangan", 400, 2600, 8, false, true},
        {"  Cap dan tanda tangan", 1700, 2600, 8, false, true},
        {"Nama Jelas : \u2026\u2026\u2026\u2026\u2026\u2026\u2026\u2026\u2026\u2026\u2026\u2026\u2026\u2026\u2026\u2026"
         "\u2026\u2026",
         200, 2830, 10, true, false},
        {"F.2.0.32.01", 110, 3170, 8, false, false},
    };
    for (const TeksDiharapkan& t : tabel)
        harapTeks(c, t);

    // The bold ":" of the five label rows, and the one after "Nomor Ketetapan".
    std::vector<std::pair<std::int32_t, std::int32_t>> titikDua;
    for (const Langkah& l : c.teks(":")) {
        EXPECT_TRUE(l.tebal);
        titikDua.emplace_back(l.x1, l.y1);
    }
    const std::vector<std::pair<std::int32_t, std::int32_t>> harapTitikDua = {{430, 450}, {430, 630},  {430, 730},
                                                                              {430, 980}, {430, 1160}, {650, 2060}};
    EXPECT_EQ(titikDua, harapTitikDua);
}

TEST(Lembar, LinesAt300DotsPerInchAreTheFormsLines) {
    const RekamanKanvas c = gambar(contohIsi());
    const std::vector<std::array<std::int32_t, 4>> garis = {
        {100, 100, 2350, 100},
        {1100, 100, 1100, 400},
        {1860, 100, 1860, 400},
        {2320, 130, 2180, 130},
        {2320, 280, 2180, 280},
        {2320, 130, 2320, 280},
        {2180, 130, 2180, 280},
        {100, 400, 2350, 400},
        {100, 880, 2350, 880},
        {100, 1310, 2350, 1310},
        {1200, 1310, 1200, 1660},
        {100, 1660, 2350, 1660},
        {100, 1750, 1880, 1750},
        {230, 1750, 230, 1940},
        {1880, 1750, 1880, 1940},
        {1880, 1660, 1880, 2010},
        {100, 1840, 1880, 1840},
        {100, 1940, 1880, 1940},
        {100, 2010, 2350, 2010},
        {100, 2190, 2350, 2190},
        {100, 2480, 2350, 2480},
        {1325, 2900, 1325, 2480},
        {100, 2900, 2350, 2900},
        {100, 3220, 2350, 3220},
        {100, 100, 100, 3220},
        {2350, 100, 2350, 3220},
        // Comb boxes: the NPWP's first group, the NOP's last box, the account code's closing line.
        {500, 520, 640, 520},
        {500, 450, 500, 520},
        {2110, 980, 2110, 1050},
        {2180, 980, 2180, 1050},
        {650, 1510, 650, 1580},
        {130, 1580, 650, 1580},
    };
    for (const auto& g : garis)
        EXPECT_TRUE(c.adaGaris(g[0], g[1], g[2], g[3])) << g[0] << "," << g[1] << " to " << g[2] << "," << g[3];
    // The last three steps close the frame.
    const auto semua = c.semua(Langkah::Garis);
    ASSERT_GE(semua.size(), 3u);
    const Langkah& akhir = semua.back();
    EXPECT_EQ(std::make_tuple(akhir.x1, akhir.y1, akhir.x2, akhir.y2), std::make_tuple(2350, 100, 2350, 3220));
}

TEST(Lembar, CombCharactersFillTheirBoxes) {
    const RekamanKanvas c = gambar(contohIsi());
    const std::vector<std::int32_t> npwp = {150,  430,  520,  590,  730,  800,  870,  1010, 1080,
                                            1150, 1290, 1430, 1500, 1570, 1710, 1780, 1850};
    EXPECT_EQ(xTeksPadaBaris(c, 450), std::vector<std::int32_t>(npwp)) << "NPWP";
    const auto nop = xTeksPadaBaris(c, 980); // label, ":", then the characters
    ASSERT_EQ(nop.size(), 20u);
    EXPECT_EQ(nop[2], 520);
    EXPECT_EQ(nop.back(), 2130);
    EXPECT_EQ(xTeksPadaBaris(c, 1510), (std::vector<std::int32_t>{1220, 150, 240, 330, 420, 510, 600, 850, 940, 1030}))
        << "the second description line, then the account and deposit codes";
    EXPECT_EQ(xTeksPadaBaris(c, 2060), (std::vector<std::int32_t>{120, 650, 700, 770, 840, 910, 980, 1120, 1190, 1260,
                                                                  1400, 1470, 1610, 1680, 1750, 1890, 1960}))
        << "assessment number";
}

TEST(Lembar, YearCombKeepsItsOwnOffsets) {
    IsiLembar isi = contohIsi();
    const RekamanKanvas c = gambar(isi);
    const auto tahun = c.teksPadaBaris(1840);
    ASSERT_EQ(tahun.size(), 4u);
    const std::vector<std::pair<std::string, std::int32_t>> harap = {
        {"2", 1970}, {"0", 2065}, {"2", 2160}, {"6", 2255}};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(tahun[i].teks, harap[i].first);
        EXPECT_EQ(tahun[i].x1, harap[i].second);
    }
    for (std::int32_t x : {1945, 2040, 2135, 2230, 2295})
        EXPECT_TRUE(c.adaGaris(x, 1840, x, 1910)) << x;
    EXPECT_TRUE(c.adaGaris(1945, 1910, 2300, 1910));

    // A short year fills the first boxes; a long one prints only four characters. The boxes stay.
    for (const auto& [teks, jumlah] : std::vector<std::pair<std::string, std::size_t>>{{"26", 2}, {"202612", 4}}) {
        isi.tahun = teks;
        const RekamanKanvas d = gambar(isi);
        EXPECT_EQ(d.teksPadaBaris(1840).size(), jumlah) << teks;
        EXPECT_TRUE(d.adaGaris(2295, 1840, 2295, 1910)) << teks;
    }
}

TEST(Lembar, ShortNopAndAssessmentNumberLeaveBoxesEmpty) {
    IsiLembar isi = contohIsi();
    isi.nop = "1234567890";
    isi.noKetetapan = "12345678";
    RekamanKanvas c = gambar(isi);
    EXPECT_EQ(xTeksPadaBaris(c, 980),
              (std::vector<std::int32_t>{150, 430, 520, 590, 730, 800, 940, 1010, 1080, 1220, 1290, 1360}));
    EXPECT_EQ(xTeksPadaBaris(c, 2060),
              (std::vector<std::int32_t>{120, 650, 700, 770, 840, 910, 980, 1120, 1190, 1260}));

    // Every box of the NOP is drawn, empty or not: 18 slot lines, 7 bottoms and 7 closing lines.
    auto garisNop = [](const RekamanKanvas& k) {
        int n = 0;
        for (const Langkah& l : k.semua(Langkah::Garis))
            n += (l.y1 == 980 && l.y2 == 1050) || (l.y1 == 1050 && l.y2 == 1050);
        return n;
    };
    EXPECT_EQ(garisNop(c), 32);
    isi.nop.clear();
    c = gambar(isi);
    EXPECT_EQ(xTeksPadaBaris(c, 980), (std::vector<std::int32_t>{150, 430}));
    EXPECT_EQ(garisNop(c), 32);
}

TEST(Lembar, EmptyTaxpayerBoxesKeepTheirLabels) {
    IsiLembar isi = contohIsi();
    isi.namaWP.clear();
    isi.alamat1.clear();
    const RekamanKanvas c = gambar(isi);
    EXPECT_EQ(c.teks("NAMA WP").size(), 1u);
    EXPECT_EQ(c.teks("ALAMAT").size(), 1u);
    EXPECT_EQ(c.teks(":").size(), 6u);
}

TEST(Lembar, CopyCaptionsFollowTheCopyNumber) {
    struct Kasus {
        int lembar;
        std::vector<TeksDiharapkan> keterangan;
    };
    const std::vector<Kasus> tabel = {
        {1, {{"Untuk Arsip WP", 1880, 320, 12, false, false}}},
        {2, {{"Untuk KPPN", 1880, 320, 12, false, false}}},
        // Copy 3's first line would touch the frame in 12 points; it keeps its place in the next size down.
        {3,
         {{"Untuk Dilaporkan Oleh", 1880, 290, 11, false, false}, {"Wajib Pajak ke KPP", 1880, 340, 12, false, false}}},
        {4,
         {{"Untuk Bank Persepsi/", 1880, 290, 12, false, false}, {"Kantor Pos dan Giro", 1880, 340, 12, false, false}}},
        {5,
         {{"Untuk Arsip Wajib Pungut", 1880, 290, 10, false, false}, {"Atau Pihak Lain", 1880, 340, 12, false, false}}},
    };
    for (const Kasus& k : tabel) {
        SCOPED_TRACE(k.lembar);
        IsiLembar isi = contohIsi();
        setoran::setelLembar(isi, k.lembar);
        const RekamanKanvas c = gambar(isi);
        harapTeks(c, {std::to_string(k.lembar), 2210, 120, 36, false, false});
        std::vector<std::string> dibawahLembar;
        for (const Langkah& l : c.semua(Langkah::Teks))
            if (l.x1 == 1880 && l.y1 > 200 && l.y1 < 400)
                dibawahLembar.push_back(l.teks);
        EXPECT_EQ(dibawahLembar.size(), k.keterangan.size());
        for (const TeksDiharapkan& t : k.keterangan)
            harapTeks(c, t);
    }
}

TEST(Lembar, CopyOneAfterCopyThreeShowsOnlyItsOwnCaption) {
    IsiLembar isi = contohIsi();
    setoran::setelLembar(isi, 3);
    setoran::setelLembar(isi, 1);
    EXPECT_EQ(isi.Keterangan2, "Wajib Pajak ke KPP"); // left as it was, never printed by copy 1
    const RekamanKanvas c = gambar(isi);
    EXPECT_EQ(c.teks("Wajib Pajak ke KPP").size(), 0u);
    harapTeks(c, {"Untuk Arsip WP", 1880, 320, 12, false, false});
    harapTeks(c, {"1", 2210, 120, 36, false, false});
}

TEST(Lembar, UnknownCopyNumberPrintsNoCaption) {
    IsiLembar isi = contohIsi();
    isi.NomorLembar = "6";
    const RekamanKanvas c = gambar(isi);
    for (const Langkah& l : c.semua(Langkah::Teks))
        EXPECT_FALSE(l.x1 == 1880 && l.y1 > 200 && l.y1 < 400) << l.teks;
}

TEST(Lembar, JobTitleNamesTheCopy) {
    EXPECT_EQ(setoran::judulLembar("Pranala SSP 4.6", 4), "Pranala SSP 4.6 Hal 4");
}

TEST(Lembar, MonthMarks) {
    IsiLembar isi = contohIsi();
    isi.bulan.fill("X");
    RekamanKanvas c = gambar(isi);
    std::vector<std::int32_t> harap;
    for (int m = 1; m <= 12; ++m)
        harap.push_back(-20 + 150 * m);
    EXPECT_EQ(xTeksPadaBaris(c, 1860), harap);

    // Only a caption of exactly "X" marks a month.
    isi.bulan.fill("");
    isi.bulan[0] = "x";
    isi.bulan[1] = " X";
    c = gambar(isi);
    EXPECT_TRUE(xTeksPadaBaris(c, 1860).empty());
    // The grid stays.
    EXPECT_TRUE(c.adaGaris(1730, 1750, 1730, 1940));
}

TEST(Lembar, NilAmountPrintsNihilInFiguresAndWords) {
    for (const std::string nilai : {"", "0"}) {
        SCOPED_TRACE(nilai);
        IsiLembar isi = contohIsi();
        isi.nilai = nilai;
        const RekamanKanvas c = gambar(isi);
        harapTeks(c, {"N i h i l", 700, 2210, 12, true, false});
        const auto kata = c.teksPadaBaris(2280);
        ASSERT_EQ(kata.size(), 2u);
        EXPECT_EQ(kata[1].teks, "N i h i l");
        EXPECT_EQ(kata[1].x1, 400);
        EXPECT_EQ(kata[1].ukuran, 10);
        EXPECT_TRUE(kata[1].tebal);
    }
}

TEST(Lembar, TwoZerosAreAnAmountNotNil) {
    IsiLembar isi = contohIsi();
    isi.nilai = "00";
    const RekamanKanvas c = gambar(isi);
    harapTeks(c, {"00,-", 700, 2210, 12, true, false});
    harapTeks(c, {"NOL  RUPIAH ", 400, 2280, 10, true, false});
}

TEST(Lembar, LongAmountBreaksBetweenWords) {
    IsiLembar isi = contohIsi();
    isi.nilai = "123456789012345";
    harapTeks(gambar(isi), {"123.456.789.012.345,-", 700, 2210, 12, true, false});

    // Widths that do not shrink with the font: 20 dots per character, so the limit left + S(1800) = 1900 dots
    // holds 95 characters; at 50 the words need six lines in every size, and the band holds five in the smallest,
    // lines S(36) apart, the last one ending in "…".
    struct Kasus {
        int titikPerHuruf;
        int ukuran;
        std::int32_t langkah;
        std::vector<std::string> baris;
    };
    const std::vector<Kasus> tabel = {
        {20,
         10,
         60,
         {"SERATUS  DUA  PULUH  TIGA  TRILYUN  EMPAT  RATUS  LIMA  PULUH  ENAM  MILYAR  TUJUH  RATUS  ",
          "DELAPAN PULUH  SEMBILAN  JUTA  DUA  BELAS  RIBU  TIGA  RATUS  EMPAT  PULUH  LIMA  RUPIAH "}},
        // Continuation lines start with the word that did not fit and a single space.
        {50,
         setoran::UkuranTerkecil,
         36,
         {"SERATUS  DUA  PULUH  TIGA  TRILYUN  ", "EMPAT RATUS  LIMA  PULUH  ENAM  ",
          "MILYAR TUJUH  RATUS  DELAPAN  PULUH  ", "SEMBILAN JUTA  DUA  BELAS  RIBU  ",
          "TIGA RATUS  EMPAT  PULUH  LIMA\u2026"}},
    };
    for (const Kasus& k : tabel) {
        SCOPED_TRACE(k.titikPerHuruf);
        RekamanKanvas c;
        c.lebar = [&k](const std::string& s, int) { return setoran::test::jumlahHuruf(s) * k.titikPerHuruf; };
        setoran::gambarLembar(c, isi, {1.0f, 0});
        std::vector<std::string> baris;
        for (const Langkah& l : c.semua(Langkah::Teks)) {
            if (l.x1 == 400 && l.y1 >= 2280 && l.y1 < 2480 && l.tebal) {
                EXPECT_EQ(l.y1, 2280 + k.langkah * static_cast<std::int32_t>(baris.size()));
                EXPECT_EQ(l.ukuran, k.ukuran);
                baris.push_back(l.teks);
            }
        }
        EXPECT_EQ(baris, k.baris);
        // The band's closing line stays S(200) below the first line of words.
        EXPECT_TRUE(c.adaGaris(100, 2480, 2350, 2480));
    }
}

namespace {

// Widths near the sheet's typeface, in eighths of a dot per point at 300 dots per inch: a space 8, a capital 22,
// a W or "…" 33 (about an em), any other character 15.
std::int32_t lebarMirip(const std::string& s, int ukuran, float faktor) {
    int perDelapan = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const auto c = static_cast<unsigned char>(s[i]);
        if ((c & 0xC0) == 0x80)
            continue;
        perDelapan += c == ' ' ? 8 : c == 'W' || c == 0xE2 ? 33 : c >= 'A' && c <= 'Z' ? 22 : 15;
    }
    return static_cast<std::int32_t>(static_cast<float>(perDelapan * ukuran / 8) * faktor);
}

RekamanKanvas gambarMirip(const IsiLembar& isi, int dpi) {
    const float f = setoran::FaktorCetak(dpi);
    RekamanKanvas c(f);
    c.lebar = [f](const std::string& s, int ukuran) { return lebarMirip(s, ukuran, f); };
    setoran::gambarLembar(c, isi, {f, 0});
    return c;
}

// Copy 3 with every box of the taxpayer and the payment as full as it gets, in capitals or in W.
IsiLembar isiPanjang() {
    IsiLembar isi = contohIsi();
    setoran::setelLembar(isi, 3);
    isi.namaWP = "PT SUMBER REJEKI MAKMUR SENTOSA ABADI JAYA PERKASA INDONESIA TBK CABANG BAR";
    isi.alamat1 = "JL. JENDERAL GATOT SUBROTO KAVLING 52-53 GEDUNG MENARA MANDIRI LANTAI DUA P";
    isi.alamat2 = "KELURAHAN CILANDAK TIMUR KECAMATAN PASAR MINGGU KOTA ADMINISTRASI JAKARTA S";
    isi.nop = std::string(18, 'W');
    isi.alamatOP1 = "JL. LETJEN TB SIMATUPANG KAVLING 38 KOMPLEKS PERKANTORAN CILANDAK COMMERCIA";
    isi.alamatOP2 = "RUKUN TETANGGA 001 RUKUN WARGA 005 KELURAHAN KEBAYORAN BARU JAKARTA SELATAN";
    isi.kota = "Kota Administrasi Jakarta Selatan";
    isi.uraian1 = "PAJAK PENGHASILAN PASAL 21 ATAS GAJI PEGAWAI TETAP";
    isi.uraian2 = "MASA PAJAK JANUARI SAMPAI DENGAN DESEMBER TAHUN 20";
    isi.uraian3 = std::string(50, 'W');
    isi.noKetetapan = "WWW00ABC1234567";
    isi.nilai = "999999999999999";
    isi.tanggal = "14 Desember 2026";
    isi.ttd = "Raden Mas Bambang Sutrisnohadi Wijayakusuma Prawiranegara";
    return isi;
}

// The drawn text that is teks, whole or cut.
const Langkah* dariTeks(const RekamanKanvas& c, const std::string& teks) {
    const std::string elipsis = "\u2026";
    for (const Langkah& l : c.langkah) {
        if (l.jenis != Langkah::Teks)
            continue;
        if (l.teks == teks)
            return &l;
        if (l.teks.size() > elipsis.size() &&
            l.teks.compare(l.teks.size() - elipsis.size(), elipsis.size(), elipsis) == 0 &&
            teks.compare(0, l.teks.size() - elipsis.size(), l.teks, 0, l.teks.size() - elipsis.size()) == 0)
            return &l;
    }
    return nullptr;
}

} // namespace

TEST(Lembar, EveryTextEndsLeftOfWhatBoundsItOnItsRight) {
    for (const int dpi : {300, 600, 203}) {
        for (const IsiLembar& isi : {contohIsi(), isiPanjang(), setoran::test::contohIsiBukti()}) {
            SCOPED_TRACE(std::to_string(dpi) + " " + isi.namaWP + " " + isi.npwp);
            const float f = setoran::FaktorCetak(dpi);
            const RekamanKanvas c = gambarMirip(isi, dpi);
            const auto garis = c.semua(Langkah::Garis);
            const auto teks = c.semua(Langkah::Teks);
            for (const Langkah& t : teks) {
                if (t.teks.empty())
                    continue;
                // A vertical line across the text's em, or the next text on its row.
                const auto em = static_cast<std::int32_t>(static_cast<float>(t.ukuran * 25) / 6.0f * f);
                std::int32_t batas = std::numeric_limits<std::int32_t>::max();
                for (const Langkah& g : garis)
                    if (g.x1 == g.x2 && g.x1 > t.x1 && std::min(g.y1, g.y2) < t.y1 + em && std::max(g.y1, g.y2) > t.y1)
                        batas = std::min(batas, g.x1);
                for (const Langkah& u : teks)
                    if (u.y1 == t.y1 && u.x1 > t.x1 && !u.teks.empty())
                        batas = std::min(batas, u.x1);
                EXPECT_LT(t.x1 + c.lebar(t.teks, t.ukuran), batas)
                    << t.teks << " at " << t.x1 << "," << t.y1 << " in " << t.ukuran;
                EXPECT_GE(t.ukuran, setoran::UkuranTerkecil) << t.teks;
            }
        }
    }
}

TEST(Lembar, LongTextsShrinkInTheirPlaceAndOnlyBelowTheSmallestSizeAreCut) {
    const IsiLembar panjang = isiPanjang();
    IsiLembar biasa = contohIsi();
    setoran::setelLembar(biasa, 3);
    struct Kasus {
        std::string IsiLembar::*medan;
        int ukuran; // the documented size
        bool dipotong;
    };
    const std::vector<Kasus> tabel = {
        {&IsiLembar::namaWP, 12, false},    {&IsiLembar::alamat1, 12, false},   {&IsiLembar::alamat2, 12, false},
        {&IsiLembar::alamatOP1, 12, false}, {&IsiLembar::alamatOP2, 12, false}, {&IsiLembar::uraian1, 12, false},
        {&IsiLembar::uraian2, 12, false},   {&IsiLembar::uraian3, 12, true},    {&IsiLembar::Keterangan1, 12, false},
    };
    for (const int dpi : {300, 600, 203}) {
        const RekamanKanvas c = gambarMirip(panjang, dpi);
        const RekamanKanvas d = gambarMirip(biasa, dpi);
        for (const Kasus& k : tabel) {
            SCOPED_TRACE(std::to_string(dpi) + " " + panjang.*k.medan);
            const Langkah* l = dariTeks(c, panjang.*k.medan);
            const Langkah* tempat = dariTeks(d, biasa.*k.medan);
            ASSERT_NE(l, nullptr);
            ASSERT_NE(tempat, nullptr);
            EXPECT_EQ(std::make_pair(l->x1, l->y1), std::make_pair(tempat->x1, tempat->y1));
            EXPECT_LT(l->ukuran, k.ukuran);
            EXPECT_EQ(l->teks != panjang.*k.medan, k.dipotong);
            if (k.dipotong) {
                EXPECT_EQ(l->ukuran, setoran::UkuranTerkecil);
            }
        }
        // Comb characters in W shrink inside their boxes, in their places.
        const auto nop = c.teksPadaBaris(c.teks(":")[3].y1);
        ASSERT_EQ(nop.size(), 20u);
        EXPECT_LT(nop[2].ukuran, 12);
        EXPECT_EQ(nop[2].x1, d.teksPadaBaris(d.teks(":")[3].y1)[2].x1);
    }
    // The place and date and the signer are centred in the right column in a smaller size.
    const RekamanKanvas c = gambarMirip(panjang, 300);
    const Langkah* tempat = dariTeks(c, "Kota Administrasi Jakarta Selatan, Tanggal 14 Desember 2026");
    const Langkah* ttd = dariTeks(c, panjang.ttd);
    ASSERT_NE(tempat, nullptr);
    ASSERT_NE(ttd, nullptr);
    for (const Langkah* l : {tempat, ttd}) {
        EXPECT_LT(l->ukuran, 10);
        EXPECT_TRUE(l->tebal);
        EXPECT_NEAR(l->x1 + c.lebar(l->teks, l->ukuran) / 2.0, 1837.5, 1.0);
    }
}

TEST(Lembar, WordsThatNeedMoreLinesThanTheBandHoldsShrinkAboveItsClosingLine) {
    IsiLembar isi = contohIsi();
    isi.nilai = "999999999999999";
    std::string semuaKata = "SEMBILANRATUSSEMBILANPULUHSEMBILAN";
    semuaKata =
        semuaKata + "TRILYUN" + semuaKata + "MILYAR" + semuaKata + "JUTA" + semuaKata + "RIBU" + semuaKata + "RUPIAH";
    // In 10 points the words need four lines, where the band holds three; in the wider letters they need four
    // even in 8 points, where the band holds four.
    struct Kasus {
        int lebarPerDelapan; // width of the typeface's letters, in eighths
        int ukuran;
        std::size_t baris;
    };
    for (const Kasus& k : std::vector<Kasus>{{8, 9, 3}, {12, 8, 4}}) {
        for (const int dpi : {300, 600, 203}) {
            SCOPED_TRACE(std::to_string(k.lebarPerDelapan) + " " + std::to_string(dpi));
            const float f = setoran::FaktorCetak(dpi);
            RekamanKanvas c(f);
            c.lebar = [&k, f](const std::string& s, int u) { return lebarMirip(s, u, f) * k.lebarPerDelapan / 8; };
            setoran::gambarLembar(c, isi, {f, 0});
            // The words start where the short amount's words do.
            const RekamanKanvas pendek = gambarMirip(contohIsi(), dpi);
            const Langkah* satuJuta = dariTeks(pendek, "SATU  JUTA  RUPIAH ");
            ASSERT_NE(satuJuta, nullptr);
            std::vector<Langkah> baris;
            std::string gabungan;
            for (const Langkah& l : c.semua(Langkah::Teks)) {
                if (l.x1 == satuJuta->x1 && l.y1 >= satuJuta->y1 && l.tebal) {
                    baris.push_back(l);
                    for (const char h : l.teks)
                        if (h != ' ')
                            gabungan += h;
                }
            }
            ASSERT_EQ(baris.size(), k.baris);
            EXPECT_EQ(baris[0].y1, satuJuta->y1);
            EXPECT_EQ(gabungan, semuaKata);
            for (const Langkah& l : baris)
                EXPECT_EQ(l.ukuran, k.ukuran);
            // The band's closing line lies below the last line's cell, 1.11 em of the typeface.
            std::int32_t garisTutup = 0;
            for (const Langkah& g : c.semua(Langkah::Garis))
                if (g.y1 == g.y2 && g.y1 > satuJuta->y1 && (garisTutup == 0 || g.y1 < garisTutup))
                    garisTutup = g.y1;
            EXPECT_EQ(garisTutup, satuJuta->y1 + setoran::SkalaCetak(200, f));
            const double sel = 1.107 * k.ukuran * 300.0 / 72.0 * f;
            EXPECT_LE(baris.back().y1 + sel, garisTutup);
        }
    }
}

TEST(Lembar, AmountThatIsNotANumberStopsTheDrawing) {
    IsiLembar isi = contohIsi();
    isi.nilai = "12a";
    RekamanKanvas c;
    EXPECT_THROW(setoran::gambarLembar(c, isi, {1.0f, 0}), setoran::ConversionError);
    EXPECT_EQ(c.teks("Terbilang :").size(), 1u);
    EXPECT_TRUE(c.teks("Wajib Pajak/Penyetor").empty());
}

TEST(Lembar, CentringRoundsHalvesToEven) {
    IsiLembar isi = contohIsi();
    isi.kota = "K";
    isi.tanggal = "T";
    isi.ttd = "Budi";
    const std::string tempat = "K, Tanggal T";
    const std::string terimaKasih = "\"Terima Kasih Telah Membayar Pajak - Pajak Untuk Pembangunan Bangsa\"";
    const std::string ruang = "Ruang Validasi Kantor Penerima Pembayaran";
    struct Kasus {
        std::int32_t lebarKota, lebarTtd, lebarTerimaKasih, lebarRuang;
        std::int32_t xKota, xTtd, xTerimaKasih, xRuang;
    };
    // Right column: x = 1225 + round((1225 - w) / 2); across: x = 100 + round((2250 - w) / 2).
    const std::vector<Kasus> tabel = {
        {200, 202, 21, 23, 1737, 1737, 1214, 1214}, // 512.5 and 511.5 both give 512; 1114.5 and 1113.5 give 1114
        {201, 0, 20, 1000, 1737, 1837, 1215, 725},  // 512, 612.5 -> 612; 1115; 625
    };
    for (const Kasus& k : tabel) {
        RekamanKanvas c;
        c.lebar = [&](const std::string& s, int) {
            if (s == tempat)
                return k.lebarKota;
            if (s == isi.ttd)
                return k.lebarTtd;
            if (s == terimaKasih)
                return k.lebarTerimaKasih;
            if (s == ruang)
                return k.lebarRuang;
            return 10;
        };
        setoran::gambarLembar(c, isi, {1.0f, 0});
        harapTeks(c, {tempat, k.xKota, 2550, 10, true, false});
        harapTeks(c, {"Budi", k.xTtd, 2830, 10, true, false});
        harapTeks(c, {terimaKasih, k.xTerimaKasih, 2920, 10, false, false});
        harapTeks(c, {ruang, k.xRuang, 2990, 10, true, false});
    }
}

TEST(Lembar, PicturesAndPen) {
    const RekamanKanvas c = gambar(contohIsi(), 300, 3, true);
    ASSERT_FALSE(c.langkah.empty());
    // The emblem comes first, then the pen, before any line.
    EXPECT_EQ(c.langkah[0].jenis, Langkah::Gambar);
    EXPECT_EQ(c.langkah[0].gambar, setoran::Gambar::Lambang);
    EXPECT_EQ(c.langkah[0].lebarSumber, 100);
    EXPECT_EQ(c.langkah[0].tinggiSumber, 100);
    EXPECT_EQ(c.langkah[0].tujuan, (setoran::Kotak{140, 125, 400, 400}));
    EXPECT_EQ(c.langkah[1].jenis, Langkah::Pena);
    EXPECT_EQ(c.langkah[1].pena, 3);
    EXPECT_EQ(c.semua(Langkah::Pena).size(), 1u);

    const auto gambarGambar = c.semua(Langkah::Gambar);
    ASSERT_EQ(gambarGambar.size(), 2u);
    EXPECT_EQ(gambarGambar[1].gambar, setoran::Gambar::Stempel);
    EXPECT_EQ(gambarGambar[1].lebarSumber, 211);
    EXPECT_EQ(gambarGambar[1].tinggiSumber, 118);
    EXPECT_EQ(gambarGambar[1].tujuan, (setoran::Kotak{1570, 2600, 2110, 2832}));
}

TEST(Lembar, StampIsCopiedAfterTheBandsTextsAndItsAbsenceChangesNothingElse) {
    const RekamanKanvas dengan = gambar(contohIsi(), 300, 0, true);
    std::size_t iStempel = 0, iCap = 0;
    for (std::size_t i = 0; i < dengan.langkah.size(); ++i) {
        const Langkah& l = dengan.langkah[i];
        if (l.jenis == Langkah::Gambar && l.gambar == setoran::Gambar::Stempel)
            iStempel = i;
        if (l.jenis == Langkah::Teks && l.teks == "  Cap dan tanda tangan")
            iCap = i;
    }
    EXPECT_GT(iStempel, iCap);

    auto tanpaStempel = [](std::vector<Langkah> v) {
        v.erase(std::remove_if(v.begin(), v.end(),
                               [](const Langkah& l) {
                                   return l.jenis == Langkah::Gambar && l.gambar == setoran::Gambar::Stempel;
                               }),
                v.end());
        return v;
    };
    auto sama = [](const std::vector<Langkah>& a, const std::vector<Langkah>& b) {
        if (a.size() != b.size())
            return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (a[i].jenis != b[i].jenis || a[i].x1 != b[i].x1 || a[i].y1 != b[i].y1 || a[i].x2 != b[i].x2 ||
                a[i].y2 != b[i].y2 || a[i].teks != b[i].teks)
                return false;
        return true;
    };
    const RekamanKanvas tanpa = gambar(contohIsi(), 300, 0, false);
    EXPECT_TRUE(tanpa.semua(Langkah::Gambar).size() == 1u);
    EXPECT_TRUE(sama(tanpaStempel(dengan.langkah), tanpa.langkah));

    // A picture that fails to load is skipped silently; the sheet goes on to its end.
    RekamanKanvas rusak;
    rusak.stempelGagal = true;
    EXPECT_NO_THROW(setoran::gambarLembar(rusak, contohIsi(), {1.0f, 0}));
    EXPECT_TRUE(sama(rusak.langkah, tanpa.langkah));
}

TEST(Lembar, At600EveryScaledTermDoublesThePenToo) {
    const RekamanKanvas a = gambar(contohIsi(), 300, 2);
    const RekamanKanvas b = gambar(contohIsi(), 600, 2);
    ASSERT_EQ(a.langkah.size(), b.langkah.size());
    const std::set<std::string> namaBulan = {"Jan", "Feb", "Mar", "Apr", "Mei", "Jun",
                                             "Jul", "Ags", "Sep", "Okt", "Nov", "Des"};
    const std::set<std::string> ditengahkan = {"Bandung, Tanggal 15 Juni 2026", "Budi Santoso",
                                               "\"Terima Kasih Telah Membayar Pajak - Pajak Untuk Pembangunan Bangsa\"",
                                               "Ruang Validasi Kantor Penerima Pembayaran"};
    for (std::size_t i = 0; i < a.langkah.size(); ++i) {
        const Langkah& p = a.langkah[i];
        const Langkah& q = b.langkah[i];
        SCOPED_TRACE(std::to_string(i) + " " + p.teks);
        ASSERT_EQ(p.jenis, q.jenis);
        switch (p.jenis) {
        case Langkah::Garis:
            EXPECT_EQ(std::make_tuple(2 * p.x1, 2 * p.y1, 2 * p.x2, 2 * p.y2), std::make_tuple(q.x1, q.y1, q.x2, q.y2));
            break;
        case Langkah::Teks: {
            // The few offsets written in dots stay the same number of dots.
            std::int32_t dx = 0, dy = 0;
            if (namaBulan.count(p.teks) && p.y1 == 1760)
                dy = 10;
            else if (p.teks == "Terbilang :")
                dx = 20;
            else if (p.y1 == 1840 && p.x1 > 1900)
                dx = 5; // year characters
            EXPECT_EQ(q.teks, p.teks);
            if (!ditengahkan.count(p.teks)) {
                EXPECT_EQ(q.x1, 2 * (p.x1 - dx) + dx);
            }
            EXPECT_EQ(q.y1, 2 * (p.y1 - dy) + dy);
            break;
        }
        case Langkah::Pena:
            EXPECT_EQ(q.pena, 4);
            break;
        case Langkah::Gambar:
            EXPECT_EQ(q.tujuan,
                      (setoran::Kotak{2 * p.tujuan.kiri, 2 * p.tujuan.atas, 2 * p.tujuan.kanan, 2 * p.tujuan.bawah}));
            break;
        case Langkah::Huruf:
            EXPECT_EQ(q.ukuran, p.ukuran);
            break;
        }
    }
}

TEST(Lembar, OneThicknessIsOneWidthInMillimetresOnEveryDevice) {
    struct Kasus {
        int dpi;
        std::uint8_t tebal;
        int pena;
    };
    // Dots at 300 dots per inch, scaled and truncated like every length: 10 dots at 300 and 40 at 1200 dots per
    // inch are both 0.85 mm. 0 stays the device's thinnest pen.
    const std::vector<Kasus> tabel = {
        {300, 10, 10}, {1200, 10, 40}, {600, 3, 6}, {203, 10, 6}, {203, 1, 0}, {300, 0, 0}, {1200, 0, 0},
    };
    for (const Kasus& k : tabel) {
        SCOPED_TRACE(std::to_string(k.dpi) + " " + std::to_string(k.tebal));
        const auto pena = gambar(contohIsi(), k.dpi, k.tebal).semua(Langkah::Pena);
        ASSERT_EQ(pena.size(), 1u);
        EXPECT_EQ(pena[0].pena, k.pena);
    }
}

TEST(Lembar, At203DotsPerInchEachTermIsTruncatedOnItsOwn) {
    const float f = setoran::FaktorCetak(203);
    ASSERT_EQ(setoran::SkalaCetak(520, f), 351);
    const RekamanKanvas c = gambar(contohIsi(), 203);
    // left + S(350) + 1 * S(70) = 67 + 236 + 47.
    const auto npwp = c.teksPadaBaris(304); // S(450) = 304
    ASSERT_FALSE(npwp.empty());
    std::vector<std::int32_t> xs;
    for (const Langkah& l : npwp)
        xs.push_back(l.x1);
    EXPECT_NE(std::find(xs.begin(), xs.end(), 350), xs.end());
    // The name's value at left + S(420) = 67 + 284, one dot left of S(520).
    harapTeks(c, {"CV Maju Bersama", 351, 304 + 121, 12, false, false});
    // The frame: right S(2350), bottom S(3220).
    EXPECT_TRUE(c.adaGaris(67, 2178, 1590, 2178));
}

TEST(Kertas, ChecksRefusePaperSmallerThanTheFrameAndNameTheSizeFound) {
    struct Kasus {
        int dpi;
        std::int32_t lebar, tinggi;
        std::string pendek, sempit; // the messages, empty when the check passes
    };
    const std::vector<Kasus> tabel = {
        {300, 2350, 3219, "Panjang kertas kurang dari 27,9 cm (Letter): kertas yang dipilih 19,9 x 27,3 cm", ""},
        {300, 2350, 3220, "", ""},
        {300, 2349, 3220, "", "Lebar kertas kurang dari 21 cm (A4): kertas yang dipilih 19,9 x 27,3 cm"},
        {600, 4700, 6439, "Panjang kertas kurang dari 27,9 cm (Letter): kertas yang dipilih 19,9 x 27,3 cm", ""},
        {600, 4700, 6440, "", ""},
        {600, 4699, 6440, "", "Lebar kertas kurang dari 21 cm (A4): kertas yang dipilih 19,9 x 27,3 cm"},
        {300, 2550, 3300, "", ""},   // Letter
        {1200, 9921, 14031, "", ""}, // A4
        {300, 1748, 2480, "Panjang kertas kurang dari 27,9 cm (Letter): kertas yang dipilih 14,8 x 21,0 cm",
         "Lebar kertas kurang dari 21 cm (A4): kertas yang dipilih 14,8 x 21,0 cm"}, // A5
    };
    for (const Kasus& k : tabel) {
        SCOPED_TRACE(std::to_string(k.dpi) + " " + std::to_string(k.lebar) + "x" + std::to_string(k.tinggi));
        const setoran::UkuranKertas kertas{k.lebar, k.tinggi, k.dpi};
        EXPECT_EQ(setoran::Pkertas(kertas).value_or(""), k.pendek);
        EXPECT_EQ(setoran::Lkertas(kertas).value_or(""), k.sempit);
    }
}

namespace {

using Garis = std::array<std::int32_t, 4>;

// The lines of a comb at 300 dots per inch: per group a bottom line, a line left of every slot and a closing line.
void garisSisir(std::vector<Garis>& g, std::int32_t x0, std::int32_t y, std::int32_t p,
                const std::vector<std::pair<int, int>>& kelompok) {
    for (const auto& [a, b] : kelompok) {
        g.push_back({x0 + a * p - 20, y + 70, x0 + b * p + 50, y + 70});
        for (int n = a; n <= b; ++n)
            g.push_back({x0 + n * p - 20, y, x0 + n * p - 20, y + 70});
        g.push_back({x0 + b * p + 50, y, x0 + b * p + 50, y + 70});
    }
}

std::vector<Garis> urut(std::vector<Garis> g) {
    std::sort(g.begin(), g.end());
    return g;
}

} // namespace

TEST(Lembar, EveryLineAt300DotsPerInchAndNoOther) {
    std::vector<Garis> harap = {
        {100, 100, 2350, 100},    {1100, 100, 1100, 400},   {1860, 100, 1860, 400},   {2320, 130, 2180, 130},
        {2320, 280, 2180, 280},   {2320, 130, 2320, 280},   {2180, 130, 2180, 280},   {100, 400, 2350, 400},
        {100, 880, 2350, 880},    {100, 1310, 2350, 1310},  {1200, 1310, 1200, 1660}, {100, 1660, 2350, 1660},
        {100, 1750, 1880, 1750},  {1880, 1660, 1880, 2010}, {100, 1840, 1880, 1840},  {100, 1940, 1880, 1940},
        {1945, 1910, 2300, 1910}, {2295, 1840, 2295, 1910}, {100, 2010, 2350, 2010},  {100, 2190, 2350, 2190},
        {100, 2480, 2350, 2480},  {1325, 2900, 1325, 2480}, {100, 2900, 2350, 2900},  {100, 3220, 2350, 3220},
        {100, 100, 100, 3220},    {2350, 100, 2350, 3220},
    };
    garisSisir(harap, 450, 450, 70, {{1, 2}, {4, 6}, {8, 10}, {12, 12}, {14, 16}, {18, 20}});          // NPWP
    garisSisir(harap, 450, 980, 70, {{1, 2}, {4, 5}, {7, 9}, {11, 13}, {15, 17}, {19, 22}, {24, 24}}); // NOP
    garisSisir(harap, 150, 1510, 90, {{0, 5}});                                                        // account
    garisSisir(harap, 850, 1510, 90, {{0, 2}});                                                        // deposit
    garisSisir(harap, 700, 2060, 70, {{0, 4}, {6, 8}, {10, 11}, {13, 15}, {17, 18}});                  // assessment
    for (std::int32_t m = 1; m <= 12; ++m)
        harap.push_back({100 + 150 * m - 20, 1750, 100 + 150 * m - 20, 1940});
    for (std::int32_t x : {1945, 2040, 2135, 2230})
        harap.push_back({x, 1840, x, 1910});

    // Short or empty comb texts change no line.
    IsiLembar pendek = contohIsi();
    pendek.npwp = "0123";
    pendek.nop.clear();
    pendek.kodeAkun = "4";
    pendek.kodeJenis.clear();
    pendek.tahun.clear();
    pendek.noKetetapan = "1";
    for (const IsiLembar& isi : {contohIsi(), pendek}) {
        std::vector<Garis> ada;
        for (const Langkah& l : gambar(isi).semua(Langkah::Garis))
            ada.push_back({l.x1, l.y1, l.x2, l.y2});
        EXPECT_EQ(urut(ada), urut(harap));
    }
}

TEST(Lembar, CombCharactersAreRegularSize12) {
    const RekamanKanvas c = gambar(contohIsi());
    // NPWP, NOP, account and deposit codes, year, assessment number: 15 + 18 + 6 + 3 + 4 + 15 characters.
    int jumlah = 0;
    for (const std::int32_t y : {450, 980, 1510, 1840, 2060}) {
        for (const Langkah& l : c.teksPadaBaris(y)) {
            if (setoran::test::jumlahHuruf(l.teks) != 1 || l.teks == ":")
                continue;
            SCOPED_TRACE(std::to_string(y) + " " + l.teks);
            ++jumlah;
            EXPECT_EQ(l.ukuran, 12);
            EXPECT_FALSE(l.tebal);
            EXPECT_FALSE(l.miring);
            EXPECT_EQ(l.nama, "Times New Roman");
        }
    }
    EXPECT_EQ(jumlah, 61);
}

TEST(Lembar, At203TheRowCursorAddsTruncatedStepsAndDotOffsetsStayDots) {
    const RekamanKanvas c = gambar(contohIsi(), 203);
    // Each band line lies below S(y) by the truncation of the steps before it: 882 where S(1310) = 886.
    for (const std::int32_t y : {593, 882, 1117, 1350, 1470, 1665})
        EXPECT_TRUE(c.adaGaris(67, y, 1590, y)) << y;
    // Month names 10 dots below the grid's top line at 1177; year characters 5 dots right of their slot;
    // "Terbilang :" 20 dots right of the left edge.
    harapTeks(c, {"Jan", 80, 1187, 12, false, false});
    harapTeks(c, {"Feb", 181, 1187, 12, false, false});
    std::vector<std::int32_t> tahun;
    for (const Langkah& l : c.teksPadaBaris(1237))
        tahun.push_back(l.x1);
    EXPECT_EQ(tahun, (std::vector<std::int32_t>{1333, 1397, 1461, 1525}));
    harapTeks(c, {"Terbilang :", 87, 1530, 10, true, false});
}

namespace {

// Two drawing steps alike in kind, place, content, font in force, pen and picture.
bool langkahSama(const Langkah& a, const Langkah& b) {
    return a.jenis == b.jenis && a.x1 == b.x1 && a.y1 == b.y1 && a.x2 == b.x2 && a.y2 == b.y2 && a.teks == b.teks &&
           a.nama == b.nama && a.ukuran == b.ukuran && a.tebal == b.tebal && a.miring == b.miring && a.pena == b.pena &&
           a.gambar == b.gambar && a.tujuan == b.tujuan;
}

// The steps of a sheet but those buang picks, in order.
std::vector<Langkah> kecuali(const std::vector<Langkah>& semua, const std::function<bool(const Langkah&)>& buang) {
    std::vector<Langkah> hasil;
    for (const Langkah& l : semua)
        if (!buang(l))
            hasil.push_back(l);
    return hasil;
}

void harapSama(const std::vector<Langkah>& a, const std::vector<Langkah>& b) {
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i)
        EXPECT_TRUE(langkahSama(a[i], b[i])) << i << ": " << a[i].teks << " at " << a[i].x1 << "," << a[i].y1 << " / "
                                             << b[i].teks << " at " << b[i].x1 << "," << b[i].y1;
}

} // namespace

TEST(Lembar, SixteenDigitNpwpFillsSixteenBoxesSideBySideAndMovesNothingElse) {
    IsiLembar isi16 = contohIsi();
    isi16.npwp = "3201234567890123";
    const RekamanKanvas c = gambar(isi16);

    // One row of 16 boxes from the 15-digit form's first box, each digit in its own.
    std::vector<Langkah> angka;
    for (const Langkah& l : c.teksPadaBaris(450))
        if (l.x1 >= 500)
            angka.push_back(l);
    ASSERT_EQ(angka.size(), 16u);
    for (std::size_t k = 0; k < 16; ++k) {
        SCOPED_TRACE(k);
        const auto x = static_cast<std::int32_t>(520 + 70 * k);
        EXPECT_EQ(angka[k].teks, isi16.npwp.substr(k, 1));
        EXPECT_EQ(angka[k].x1, x);
        EXPECT_EQ(angka[k].ukuran, 12);
        EXPECT_FALSE(angka[k].tebal);
        // It ends before the next box's line.
        EXPECT_LT(angka[k].x1 + c.lebar(angka[k].teks, 12), x + 50);
    }
    std::vector<Garis> harap;
    garisSisir(harap, 450, 450, 70, {{1, 16}});
    std::vector<Garis> ada;
    for (const Langkah& l : c.semua(Langkah::Garis))
        if (std::min(l.y1, l.y2) >= 450 && std::max(l.y1, l.y2) <= 520)
            ada.push_back({l.x1, l.y1, l.x2, l.y2});
    EXPECT_EQ(urut(ada), urut(harap));
    // The row ends at 1620, short of the 15-digit comb's 1900.
    EXPECT_TRUE(c.adaGaris(500, 520, 1620, 520));

    // Everything else is the 15-digit sheet's, step for step, at every resolution.
    for (const int dpi : {300, 600, 203}) {
        SCOPED_TRACE(dpi);
        const float f = setoran::FaktorCetak(dpi);
        const std::int32_t y = setoran::SkalaCetak(450, f);
        const std::int32_t x0 = setoran::SkalaCetak(100, f) + setoran::SkalaCetak(350, f);
        const std::int32_t bawah = y + setoran::SkalaCetak(70, f);
        const auto sisirNpwp = [&](const Langkah& l) {
            return (l.jenis == Langkah::Teks && l.y1 == y && l.x1 > x0) ||
                   (l.jenis == Langkah::Garis && std::min(l.y1, l.y2) >= y && std::max(l.y1, l.y2) <= bawah);
        };
        const RekamanKanvas a = gambar(contohIsi(), dpi);
        const RekamanKanvas b = gambar(isi16, dpi);
        EXPECT_EQ(b.langkah.size() - kecuali(b.langkah, sisirNpwp).size(), 16u + 18u) << "digits and comb lines";
        harapSama(kecuali(a.langkah, sisirNpwp), kecuali(b.langkah, sisirNpwp));
    }
}

TEST(Lembar, ProofOfPaymentPrintsBelowTheValidationTitleOneLinePerField) {
    struct Kasus {
        std::string nama;
        std::string kodeBilling, ntpn, ntb, tanggalBayar;
        std::vector<std::pair<std::string, std::string>> baris; // label and value, top to bottom
    };
    const std::vector<Kasus> tabel = {
        {"all",
         "123456789012345",
         "A1B2C3D4E5F6G7H8",
         "BNI0123456789ABCDEFG",
         "2026-06-17",
         {{"NTPN", "A1B2C3D4E5F6G7H8"},
          {"Kode Billing", "123456789012345"},
          {"NTB", "BNI0123456789ABCDEFG"},
          {"Tanggal Bayar", "17-06-2026"}}},
        // Fields not there leave no line and no gap.
        {"NTPN and date",
         "",
         "0123456789ABCDEF",
         "",
         "2024-02-29",
         {{"NTPN", "0123456789ABCDEF"}, {"Tanggal Bayar", "29-02-2024"}}},
        {"billing code only", "987654321098765", "", "", "", {{"Kode Billing", "987654321098765"}}},
    };
    const RekamanKanvas tanpa = gambar(contohIsi());
    for (const Kasus& k : tabel) {
        SCOPED_TRACE(k.nama);
        IsiLembar isi = contohIsi();
        isi.kodeBilling = k.kodeBilling;
        isi.ntpn = k.ntpn;
        isi.ntb = k.ntb;
        isi.tanggalBayar = k.tanggalBayar;
        const RekamanKanvas c = gambar(isi);
        for (std::size_t i = 0; i < k.baris.size(); ++i) {
            const auto y = static_cast<std::int32_t>(3045 + 40 * i);
            harapTeks(c, {k.baris[i].first, 900, y, 8, true, false});
            harapTeks(c, {":", 1160, y, 8, true, false});
            harapTeks(c, {k.baris[i].second, 1190, y, 8, false, false});
        }
        // Nothing else moves: without the proof's texts the steps are the sheet's without proof, font calls aside.
        const auto bukti = [](const Langkah& l) { return l.jenis == Langkah::Teks && l.y1 > 2990 && l.x1 >= 900; };
        const auto huruf = [](const Langkah& l) { return l.jenis == Langkah::Huruf; };
        EXPECT_EQ(c.langkah.size() - kecuali(c.langkah, bukti).size(), 3 * k.baris.size());
        harapSama(kecuali(c.langkah, [&](const Langkah& l) { return bukti(l) || huruf(l); }),
                  kecuali(tanpa.langkah, huruf));
    }
    // Without proof the band holds its two lines of text and the form code, as ever.
    std::vector<std::string> pita;
    for (const Langkah& l : tanpa.semua(Langkah::Teks))
        if (l.y1 > 2900)
            pita.push_back(l.teks);
    EXPECT_EQ(pita, (std::vector<std::string>{"\"Terima Kasih Telah Membayar Pajak - Pajak Untuk Pembangunan Bangsa\"",
                                              "Ruang Validasi Kantor Penerima Pembayaran", "F.2.0.32.01"}));
}

TEST(Lembar, ProofStaysInsideTheValidationBandClearOfItsOtherTexts) {
    for (const int dpi : {300, 600, 203}) {
        SCOPED_TRACE(dpi);
        const float f = setoran::FaktorCetak(dpi);
        const RekamanKanvas c = gambarMirip(setoran::test::contohIsiBukti(), dpi);
        // The band: from the last line across above the frame's bottom edge down to that edge.
        const std::int32_t kiri = setoran::SkalaCetak(100, f), kanan = setoran::SkalaCetak(2350, f);
        const std::int32_t bawah = setoran::SkalaCetak(3220, f);
        std::int32_t atas = 0;
        for (const Langkah& g : c.semua(Langkah::Garis))
            if (g.y1 == g.y2 && g.x1 == kiri && g.x2 == kanan && g.y1 < bawah)
                atas = std::max(atas, g.y1);
        // Each text's cell: its width, and 1.11 em of the typeface down from its top.
        struct Sel {
            std::string teks;
            std::int32_t x1, y1, x2, y2;
        };
        std::vector<Sel> sel;
        for (const Langkah& l : c.semua(Langkah::Teks))
            if (l.y1 > atas)
                sel.push_back({l.teks, l.x1, l.y1, l.x1 + c.lebar(l.teks, l.ukuran),
                               l.y1 + static_cast<std::int32_t>(1.107 * l.ukuran * 300.0 / 72.0 * f)});
        ASSERT_EQ(sel.size(), 3u + 3u * 4u);
        // Half the thickest pen on each side of the band's lines.
        const std::int32_t pena = setoran::SkalaCetak(5, f);
        for (std::size_t i = 0; i < sel.size(); ++i) {
            const Sel& a = sel[i];
            SCOPED_TRACE(a.teks);
            EXPECT_GT(a.x1, kiri + pena);
            EXPECT_LT(a.x2, kanan - pena);
            EXPECT_GT(a.y1, atas + pena);
            EXPECT_LT(a.y2, bawah - pena);
            for (std::size_t j = i + 1; j < sel.size(); ++j) {
                const Sel& b = sel[j];
                EXPECT_TRUE(a.x2 <= b.x1 || b.x2 <= a.x1 || a.y2 <= b.y1 || b.y2 <= a.y1) << "overlaps " << b.teks;
            }
        }
    }
}

TEST(DariRekaman, SheetTakesTheNpwpAsTheUserKnowsItAndThePaymentsProof) {
    struct Kasus {
        std::string diketik; // as typed in the taxpayer window
        std::string npwp;    // as printed
    };
    const std::vector<Kasus> tabel = {
        {"012345678901234", "012345678901234"},
        {"0012345678901234", "0012345678901234"}, // not its old 15-digit form
        {"3201234567890123", "3201234567890123"}, // a NIK, which has none
    };
    setoran::TDataSSP t;
    t.Tipe = setoran::TipeSSP;
    t.KodeBilling = "123456789012345";
    t.NTPN = "A1B2C3D4E5F6G7H8";
    t.NTB = "BNI01";
    t.TanggalBayar = "2026-06-17";
    for (const Kasus& k : tabel) {
        SCOPED_TRACE(k.diketik);
        setoran::TDataSSP wp;
        wp.Tipe = setoran::TipeWP;
        wp.aturNPWP(k.diketik);
        const IsiLembar isi = setoran::isiLembar(setoran::TDataSSP::decode(wp.encode().data()), t);
        EXPECT_EQ(isi.npwp, k.npwp);
        EXPECT_EQ(std::make_tuple(isi.kodeBilling, isi.ntpn, isi.ntb, isi.tanggalBayar),
                  std::make_tuple(t.KodeBilling, t.NTPN, t.NTB, t.TanggalBayar));
    }
}
