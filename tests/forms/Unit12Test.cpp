#include "Unit12.h"
#include "../report/BacaCsv.h"
#include "../report/FixtureRingkasan.h"
#include "ProgramFixture.h"

#include "dokumen/Dokumen.h"

#include <QHeaderView>
#include <QProgressBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>

#include <filesystem>

namespace setoran::test {
namespace {

// The bookkeeper's folder beside the working folder; the program started with the history window closed.
class Form12Test : public ProgramTest {
protected:
    TempDir klien;

    void SetUp() override {
        BuatFolderRingkasan(klien.path());
        mulai();
    }

    TForm12* form12() { return b().form12; }
    QTableView* grid() { return anak<QTableView>(form12(), "StringGrid1"); }
    QSpinBox* tahun() { return anak<QSpinBox>(form12(), "SpinTahun"); }
    QLineEdit* cari() { return anak<QLineEdit>(form12(), "EditCari"); }
    QString klienFolder() const { return QString::fromStdString(klien.path().string()); }

    /// Waits until the reading in hand has ended.
    void tunggu() {
        ASSERT_TRUE(QTest::qWaitFor([this] { return !form12()->membaca(); }, 10000));
        QCoreApplication::processEvents();
    }
    /// Opens the window from the main window's menu and chooses the clients' folder.
    void bukaKlien() {
        menu("mnRingkasan");
        tunggu();
        dialog.fileNames.push_back(klienFolder());
        klik(anak<QPushButton>(form12(), "ButtonFolder"));
        tunggu();
    }
    int jumlah() { return grid()->model()->rowCount(); }
    QString isi(int baris, int kolom) { return grid()->model()->index(baris, kolom).data().toString(); }
    /// The column of a title: column 0 is hidden.
    static int kolom(KolomRingkasan k) { return static_cast<int>(k) + 1; }
    /// As the platform delivers a double click: a click, then the second press as a double click, then its release.
    void dobelKlik(const QModelIndex& i) {
        grid()->scrollTo(i);
        const QPoint titik = grid()->visualRect(i).center();
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, titik);
        QTest::mouseDClick(grid()->viewport(), Qt::LeftButton, {}, titik);
        QTest::mouseRelease(grid()->viewport(), Qt::LeftButton, {}, titik);
    }
    /// The row showing the file nama, -1 when none.
    int barisFile(const QString& nama) {
        for (int i = 0; i < jumlah(); ++i)
            if (isi(i, kolom(KolomFile)) == nama)
                return i;
        return -1;
    }
};

TEST_F(Form12Test, OpensOnTheWorkingFolderAndRemembersTheFolderChosen) {
    const QAction* aksi = form1()->findChild<QAction*>(QStringLiteral("mnRingkasan"));
    ASSERT_NE(aksi, nullptr);
    EXPECT_EQ(aksi->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_R));
    menu("mnRingkasan");
    EXPECT_TRUE(form12()->isVisible());
    EXPECT_EQ(form12()->windowTitle(), QStringLiteral("Ringkasan Wajib Pajak"));
    // The main window stays usable beside it.
    EXPECT_TRUE(form1()->isEnabled());
    tunggu();
    EXPECT_EQ(anak<QLineEdit>(form12(), "EditFolder")->text(), QDir::toNativeSeparators(folder()));
    EXPECT_EQ(tahun()->value(), 2026);
    ASSERT_EQ(jumlah(), 1);
    EXPECT_EQ(isi(0, kolom(KolomFile)), QStringLiteral("tanpajudul1.dssp"));

    dialog.fileNames.push_back(klienFolder());
    klik(anak<QPushButton>(form12(), "ButtonFolder"));
    tunggu();
    EXPECT_EQ(dialog.fileFilters.last(), QStringLiteral("Pilih Folder"));
    const auto harapan = BarisRingkasanFixture();
    ASSERT_EQ(jumlah(), static_cast<int>(harapan.size()));
    for (int i = 0; i < jumlah(); ++i)
        for (std::size_t k = 0; k < JumlahKolomRingkasan; ++k)
            EXPECT_EQ(isi(i, static_cast<int>(k) + 1).toStdString(), harapan[static_cast<std::size_t>(i)][k]);
    const auto* kemajuan = anak<QProgressBar>(form12(), "ProgressBar1");
    EXPECT_EQ(kemajuan->maximum(), 7);
    EXPECT_EQ(kemajuan->value(), 7);

