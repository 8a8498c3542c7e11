/*
 * Checks the payment table in the main window. The tests cover its row order, cell contents and
 * alignment, column widths, titles and tooltips, and which columns are hidden. They also cover how
 * clicks, keys and header sorting load a row into the panel, which row the delete question is
 * about, and how the view commands and window size move and size the table. Each test writes the
 * default data file, calls mulai, and reads cells through sel(row, column) or drives the table
 * with QTest.
 */
#include "ProgramFixture.h"

#include "Pertanyaan.h"
#include "Unit11.h"
#include "Unit2.h"
#include "Unit3.h"
#include "Unit6.h"
#include "Unit7.h"
#include "Unit9.h"
#include "Wine.h"

#include <QAction>
#include <QHeaderView>
#include <QItemSelectionModel>

namespace setoran::test {
namespace {

using TabelTest = ProgramTest;

// Rows are ordered by payment number, highest first, whatever order the records sit in the file.
TEST_F(TabelTest, PaymentsAreListedHighestNumberFirst) {
    tulis("tanpajudul1.dssp", {pembayaran(3), pembayaran(1), pembayaran(2)});
    mulai();
    ASSERT_EQ(baris(), 3);
    EXPECT_EQ(sel(0, 1), QStringLiteral("3"));
    EXPECT_EQ(sel(1, 1), QStringLiteral("2"));
    EXPECT_EQ(sel(2, 1), QStringLiteral("1"));
}

TEST_F(TabelTest, CellsShowTheLastMarkedMonthAndTheGroupedAmount) {
    TDataSSP janMar = pembayaran(1, 1000000);
    // January is marked on top of what pembayaran already marks. The month cell still shows Maret,
    // the last marked month.
    janMar.Bulan[0] = 1;
    janMar.KodeBilling = "123456789012345";
    janMar.NTPN = "ABCDEF0123456789";
    janMar.NTB = "T-77";
    janMar.TanggalBayar = "2026-04-15";
    TDataSSP tanpaBulan = pembayaran(2, 250);
    // With no month marked, the month cell stays empty.
    tanpaBulan.Bulan = {};
    tulis("tanpajudul1.dssp", {janMar, tanpaBulan});
    mulai();
    ASSERT_EQ(baris(), 2);
    EXPECT_EQ(sel(1, 3), QStringLiteral("Maret"));
    // The Nilai column groups thousands with dots, while column 21 holds the plain amount.
    EXPECT_EQ(sel(1, 4), QStringLiteral("1.000.000"));
    EXPECT_EQ(sel(1, 21), QStringLiteral("1000000"));
    // Columns 9 and 10 show the January and February flags as 1 and 0.
    EXPECT_EQ(sel(1, 9), QStringLiteral("1"));
    EXPECT_EQ(sel(1, 10), QStringLiteral("0"));
    EXPECT_EQ(sel(0, 3), QString());
    // An amount under a thousand needs no separator.
    EXPECT_EQ(sel(0, 4), QStringLiteral("250"));
    EXPECT_EQ(sel(1, 26), QStringLiteral("123456789012345"));
    EXPECT_EQ(sel(1, 27), QStringLiteral("ABCDEF0123456789"));
    EXPECT_EQ(sel(1, 28), QStringLiteral("T-77"));
    EXPECT_EQ(sel(1, 29), QStringLiteral("2026-04-15"));
    EXPECT_EQ(sel(0, 29), QString());
    // Numbers stand right-aligned under centred titles.
    const auto rata = [this](int kolom) {
        // Only the horizontal bits of the alignment are compared, so the vertical alignment does
        // not matter.
        return tabel()->model()->index(0, kolom).data(Qt::TextAlignmentRole).toInt() & Qt::AlignHorizontal_Mask;
    };
    EXPECT_EQ(rata(1), Qt::AlignRight);
    EXPECT_EQ(rata(4), Qt::AlignRight);
    // Column 7 holds text, which sits on the left.
    EXPECT_EQ(rata(7), Qt::AlignLeft);
    EXPECT_EQ(tabel()->model()->headerData(4, Qt::Horizontal, Qt::TextAlignmentRole).toInt() & Qt::AlignHorizontal_Mask,
              Qt::AlignHCenter);
}

TEST_F(TabelTest, TheTableShowsTheDocumentedColumns) {
    mulai();
    QTableView* t = tabel();
    // The model has 32 columns, not all of them shown.
    ASSERT_EQ(t->model()->columnCount(), 32);
    // "No" and "Nilai" widen where the font needs it for the widest number and amount.
    const int lebar[] = {50, 50, 120, 150, 70, 50, 200};
    for (int k = 1; k <= 7; ++k) {
        EXPECT_FALSE(t->isColumnHidden(k)) << k;
        if (k == 1 || k == 4) {
            EXPECT_GE(t->columnWidth(k), lebar[k - 1]) << k;
        } else {
            EXPECT_EQ(t->columnWidth(k), lebar[k - 1]) << k;
        }
    }
    // Columns 22 to 25 are a fixed 100 wide.
    for (int k = 22; k <= 25; ++k)
        EXPECT_EQ(t->columnWidth(k), 100) << k;
    // The proof of payment follows, shown.
    for (int k = 26; k <= 29; ++k) {
        EXPECT_FALSE(t->isColumnHidden(k)) << k;
        EXPECT_GE(t->columnWidth(k), 100) << k;
    }
    // Column 0 and columns 8 to 21 are hidden; the hidden columns 9, 10 and 21 still carry the
    // month flags and the plain amount read above.
    EXPECT_TRUE(t->isColumnHidden(0));
    for (int k = 8; k <= 21; ++k)
        EXPECT_TRUE(t->isColumnHidden(k)) << k;
    const auto judul = [t](int k) { return t->model()->headerData(k, Qt::Horizontal).toString(); };
    EXPECT_EQ(judul(1), QStringLiteral("No"));
    EXPECT_EQ(judul(8), QStringLiteral("No_Ketetapan"));
    EXPECT_EQ(judul(21), QStringLiteral("Bayar"));
    EXPECT_EQ(judul(25), QStringLiteral("Tanggal"));
    EXPECT_EQ(judul(26), QStringLiteral("Kode Billing"));
    EXPECT_EQ(judul(27), QStringLiteral("NTPN"));
    EXPECT_EQ(judul(28), QStringLiteral("NTB"));
    EXPECT_EQ(judul(29), QStringLiteral("Tanggal Bayar"));
    // A title wider than its column shows whole as the title's tooltip.
    for (const KolomSSP k : {KolomSSP::KodeAkun, KolomSSP::KodeJenis}) {
        const int i = static_cast<int>(k);
        EXPECT_GT(t->horizontalHeader()->fontMetrics().horizontalAdvance(judul(i)), t->columnWidth(i));
        EXPECT_EQ(t->model()->headerData(i, Qt::Horizontal, Qt::ToolTipRole).toString(), judul(i));
    }
    // The row height of 25 is checked only at the original font size.
    if (UkuranHurufAsli()) {
        EXPECT_EQ(t->verticalHeader()->defaultSectionSize(), 25);
    }
}

TEST_F(TabelTest, ClickingARowLoadsThePaymentIntoThePanel) {
    TDataSSP t = pembayaran(7, 1500000, 2025);
    t.KodeAkun = "411211";
    t.KodeJenis = "100";
    t.Uraian1 = "Satu";
    t.Uraian2 = "Dua";
    t.Uraian3 = "Tiga";
    t.NoKetetapan = "KET-7";
    // Only months 11 and 12 are marked, so only their boxes show X.
    t.Bulan = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1};
    t.Tanggal = "9 Mei 2025";
    t.TTD = "Budi";
    tulis("tanpajudul1.dssp", {pembayaran(1), t});
    mulai();
    // Row 0 is payment 7, the higher number. The click lands on its column 4.
    klikBaris(0, 4);

