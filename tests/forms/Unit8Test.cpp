#include "ProgramFixture.h"

#include "Pertanyaan.h"

namespace setoran::test {
namespace {

// Three payments; the delete question is open for number 2.
class Form8Test : public ProgramTest {
protected:
    void SetUp() override {
        tulis("tanpajudul1.dssp", {pembayaran(1), pembayaran(2), pembayaran(3)});
        sebelum = isiFile(file("tanpajudul1.dssp"));
        mulai();
        klikBaris(1);
        QTest::keyClick(tabel(), Qt::Key_Escape);
        ASSERT_TRUE(b().form8->isVisible());
    }
    std::string sebelum;
};

TEST_F(Form8Test, YaFreesThePaymentInPlace) {
    klik(anak<QPushButton>(b().form8, "Button1"));
    EXPECT_FALSE(b().form8->isVisible());
    EXPECT_TRUE(form1()->isEnabled());

    const std::string sesudah = isiFile(file("tanpajudul1.dssp"));
    ASSERT_EQ(sesudah.size(), sebelum.size());
    // Only the kind byte of record 1 changes.
    std::string harapan = sebelum;
    harapan[TDataSSP::Size] = static_cast<char>(TipeKosong);
    EXPECT_EQ(sesudah, harapan);
    ASSERT_EQ(baris(), 2);
    EXPECT_EQ(sel(0, 1), QStringLiteral("3"));
    EXPECT_EQ(sel(1, 1), QStringLiteral("1"));
}

TEST_F(Form8Test, TheNextNewPaymentTakesTheFreedPlace) {
    klik(anak<QPushButton>(b().form8, "Button1"));
    siapSimpan();
    klik("Button3");
    ASSERT_EQ(label("Label1"), QStringLiteral("4"));
    dialog.answers.push_back(true); // the same codes and months as payment 1
    klik("Button1");
    const std::vector<TDataSSP> r = rekaman(file("tanpajudul1.dssp"));
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[1].Tipe, TipeSSP);
    EXPECT_EQ(r[1].Nomor, 4);
}

TEST_F(Form8Test, TidakAndTheCloseBoxChangeNothing) {
    klik(anak<QPushButton>(b().form8, "Button2"));
    EXPECT_FALSE(b().form8->isVisible());
    EXPECT_TRUE(form1()->isEnabled());
    QTest::keyClick(tabel(), Qt::Key_Escape);
    b().form8->close();
    EXPECT_TRUE(form1()->isEnabled());
    EXPECT_EQ(isiFile(file("tanpajudul1.dssp")), sebelum);
    EXPECT_EQ(baris(), 3);
}

TEST_F(Form8Test, TheQuestionStartsOnTidakAndEscMeansTidak) {
    // Space and Enter press the button with the focus; neither may delete.
    for (const Qt::Key tombol : {Qt::Key_Space, Qt::Key_Return}) {
        QWidget* fokus = b().form8->focusWidget();
        ASSERT_NE(fokus, nullptr);
        EXPECT_EQ(fokus->objectName(), QStringLiteral("Button2"));
        QTest::keyClick(fokus, tombol);
        EXPECT_FALSE(b().form8->isVisible());
        QTest::keyClick(tabel(), Qt::Key_Escape);
        ASSERT_TRUE(b().form8->isVisible());
    }
    QTest::keyClick(b().form8, Qt::Key_Escape);
    EXPECT_FALSE(b().form8->isVisible());
    EXPECT_TRUE(form1()->isEnabled());
    EXPECT_EQ(isiFile(file("tanpajudul1.dssp")), sebelum);
}

TEST_F(Form8Test, DeletingTheHighestNumberGivesItOutAgain) {
    b().form8->close();
    klikBaris(0);
    QTest::keyClick(tabel(), Qt::Key_Escape);
    ASSERT_TRUE(b().form8->teks().startsWith(QStringLiteral("No 3,")));
    klik(anak<QPushButton>(b().form8, "Button1"));
    klik("Button3");
    EXPECT_EQ(label("Label1"), QStringLiteral("3"));
}

} // namespace
} // namespace setoran::test
