#include "ProgramFixture.h"

#include "Pertanyaan.h"

#include <filesystem>

namespace setoran::test {
namespace {

// "Baru" on the name of another existing file: the overwrite question is open.
class Form4Test : public ProgramTest {
protected:
    void SetUp() override {
        TDataSSP wp;
        wp.Tipe = TipeWP;
        wp.NPWP = "111111111111111";
        wp.NamaWP = "PT Lama";
        tulis("tanpajudul1.dssp", {wp, pembayaran(4)});
        tulis("ada.dssp", {pembayaran(1), pembayaran(2)});
        adaSebelum = isiFile(file("ada.dssp"));
        mulai();
        klikBaris(0);
        // Typed without the extension: completed to the existing file's name.
        dialog.fileNames.push_back(QString::fromStdString(file("ada")));
        menu("mnsimpan1");
        ASSERT_TRUE(b().form4->isVisible());
    }
    std::string adaSebelum;
};

TEST_F(Form4Test, TheQuestionKeepsTheNameAndChangesNothing) {
    EXPECT_EQ(anak<QLabel>(b().form4, "Label1")->text(), QStringLiteral("File akan ditimpa?"));
    EXPECT_TRUE(form1()->isEnabled());
    EXPECT_EQ(isiFile(file("ada.dssp")), adaSebelum);
    EXPECT_EQ(b().namaFile(), QStringLiteral("tanpajudul1.dssp"));
    EXPECT_EQ(b().namaFile(), QStringLiteral("tanpajudul1.dssp"));
}

TEST_F(Form4Test, TidakChangesNoFileAndNoName) {
    klik(anak<QPushButton>(b().form4, "Button2"));
    EXPECT_FALSE(b().form4->isVisible());
    EXPECT_EQ(isiFile(file("ada.dssp")), adaSebelum);
    EXPECT_EQ(b().namaFile(), QStringLiteral("tanpajudul1.dssp"));
    EXPECT_EQ(form1()->windowTitle(), QStringLiteral("Pranala SSP 4.6 (tanpajudul1.dssp)"));
    EXPECT_EQ(sejarah(), std::vector<std::string>{});
}

TEST_F(Form4Test, YaRecreatesTheFileEmptyAndPutsItInUse) {
    const QString ada = QString::fromStdString(file("ada.dssp"));
    klik(anak<QPushButton>(b().form4, "Button1"));
    EXPECT_FALSE(b().form4->isVisible());
    EXPECT_EQ(std::filesystem::file_size(file("ada.dssp")), 0u);
    EXPECT_EQ(b().namaFile(), ada);
    EXPECT_EQ(b().namaFile(), ada);
    EXPECT_EQ(form1()->windowTitle(), QStringLiteral("Pranala SSP 4.6 (") + ada + QLatin1Char(')'));
    EXPECT_EQ(label("Label1"), QStringLiteral("1"));
    EXPECT_EQ(baris(), 0);
    // The taxpayer window opens empty, and the entry panel starts anew: nothing of the file it replaced remains.
    EXPECT_TRUE(b().form2->isVisible());
    EXPECT_FALSE(form1()->isEnabled());
    EXPECT_EQ(b().form2->teksNPWP(), QString());
    EXPECT_EQ(anak<QLineEdit>(b().form2, "Edit2")->text(), QString());
    EXPECT_EQ(edit("Edit13")->text(), QString());
    EXPECT_EQ(sejarah(), std::vector<std::string>{file("ada.dssp")});
    // Later saves go to the new file.
    EXPECT_EQ(isiFile(file("tanpajudul1.dssp")).size(), 2 * TDataSSP::Size);
}

TEST_F(Form4Test, YaRecreatesTheFileItWasAskedForEvenAfterAnotherChoice) {
    // The main window stays usable: "Baru" with a third name meanwhile makes that file.
    dialog.fileNames.push_back(QString::fromStdString(file("ketiga")));
    menu("mnsimpan1");
    ASSERT_EQ(b().namaFile(), QString::fromStdString(file("ketiga.dssp")));
    b().form2->close();
    klik(anak<QPushButton>(b().form4, "Button1"));
    EXPECT_EQ(std::filesystem::file_size(file("ada.dssp")), 0u);
    EXPECT_EQ(b().namaFile(), QString::fromStdString(file("ada.dssp")));
}

TEST_F(Form4Test, AFileThatCannotBeCreatedKeepsTheFileInUse) {
    std::filesystem::remove(file("ada.dssp"));
    std::filesystem::create_directory(file("ada.dssp"));
    klik(anak<QPushButton>(b().form4, "Button1"));
    ASSERT_EQ(dialog.messages.size(), 1);
    EXPECT_TRUE(b().form4->isVisible());
    EXPECT_EQ(b().namaFile(), QStringLiteral("tanpajudul1.dssp"));
    // The previous file still serves the table.
    form1()->Tampil2();
    EXPECT_EQ(baris(), 1);
}

} // namespace
} // namespace setoran::test
