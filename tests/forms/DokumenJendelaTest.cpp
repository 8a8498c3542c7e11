#include "ProgramFixture.h"

#include "Pertanyaan.h"

#include "store/RecordFile.h"

#include <QAction>

namespace setoran::test {
namespace {

// Five payments in the default file; the windows go through the document that holds it.
class JendelaDokumenTest : public ProgramTest {
protected:
    void SetUp() override {
        tulis("tanpajudul1.dssp",
              {pembayaran(1, 100), pembayaran(2, 200), pembayaran(3, 300), pembayaran(4, 400), pembayaran(5, 500)});
        mulai();
        siapSimpan();
        // The payments share their codes and months: each save is "Ya" to the twice-paid question.
        dialog.answers = {true, true, true};
    }
    /// Clicks the row showing payment nomor.
    void pilihNomor(int nomor) {
        for (int r = 0; r < baris(); ++r) {
            if (sel(r, 1) == QString::number(nomor)) {
                klikBaris(r);
                return;
            }
        }
        ADD_FAILURE() << "no row for " << nomor;
    }
    std::vector<std::uint16_t> nomorFile() {
        std::vector<std::uint16_t> n;
        for (const TDataSSP& t : rekaman(file("tanpajudul1.dssp")))
            n.push_back(t.Tipe == TipeSSP ? t.Nomor : 0);
        return n;
    }
    QPushButton* ya(Pertanyaan* p) { return anak<QPushButton>(p, "Button1"); }
};

// Payment 3 is loaded and saved, and the edit question waits; meanwhile 3 is deleted and new payment 6 takes
// its place. The late "Ya" must not bring 3 back over 6.
TEST_F(JendelaDokumenTest, ALateEditAnswerDoesNotOverwriteAnotherPayment) {
    pilihNomor(3);
    edit("Edit13")->setText(QStringLiteral("333"));
    klik("Button1");
    ASSERT_TRUE(b().form5->isVisible());

    pilihNomor(3);
    QTest::keyClick(tabel(), Qt::Key_Escape);
    ASSERT_TRUE(b().form8->isVisible());
    klik(ya(b().form8));
    klik("Button3");
    ASSERT_EQ(label("Label1"), QStringLiteral("6"));
    klik("Button1");
    ASSERT_EQ(nomorFile(), (std::vector<std::uint16_t>{1, 2, 6, 4, 5}));
    const std::string sebelum = isiFile(file("tanpajudul1.dssp"));
    dialog.messages.clear();

    klik(ya(b().form5));
    EXPECT_EQ(dialog.messages, QStringList{QString::fromUtf8(PesanBerubah)});
    EXPECT_EQ(isiFile(file("tanpajudul1.dssp")), sebelum);
    EXPECT_EQ(sel(0, 1), QStringLiteral("6"));
    EXPECT_EQ(baris(), 5);
}

// The delete question waits over the disabled main window; the edit question, still open, changes payment 3
// first. Deleting what was asked about would delete something else: nothing is deleted.
TEST_F(JendelaDokumenTest, ALateDeleteAnswerDoesNotFreeAChangedPayment) {
    pilihNomor(3);
    edit("Edit13")->setText(QStringLiteral("333"));
    klik("Button1");
    ASSERT_TRUE(b().form5->isVisible());
    pilihNomor(3);
    QTest::keyClick(tabel(), Qt::Key_Escape);
    ASSERT_TRUE(b().form8->isVisible());

    klik(ya(b().form5));
    ASSERT_EQ(rekaman(file("tanpajudul1.dssp"))[2].Nilai, 333.0);
    dialog.messages.clear();
    klik(ya(b().form8));
    EXPECT_EQ(dialog.messages, QStringList{QString::fromUtf8(PesanBerubah)});
    EXPECT_EQ(nomorFile(), (std::vector<std::uint16_t>{1, 2, 3, 4, 5}));
    // The question stays for the user to close; the table still lists every payment.
    EXPECT_EQ(baris(), 5);
}

TEST_F(JendelaDokumenTest, APaymentWrittenByAnotherProgramIsNotOverwrittenByTheNextSave) {
    // Another program appends payment 9 after the file was opened.
    {
        RecordFile lain(TDataSSP::Size);
        lain.assign(file("tanpajudul1.dssp"));
        lain.reopen();
        const TDataSSP::Bytes raw = pembayaran(9, 900).encode();
        lain.writeAt(lain.count(), raw.data());
    }
    klik("Button3");
    EXPECT_EQ(label("Label1"), QStringLiteral("10"));
    klik("Button1");
    EXPECT_EQ(dialog.lastMessage(), QStringLiteral("Data Sudah di Simpan"));
    EXPECT_EQ(nomorFile(), (std::vector<std::uint16_t>{1, 2, 3, 4, 5, 9, 10}));
    ASSERT_EQ(baris(), 7);
    EXPECT_EQ(sel(0, 1), QStringLiteral("10"));
    EXPECT_EQ(sel(1, 1), QStringLiteral("9"));
}

// A second copy of the program in the same folder finds the default file held.
class DuaProgramTest : public JendelaDokumenTest {
protected:
    ScriptedDialog dialog2;
    std::unique_ptr<Program> kedua;

