#include "ProgramFixture.h"

#include "Unit6.h"
#include "Unit7.h"

#include "store/CodeFile.h"
#include "text/NomorPajak.h"

#include <QApplication>
#include <QClipboard>

namespace setoran::test {
namespace {

struct Tempel {
    const char* jendela; // "Form1", "Form2" or "Form7"
    const char* kotak;
    const char* teks; // on the clipboard
    const char* hasil;
};

void PrintTo(const Tempel& t, std::ostream* os) {
    *os << t.jendela << '.' << t.kotak << " <- \"" << t.teks << '"';
}

class TempelTest : public ProgramTest, public ::testing::WithParamInterface<Tempel> {
protected:
    QWidget* jendela(const char* nama) {
        const QString n = QLatin1String(nama);
        if (n == QLatin1String("Form2"))
            return b().form2;
        if (n == QLatin1String("Form7"))
            return b().form7;
        return form1();
    }
};

// Pasted into an empty box with Ctrl+V, as the user does.
TEST_P(TempelTest, DigitBoxesKeepThePastedDigitsThenCutToTheirLength) {
    mulai();
    QLineEdit* e = anak<QLineEdit>(jendela(GetParam().jendela), GetParam().kotak);
    e->clear();
    QApplication::clipboard()->setText(QString::fromUtf8(GetParam().teks));
    QTest::keyClick(e, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(e->text(), QString::fromUtf8(GetParam().hasil));
}

INSTANTIATE_TEST_SUITE_P(
    Kotak, TempelTest,
    ::testing::Values(Tempel{"Form1", "Edit13", "Rp 1.250.000.000", "1250000000"},
                      Tempel{"Form1", "Edit13", "Rp 12.345.678.901.234.567", "123456789012345"},
                      Tempel{"Form1", "Edit12", "Tahun 2026", "2026"}, Tempel{"Form1", "Edit12", "dua ribu", ""},
                      Tempel{"Form2", "Edit1", "12.345.678.9-012.345", "123456789012345"},
                      Tempel{"Form2", "Edit1", "NPWP: 01.234.567.8-901.000 (pusat)", "012345678901000"},
                      Tempel{"Form7", "Edit1", "411.128", "411128"}, Tempel{"Form7", "Edit2", "KJS 420", "420"}));

struct TempelUtuh {
    const char* jendela; // "Form1" or "Form2"
    const char* kotak;
    const char* awal; // in the box before, the cursor at its end
    const char* teks; // on the clipboard
    const char* hasil;
    const char* pesan; // empty: none
};

void PrintTo(const TempelUtuh& t, std::ostream* os) {
    *os << t.jendela << '.' << t.kotak << " \"" << t.awal << "\" <- \"" << t.teks << '"';
}

class TempelUtuhTest : public ProgramTest, public ::testing::WithParamInterface<TempelUtuh> {};

// A number that does not fit is refused whole, never cut: a cut one would look right and be wrong.
TEST_P(TempelUtuhTest, WholeNumberBoxesRefuseWhatDoesNotFitAndSaySo) {
    mulai();
    const TempelUtuh& t = GetParam();
    QWidget* jendela = QLatin1String(t.jendela) == QLatin1String("Form2") ? static_cast<QWidget*>(b().form2) : form1();
    QLineEdit* e = anak<QLineEdit>(jendela, t.kotak);
    e->setText(QString::fromUtf8(t.awal));
    QApplication::clipboard()->setText(QString::fromUtf8(t.teks));
    QTest::keyClick(e, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(e->text(), QString::fromUtf8(t.hasil));
    QCoreApplication::processEvents();
    EXPECT_EQ(dialog.messages, *t.pesan ? QStringList{QString::fromUtf8(t.pesan)} : QStringList());
}

INSTANTIATE_TEST_SUITE_P(
    Kotak, TempelUtuhTest,
    ::testing::Values(TempelUtuh{"Form2", "Edit1", "", "NIK 3174 0123 4567 8901", "3174012345678901", ""},
                      TempelUtuh{"Form2", "Edit1", "", "12.345.678.9-012.345.67", "", PesanNPWP},
                      TempelUtuh{"Form2", "Edit1", "12345", "678901234567", "12345", PesanNPWP},
                      TempelUtuh{"Form2", "Edit8", "", "0123456789012345-000000", "0123456789012345000000", ""},
                      TempelUtuh{"Form2", "Edit8", "", "01234567890123450000001", "", PesanNITKU},
                      TempelUtuh{"Form1", "EditKodeBilling", "", "1234 5678 9012 345", "123456789012345", ""},
                      TempelUtuh{"Form1", "EditKodeBilling", "", "1234567890123456", "", PesanKodeBilling},
                      TempelUtuh{"Form1", "EditNTPN", "", "0123 abcd 4567 efgh", "0123ABCD4567EFGH", ""},
                      TempelUtuh{"Form1", "EditNTPN", "", "0123ABCD4567EFGHI", "", PesanNTPN},
                      TempelUtuh{"Form1", "EditNTB", "", "123456789012345678901", "", PesanNTB},
                      TempelUtuh{"Form1", "EditTanggalBayar", "", "15/03/2026", "2026-03-15", ""},
                      TempelUtuh{"Form1", "EditTanggalBayar", "", "2026-3-5", "2026-03-05", ""},
                      TempelUtuh{"Form1", "EditTanggalBayar", "", "20260315", "2026-03-15", ""},
                      TempelUtuh{"Form1", "EditTanggalBayar", "2026", "-03-155", "2026", PesanTanggalBayar}));

using TempelProgramTest = ProgramTest;

TEST_F(TempelProgramTest, AWrittenNpwpPastedPassesTheCheckAndShowsItsGroups) {
    mulai();
    siapSimpan();
    QLineEdit* npwp = anak<QLineEdit>(b().form2, "Edit1");
    npwp->clear();
    QApplication::clipboard()->setText(QStringLiteral("12.345.678.9-012.345"));
    QTest::keyClick(npwp, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(anak<QLabel>(b().form2, "LTampak")->text(), QStringLiteral("12 345 678 9-012 345"));
    klik("Button1");
    EXPECT_EQ(dialog.messages, QStringList{QStringLiteral("Data Sudah di Simpan")});
    EXPECT_EQ(form1()->isiLembar().npwp, "123456789012345");
}

TEST_F(TempelProgramTest, TheReportFiltersKeepWhatIsTyped) {
    tulis("tanpajudul1.dssp", {pembayaran(1)});
    mulai();
    menu("mnLap");
    // Completion follows the keyboard focus, which only an active window gives.
    b().form6->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(b().form6));
    const std::pair<const char*, QString> ketik[] = {{"ComboBox3", QStringLiteral("4111")},
                                                     {"ComboBox1", QStringLiteral("20")}};
    for (const auto& [nama, teks] : ketik) {
        QComboBox* saring = anak<QComboBox>(b().form6, nama);
        ASSERT_GT(saring->count(), 0) << nama;
        saring->setFocus();
        saring->clearEditText();
        QTest::keyClicks(saring->lineEdit(), teks);
        EXPECT_EQ(saring->currentText(), teks) << nama;
    }
}

TEST_F(TempelProgramTest, ACatalogueDescriptionOfBlanksIsRefusedAsAnEmptyOne) {
    mulai();
    const std::size_t sebelum = CodeFile(file("Setor.kset")).entries().size();
    klik("Button19");
    QWidget* katalog = b().form7;
    anak<QLineEdit>(katalog, "Edit3")->setText(QStringLiteral("   "));
    klik(anak<QPushButton>(katalog, "Button1"));
    EXPECT_EQ(dialog.messages, QStringList{QStringLiteral("data tidak boleh kosong")});
    EXPECT_EQ(dialog.lastKind(), JenisPesan::Peringatan);
    EXPECT_EQ(CodeFile(file("Setor.kset")).entries().size(), sebelum);
}

} // namespace
} // namespace setoran::test
