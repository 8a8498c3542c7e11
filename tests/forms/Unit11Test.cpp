#include "ProgramFixture.h"

#include "Unit11.h"

#include "store/CodeFile.h"
#include "store/TKodeSetor.h"

#include <QPlainTextEdit>

#include <filesystem>
#include <fstream>

namespace setoran::test {
namespace {

class Unit11Test : public ProgramTest {
protected:
    void SetUp() override {
        // An existing empty code file, which the start leaves as it is, so the thickness record is its first.
        std::ofstream(file("Setor.kset"));
        mulai();
        dialog.messages.clear();
    }
    QComboBox* tebal() { return anak<QComboBox>(b().form11, "ComboBox2"); }
    void simpan() { klik(anak<QPushButton>(b().form11, "Button1")); }
    std::vector<TKodeSetor> kode() {
        std::ifstream in(file("Setor.kset"), std::ios::binary);
        const std::vector<char> bytes{std::istreambuf_iterator<char>(in), {}};
        std::vector<TKodeSetor> list;
        for (std::size_t at = 0; at + TKodeSetor::Size <= bytes.size(); at += TKodeSetor::Size)
            list.push_back(TKodeSetor::decode(reinterpret_cast<const std::uint8_t*>(bytes.data() + at)));
        return list;
    }
};

TEST_F(Unit11Test, WindowShowsTheAdviceAndTheChoices) {
    TForm11* f = b().form11;
    const QStringList baris = anak<QPlainTextEdit>(f, "Memo1")->toPlainText().split(QLatin1Char('\n'));
    ASSERT_EQ(baris.size(), 9);
    const QStringList harap = {
        QStringLiteral("Untuk printer laser yang sudah di isi ulang tonernya kadang-kadang garis tidak bisa "),
        QStringLiteral("tercetak karena kwalitas serbuk toner atau drumnya yang sudah tidak prima. Untuk "),
        QStringLiteral("itu diperlukan pengaturan ketebalan garis sehingga terlihat pada saat dicetak."),
        QString(),
        QStringLiteral("Garis paling tipis 0 dan paling tebal 10, silahkan sesuaikan dengan kondisi printer "),
        QStringLiteral("anda. "),
        QString(),
        QStringLiteral("Semoga Bermanfaat"),
    };
    EXPECT_EQ(baris.mid(0, 8), harap);
    EXPECT_FALSE(baris[8].isEmpty()); // the signature
    EXPECT_TRUE(anak<QPlainTextEdit>(f, "Memo1")->isReadOnly());
    EXPECT_EQ(anak<QLabel>(f, "Label9")->text(), QStringLiteral("Tebal Garis"));
    EXPECT_EQ(anak<QPushButton>(f, "Button1")->text(), QStringLiteral("Simpan"));
    EXPECT_FALSE(tebal()->isEditable());
    ASSERT_EQ(tebal()->count(), 11);
    for (int i = 0; i <= 10; ++i)
        EXPECT_EQ(tebal()->itemText(i), QString::number(i));
    EXPECT_EQ(tebal()->currentIndex(), -1);
    EXPECT_FALSE(f->windowFlags() & Qt::WindowStaysOnTopHint); // above the program's windows only
}

TEST_F(Unit11Test, OpensOverTheDisabledMainWindow) {
    menu("MenuItem5");
    EXPECT_TRUE(b().form11->isVisible());
    EXPECT_FALSE(form1()->isEnabled());
    b().form11->close();
    EXPECT_TRUE(form1()->isEnabled());
}

TEST_F(Unit11Test, NoChoiceIsRefusedAndNothingIsWritten) {
    b().tebalGaris = 4;
    const auto sebelum = std::filesystem::file_size(file("Setor.kset"));
    simpan();
    EXPECT_EQ(dialog.messages, QStringList{QStringLiteral("Masukkan bilangan bulat dari 0 sd 255")});
    EXPECT_EQ(std::filesystem::file_size(file("Setor.kset")), sebelum);
    EXPECT_EQ(b().tebalGaris, 4);
}

TEST_F(Unit11Test, SavingAppendsThenOverwritesTheSameRecord) {
    tebal()->setCurrentIndex(3);
    simpan();
    EXPECT_EQ(dialog.messages, QStringList{QStringLiteral("Data Sudah di Simpan")});
    EXPECT_EQ(b().tebalGaris, 3);
    ASSERT_EQ(kode().size(), 1u);
    EXPECT_EQ(kode()[0].Tipe, TipeTebal);
    EXPECT_EQ(kode()[0].KodeJenis, "3");

    tebal()->setCurrentIndex(10);
    simpan();
    EXPECT_EQ(b().tebalGaris, 10);
    ASSERT_EQ(kode().size(), 1u);
    EXPECT_EQ(kode()[0].KodeJenis, "10");
    // The next start reads it back.
    EXPECT_EQ(CodeFile(file("Setor.kset")).readThickness()->nilai, 10);
}

TEST_F(Unit11Test, FirstSaveTakesAFreedCatalogueSlot) {
    CodeFile kodeFile(file("Setor.kset"));
    TKodeSetor a;
    a.Tipe = TipeKode;
    a.KodeAkun = "411128";
    a.KodeJenis = "420";
    TKodeSetor c = a;
    c.KodeJenis = "100";
    kodeFile.saveEntry(a);
    kodeFile.saveEntry(c);
    ASSERT_TRUE(kodeFile.freeEntry("411128", "420"));

    tebal()->setCurrentIndex(2);
    simpan();
    const auto isi = kode();
    ASSERT_EQ(isi.size(), 2u);
    EXPECT_EQ(isi[0].Tipe, TipeTebal);
    EXPECT_EQ(isi[0].KodeJenis, "2");
    EXPECT_EQ(isi[1].Tipe, TipeKode);
    EXPECT_EQ(isi[1].KodeJenis, "100");
}

TEST_F(Unit11Test, StartUpTextSelectsItsItem) {
    b().form11->setTeksTebal(QStringLiteral("7"));
    EXPECT_EQ(tebal()->currentText(), QStringLiteral("7"));
    b().form11->setTeksTebal(QStringLiteral("12"));
    EXPECT_EQ(tebal()->currentIndex(), -1);
}

} // namespace
} // namespace setoran::test
