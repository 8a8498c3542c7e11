#include "Unit6.h"
#include "Aplikasi.h"
#include "Bersama.h"
#include "Program.h"
#include "ScriptedDialog.h"
#include "TempDir.h"
#include "Unit1.h"
#include "Unit9.h"
#include "Wine.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>

using setoran::TDataSSP;

namespace {

TDataSSP payment(std::uint16_t nomor, std::int32_t tahun, std::initializer_list<int> bulan, double nilai,
                 const char* akun, const char* jenis) {
    TDataSSP t;
    t.Tipe = setoran::TipeSSP;
    t.Nomor = nomor;
    t.Tahun = tahun;
    for (int m : bulan)
        t.Bulan[static_cast<std::size_t>(m - 1)] = 1;
    t.Nilai = nilai;
    t.KodeAkun = akun;
    t.KodeJenis = jenis;
    t.Uraian1 = "Pembayaran " + std::to_string(nomor);
    t.TTD = "Budi Santoso";
    t.Tanggal = "10 Maret " + std::to_string(tahun);
    return t;
}

TDataSSP withProof(TDataSSP t, const char* kodeBilling, const char* ntpn, const char* ntb, const char* tanggalBayar) {
    t.KodeBilling = kodeBilling;
    t.NTPN = ntpn;
    t.NTB = ntb;
    t.TanggalBayar = tanggalBayar;
    return t;
}

// The report window over a data file of payments, without the rest of the program.
class Form6Test : public ::testing::Test {
protected:
    void SetUp() override {
        static_cast<Aplikasi*>(qApp)->setDialog(&dialog);
        b.dialog = &dialog;
        b.folder = QString::fromStdString(dir.path().string());
        b.kerja = std::make_unique<setoran::RuangKerja>(dir.path().u8string());
        b.kerja->buat("laporan.dssp");
        form = std::make_unique<TForm6>(b);
    }
    void TearDown() override { static_cast<Aplikasi*>(qApp)->setDialog(nullptr); }

    // Payments in 2014, 2012, 2014, 2013 (file order), a free slot and a signer in between.
    void fixture() {
        b.kerja->dokumen().simpanPembayaran(payment(1, 2014, {1}, 1000000, "411128", "420"));
        b.kerja->dokumen().simpanPembayaran(payment(2, 2012, {5}, 200000, "411121", "100"));
        b.kerja->dokumen().tambahPenandaTangan("Budi Santoso");
        b.kerja->dokumen().simpanPembayaran(payment(3, 2014, {2, 3}, 250000, "411128", "402"));
        b.kerja->dokumen().simpanPembayaran(payment(4, 2013, {1, 3}, 1250000, "411121", "420"));
        b.kerja->dokumen().simpanPembayaran(payment(5, 2013, {12}, 50000, "411128", "420"));
    }
    void open() {
        form->siapkan();
        form->show();
    }