    EXPECT_EQ(label("Label1"), QStringLiteral("7"));
    EXPECT_EQ(edit("Edit12")->text(), QStringLiteral("2025"));
    EXPECT_EQ(combo("ComboBox1")->currentText(), QStringLiteral("411211"));
    EXPECT_EQ(combo("ComboBox2")->currentText(), QStringLiteral("100"));
    EXPECT_EQ(edit("Edit7")->text(), QStringLiteral("Satu"));
    EXPECT_EQ(edit("Edit8")->text(), QStringLiteral("Dua"));
    EXPECT_EQ(edit("Edit9")->text(), QStringLiteral("Tiga"));
    EXPECT_EQ(edit("Edit6")->text(), QStringLiteral("KET-7"));
    EXPECT_EQ(edit("Edit13")->text(), QStringLiteral("1500000"));
    // LTampak shows the loaded amount grouped, while Edit13 keeps the plain digits.
    EXPECT_EQ(label("LTampak"), QStringLiteral("1.500.000"));
    EXPECT_EQ(edit("Edit15")->text(), QStringLiteral("9 Mei 2025"));
    EXPECT_EQ(combo("ComboBox3")->currentText(), QStringLiteral("Budi"));
    for (int m = 1; m <= 12; ++m)
        EXPECT_EQ(bulan(m)->text(), m >= 11 ? QStringLiteral("X") : QString()) << m;
}

TEST_F(TabelTest, TheKeyboardLoadsThePaymentOfTheCurrentRowAndTabLeavesTheTable) {
    tulis("tanpajudul1.dssp", {pembayaran(1, 1000), pembayaran(2, 2000), pembayaran(3, 3000)});
    mulai();
    klikBaris(0);
    ASSERT_EQ(label("Label1"), QStringLiteral("3"));
    // Down moves to row 1, which is payment 2, and loads it.
    QTest::keyClick(tabel(), Qt::Key_Down);
    EXPECT_EQ(label("Label1"), QStringLiteral("2"));
    EXPECT_EQ(edit("Edit13")->text(), QStringLiteral("2000"));
    // Ctrl+End jumps to the last row, which is payment 1.
    QTest::keyClick(tabel(), Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(label("Label1"), QStringLiteral("1"));
    // Enter loads the row again after the panel was changed.
    edit("Edit13")->setText(QStringLiteral("5"));
    QTest::keyClick(tabel(), Qt::Key_Return);
    EXPECT_EQ(edit("Edit13")->text(), QStringLiteral("1000"));
    // Tab moves the focus out of the table.
    QTest::keyClick(tabel(), Qt::Key_Tab);
    EXPECT_FALSE(tabel()->hasFocus());
}

TEST_F(TabelTest, ShiftOrCtrlSelectsSeveralRowsWhileTheCurrentOneIsLoaded) {
    tulis("tanpajudul1.dssp", {pembayaran(1, 1000), pembayaran(2, 2000), pembayaran(3, 3000)});
    mulai();
    const auto terpilih = [this] { return tabel()->selectionModel()->selectedRows().size(); };
    klikBaris(0);
    EXPECT_EQ(terpilih(), 1);
    // Shift+Down selects two rows and loads the new current one.
    QTest::keyClick(tabel(), Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(terpilih(), 2);
    EXPECT_EQ(label("Label1"), QStringLiteral("2"));
    EXPECT_EQ(edit("Edit13")->text(), QStringLiteral("2000"));
    const QModelIndex akhir = tabel()->model()->index(2, 1);
    // Ctrl+click adds row 2 to the selection and loads payment 1.
    QTest::mouseClick(tabel()->viewport(), Qt::LeftButton, Qt::ControlModifier, tabel()->visualRect(akhir).center());
    EXPECT_EQ(terpilih(), 3);
    EXPECT_EQ(label("Label1"), QStringLiteral("1"));
    // An arrow alone goes back to one row.
    QTest::keyClick(tabel(), Qt::Key_Up);
    EXPECT_EQ(terpilih(), 1);
    EXPECT_EQ(label("Label1"), QStringLiteral("2"));
}

TEST_F(TabelTest, AStoredTextLongerThanItsBoxLoadsWithoutAMessage) {
    // An older or damaged record: its bytes read as more than the box takes. It shows as stored; the save judges it.
    TDataSSP t = pembayaran(1, 1000);
    // Forty-nine letters plus one more byte, all kept by the box as 50 characters.
    t.Uraian1 = std::string(49, 'x') + "\xFF";
    tulis("tanpajudul1.dssp", {t});
    mulai();
    klikBaris(0);
    // Pending events are processed, so any deferred message would show before the check.
    QCoreApplication::processEvents();
    EXPECT_TRUE(dialog.messages.isEmpty()) << dialog.lastMessage().toStdString();
    EXPECT_EQ(edit("Edit7")->text().size(), 50);
}

TEST_F(TabelTest, EscClosesEverySecondaryWindow) {
    mulai();
    for (JendelaSekunder* w :
         std::initializer_list<JendelaSekunder*>{b().form2, b().form3, b().form6, b().form7, b().form9, b().form11}) {
        SCOPED_TRACE(w->objectName().toStdString());
        // Each window is shown through tampilkanDiAtas, then Esc must close it and re-enable the
        // main window.
        w->tampilkanDiAtas();
        QTest::keyClick(w, Qt::Key_Escape);
        EXPECT_FALSE(w->isVisible());
        EXPECT_TRUE(form1()->isEnabled());
    }
}

TEST_F(TabelTest, LoadingTheAmountTheBoxAlreadyHoldsStillShowsIt) {
    tulis("tanpajudul1.dssp", {pembayaran(1, 1000000)});
    mulai();
    // Edit13 already holds the amount and LTampak is cleared, so loading the row must refill
    // LTampak even though the box's text does not change.
    edit("Edit13")->setText(QStringLiteral("1000000"));
    di1<QLabel>("LTampak")->clear();
    klikBaris(0);
    EXPECT_EQ(label("LTampak"), QStringLiteral("1.000.000"));
    // Edit16 shows the amount in words.
    EXPECT_EQ(label("Edit16"), QStringLiteral("satu juta"));
}

TEST_F(TabelTest, ALoadedRowSavesBackOverTheSamePayment) {
    tulis("tanpajudul1.dssp", {pembayaran(1), pembayaran(2, 500)});
    const std::string sebelum = isiFile(file("tanpajudul1.dssp"));
    mulai();
    siapSimpan();
    // Row 0 is payment 2, which is loaded so that the save goes back over it.
    klikBaris(0);
    // Payment 1 has the same codes and months: "Ya" to the twice-paid question.
    dialog.answers.push_back(true);
    klik("Button1");
    // The number is stored: the save asks before editing, and the file is untouched until then.
    EXPECT_TRUE(b().form5->isVisible());
    EXPECT_TRUE(dialog.messages.isEmpty());
    EXPECT_EQ(isiFile(file("tanpajudul1.dssp")), sebelum);
}

TEST_F(TabelTest, AfterSortingByATitleTheClickedRowIsLoaded) {
    TDataSSP a = pembayaran(1);
    a.Uraian1 = "c";
    TDataSSP c = pembayaran(2);
    c.Uraian1 = "a";
    TDataSSP d = pembayaran(3);
    d.Uraian1 = "b";
    tulis("tanpajudul1.dssp", {a, c, d});
    mulai();
    QHeaderView* judul = tabel()->horizontalHeader();
    // Clicking column 7's title sorts by it, so row 0 becomes payment 2, whose Uraian1 is "a".
    QTest::mouseClick(judul->viewport(), Qt::LeftButton, {},
                      QPoint(judul->sectionViewportPosition(7) + 10, judul->height() / 2));
    ASSERT_EQ(sel(0, 7), QStringLiteral("a"));
    ASSERT_EQ(sel(0, 1), QStringLiteral("2"));
    klikBaris(0);
    EXPECT_EQ(label("Label1"), QStringLiteral("2"));
    EXPECT_EQ(edit("Edit7")->text(), QStringLiteral("a"));
    // After the sort, row 2 is payment 1, whose text "c" sorts last.
    klikBaris(2);
    EXPECT_EQ(label("Label1"), QStringLiteral("1"));

    // The sort lasts until the next rebuild.
    form1()->Tampil2();
    // After the rebuild, row 0 is payment 3 again.
    EXPECT_EQ(sel(0, 1), QStringLiteral("3"));
}

TEST_F(TabelTest, EscAndThePopupItemAskTheSameQuestion) {
    tulis("tanpajudul1.dssp", {pembayaran(1), pembayaran(2)});
    mulai();
    auto* pertanyaan = anak<QLabel>(b().form8, "Label2");
    // Row 1 is payment 1.
    klikBaris(1);
    QTest::keyClick(tabel(), Qt::Key_Escape);
    EXPECT_TRUE(b().form8->isVisible());
    EXPECT_FALSE(form1()->isEnabled());
    // The question names the loaded row's number and date.
    EXPECT_EQ(pertanyaan->text(), QStringLiteral("No 1, Tanggal: 1 Maret 2026, akan dihapus?"));
    // The fixture reads the same question through form8's teks.
    EXPECT_TRUE(b().form8->teks().startsWith(QStringLiteral("No 1,")));
    b().form8->close();
    EXPECT_TRUE(form1()->isEnabled());

    klikBaris(0);
    menu("MenuItem2");
    EXPECT_TRUE(b().form8->isVisible());
    EXPECT_EQ(pertanyaan->text(), QStringLiteral("No 2, Tanggal: 2 Maret 2026, akan dihapus?"));
    EXPECT_TRUE(b().form8->teks().startsWith(QStringLiteral("No 2,")));
}

TEST_F(TabelTest, TheDeleteQuestionIsAboutTheRowClickedLastWhereverTheRightClickFalls) {
    tulis("tanpajudul1.dssp", {pembayaran(1), pembayaran(2)});
    mulai();
    klikBaris(0);
    ASSERT_EQ(label("Label1"), QStringLiteral("2"));
    // The popup opens with a right click on another row, or the user clicks below the rows first.
    QTest::mouseClick(tabel()->viewport(), Qt::RightButton, {},
                      tabel()->visualRect(tabel()->model()->index(1, 1)).center());
    // A point three pixels below the last row, asserted to still be inside the viewport.
    const QPoint bawah(20, tabel()->visualRect(tabel()->model()->index(1, 1)).bottom() + 3);
    ASSERT_LT(bawah.y(), tabel()->viewport()->height());
    QTest::mouseClick(tabel()->viewport(), Qt::LeftButton, {}, bawah);
    // Clicking below the rows also leaves payment 2 loaded.
    EXPECT_EQ(label("Label1"), QStringLiteral("2"));
    menu("MenuItem2");
    EXPECT_TRUE(b().form8->teks().startsWith(QStringLiteral("No 2,")));
}

TEST_F(TabelTest, DeleteCommandsOnAnEmptyTableDoNothing) {
    mulai();
    // On an empty table, neither Esc nor MenuItem2 opens the question or shows a message.
    QTest::keyClick(tabel(), Qt::Key_Escape);
    menu("MenuItem2");
    EXPECT_FALSE(b().form8->isVisible());
    EXPECT_TRUE(form1()->isEnabled());
    EXPECT_TRUE(dialog.messages.isEmpty());
}

TEST_F(TabelTest, TheViewCommandsMoveTheTableOverThePanelAndBack) {
    mulai();
    const int tinggi = tabel()->height();
    menu("mnAll");
    // mnAll moves the table to the top and makes it taller.
    EXPECT_EQ(tabel()->y(), 0);
    EXPECT_GT(tabel()->height(), tinggi);
    menu("mnAwal");
    // mnAwal puts it back at y 476 with its original height.
    EXPECT_EQ(tabel()->y(), 476);
    EXPECT_EQ(tabel()->height(), tinggi);
    // MnAll1 and mnAwal1 move the table the same way.
    menu("MnAll1");
    EXPECT_EQ(tabel()->y(), 0);
    menu("mnAwal1");
    EXPECT_EQ(tabel()->y(), 476);
}

TEST_F(TabelTest, TheTableFollowsTheWindowsSize) {
    mulai();
    form1()->resize(1000, 700);
    // A zero wait lets the resize reach the layout before the sizes are read.
    QTest::qWait(0);
    // After a resize, the table spans Pusat's width and ends at its bottom.
    EXPECT_EQ(tabel()->width(), di1<QWidget>("Pusat")->width());
    EXPECT_EQ(tabel()->y() + tabel()->height(), di1<QWidget>("Pusat")->height());
    // Edit16 follows the window's width too, at 21 less than Pusat.
    EXPECT_EQ(di1<QLabel>("Edit16")->width(), di1<QWidget>("Pusat")->width() - 21);
}

} // namespace
} // namespace setoran::test