    // Closed at once and opened again, on the folder chosen; so too in the next run.
    menu("mnRingkasan");
    form12()->close();
    EXPECT_FALSE(form12()->membaca());
    program.reset();
    mulai();
    menu("mnRingkasan");
    tunggu();
    EXPECT_EQ(form12()->folder(), klienFolder());
    EXPECT_EQ(jumlah(), 7);
}

TEST_F(Form12Test, TheTableTakesTheRoomOfALargerWindowAndASmallerOneScrolls) {
    menu("mnRingkasan");
    tunggu();
    const QRect desain = grid()->geometry();
    const QRect ekspor = anak<QPushButton>(form12(), "ButtonEkspor")->geometry();
    const auto* isi = anak<QWidget>(form12(), "Isi");
    form12()->resize(1300, 760);
    QCoreApplication::processEvents();
    EXPECT_EQ(grid()->geometry(), QRect(desain.topLeft(), QPoint(isi->width() - 13, isi->height() - 13)));
    EXPECT_GT(grid()->width(), desain.width());
    EXPECT_EQ(anak<QPushButton>(form12(), "ButtonEkspor")->geometry(), ekspor);
    // Smaller than designed, nothing shrinks: the window scrolls.
    form12()->resize(700, 400);
    QCoreApplication::processEvents();
    EXPECT_EQ(grid()->geometry(), desain);
    const auto* gulir = anak<QScrollArea>(form12(), "Gulir");
    EXPECT_GT(gulir->horizontalScrollBar()->maximum(), 0);
    EXPECT_GT(gulir->verticalScrollBar()->maximum(), 0);
}

TEST_F(Form12Test, AnotherYearReadsTheFolderAgain) {
    bukaKlien();
    tahun()->setValue(2025);
    tunggu();
    ASSERT_EQ(jumlah(), 7);
    EXPECT_EQ(isi(0, kolom(KolomPembayaran)), QStringLiteral("1"));
    EXPECT_EQ(isi(0, kolom(KolomTotal)), QStringLiteral("9.999"));
    EXPECT_EQ(isi(1, kolom(KolomPembayaran)), QStringLiteral("0"));
}

TEST_F(Form12Test, NumbersSortAsNumbersAndTheFilterKeepsWhatIsTyped) {
    bukaKlien();
    grid()->sortByColumn(kolom(KolomTotal), Qt::DescendingOrder);
    QStringList total;
    for (int i = 0; i < jumlah(); ++i)
        total << isi(i, kolom(KolomTotal));
    EXPECT_EQ(total, (QStringList{"3.900.000", "2.750.000", "1.250.000", "500.000", "0", "", ""}));

    const std::vector<std::pair<QString, QStringList>> kasus = {
        {QStringLiteral("budi"), {"02-dua.dssp"}},
        {QStringLiteral("3171"), {"02-dua.dssp"}},
        {QStringLiteral("01.234.567"), {"01-satu.dssp"}},
        {QStringLiteral("pt "), {"04-rusak.dssp"}},
        {QStringLiteral("tidak ada"), {}},
        {QString(),
         {"01-satu.dssp", "06-dipakai.dssp", "02-dua.dssp", "03-tanpa-wp.dssp", "04-rusak.dssp", "05-folder.dssp",
          "07-jurnal.dssp"}},
    };
    for (const auto& [teks, file] : kasus) {
        cari()->clear();
        QTest::keyClicks(cari(), teks);
        QStringList tampak;
        for (int i = 0; i < jumlah(); ++i)
            tampak << isi(i, kolom(KolomFile));
        if (teks.isEmpty())
            tampak.sort();
        QStringList harapan = file;
        if (teks.isEmpty())
            harapan.sort();
        EXPECT_EQ(tampak, harapan) << teks.toStdString();
    }
    cari()->setText(QStringLiteral("budi"));
    EXPECT_EQ(anak<QLabel>(form12(), "LabelJumlah")->text(), QStringLiteral("1 dari 7 file"));
}

