#include "qtcanvas/QtCanvas.h"
#include "TempDir.h"

#include "Wine.h"
#include "dasar/Error.h"
#include "print/Lembar.h"
#include "text/Skala.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#ifndef _WIN32
#include <sys/stat.h>
#endif

using setoran::test::TempDir;

namespace {

// A white page of 300 dots per inch, as a printer's canvas would be.
QImage halaman(int w, int h) {
    QImage img(w, h, QImage::Format_RGB32);
    img.setDotsPerMeterX(11811);
    img.setDotsPerMeterY(11811);
    img.fill(Qt::white);
    return img;
}

bool gelap(QRgb p) {
    return qGray(p) < 128;
}

// The smallest rectangle holding every dark pixel; empty when there is none.
QRect bagianGelap(const QImage& img) {
    QRect r;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (gelap(img.pixel(x, y)))
                r |= QRect(x, y, 1, 1);
    return r;
}

std::string baca(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

int jumlahHalaman(const std::string& pdf) {
    int n = 0;
    const std::string tanda = "/Type /Page";
    for (auto i = pdf.find(tanda); i != std::string::npos; i = pdf.find(tanda, i + 1))
        n += i + tanda.size() < pdf.size() && pdf[i + tanda.size()] != 's';
    return n;
}

QString qs(const std::filesystem::path& p) {
    return QString::fromStdString(p.string());
}

setoran::IsiLembar isiContoh() {
    setoran::IsiLembar isi;
    isi.npwp = "012345678901234";
    isi.namaWP = "CV Maju Bersama";
    isi.kodeAkun = "411128";
    isi.tahun = "2026";
    isi.nilai = "1500000";
    isi.ttd = "Budi";
    return isi;
}

} // namespace

TEST(QtCanvas, EmblemIsBuiltIn) {
    const QImage lambang = gambarLambang();
    ASSERT_FALSE(lambang.isNull());
    EXPECT_EQ(lambang.size(), QSize(181, 175));
    EXPECT_FALSE(bagianGelap(lambang).isEmpty());
    EXPECT_FALSE(gelap(lambang.pixel(0, 0)));
}

TEST(QtCanvas, TextPositionIsTheTopLeftOfItsCell) {
    QImage img = halaman(600, 400);
    {
        QPainter p(&img);
        QtCanvas c(p);
        c.font("Times New Roman", 12, false, false);
        c.text(100, 200, "X");
    }
    const QRect r = bagianGelap(img);
    ASSERT_FALSE(r.isEmpty());
    QFont f(QStringLiteral("Times New Roman"));
    f.setPointSize(12);
    const QFontMetricsF fm(f, &img);
    // The glyph stands below the given top and ends at the baseline, one ascent lower.
    EXPECT_GE(r.top(), 200);
    EXPECT_LE(r.bottom(), 200 + qCeil(fm.ascent()));
    EXPECT_GE(r.bottom(), 200 + qFloor(fm.ascent()) - 2);
    EXPECT_GE(r.left(), 99);
    EXPECT_LE(r.left(), 110);
}

TEST(QtCanvas, FontSizeIsInPointsOfTheDevice) {
    QImage img = halaman(10, 10);
    QPainter p(&img);
    QtCanvas c(p);
    c.font("Times New Roman", 10, false, false);
    const std::int32_t w10 = c.textWidth("SURAT SETORAN PAJAK");
    c.font("Times New Roman", 30, false, false);
    const std::int32_t w30 = c.textWidth("SURAT SETORAN PAJAK");
    EXPECT_GT(w10, 0);
    EXPECT_NEAR(w30, 3 * w10, 3 * w10 / 50); // hinting rounds each size a little differently
    // 10 points at 300 dots per inch: an em of about 42 dots, so 19 characters take hundreds of dots.
    EXPECT_GT(w10, 300);
    EXPECT_LT(w10, 800);
    c.font("Times New Roman", 10, true, false);
    EXPECT_GT(c.textWidth("SURAT SETORAN PAJAK"), w10);
}

TEST(QtCanvas, WidthsKeptForOtherSheetsAreThoseOfTheirOwnFont) {
    QImage img = halaman(10, 10);
    QPainter p(&img);
    struct Huruf {
        int ukuran;
        bool tebal, miring;
    };
    const std::vector<Huruf> daftar = {{10, false, false}, {14, false, false}, {10, true, false}, {10, false, true}};
    // A canvas of its own measures every text afresh.
    const auto segar = [&p](const Huruf& h, const char* teks) {
        QtCanvas c(p);
        c.font("Times New Roman", h.ukuran, h.tebal, h.miring);
        return c.textWidth(teks);
    };
    // A second sheet measures with the first one's widths; each font keeps its own.
    LebarTeks bersama;
    for (int lembar = 0; lembar < 2; ++lembar) {
        QtCanvas c(p, QImage(), &bersama);
        for (const Huruf& h : daftar) {
            c.font("Times New Roman", h.ukuran, h.tebal, h.miring);
            for (const char* teks : {"SURAT SETORAN PAJAK", "LEMBAR", "1.500.000,-"})
                EXPECT_EQ(c.textWidth(teks), segar(h, teks)) << h.ukuran << h.tebal << h.miring << teks;
        }
    }
}

TEST(QtCanvas, PenWidthIsInDeviceDotsAndZeroIsTheThinnest) {
    for (const auto& [tebal, harap] : std::vector<std::pair<int, int>>{{0, 1}, {1, 1}, {5, 5}, {10, 10}}) {
        SCOPED_TRACE(tebal);
        QImage img = halaman(200, 200);
        {
            QPainter p(&img);
            QtCanvas c(p);
            c.pen(tebal);
            c.line(20, 100, 180, 100);
        }
        const QRect r = bagianGelap(img);
        EXPECT_EQ(r.height(), harap);
    }
}

TEST(QtCanvas, PicturesFillTheirRectangle) {
    QImage img = halaman(800, 800);
    QImage stempel(40, 20, QImage::Format_RGB32);
    stempel.fill(Qt::black);
    bool adaLambang = false, adaStempel = false;
    {
        QPainter p(&img);
        QtCanvas c(p, stempel);
        adaLambang = c.picture(setoran::Gambar::Lambang, 100, 100, {140, 125, 400, 400});
        adaStempel = c.picture(setoran::Gambar::Stempel, 211, 118, {450, 500, 661, 618});
    }
    EXPECT_TRUE(adaLambang);
    EXPECT_TRUE(adaStempel);
    // Everything drawn lies inside the two rectangles.
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (gelap(img.pixel(x, y))) {
                ASSERT_TRUE(QRect(140, 125, 260, 275).contains(x, y) || QRect(450, 500, 211, 118).contains(x, y))
                    << x << "," << y;
            }
    // The stamp picture is 193 of the panel's 211 pixels wide: white margins remain at both sides.
    EXPECT_FALSE(gelap(img.pixel(451, 560)));
    EXPECT_TRUE(gelap(img.pixel(555, 560)));
    EXPECT_FALSE(gelap(img.pixel(659, 560)));

    // Without a stamp picture nothing is drawn.
    QImage kosong = halaman(800, 800);
    {
        QPainter p(&kosong);
        QtCanvas c(p);
        EXPECT_FALSE(c.picture(setoran::Gambar::Stempel, 211, 118, {450, 500, 661, 618}));
    }
    EXPECT_TRUE(bagianGelap(kosong).isEmpty());
}

TEST(QtCanvas, LongTextsStayInsideTheFrameInTheSheetsTypeface) {
    // Copy 3 at 150 dots per inch, every box full: capitals, a long town, a long signer, the largest amount.
    setoran::IsiLembar isi = isiContoh();
    setoran::setelLembar(isi, 3);
    isi.namaWP = "PT SUMBER REJEKI MAKMUR SENTOSA ABADI JAYA PERKASA INDONESIA TBK CABANG BAR";
    isi.alamat1 = "JL. JENDERAL GATOT SUBROTO KAVLING 52-53 GEDUNG MENARA MANDIRI LANTAI DUA P";
    isi.alamat2 = "KELURAHAN CILANDAK TIMUR KECAMATAN PASAR MINGGU KOTA ADMINISTRASI JAKARTA S";
    isi.alamatOP1 = "JL. LETJEN TB SIMATUPANG KAVLING 38 KOMPLEKS PERKANTORAN CILANDAK COMMERCIA";
    isi.alamatOP2 = std::string(75, 'W');
    isi.uraian1 = "PAJAK PENGHASILAN PASAL 21 ATAS GAJI PEGAWAI TETAP";
    isi.uraian2 = std::string(50, 'W');
    isi.kota = "Kota Administrasi Jakarta Selatan";
    isi.tanggal = "14 Desember 2026";
    isi.ttd = "RADEN MAS BAMBANG SUTRISNOHADI WIJAYAKUSUMA PRAWIRANEGARA";
    isi.nilai = "999999999999999";
    QImage img(1240, 1754, QImage::Format_RGB32);
    img.setDotsPerMeterX(5906);
    img.setDotsPerMeterY(5906);
    img.fill(Qt::white);
    {
        QPainter p(&img);
        QtCanvas c(p);
        setoran::gambarLembar(c, isi, {setoran::FaktorCetak(150), 2});
    }
    // Sheet units are two dots here; the pen is one dot.
    const auto adaGelap = [&img](int x1, int y1, int x2, int y2) {
        for (int y = y1 / 2; y < y2 / 2; ++y)
            for (int x = x1 / 2; x < x2 / 2; ++x)
                if (gelap(img.pixel(x, y)))
                    return true;
        return false;
    };
    EXPECT_TRUE(adaGelap(2348, 100, 2352, 3220)) << "the frame's right edge";
    if (setoran::test::UkuranHurufAsli(setoran::test::HurufLembarWine)) {
        EXPECT_FALSE(adaGelap(2354, 0, 2480, 3508)) << "right of the frame";
    }
    // Left of the line between the signature columns, beside the place and date and the signer.
    EXPECT_FALSE(adaGelap(1250, 2550, 1322, 2600));
    EXPECT_FALSE(adaGelap(1250, 2830, 1322, 2880));
    // The words, which in 10 points would need a fourth line, end above the amount band's closing line at 2480.
    EXPECT_TRUE(adaGelap(400, 2280, 2300, 2300));
    EXPECT_FALSE(adaGelap(400, 2466, 2300, 2478));
}

TEST(QtCanvas, OnlyAFifteenOrSixteenDigitNpwpNamesAStampFile) {
    TempDir dir;
    const QString folder = qs(dir.path());
    QImage gambar(8, 8, QImage::Format_RGB32);
    gambar.fill(Qt::black);
    ASSERT_TRUE(gambar.save(folder + QStringLiteral("/012345678901234.png")));
    ASSERT_TRUE(gambar.save(folder + QStringLiteral("/3201234567890123.png")));
    ASSERT_TRUE(gambar.save(folder + QStringLiteral("/32012345678901234.png")));
    ASSERT_TRUE(gambar.save(folder + QStringLiteral("/01234567890123.png")));
    ASSERT_TRUE(gambar.save(folder + QStringLiteral("/0123456789.1234.png")));
    std::filesystem::create_directory(dir.path() / "sub");
    ASSERT_TRUE(gambar.save(folder + QStringLiteral("/sub/123456789012.png")));
    std::ofstream(dir.path() / "999999999999999.png") << "bukan gambar";
    std::filesystem::create_directory(dir.path() / "888888888888888.png");
#ifndef _WIN32
    // A pipe nobody writes to: opening it to read would wait forever.
    ASSERT_EQ(::mkfifo((dir.path() / "777777777777777.png").c_str(), 0600), 0);
#endif

    struct Kasus {
        QString npwp;
        bool ada;
    };
    const std::vector<Kasus> tabel = {
        {QStringLiteral("012345678901234"), true},
        {QStringLiteral("3201234567890123"), true},
        {QStringLiteral("0012345678901234"), false},  // its old form's picture is not its own
        {QStringLiteral("32012345678901234"), false}, // 17 digits
        {QStringLiteral("111111111111111"), false},   // no such file
        {QStringLiteral("999999999999999"), false},   // not a picture
        {QStringLiteral("888888888888888"), false},   // a folder
        {QStringLiteral("777777777777777"), false},   // a pipe
        {QStringLiteral("01234567890123"), false},    // 14 characters
        {QStringLiteral("0123456789.1234"), false},
        {QStringLiteral("sub/123456789012"), false},
        {QString::fromUtf8(
             "\u0660\u0661\u0662\u0663\u0664\u0665\u0666\u0667\u0668\u0669\u0660\u0661\u0662\u0663\u0664"),
         false}, // digits, but not ASCII ones
    };
    for (const Kasus& k : tabel)
        EXPECT_EQ(!muatStempel(folder, k.npwp).isNull(), k.ada) << k.npwp.toStdString();
}

TEST(QtCanvas, PdfHasOnePagePerCopyAndAppearsOnlyWhenComplete) {
    TempDir dir;
    const auto out = dir.path() / "ssp.pdf";
    tulisPdf(qs(out), QStringLiteral("Pranala SSP 4.6"), isiContoh(), {5, 4, 3, 2, 1}, 2, QImage(), 300);
    const std::string pdf = baca(out);
    EXPECT_EQ(jumlahHalaman(pdf), 5);
    EXPECT_EQ(pdf.compare(0, 5, "%PDF-"), 0);
    // A4 portrait.
    EXPECT_NE(pdf.find("/MediaBox [0 0 595"), std::string::npos);

    // A drawing error leaves neither the file nor a temporary one.
    setoran::IsiLembar salah = isiContoh();
    salah.nilai = "12a";
    const auto out2 = dir.path() / "salah.pdf";
    EXPECT_THROW(tulisPdf(qs(out2), QStringLiteral("x"), salah, {1}, 0, QImage(), 300), setoran::ConversionError);
    int berkas = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.path()))
        ++berkas;
    EXPECT_EQ(berkas, 1);

    // A folder that does not exist.
    EXPECT_THROW(
        tulisPdf(qs(dir.path() / "tidak" / "ada.pdf"), QStringLiteral("x"), isiContoh(), {1}, 0, QImage(), 300),
        setoran::IoError);
}
