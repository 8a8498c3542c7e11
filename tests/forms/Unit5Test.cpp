#include "ProgramFixture.h"

#include "Pertanyaan.h"
#include "Unit7.h"

namespace setoran::test {
namespace {

// The payment save found number 1 stored; the edit question is open.
class Form5Test : public ProgramTest {
protected:
    void SetUp() override {
        tulis("tanpajudul1.dssp", {pembayaran(2, 200), pembayaran(1, 100)});
        tulis("lain.dssp", {pembayaran(1, 5)});
        sebelum = isiFile(file("tanpajudul1.dssp"));
        mulai();
        siapSimpan();
        klikBaris(1);
        ASSERT_EQ(label("Label1"), QStringLiteral("1"));
        edit("Edit13")->setText(QStringLiteral("777"));
        // Payment 2 has the same codes and months: "Ya" to the twice-paid question.
        dialog.answers.push_back(true);
        klik("Button1");
        ASSERT_TRUE(b().form5->isVisible());
    }
    std::string sebelum;
};

TEST_F(Form5Test, TheQuestionWritesNothingAndLeavesTheMainWindowEnabled) {
    EXPECT_EQ(anak<QLabel>(b().form5, "Label1")->text(), QStringLiteral("Data SSP akan diedit?"));
    EXPECT_EQ(b().form5->windowTitle(), QStringLiteral("Konfirmasi"));
    EXPECT_TRUE(form1()->isEnabled());
    EXPECT_TRUE(dialog.messages.isEmpty());
    EXPECT_EQ(isiFile(file("tanpajudul1.dssp")), sebelum);
}

TEST_F(Form5Test, YaReplacesThePaymentInPlace) {
    klik(anak<QPushButton>(b().form5, "Button1"));
    EXPECT_FALSE(b().form5->isVisible());
    const std::vector<TDataSSP> r = rekaman(file("tanpajudul1.dssp"));
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0].Nomor, 2);
    EXPECT_EQ(r[0].Nilai, 200.0);
    EXPECT_EQ(r[1].Nomor, 1);
    EXPECT_EQ(r[1].Nilai, 777.0);
    EXPECT_EQ(sel(1, 4), QStringLiteral("777"));
    // Only a new payment's save confirms with a message.
    EXPECT_TRUE(dialog.messages.isEmpty());
}

TEST_F(Form5Test, TidakChangesNothing) {
    klik(anak<QPushButton>(b().form5, "Button2"));
    EXPECT_FALSE(b().form5->isVisible());
    EXPECT_EQ(isiFile(file("tanpajudul1.dssp")), sebelum);
    EXPECT_EQ(edit("Edit13")->text(), QStringLiteral("777"));
}

TEST_F(Form5Test, AnsweringLeavesAWindowThatDisabledTheMainWindowInCharge) {
    klik("Button19");
    ASSERT_TRUE(b().form7->isVisible());
    ASSERT_FALSE(form1()->isEnabled());
    klik(anak<QPushButton>(b().form5, "Button2"));
    EXPECT_FALSE(form1()->isEnabled());
    b().form7->close();
    EXPECT_TRUE(form1()->isEnabled());
}

TEST_F(Form5Test, YaWritesWhatWasAskedWhateverHappenedMeanwhile) {
    // While the question waits, the user edits the panel and opens another file.
    edit("Edit13")->setText(QStringLiteral("999"));
    const std::string lainSebelum = isiFile(file("lain.dssp"));
    dialog.fileNames.push_back(QString::fromStdString(file("lain.dssp")));
    menu("mnBuka");
    ASSERT_EQ(b().namaFile(), QString::fromStdString(file("lain.dssp")));

    klik(anak<QPushButton>(b().form5, "Button1"));
    const std::vector<TDataSSP> r = rekaman(file("tanpajudul1.dssp"));
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[1].Nomor, 1);
    EXPECT_EQ(r[1].Nilai, 777.0);
    EXPECT_EQ(isiFile(file("lain.dssp")), lainSebelum);
}

} // namespace
} // namespace setoran::test