TEST_F(Form12Test, ChoosingARowOpensItsFileInTheMainWindow) {
    bukaKlien();
    // Enter on the current row.
    grid()->setFocus();
    grid()->setCurrentIndex(grid()->model()->index(barisFile(QStringLiteral("02-dua.dssp")), 1));
    QTest::keyClick(grid(), Qt::Key_Return);
    EXPECT_EQ(b().namaFile(), QString::fromStdString(klien.file("02-dua.dssp")));
    EXPECT_EQ(sejarah().front(), klien.file("02-dua.dssp"));
    EXPECT_EQ(baris(), 2);

    // A file another copy holds asks first, as "Buka File" does.
    Dokumen dipakai;
    dipakai.buka(klien.file("06-dipakai.dssp"));
    const QModelIndex i = grid()->model()->index(barisFile(QStringLiteral("06-dipakai.dssp")), 1);
    dobelKlik(i);
    ASSERT_EQ(dialog.questions.size(), 1);
    EXPECT_TRUE(dialog.questions[0].contains(QStringLiteral("sedang dipakai program lain")));
    EXPECT_EQ(b().namaFile(), QString::fromStdString(klien.file("02-dua.dssp")));
    dialog.answers.push_back(true);
    dobelKlik(i);
    EXPECT_EQ(b().namaFile(), QString::fromStdString(klien.file("06-dipakai.dssp")));
    EXPECT_TRUE(b().kerja->hanyaBaca());

    // One that cannot be opened says why and leaves the file in use.
    dialog.messages.clear();
    const QModelIndex folderRow = grid()->model()->index(barisFile(QStringLiteral("05-folder.dssp")), 1);
    grid()->setCurrentIndex(folderRow);
    QTest::keyClick(grid(), Qt::Key_Return);
    ASSERT_EQ(dialog.messages.size(), 1);
    EXPECT_TRUE(dialog.messages[0].contains(QStringLiteral("05-folder.dssp"))) << dialog.messages[0].toStdString();
    EXPECT_EQ(b().namaFile(), QString::fromStdString(klien.file("06-dipakai.dssp")));
}

TEST_F(Form12Test, ExportsTheRowsAsShown) {
    bukaKlien();
    grid()->sortByColumn(kolom(KolomNamaWP), Qt::AscendingOrder);
    cari()->setText(QStringLiteral("0"));
    const std::string tujuan = dir.file("klien.csv");
    dialog.fileNames.push_back(QString::fromStdString(tujuan));
    dialog.chosenFilters.push_back(QStringLiteral("CSV (*.csv)"));
    klik(anak<QPushButton>(form12(), "ButtonEkspor"));
    EXPECT_EQ(dialog.proposals.last(), QDir(folder()).absoluteFilePath(QStringLiteral("Ringkasan 2026.xlsx")));
    EXPECT_EQ(dialog.lastKind(), JenisPesan::Informasi);
    bool ok = false;
    const auto csv = UraiCsv(isiFile(tujuan), ok);
    ASSERT_TRUE(ok);
    ASSERT_EQ(csv.size(), 5U);
    EXPECT_EQ(csv[0], std::vector<std::string>(JudulRingkasan.begin(), JudulRingkasan.end()));
    // The rows the filter keeps, in the order shown: by name.
    EXPECT_EQ(csv[1][2], "=HYPERLINK(\"http://x\")");
    EXPECT_EQ(csv[2][2], "Budi Santoso");
    EXPECT_EQ(csv[3][2], "CV Satu");
    EXPECT_EQ(csv[4][2], "PT Rusak");
}

} // namespace
} // namespace setoran::test
