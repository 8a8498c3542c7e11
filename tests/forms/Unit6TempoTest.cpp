#include "../report/FixtureTempo.h"
#include "Aplikasi.h"
#include "Bersama.h"
#include "ScriptedDialog.h"
#include "TempDir.h"
#include "Unit6.h"

#include <QAbstractItemModel>
#include <QComboBox>
#include <QDateTime>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The report window over payments of every status, with the tests' payment book.
class Form6TempoTest : public ::testing::Test {
protected:
    void SetUp() override {
        static_cast<Aplikasi*>(qApp)->setDialog(&dialog);
        b.dialog = &dialog;
        b.folder = QString::fromStdString(dir.path().string());
        b.sekarang = [] { return QDateTime(QDate(2031, 6, 1), QTime(9, 0)); };
        setoran::test::TulisDataTempoUji(dir.path().u8string());
        b.kerja = std::make_unique<setoran::RuangKerja>(dir.path().u8string());
        b.kerja->muatTempo("");
        b.kerja->buat("tempo.dssp");
        b.kerja->dokumen().tambahPenandaTangan("Ani");
        for (const setoran::test::KasusStatus& k : setoran::test::KasusStatusUji())
            ASSERT_TRUE(b.kerja->dokumen().simpanPembayaran(k.t).tersimpan()) << k.t.Nomor;
        form = std::make_unique<TForm6>(b);
        form->siapkan();
        form->show();
    }
    void TearDown() override { static_cast<Aplikasi*>(qApp)->setDialog(nullptr); }

    template <typename T> T* child(const char* name) {
        T* w = form->findChild<T*>(QLatin1String(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    QString teks(const char* name) { return child<QLineEdit>(name)->text(); }
    QAbstractItemModel* table() { return child<QTableView>("StringGrid1")->model(); }
    QStringList numbers() {
        QStringList list;
        for (int r = 0; r < table()->rowCount(); ++r)
            list << table()->index(r, 1).data().toString();
        return list;
    }
    void status(const char* s) {
        QComboBox* c = child<QComboBox>("ComboStatus");
        c->setCurrentIndex(c->findText(QLatin1String(s)));
    }
    void yearly() {
        child<QComboBox>("ComboBox1")->setEditText(QStringLiteral("2031"));
        child<QComboBox>("ComboBox2")->setEditText(QStringLiteral("2031"));
        child<QComboBox>("ComboBox3")->setEditText(QStringLiteral("Semua"));
        child<QComboBox>("ComboBox4")->setEditText(QStringLiteral("Semua"));
        QTest::mouseClick(child<QPushButton>("Button1"), Qt::LeftButton);
    }

    setoran::test::TempDir dir;
    ScriptedDialog dialog;
    Bersama b;
    std::unique_ptr<TForm6> form;
};

TEST_F(Form6TempoTest, TheTableShowsStatusAndTheInterestOwedWithTheMonthWithoutARate) {
    yearly();
    EXPECT_TRUE(dialog.messages.isEmpty()) << dialog.messages.join('|').toStdString();
    EXPECT_EQ(numbers(), (QStringList{"1", "2", "3", "4", "5"}));
    const int kolom = table()->columnCount();
    EXPECT_EQ(table()->headerData(kolom - 2, Qt::Horizontal).toString(), QStringLiteral("Jatuh Tempo"));
    EXPECT_EQ(table()->headerData(kolom - 1, Qt::Horizontal).toString(), QStringLiteral("Status"));
    const auto kasus = setoran::test::KasusStatusUji();
    for (int r = 0; r < 5; ++r) {
        const auto& k = kasus[static_cast<std::size_t>(r)];
        EXPECT_EQ(table()->index(r, kolom - 2).data().toString(), QString::fromStdString(k.jatuhTempo)) << r;
        EXPECT_EQ(table()->index(r, kolom - 1).data().toString(), QString::fromStdString(k.status)) << r;
        EXPECT_EQ(table()->index(r, 1).data(Qt::FontRole).value<QFont>().bold(), r == 1 || r == 4) << r;
    }
    EXPECT_EQ(teks("EditBunga"), QStringLiteral("6.100"));
    EXPECT_TRUE(child<QLabel>("LabelTanpaTarif")->text().contains(QStringLiteral("2031")));

    // The typed rate stands in for April and the total follows it at once.
    QLineEdit* tarif = child<QLineEdit>("EditTarif");
    tarif->setFocus();
    QTest::keyClicks(tarif, QStringLiteral("1"));
    QTest::keyClick(tarif, Qt::Key_Return);
    EXPECT_EQ(teks("EditBunga"), QStringLiteral("26.100"));
    EXPECT_TRUE(child<QLabel>("LabelTanpaTarif")->text().isEmpty());
}

TEST_F(Form6TempoTest, TheStatusBoxLimitsTheTotalAtOnce) {
    yearly();
    status("Terlambat");
    EXPECT_EQ(numbers(), (QStringList{"2", "5"}));
    EXPECT_EQ(teks("Edit1"), QStringLiteral("2.000.000"));
    status("Belum Bayar");
    EXPECT_EQ(numbers(), (QStringList{"3"}));
    EXPECT_EQ(teks("Edit1"), QStringLiteral("1.000.000"));
    EXPECT_EQ(teks("EditBunga"), QStringLiteral("0"));
    status("Semua");
    EXPECT_EQ(numbers().size(), 5);
}

TEST_F(Form6TempoTest, ARateThatIsNoNumberIsSaidAndTheTotalKept) {
    yearly();
    child<QLineEdit>("EditTarif")->setText(QStringLiteral("satu"));
    QTest::mouseClick(child<QPushButton>("Button1"), Qt::LeftButton);
    ASSERT_EQ(dialog.messages.size(), 1);
    EXPECT_TRUE(dialog.messages[0].contains(QStringLiteral("Tarif bunga")));
    EXPECT_EQ(numbers().size(), 5);
    EXPECT_EQ(teks("EditBunga"), QStringLiteral("6.100"));
}

} // namespace