    template <typename T> T* child(const char* name) {
        T* w = form->findChild<T*>(QLatin1String(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    QComboBox* box(const char* name) { return child<QComboBox>(name); }
    QStringList items(const char* name) {
        QStringList list;
        for (int i = 0; i < box(name)->count(); ++i)
            list << box(name)->itemText(i);
        return list;
    }
    QString total() { return child<QLineEdit>("Edit1")->text(); }
    QAbstractItemModel* table() { return child<QTableView>("StringGrid1")->model(); }
    QString cell(int row, int column) { return table()->index(row, column).data().toString(); }
    // "No" of each row in screen order.
    QStringList numbers() {
        QStringList list;
        for (int r = 0; r < table()->rowCount(); ++r)
            list << cell(r, 1);
        return list;
    }
    void choose(const char* name, const QString& text) {
        QComboBox* c = box(name);
        if (c->isEditable())
            c->setEditText(text);
        else
            c->setCurrentIndex(c->findText(text));
    }
    void yearly(const QString& dari, const QString& sampai, const QString& akun, const QString& jenis) {
        choose("ComboBox1", dari);
        choose("ComboBox2", sampai);
        choose("ComboBox3", akun);
        choose("ComboBox4", jenis);
        QTest::mouseClick(child<QPushButton>("Button1"), Qt::LeftButton);
    }
    void monthly(const QString& bulan, const QString& tahun, const QString& akun, const QString& jenis) {
        choose("ComboBox5", bulan);
        choose("ComboBox6", tahun);
        choose("ComboBox3", akun);
        choose("ComboBox4", jenis);
        QTest::mouseClick(child<QPushButton>("Button2"), Qt::LeftButton);
    }

    setoran::test::TempDir dir;
    ScriptedDialog dialog;
    Bersama b;
    std::unique_ptr<TForm6> form;
};

TEST_F(Form6Test, OpeningOffersEachValueOnceWithThisYearChosen) {
    fixture();
    b.sekarang = [] { return QDateTime(QDate(2026, 12, 17), QTime(9, 0)); };
    open();
    for (const char* name : {"ComboBox1", "ComboBox2", "ComboBox6"})
        EXPECT_EQ(items(name), (QStringList{"2012", "2013", "2014"})) << name;
    EXPECT_EQ(items("ComboBox3"), (QStringList{"Semua", "411128", "411121"}));
    EXPECT_EQ(items("ComboBox4"), (QStringList{"Semua", "420", "100", "402"}));
    for (const char* name : {"ComboBox1", "ComboBox2"})
        EXPECT_EQ(box(name)->currentText(), "2026") << name;
    // The month's year is one of the file's, none of which is this year.
    for (const char* name : {"ComboBox6", "ComboBox3", "ComboBox4"})
        EXPECT_EQ(box(name)->currentText(), "") << name;
    EXPECT_EQ(box("ComboBox5")->currentText(), "1");
    EXPECT_EQ(items("ComboBox5").size(), 12);
    EXPECT_EQ(form->windowTitle(), b.teks.keteranganJendela);
    EXPECT_EQ(table()->columnCount(), 18);
    EXPECT_EQ(table()->headerData(4, Qt::Horizontal).toString(), "Nilai");
    EXPECT_TRUE(child<QTableView>("StringGrid1")->isColumnHidden(0));
    EXPECT_EQ(child<QTableView>("StringGrid1")->columnWidth(7), 200);

    // Opening again rebuilds the lists, not adds to them.
    form->hide();
    open();
    EXPECT_EQ(items("ComboBox3"), (QStringList{"Semua", "411128", "411121"}));
}

TEST_F(Form6Test, ControlsAndTableAsDesigned) {
    EXPECT_FALSE(form->windowFlags() & Qt::WindowStaysOnTopHint); // above the program's windows only
    const struct {
        const char* name;
        bool editable;
        int maxLength;
    } boxes[] = {{"ComboBox1", true, 0}, {"ComboBox2", true, 0},  {"ComboBox3", true, 6},
                 {"ComboBox4", true, 5}, {"ComboBox5", false, 0}, {"ComboBox6", false, 0}};
    for (const auto& c : boxes) {
        EXPECT_EQ(box(c.name)->isEditable(), c.editable) << c.name;
        if (c.maxLength > 0) {
            EXPECT_EQ(box(c.name)->lineEdit()->maxLength(), c.maxLength) << c.name;
        }
    }
    QStringList months;
    for (int m = 1; m <= 12; ++m)
        months << QString::number(m);
    EXPECT_EQ(items("ComboBox5"), months);
    EXPECT_EQ(box("ComboBox5")->currentIndex(), 0);
    EXPECT_EQ(child<QPushButton>("Button1")->text(), "Total Pembayaran Tahunan");
    EXPECT_EQ(child<QPushButton>("Button2")->text(), "Total Pembayaran Bulanan");
    EXPECT_TRUE(child<QLineEdit>("Edit1")->alignment() & Qt::AlignRight);

    fixture();
    open();
    yearly("2012", "2014", "Semua", "Semua");
    auto* view = child<QTableView>("StringGrid1");
    const struct {
        const char* title;
        int width;
        bool right;
    } columns[] = {{"No", 50, true},
                   {"Tahun", 50, true},
                   {"Bulan", 120, false},
                   {"Nilai", 150, true},
                   {"Kode Akun Pajak", 70, false},
                   {"Kode Jenis Setoran", 50, false},
                   {"Uraian", 200, false},
                   {"Uraian2", 100, false},
                   {"Uraian3", 100, false},
                   {"TTD", 100, false},
                   {"Tanggal", 100, false},
                   {"Kode Billing", 130, false},
                   {"NTPN", 150, false},
                   {"NTB", 170, false},
                   {"Tanggal Bayar", 100, false}};
    ASSERT_EQ(table()->columnCount(), 18);
    EXPECT_TRUE(view->isColumnHidden(0));
    QHeaderView* header = view->horizontalHeader();
    for (int k = 0; k < 15; ++k) {
        const auto& c = columns[k];
        const QString title = table()->headerData(k + 1, Qt::Horizontal).toString();
        EXPECT_EQ(title, c.title);
        EXPECT_EQ(view->columnWidth(k + 1), c.width) << c.title;
        const bool right = table()->index(0, k + 1).data(Qt::TextAlignmentRole).toInt() & Qt::AlignRight;
        EXPECT_EQ(right, c.right) << c.title;
        // A title wider than its column wraps within the header and is also given in full as its tip.
        EXPECT_EQ(table()->headerData(k + 1, Qt::Horizontal, Qt::ToolTipRole).toString(), c.title);
        const int flags = table()->headerData(k + 1, Qt::Horizontal, Qt::TextAlignmentRole).toInt();
        const QRect needed = header->fontMetrics().boundingRect(QRect(0, 0, c.width, 1000), flags, title);
        EXPECT_LE(needed.width(), c.width) << c.title;
        if (setoran::test::UkuranHurufAsli()) {
            EXPECT_LE(needed.height(), header->height()) << c.title;
        }
    }
    if (setoran::test::UkuranHurufAsli()) {
        EXPECT_EQ(view->verticalHeader()->defaultSectionSize(), 25);
    }
    EXPECT_TRUE(view->alternatingRowColors());
    EXPECT_EQ(view->editTriggers(), QAbstractItemView::NoEditTriggers);
}

TEST_F(Form6Test, ChecksShowTheirMessageAndKeepWhatWasShown) {
    fixture();
    open();
    yearly("2012", "2014", "Semua", "Semua");
    ASSERT_EQ(total(), "2.750.000");
    const struct {
        bool yearly;
        const char* a;
        const char* b;
        const char* akun;
        const char* jenis;
        const char* message;
    } cases[] = {
        {true, "", "2014", "Semua", "Semua", "Data Tahun Salah, isikan sesuai daftar"},
        {true, "2012", "20x4", "Semua", "Semua", "Data Tahun Salah, isikan sesuai daftar"},
        {true, "2014", "2013", "Semua", "Semua", "Tahun awal lebih besar dari tahun akhir"},
        {true, "2012", "2014", "", "Semua", "Kode akun Pajak Kosong..."},
        {true, "2012", "2014", "Semua", "", "Kode Jenis Setoran Pajak Kosong..."},
        {false, "3", "", "Semua", "Semua", "Data Tahun atau bulan Salah, isikan sesuai daftar"},
        {false, "3", "2014", "", "Semua", "Kode akun Pajak Kosong..."},
        {false, "3", "2014", "Semua", "", "Kode Jenis Setoran Pajak Kosong..."},
    };
    for (const auto& c : cases) {
        dialog.messages.clear();
        if (c.yearly)
            yearly(c.a, c.b, c.akun, c.jenis);
        else
            monthly(c.a, c.b, c.akun, c.jenis);
        EXPECT_EQ(dialog.messages, QStringList{c.message}) << c.a << " " << c.b << " " << c.akun << " " << c.jenis;
        EXPECT_EQ(total(), "2.750.000");
        EXPECT_EQ(table()->rowCount(), 5);
    }
}

TEST_F(Form6Test, TotalsFollowTheYearsMonthsAndFilters) {
    fixture();
    open();
    const struct {
        bool yearly;
        const char* a;
        const char* b;
        const char* akun;
        const char* jenis;
        const char* total;
        QStringList numbers;
    } cases[] = {
        {true, "2013", "2013", "Semua", "Semua", "1.300.000", {"4", "5"}},
        {true, "2012", "2014", "semua", "SeMuA", "2.750.000", {"1", "2", "3", "4", "5"}},
        {true, "2000", "2100", "411128", "Semua", "1.300.000", {"1", "3", "5"}},
        {true, "2000", "2100", "Semua", "420", "2.300.000", {"1", "4", "5"}},
        {true, "2000", "2100", "411128", "420", "1.050.000", {"1", "5"}},
        {true, "2000", "2100", "411129", "Semua", "0", {}},
        {false, "3", "2014", "Semua", "Semua", "250.000", {"3"}},
        {false, "2", "2014", "Semua", "Semua", "250.000", {"3"}},
        {false, "1", "2013", "411121", "Semua", "1.250.000", {"4"}},
        {false, "12", "2013", "Semua", "420", "50.000", {"5"}},
        {false, "4", "2013", "Semua", "Semua", "0", {}},
    };
    for (const auto& c : cases) {
        dialog.messages.clear();
        if (c.yearly)
            yearly(c.a, c.b, c.akun, c.jenis);
        else
            monthly(c.a, c.b, c.akun, c.jenis);
        const auto where = testing::Message() << c.a << " " << c.b << " " << c.akun << " " << c.jenis;
        EXPECT_TRUE(dialog.messages.isEmpty()) << where;
        EXPECT_EQ(total(), c.total) << where;
        EXPECT_EQ(numbers(), c.numbers) << where;
    }
}

TEST_F(Form6Test, TheTableShowsEachPaymentAsListed) {
    fixture();
    open();
    monthly("3", "2013", "Semua", "Semua");
    ASSERT_EQ(table()->rowCount(), 1);
    const char* expected[] = {"4", "2013", "Maret",        "1.250.000",    "411121", "420", "Pembayaran 4",
                              "",  "",     "Budi Santoso", "10 Maret 2013"};
    for (int k = 0; k < 11; ++k)
        EXPECT_EQ(cell(0, k + 1), expected[k]) << k;
    EXPECT_EQ(table()->index(0, 4).data(Qt::TextAlignmentRole).toInt() & Qt::AlignRight, Qt::AlignRight);
}

TEST_F(Form6Test, CheckBoxLimitsTheTotalsToPaymentsWithoutAnNTPN) {
    // Payment 1 is proven paid; 3 has its billing code only, so it still has no NTPN.
    b.kerja->dokumen().simpanPembayaran(withProof(payment(1, 2014, {1}, 1000000, "411128", "420"), "123456789012345",
                                                  "0A1B2C3D4E5F6G7H", "BNI-0001", "2014-01-20"));
    b.kerja->dokumen().simpanPembayaran(payment(2, 2014, {1}, 200000, "411121", "100"));
    b.kerja->dokumen().simpanPembayaran(
        withProof(payment(3, 2014, {3}, 250000, "411128", "402"), "987654321098765", "", "", ""));
    open();
    auto* limit = child<QCheckBox>("CheckBox1");
    EXPECT_EQ(limit->text(), "Hanya yang belum ada NTPN");
    EXPECT_FALSE(limit->isChecked());

    yearly("2014", "2014", "Semua", "Semua");
    EXPECT_EQ(total(), "1.450.000");
    EXPECT_EQ(numbers(), (QStringList{"1", "2", "3"}));
    const QStringList proof = {"123456789012345", "0A1B2C3D4E5F6G7H", "BNI-0001", "2014-01-20"};
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(cell(0, 12 + k), proof[k]) << k;

    // The total shown follows the box at once, both ways.
    QTest::mouseClick(limit, Qt::LeftButton);
    ASSERT_TRUE(limit->isChecked());
    EXPECT_EQ(total(), "450.000");
    QTest::mouseClick(limit, Qt::LeftButton);
    EXPECT_EQ(total(), "1.450.000");
    QTest::mouseClick(limit, Qt::LeftButton);
    EXPECT_EQ(total(), "450.000");
    EXPECT_EQ(numbers(), (QStringList{"2", "3"}));
    EXPECT_EQ(cell(1, 12), "987654321098765");
    EXPECT_EQ(cell(1, 13), "");
    // The export writes the rows shown, their proof last, and proposes a name that tells the limit.
    dialog.fileNames = {QString::fromStdString(dir.file("tanpa.csv"))};
    dialog.chosenFilters = {QStringLiteral("CSV (*.csv)")};
    QTest::mouseClick(child<QPushButton>("ButtonEkspor"), Qt::LeftButton);
    EXPECT_EQ(dialog.proposals.last(), QString::fromStdString(dir.file("Laporan 2014 tanpa NTPN.xlsx")));
    QFile file(QString::fromStdString(dir.file("tanpa.csv")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 4);
    EXPECT_TRUE(lines[0].endsWith(",Tanggal,Kode Billing,NTPN,NTB,Tanggal Bayar,Jatuh Tempo,Status"))
        << lines[0].toStdString();
    EXPECT_TRUE(lines[1].startsWith("2,2014,Januari,200.000,")) << lines[1].toStdString();
    EXPECT_TRUE(lines[2].endsWith(",10 Maret 2014,987654321098765,,,,,")) << lines[2].toStdString();
    EXPECT_EQ(lines[3], "Total,,,450.000,,,,,,,,,,,,,");
    monthly("1", "2014", "Semua", "Semua");
    EXPECT_EQ(total(), "200.000");
    EXPECT_EQ(numbers(), QStringList{"2"});

    // Opening again from the menu starts without the limit, as with the other boxes.
    form->close();
    open();
    EXPECT_FALSE(limit->isChecked());
}

TEST_F(Form6Test, CheckBoxKeepsClearOfTheOtherControls) {
    auto* limit = child<QCheckBox>("CheckBox1");
    EXPECT_GE(limit->width(), limit->sizeHint().width()); // its caption is not cut
    EXPECT_TRUE(form->rect().contains(limit->geometry()));
    for (QWidget* w : form->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (w != limit) {
            EXPECT_FALSE(w->geometry().intersects(limit->geometry())) << w->objectName().toStdString();
        }
    }
}

TEST_F(Form6Test, SortingByTitleIsOnScreenOnlyAndANewTotalIsInFileOrder) {
    fixture();
    open();
    yearly("2012", "2014", "Semua", "Semua");
    child<QTableView>("StringGrid1")->sortByColumn(4, Qt::DescendingOrder);
    // Amounts sort as numbers: 1.250.000 above 250.000.
    EXPECT_EQ(numbers(), (QStringList{"4", "1", "3", "2", "5"}));
    yearly("2012", "2014", "Semua", "Semua");
    EXPECT_EQ(numbers(), (QStringList{"1", "2", "3", "4", "5"}));
}

TEST_F(Form6Test, ReopeningEmptiesTheTableAndTheTotal) {
    fixture();
    open();
    yearly("2012", "2014", "Semua", "Semua");
    form->close();
    open();
    EXPECT_EQ(total(), "");
    EXPECT_EQ(table()->rowCount(), 0);
    EXPECT_FALSE(child<QPushButton>("ButtonEkspor")->isEnabled());
}

TEST_F(Form6Test, AFileWithoutPaymentsTotalsZero) {
    b.kerja->dokumen().tambahPenandaTangan("Budi Santoso");
    open();
    for (const char* name : {"ComboBox1", "ComboBox2", "ComboBox6"})
        EXPECT_TRUE(items(name).isEmpty()) << name;
    EXPECT_EQ(items("ComboBox3"), QStringList{"Semua"});
    EXPECT_EQ(items("ComboBox4"), QStringList{"Semua"});
    yearly("2020", "2025", "Semua", "Semua");
    EXPECT_EQ(total(), "0");
    EXPECT_EQ(table()->rowCount(), 0);
    monthly("1", "", "Semua", "Semua");
    EXPECT_EQ(dialog.messages, QStringList{"Data Tahun atau bulan Salah, isikan sesuai daftar"});
}

TEST_F(Form6Test, ExportWritesTheTableShownWithTheTotalLast) {
    fixture();
    open();
    QPushButton* ekspor = child<QPushButton>("ButtonEkspor");
    EXPECT_FALSE(ekspor->isEnabled());
    yearly("2014", "2014", "411128", "Semua");
    ASSERT_TRUE(ekspor->isEnabled());
    child<QTableView>("StringGrid1")->sortByColumn(1, Qt::DescendingOrder);

    // "CSV" chosen and a name typed without an extension: a CSV file.
    const QString csv = QString::fromStdString(dir.file("laporan.csv"));
    dialog.fileNames = {QString::fromStdString(dir.file("laporan"))};
    dialog.chosenFilters = {QStringLiteral("CSV (*.csv)")};
    QTest::mouseClick(ekspor, Qt::LeftButton);
    EXPECT_EQ(dialog.fileFilters.last(), "Excel (*.xlsx);;CSV (*.csv)");
    EXPECT_EQ(dialog.proposals.last(), QString::fromStdString(dir.file("Laporan 2014.xlsx")));
    EXPECT_EQ(dialog.lastMessage(), QStringLiteral("Laporan Sudah di Ekspor ke:\n") + csv);
    EXPECT_EQ(dialog.lastKind(), JenisPesan::Informasi);
    QFile file(csv);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[0], "No,Tahun,Bulan,Nilai,Kode Akun Pajak,Kode Jenis Setoran,Uraian,Uraian2,Uraian3,TTD,Tanggal,"
                        "Kode Billing,NTPN,NTB,Tanggal Bayar,Jatuh Tempo,Status");
    EXPECT_TRUE(lines[1].startsWith("3,2014,Maret,250.000,411128,402,"));
    EXPECT_TRUE(lines[2].startsWith("1,2014,Januari,1.000.000,411128,420,"));
    EXPECT_TRUE(lines[3].startsWith("Total,,,1.250.000,"));

    // The workbook type, the default, gives a workbook; cancelling writes nothing.
    dialog.fileNames = {QString::fromStdString(dir.file("laporan"))};
    QTest::mouseClick(ekspor, Qt::LeftButton);
    QFile xlsx(QString::fromStdString(dir.file("laporan.xlsx")));
    ASSERT_TRUE(xlsx.open(QIODevice::ReadOnly));
    EXPECT_EQ(xlsx.read(2), "PK");
    const int shown = static_cast<int>(dialog.messages.size());
    QTest::mouseClick(ekspor, Qt::LeftButton);
    EXPECT_EQ(dialog.messages.size(), shown);
}

TEST_F(Form6Test, AFailedExportIsReportedAndClaimsNothing) {
    fixture();
    open();
    yearly("2013", "2014", "Semua", "Semua");
    dialog.messages.clear();
    dialog.fileNames = {QString::fromStdString(dir.file("tidak-ada/laporan.csv"))};
    QTest::mouseClick(child<QPushButton>("ButtonEkspor"), Qt::LeftButton);
    ASSERT_EQ(dialog.messages.size(), 1);
    EXPECT_FALSE(dialog.messages[0].startsWith(QStringLiteral("Laporan Sudah di Ekspor")));
    EXPECT_EQ(dialog.lastKind(), JenisPesan::Peringatan);
}

} // namespace

namespace {

// The whole program in a fresh folder whose default data file holds payments, the history window closed.
class Form6ProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        {
            setoran::Dokumen data;
            data.buat(dir.file("tanpajudul1.dssp"));
            data.simpanPembayaran(payment(1, 2014, {1}, 1000000, "411128", "420"));
            data.simpanPembayaran(payment(2, 2012, {5}, 200000, "411121", "100"));
        }
        program = std::make_unique<Program>(dialog, QString::fromStdString(dir.path().string()),
                                            [] { return QDateTime(QDate(2026, 3, 5), QTime(10, 30)); });
        ASSERT_TRUE(program->mulai());
        program->bersama().form9->close();
    }

    setoran::test::TempDir dir;
    ScriptedDialog dialog;
    std::unique_ptr<Program> program;
};

TEST_F(Form6ProgramTest, LaporanOpensOverTheDisabledMainWindow) {
    TForm1* main = program->form1();
    TForm6* report = program->bersama().form6;
    main->findChild<QAction*>(QStringLiteral("mnLap"))->trigger();
    ASSERT_TRUE(report->isVisible());
    EXPECT_FALSE(main->isEnabled());
    auto* tahun = report->findChild<QComboBox*>(QStringLiteral("ComboBox6"));
    ASSERT_EQ(tahun->count(), 2);
    EXPECT_EQ(tahun->itemText(0), "2012");
    EXPECT_EQ(tahun->currentText(), "");
    EXPECT_EQ(report->findChild<QComboBox*>(QStringLiteral("ComboBox3"))->lineEdit()->maxLength(), 6);
    EXPECT_EQ(report->findChild<QComboBox*>(QStringLiteral("ComboBox4"))->lineEdit()->maxLength(), 5);
    report->close();
    EXPECT_TRUE(main->isEnabled());
}

} // namespace