    void mulaiKedua(bool hanyaBaca) {
        dialog2.answers.push_back(hanyaBaca);
        kedua = std::make_unique<Program>(dialog2, folder(), [this] { return sekarang; });
        ASSERT_TRUE(kedua->mulai());
        kedua->bersama().form9->close();
    }
    template <typename T> T* di2(const char* name) { return anak<T>(kedua->form1(), name); }
};

TEST_F(DuaProgramTest, TheSecondCopyMayReadTheFileButNotWriteIt) {
    mulaiKedua(true);
    EXPECT_EQ(dialog2.questions,
              QStringList{QStringLiteral("File ") + QString::fromStdString(file("tanpajudul1.dssp")) +
                          QStringLiteral(" sedang dipakai program lain. Buka hanya untuk dibaca?")});
    Bersama& b2 = kedua->bersama();
    ASSERT_TRUE(b2.kerja->adaFile());
    EXPECT_TRUE(b2.kerja->hanyaBaca());
    EXPECT_TRUE(kedua->form1()->windowTitle().endsWith(QStringLiteral("[hanya dibaca]")));
    EXPECT_EQ(di2<QTableView>("StringGrid2")->model()->rowCount(), 5);
    EXPECT_FALSE(di2<QPushButton>("Button1")->isEnabled());
    EXPECT_FALSE(kedua->form1()->findChild<QAction*>(QStringLiteral("MenuItem2"))->isEnabled());
    EXPECT_FALSE(anak<QPushButton>(b2.form2, "Button1")->isEnabled());
    EXPECT_FALSE(anak<QPushButton>(b2.form2, "Button2")->isEnabled());
    // Nor does Esc in the table ask to delete what cannot be deleted.
    QTableView* tabel2 = di2<QTableView>("StringGrid2");
    tabel2->setCurrentIndex(tabel2->model()->index(0, 1));
    QTest::keyClick(tabel2, Qt::Key_Escape);
    EXPECT_FALSE(b2.form8->isVisible());
    EXPECT_TRUE(dialog2.messages.isEmpty());

    // The first copy writes on; the second reads what it wrote when it looks again.
    klik("Button3");
    klik("Button1");
    EXPECT_EQ(nomorFile(), (std::vector<std::uint16_t>{1, 2, 3, 4, 5, 6}));
    QEvent aktif(QEvent::WindowActivate);
    QCoreApplication::sendEvent(kedua->form1(), &aktif);
    EXPECT_EQ(di2<QTableView>("StringGrid2")->model()->rowCount(), 6);
    EXPECT_TRUE(dialog2.messages.isEmpty());
}

TEST_F(DuaProgramTest, DecliningLeavesTheSecondCopyWithoutAFile) {
    mulaiKedua(false);
    EXPECT_FALSE(kedua->bersama().kerja->adaFile());
    EXPECT_EQ(di2<QTableView>("StringGrid2")->model()->rowCount(), 0);
    // The caption names no file that is not open.
    EXPECT_TRUE(kedua->form1()->windowTitle().endsWith(QStringLiteral("(tidak ada file data)")))
        << kedua->form1()->windowTitle().toStdString();
    di2<QPushButton>("Button3")->click();
    EXPECT_EQ(dialog2.lastMessage(), QString::fromUtf8(setoran::PesanTanpaFile));
    EXPECT_EQ(nomorFile(), (std::vector<std::uint16_t>{1, 2, 3, 4, 5}));
}

} // namespace
} // namespace setoran::test
