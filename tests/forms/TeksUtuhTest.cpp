#include "ProgramFixture.h"

#include "Unit3.h"
#include "Unit6.h"

#include "Wine.h"
#include "text/Terbilang.h"

#include <QAbstractItemDelegate>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStyleOptionViewItem>
#include <QTextBlock>
#include <QTextLayout>

#include <cmath>
#include <string>

namespace setoran::test {
namespace {

// Texts the user reads are shown whole, or from their start where the box cannot hold them.
class TeksUtuhTest : public ProgramTest {
protected:
    // Whether all of e's text is in view: its width in e's font within the box, less its frame and margins.
    static bool muatUtuh(const QLineEdit* e) {
        return QFontMetrics(e->font()).horizontalAdvance(e->text()) <= e->width() - 12;
    }
    // Whether the cell at baris, kolom of view shows its whole text: the width its delegate asks for fits.
    static bool selUtuh(const QTableView* view, int baris, int kolom) {
        QStyleOptionViewItem opsi;
        opsi.initFrom(view->viewport());
        opsi.font = view->font();
        const QModelIndex i = view->model()->index(baris, kolom);
        return view->itemDelegate()->sizeHint(opsi, i).width() <= view->columnWidth(kolom) - 1;
    }
    static double luminans(const QColor& c) {
        const auto kanal = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * kanal(c.redF()) + 0.7152 * kanal(c.greenF()) + 0.0722 * kanal(c.blueF());
    }
};

TEST_F(TeksUtuhTest, TheAmountInWordsShowsWholeAtEveryAmountAndWidth) {
    mulai();
    const QLabel* terbilang = di1<QLabel>("Edit16");
    // Whether all its lines are within the box.
    const auto utuh = [terbilang] { return terbilang->heightForWidth(terbilang->width()) <= terbilang->height(); };
    for (const char* jumlah : {"1000", "987654321", "999999999999", "987987987987987", "999999999999999"}) {
        SCOPED_TRACE(jumlah);
        edit("Edit13")->setText(QLatin1String(jumlah));
        EXPECT_EQ(terbilang->text(), QString::fromStdString(Terbilang(std::stod(jumlah))));
        if (UkuranHurufAsli()) {
            EXPECT_TRUE(utuh()) << terbilang->font().pixelSize();
        }
    }
    // Beyond one line it wraps: the largest amount needs two lines of the box's width, in letters still readable.
    EXPECT_GT(QFontMetrics(terbilang->font()).horizontalAdvance(terbilang->text()), terbilang->width());
    EXPECT_GE(terbilang->font().pixelSize(), 9);
    // A wider window gives it larger letters, still whole.
    const int kecil = terbilang->font().pixelSize();
    form1()->resize(1200, form1()->height());
    QCoreApplication::processEvents();
    if (UkuranHurufAsli()) {
        EXPECT_TRUE(utuh());
    }
    EXPECT_GE(terbilang->font().pixelSize(), kecil);
    // A short amount again in the design's letters.
    edit("Edit13")->setText(QStringLiteral("1000"));
    if (UkuranHurufAsli()) {
        EXPECT_EQ(terbilang->font().pixelSize(), 19);
    }
}

TEST_F(TeksUtuhTest, TheTableShowsTheHighestNumberAndA15DigitAmountWhole) {
    tulis("tanpajudul1.dssp", {pembayaran(65535, 999999999999999.0), pembayaran(10000, 123457783916666.0)});
    mulai();
    ASSERT_EQ(baris(), 2);
    EXPECT_EQ(sel(0, 4), QStringLiteral("999.999.999.999.999"));
    for (int r = 0; r < 2; ++r) {
        EXPECT_TRUE(selUtuh(tabel(), r, 1)) << sel(r, 1).toStdString();
        EXPECT_TRUE(selUtuh(tabel(), r, 4)) << sel(r, 4).toStdString();
    }
}

TEST_F(TeksUtuhTest, TheReportShowsAWhole15DigitTotalAndItsRows) {
    TDataSSP besar = pembayaran(65535, 999999999999999.0);
    tulis("tanpajudul1.dssp", {besar});
    mulai();
    menu("mnLap");
    QWidget* laporan = b().form6;
    anak<QComboBox>(laporan, "ComboBox1")->setEditText(QStringLiteral("2026"));
    anak<QComboBox>(laporan, "ComboBox2")->setEditText(QStringLiteral("2026"));
    anak<QComboBox>(laporan, "ComboBox3")->setEditText(QStringLiteral("Semua"));
    anak<QComboBox>(laporan, "ComboBox4")->setEditText(QStringLiteral("Semua"));
    klik(anak<QPushButton>(laporan, "Button1"));
    const QLineEdit* total = anak<QLineEdit>(laporan, "Edit1");
    ASSERT_EQ(total->text(), QStringLiteral("999.999.999.999.999"));
    EXPECT_TRUE(muatUtuh(total)) << total->font().pixelSize();
    const QTableView* baris = anak<QTableView>(laporan, "StringGrid1");
    EXPECT_TRUE(selUtuh(baris, 0, 1));
    EXPECT_TRUE(selUtuh(baris, 0, 4));
}

TEST_F(TeksUtuhTest, HelpLinesShowWholeOneLineEachAndTheLinkIsReadable) {
    mulai();
    menu("MenuItem1");
    QCoreApplication::processEvents();
    for (const char* nama : {"Memo1", "Memo2"}) {
        const QPlainTextEdit* memo = anak<QPlainTextEdit>(b().form3, nama);
        for (QTextBlock blok = memo->document()->begin(); blok.isValid(); blok = blok.next())
            EXPECT_LE(blok.layout()->lineCount(), 1) << nama << ": " << blok.text().toStdString();
        // And each line whole in view, with nothing to scroll to the side.
        if (UkuranHurufAsli()) {
            EXPECT_EQ(memo->horizontalScrollBar()->maximum(), 0) << nama;
        }
        EXPECT_GE(memo->font().pixelSize(), 12) << nama;
    }
    // At least the contrast that reading needs (WCAG: 4.5 to 1).
    const QLabel* taut = anak<QLabel>(b().form3, "Label29");
    const double teks = luminans(taut->palette().color(QPalette::WindowText));
    const double latar = luminans(taut->palette().color(QPalette::Window));
    EXPECT_GE((std::max(teks, latar) + 0.05) / (std::min(teks, latar) + 0.05), 4.5);
}

TEST_F(TeksUtuhTest, TheTaxpayerEchoHoldsTwoLinesOfALongAddress) {
    mulai();
    menu("mnDataWP");
    QLineEdit* alamat = anak<QLineEdit>(b().form2, "Edit3");
    const QLabel* gema = anak<QLabel>(b().form2, "LTampak");
    alamat->setText(QString(75, QLatin1Char('W')).replace(10, 1, QLatin1Char(' ')).replace(40, 1, QLatin1Char(' ')));
    EXPECT_EQ(gema->text(), alamat->text());
    EXPECT_LE(gema->heightForWidth(gema->width()), gema->height()) << gema->font().pixelSize();
    alamat->setText(QStringLiteral("Jl. Merdeka 1"));
    EXPECT_EQ(gema->font().pixelSize(), 27);
}

TEST_F(TeksUtuhTest, TheMainWindowStopsShrinkingBeforeAControlCoversAnother) {
    mulai();
    const QWidget* pusat = di1<QWidget>("Pusat");
    // The pairs of panel controls that cover each other, and the controls that leave the window.
    const auto salah = [pusat] {
        QList<const QWidget*> kontrol;
        for (const QObject* o : pusat->children())
            if (o->isWidgetType() && static_cast<const QWidget*>(o)->isVisible())
                kontrol << static_cast<const QWidget*>(o);
        QStringList hasil;
        for (const QWidget* w : kontrol) {
            if (!pusat->rect().contains(w->geometry()))
                hasil << w->objectName() + QStringLiteral(" outside");
            for (const QWidget* lain : kontrol)
                if (w->objectName() < lain->objectName() && w->geometry().intersects(lain->geometry()))
                    hasil << w->objectName() + QStringLiteral(" and ") + lain->objectName();
        }
        return hasil;
    };
    // The design lets the amount's edge touch the words box by a pixel; shrinking adds nothing to that.
    const QStringList rancangan = salah();
    form1()->resize(300, 200);
    QCoreApplication::processEvents();
    EXPECT_EQ(salah(), rancangan);
    EXPECT_GE(pusat->width(), 800);
    // The table keeps its title row and three rows.
    EXPECT_GE(tabel()->height(), tabel()->horizontalHeader()->height() + 3 * 25);
}

} // namespace
} // namespace setoran::test
