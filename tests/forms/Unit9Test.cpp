#include "ProgramFixture.h"
#include "Wine.h"

#include <QHeaderView>
#include <QTableWidget>

#include <filesystem>

namespace setoran::test {
namespace {

// Two used files in the history, the newest first; the program starts with its history window open.
class Form9Test : public ProgramTest {
protected:
    void SetUp() override {
        TDataSSP ttd;
        ttd.Tipe = TipeTTD;
        ttd.NamaTTD = "Citra";
        tulis("tanpajudul1.dssp", {pembayaran(1)});
        tulis("lama.dssp", {pembayaran(2)});
        tulis("baru.dssp", {pembayaran(4), ttd, pembayaran(3)});
        HistoryFile h(dir.path().string());
        h.Tampil1();
        h.simpanhis(file("lama.dssp"), 46000.0);
        h.simpanhis(file("baru.dssp"), 46001.0);
        buka();
        daftar = anak<QTableWidget>(b().form9, "StringGrid1");
    }
    void dobelKlik(int row) {
        daftar->setCurrentCell(row, 1);
        b().form9->StringGrid1DblClick();
    }
    QTableWidget* daftar = nullptr;
};

TEST_F(Form9Test, TheListShowsTheHistoryNewestFirst) {
    ASSERT_EQ(daftar->rowCount(), 2);
    EXPECT_EQ(daftar->item(0, 1)->text(), QString::fromStdString(file("baru.dssp")));
    EXPECT_EQ(daftar->item(1, 1)->text(), QString::fromStdString(file("lama.dssp")));
    EXPECT_EQ(daftar->horizontalHeaderItem(1)->text(), QStringLiteral("Klik cepat 2x untuk membuka file"));
    EXPECT_TRUE(daftar->isColumnHidden(0));
    EXPECT_EQ(daftar->columnWidth(1), 1200);
    if (UkuranHurufAsli()) {
        EXPECT_EQ(daftar->rowHeight(0), 30);
    }
    // The title row is written in the grid's font.
    EXPECT_EQ(daftar->font().pixelSize(), 16);
    EXPECT_EQ(daftar->horizontalHeader()->font().pixelSize(), 16);
}

TEST_F(Form9Test, EnterOnARowReopensItAsADoubleClickDoes) {
    daftar->setFocus();
    daftar->setCurrentCell(1, 1);
    QTest::keyClick(daftar, Qt::Key_Return);
    EXPECT_TRUE(dialog.messages.isEmpty()) << dialog.lastMessage().toStdString();
    EXPECT_FALSE(b().form9->isVisible());
    EXPECT_EQ(b().namaFile(), QString::fromStdString(file("lama.dssp")));
    EXPECT_EQ(sel(0, 1), QStringLiteral("2"));
}

TEST_F(Form9Test, ADoubleClickReopensTheFile) {
    const QString nama = QString::fromStdString(file("baru.dssp"));
    sekarang = sekarang.addDays(1);
    const QModelIndex sel = daftar->model()->index(0, 1);
    const QPoint titik = daftar->visualRect(sel).center();
    QTest::mousePress(daftar->viewport(), Qt::LeftButton, {}, titik);
    QTest::mouseDClick(daftar->viewport(), Qt::LeftButton, {}, titik);

    EXPECT_TRUE(dialog.messages.isEmpty()) << dialog.lastMessage().toStdString();
    EXPECT_FALSE(b().form9->isVisible());
    EXPECT_TRUE(form1()->isEnabled());
    EXPECT_EQ(b().namaFile(), nama);
    EXPECT_EQ(b().namaFile(), nama);
    EXPECT_TRUE(form1()->windowTitle().endsWith(QStringLiteral(" (") + nama + QLatin1Char(')')));
    EXPECT_EQ(label("Label1"), QStringLiteral("5"));
    ASSERT_EQ(baris(), 2);
    EXPECT_EQ(combo("ComboBox3")->itemText(0), QStringLiteral("Citra"));
    const std::vector<TSejarah> h = HistoryFile(dir.path().string()).Tampil1();
    ASSERT_EQ(h.size(), 2u);
    EXPECT_EQ(h[0].NamaFile, file("baru.dssp"));
    EXPECT_GT(h[0].Waktu, 46001.0);
}

TEST_F(Form9Test, AFileThatNoLongerExistsKeepsTheWindowAndThePreviousFile) {
    std::filesystem::remove(file("lama.dssp"));
    const std::string sebelum = isiFile(file("sejarah.dsj"));
    dobelKlik(1);
    // The message names the file and the cause.
    ASSERT_EQ(dialog.messages.size(), 1);
    EXPECT_TRUE(dialog.messages[0].startsWith(QStringLiteral("File tidak dapat dibuka: ") +
                                              QString::fromStdString(file("lama.dssp"))))
        << dialog.messages[0].toStdString();
    EXPECT_TRUE(b().form9->isVisible());
    EXPECT_EQ(b().namaFile(), QStringLiteral("tanpajudul1.dssp"));
    EXPECT_EQ(b().namaFile(), QStringLiteral("tanpajudul1.dssp"));
    EXPECT_EQ(isiFile(file("sejarah.dsj")), sebelum);

    // Another entry can still be chosen.
    dobelKlik(0);
    EXPECT_FALSE(b().form9->isVisible());
    EXPECT_EQ(b().namaFile(), QString::fromStdString(file("baru.dssp")));
}

TEST_F(Form9Test, AHistoryThatCannotBeWrittenComesAfterTheWindowHasClosed) {
    std::filesystem::remove(file("sejarah.dsj"));
    std::filesystem::create_directory(file("sejarah.dsj"));
    dobelKlik(0);
    ASSERT_EQ(dialog.messages.size(), 1);
    EXPECT_NE(dialog.messages[0].indexOf(QStringLiteral("sejarah.dsj")), -1) << dialog.messages[0].toStdString();
    // The file is open and shown; only its history entry is missing.
    EXPECT_FALSE(b().form9->isVisible());
    EXPECT_TRUE(form1()->isEnabled());
    EXPECT_EQ(b().namaFile(), QString::fromStdString(file("baru.dssp")));
    EXPECT_EQ(label("Label1"), QStringLiteral("5"));
    EXPECT_EQ(combo("ComboBox3")->count(), 1);
}

TEST_F(Form9Test, BukaFileCancelledClosesTheWindowAndKeepsTheFile) {
    klik(anak<QPushButton>(b().form9, "Button1"));
    EXPECT_FALSE(b().form9->isVisible());
    EXPECT_TRUE(form1()->isEnabled());
    EXPECT_EQ(b().namaFile(), QStringLiteral("tanpajudul1.dssp"));
    EXPECT_EQ(baris(), 1);
}

TEST_F(Form9Test, BukaFileOpensTheChosenFile) {
    dialog.fileNames.push_back(QString::fromStdString(file("lama.dssp")));
    klik(anak<QPushButton>(b().form9, "Button1"));
    EXPECT_FALSE(b().form9->isVisible());
    EXPECT_EQ(b().namaFile(), QString::fromStdString(file("lama.dssp")));
}

TEST_F(Form9Test, BukaFileOnAFileThatCannotBeOpenedKeepsTheWindowForAnotherChoice) {
    dialog.fileNames.push_back(QString::fromStdString(file("hilang.dssp")));
    klik(anak<QPushButton>(b().form9, "Button1"));
    ASSERT_EQ(dialog.messages.size(), 1);
    EXPECT_TRUE(dialog.messages[0].contains(QStringLiteral("hilang.dssp"))) << dialog.messages[0].toStdString();
    EXPECT_TRUE(b().form9->isVisible());
    EXPECT_FALSE(form1()->isEnabled());
    EXPECT_EQ(b().namaFile(), QStringLiteral("tanpajudul1.dssp"));
    EXPECT_EQ(baris(), 1);
}

TEST_F(Form9Test, BaruLeavesTheTaxpayerWindowAndTheMainWindowBothUsable) {
    dialog.fileNames.push_back(QString::fromStdString(file("ketiga")));
    klik(anak<QPushButton>(b().form9, "Button2"));
    EXPECT_FALSE(b().form9->isVisible());
    EXPECT_TRUE(b().form2->isVisible());
    EXPECT_TRUE(form1()->isEnabled());
    EXPECT_EQ(b().namaFile(), QString::fromStdString(file("ketiga.dssp")));
}

TEST_F(Form9Test, ClosingTheWindowKeepsTheFileOpenedAtStart) {
    b().form9->close();
    EXPECT_TRUE(form1()->isEnabled());
    EXPECT_EQ(b().namaFile(), QStringLiteral("tanpajudul1.dssp"));
    EXPECT_EQ(sel(0, 1), QStringLiteral("1"));
}

using Form9KosongTest = ProgramTest;

TEST_F(Form9KosongTest, TheEmptyRowOfAnEmptyHistoryOpensNothing) {
    buka();
    auto* daftar = anak<QTableWidget>(b().form9, "StringGrid1");
    ASSERT_EQ(daftar->rowCount(), 1);
    daftar->setCurrentCell(0, 1);
    b().form9->StringGrid1DblClick();
    EXPECT_TRUE(dialog.messages.isEmpty());
    EXPECT_TRUE(b().form9->isVisible());
    EXPECT_EQ(b().namaFile(), QStringLiteral("tanpajudul1.dssp"));
    EXPECT_EQ(b().kerja->dokumen().jalur(), file("tanpajudul1.dssp"));
}

} // namespace
} // namespace setoran::test
