#include "ProgramFixture.h"

#include "Unit2.h"

#include "dokumen/Dokumen.h"

#include <QFileInfo>

#include <chrono>
#include <filesystem>

namespace setoran::test {
namespace {

namespace fs = std::filesystem;

// A data file named from outside the program: on the command line at the start, or by a later start that hands
// it to the running program.
class BukaBerkasTest : public ProgramTest {
protected:
    QString klien() {
        tulis("klien.dssp", {pembayaran(1), pembayaran(2)});
        return QString::fromStdString(file("klien.dssp"));
    }
};

TEST_F(BukaBerkasTest, AFileNamedAtTheStartOpensInsteadOfTheHistoryWindow) {
    const QString nama = klien();
    program = std::make_unique<Program>(dialog, folder(), [this] { return sekarang; });
    ASSERT_TRUE(program->mulai(nama));
    EXPECT_TRUE(dialog.messages.isEmpty()) << dialog.lastMessage().toStdString();
    EXPECT_EQ(b().namaFile(), nama);
    EXPECT_EQ(tabel()->model()->rowCount(), 2);
    EXPECT_TRUE(form1()->windowTitle().contains(nama));
    EXPECT_FALSE(b().form9->isVisible());
    EXPECT_TRUE(form1()->isEnabled());
    EXPECT_EQ(sejarah().front(), nama.toStdString());
}

// The default file is neither made, written, held nor asked about when a file is named: the file named is the
// first and only one opened.
TEST_F(BukaBerkasTest, AFileNamedAtTheStartIsTheOnlyFileOpened) {
    enum class Bawaan { Tidak, Ada, Dipakai };
    for (const Bawaan bawaan : {Bawaan::Tidak, Bawaan::Ada, Bawaan::Dipakai}) {
        SCOPED_TRACE(static_cast<int>(bawaan));
        dialog.messages.clear();
        const std::string jalurBawaan = file("tanpajudul1.dssp");
        fs::remove(fs::u8path(jalurBawaan));
        Dokumen lain;
        std::string isiBawaan;
        if (bawaan != Bawaan::Tidak) {
            tulis("tanpajudul1.dssp", {pembayaran(7)});
            fs::last_write_time(fs::u8path(jalurBawaan), fs::file_time_type::clock::now() - std::chrono::hours(24));
            if (bawaan == Bawaan::Dipakai)
                lain.buka(jalurBawaan, Dokumen::Akses::BacaTulis);
            isiBawaan = isiFile(jalurBawaan);
        }
        const auto waktuBawaan =
            bawaan == Bawaan::Tidak ? fs::file_time_type() : fs::last_write_time(fs::u8path(jalurBawaan));
        const QString nama = klien();
        program = std::make_unique<Program>(dialog, folder(), [this] { return sekarang; });
        ASSERT_TRUE(program->mulai(nama));
        EXPECT_TRUE(dialog.questions.isEmpty()) << dialog.questions.join(u'\n').toStdString();
        EXPECT_TRUE(dialog.messages.isEmpty()) << dialog.lastMessage().toStdString();
        EXPECT_EQ(b().namaFile(), nama);
        EXPECT_EQ(sejarah(), std::vector<std::string>{nama.toStdString()});
        if (bawaan == Bawaan::Tidak) {
            EXPECT_FALSE(fs::exists(fs::u8path(jalurBawaan)));
        } else {
            EXPECT_EQ(isiFile(jalurBawaan), isiBawaan);
            EXPECT_EQ(fs::last_write_time(fs::u8path(jalurBawaan)), waktuBawaan);
        }
        if (bawaan == Bawaan::Ada) {
            // Not held either: another program may write it.
            Dokumen penulis;
            EXPECT_NO_THROW(penulis.buka(jalurBawaan, Dokumen::Akses::BacaTulis));
        }
        program.reset();
        fs::remove(fs::u8path(file("sejarah.dsj")));
    }
}

TEST_F(BukaBerkasTest, AFileThatCannotBeOpenedIsToldAndTheStartGoesOnAsUsual) {
    const struct {
        const char* nama;
        const char* pesan; // the message contains it
    } kasus[] = {{"hilang.dssp", "hilang.dssp"}, {"catatan.txt", "File tidak bisa dibuka"}};
    for (const auto& k : kasus) {
        SCOPED_TRACE(k.nama);
        dialog.messages.clear();
        const QString nama = QString::fromStdString(file(k.nama));
        program = std::make_unique<Program>(dialog, folder(), [this] { return sekarang; });
        ASSERT_TRUE(program->mulai(nama));
        ASSERT_EQ(dialog.messages.size(), 1);
        EXPECT_TRUE(dialog.lastMessage().contains(QLatin1String(k.pesan))) << dialog.lastMessage().toStdString();
        EXPECT_EQ(dialog.lastKind(), JenisPesan::Peringatan);
        EXPECT_FALSE(QFileInfo::exists(nama));
        EXPECT_EQ(QFileInfo(b().namaFile()).fileName(), QStringLiteral("tanpajudul1.dssp"));
        EXPECT_TRUE(b().form9->isVisible());
        program.reset();
    }
}

TEST_F(BukaBerkasTest, AFileHandedToTheRunningProgramOpensThereWithItsQuestions) {
    mulai();
    const QString nama = klien();
    // Held by another copy: the question of "Buka File" comes, and "Tidak" keeps the file in use.
    {
        Dokumen lain;
        lain.buka(nama.toStdString(), Dokumen::Akses::BacaTulis);
        program->bukaBerkas(nama);
        ASSERT_EQ(dialog.questions.size(), 1);
        EXPECT_TRUE(dialog.questions.last().contains(nama));
        EXPECT_EQ(QFileInfo(b().namaFile()).fileName(), QStringLiteral("tanpajudul1.dssp"));
    }
    // With the taxpayer window open the file opens under it, and the window follows it.
    menu("mnDataWP");
    ASSERT_TRUE(b().form2->isVisible());
    program->bukaBerkas(nama);
    EXPECT_EQ(b().namaFile(), nama);
    EXPECT_EQ(tabel()->model()->rowCount(), 2);
    EXPECT_TRUE(b().form2->isVisible());
    EXPECT_FALSE(form1()->isEnabled());
    // The same file again changes nothing and asks nothing.
    program->bukaBerkas(nama);
    EXPECT_EQ(dialog.questions.size(), 1);
    EXPECT_EQ(b().namaFile(), nama);
}

} // namespace
} // namespace setoran::test
