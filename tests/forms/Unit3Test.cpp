#include "ProgramFixture.h"

#include "Unit3.h"

#include <QPlainTextEdit>
#include <QUrl>

namespace setoran::test {
namespace {

// Opening a web address is recorded by the scripted seam instead of starting a browser.
class Form3Test : public ProgramTest {
protected:
    void SetUp() override { mulai(); }
    QPlainTextEdit* memo(const char* nama) { return anak<QPlainTextEdit>(b().form3, nama); }
};

TEST_F(Form3Test, DonasiShowsTheHelpWithTheMainWindowEnabled) {
    menu("MenuItem1");
    EXPECT_TRUE(b().form3->isVisible());
    EXPECT_EQ(b().form3->windowTitle(), QStringLiteral("Donasi"));
    EXPECT_TRUE(form1()->isEnabled());
    b().form3->close();
    EXPECT_TRUE(form1()->isEnabled());
}

TEST_F(Form3Test, TheInstructionsAreAsWritten) {
    const QStringList baris = memo("Memo2")->toPlainText().split(QLatin1Char('\n'));
    ASSERT_EQ(baris.size(), 28);
    EXPECT_EQ(baris[0], QStringLiteral("Petunjuk Pemakaian"));
    EXPECT_EQ(baris[2], QStringLiteral("2. Isi Form data Wajib Pajak, setelah selesai klik tombol simpan. Tambahkan "));
    EXPECT_EQ(baris[4], QStringLiteral("3. Tutup form  data Wajib Pajak."));
    EXPECT_EQ(baris[10], QStringLiteral("Cetaklah SSP anda dari menu  'Cetak_SSP'."));
    EXPECT_EQ(baris[14],
              QStringLiteral("pilihan \"Hapus Data Terpilh\". Klik mause bagian kiri, maka data akan terhapus. "));
    EXPECT_EQ(baris[15], QStringLiteral("Melalui keyboard, dapat anda lakukan dengan menekan tombol \"Esc\""));
    EXPECT_EQ(baris[26], QStringLiteral("dengan kriteria anda, setelah lengkap, klik \"Total Pembayaran\"."));
    EXPECT_EQ(baris[27], QStringLiteral("Dapatkan software menarik lainnya di ") + b().teks.alamatWeb);
}

TEST_F(Form3Test, TheTextBoxesAreReadOnlyAndMemo1IsRebuiltOnEveryShowing) {
    EXPECT_TRUE(memo("Memo1")->isReadOnly());
    EXPECT_TRUE(memo("Memo2")->isReadOnly());
    menu("MenuItem1");
    const QString pertama = memo("Memo1")->toPlainText();
    EXPECT_EQ(pertama.split(QLatin1Char('\n')).size(), 10);
    b().form3->close();
    menu("MenuItem1");
    EXPECT_EQ(memo("Memo1")->toPlainText(), pertama);
}

TEST_F(Form3Test, Memo2GrowsWithTheWindowWhichStaysAtMost640Wide) {
    menu("MenuItem1");
    const int tinggi = memo("Memo2")->height();
    b().form3->resize(900, 600);
    QTest::qWait(0);
    EXPECT_EQ(b().form3->width(), 640);
    EXPECT_EQ(memo("Memo2")->height(), tinggi + 120);
}

TEST_F(Form3Test, TheLinksOpenTheWholeWebAddress) {
    auto* taut = anak<QLabel>(b().form3, "Label29");
    EXPECT_EQ(taut->text(), b().teks.alamatPendek());
    menu("MenuItem1");
    klik(taut);
    klik(di1<QLabel>("Label29"));
    EXPECT_EQ(dialog.urls, (QStringList{b().teks.alamatWeb, b().teks.alamatWeb}));
}

} // namespace
} // namespace setoran::test
