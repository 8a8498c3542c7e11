/*
 * Drives the main window through its file commands (new, open, save as, history, taxpayer data,
 * export, exit) and checks what each leaves behind. Each test writes its data files, calls mulai,
 * queues the answers a file dialog should give, fires a menu action, and then reads the file in
 * use, the window title, the payment table, the panel, the history list and the bytes on disk.
 * Every test writes its files before mulai and touches widgets only after it. The file-dialog
 * answers are queued before the menu call that takes them. Messages, their kinds, filters and
 * proposals gathered in dialog show what the program told the user.
 */
#include "ProgramFixture.h"

#include "CetakSSP.h"
#include "Pertanyaan.h"
#include "Unit11.h"
#include "Unit3.h"
#include "Unit6.h"
#include "Unit7.h"

#include "BukanRoot.h"
#include "DiskKecil.h"
#include "Mogok.h"
#include "ReadOnly.h"
#include "Wine.h"
#include "text/NomorPajak.h"

#include <QAction>
#include <QMenu>
#include <QTableWidget>

#include <algorithm>
#include <filesystem>

namespace setoran::test {
namespace {

namespace fs = std::filesystem;

// Adds helpers to the program fixture: turning a bare name into a full path under the test folder,
// queuing that path as the next file-dialog answer, building the expected main-window title, and
// writing a file that holds a taxpayer.
class FileTest : public ProgramTest {
protected:
    QString jalur(const std::string& name) const { return QString::fromStdString(file(name)); }
    // Appends the full path, not the bare name, as the next answer a file dialog gives.
    void pilih(const std::string& name) { dialog.fileNames.push_back(jalur(name)); }
    // For example, judul("a.dssp") gives "Pranala SSP 4.6 (a.dssp)". A read-only open adds a
    // suffix after it, as checked below.
    QString judul(const QString& nama) const { return QStringLiteral("Pranala SSP 4.6 (") + nama + QLatin1Char(')'); }
    /// A taxpayer's file with two signers and payments 1 and 5.
    void tulisWP(const std::string& name) {
        TDataSSP wp;
        wp.Tipe = TipeWP;
        wp.NPWP = "222222222222222";
        TDataSSP budi;
        budi.Tipe = TipeTTD;
        budi.NamaTTD = "Budi";
        // The copy keeps the signer type, so only the signer's name differs between the two
        // records.
        TDataSSP ani = budi;
        ani.NamaTTD = "Ani";
        // The taxpayer and signer records sit between the payments, so a test that opens this file
        // expects only two table rows, with payment 5 on top and the signers listed Budi then Ani.
        tulis(name, {pembayaran(1), wp, budi, pembayaran(5), ani});
    }
};

// Switching files must clear every trace of the first one: the taxpayer fields, the panel, the
// signer list, and the taxpayer number that saving and printing depend on.
TEST_F(FileTest, NothingOfOneTaxpayersFileReachesAnother) {
    tulisWP("tanpajudul1.dssp");
    // An empty file, with no taxpayer record and no payments.
    tulis("lain.dssp", {});
    mulai();
    // A payment of the first file in the panel, its proof typed, its taxpayer in the taxpayer window.
    klikBaris(0);
    // Typing a proof into the panel puts state in place that the switch must then wipe.
    edit("EditNTPN")->setText(QStringLiteral("0A1B2C3D4E5F6G7H"));
    ASSERT_EQ(b().form2->teksNPWP(), QStringLiteral("222222222222222"));
    ASSERT_FALSE(combo("ComboBox1")->currentText().isEmpty());

    pilih("lain.dssp");
    menu("mnBuka");
    ASSERT_EQ(b().namaFile(), jalur("lain.dssp"));
    // The taxpayer window shows the file's taxpayer, here none; the panel starts anew.
    for (const char* kotak : {"Edit1", "Edit2", "Edit3", "Edit14", "Edit16", "Edit8"})
        EXPECT_EQ(anak<QLineEdit>(b().form2, kotak)->text(), QString()) << kotak;
    // Label1 holds the next payment number. It is one above the highest stored number, so an empty
    // file starts at 1.
    EXPECT_EQ(label("Label1"), QStringLiteral("1"));
    EXPECT_EQ(combo("ComboBox1")->currentText(), QString());
    EXPECT_EQ(combo("ComboBox2")->currentText(), QString());
    EXPECT_EQ(edit("Edit7")->text(), QString());
    EXPECT_EQ(edit("Edit13")->text(), QString());
    EXPECT_EQ(edit("EditNTPN")->text(), QString());
    // The signer list is empty because the new file holds no signer records.
    EXPECT_EQ(combo("ComboBox3")->count(), 0);
    EXPECT_EQ(combo("ComboBox3")->currentText(), QString());

    // Nothing can be saved into it or printed from it without its own taxpayer's number.
    dialog.messages.clear();
    combo("ComboBox1")->setEditText(QStringLiteral("411128"));
    combo("ComboBox2")->setEditText(QStringLiteral("420"));
    combo("ComboBox3")->setEditText(QStringLiteral("Ani"));
    klik("Button1");
    b().form2->close();
    // The path is queued for the save dialog of the PDF print command.
    dialog.fileNames.push_back(jalur("slip.pdf"));
    menu("mnCetak1Pdf");
    // Two identical refusals, one for the save and one for the PDF, both asking for the taxpayer
    // number.
    EXPECT_EQ(dialog.messages, (QStringList{QString::fromUtf8(PesanNPWP), QString::fromUtf8(PesanNPWP)}));
    // The file stays at zero bytes, so the refused save wrote nothing.
    EXPECT_EQ(isiFile(file("lain.dssp")), std::string());
    EXPECT_FALSE(fs::exists(file("slip.pdf")));
}

TEST_F(FileTest, BaruMakesAnEmptyDataFileAndAsksForTheTaxpayer) {
    mulai();
    // Edit15 is changed first so the check below can show that the new file resets it.
    edit("Edit15")->setText(QStringLiteral("lain"));
    // The name is given without an extension, so the command must add .dssp.
    pilih("pajak2024");
    menu("mnsimpan1");

    const QString nama = jalur("pajak2024.dssp");
    ASSERT_TRUE(fs::exists(file("pajak2024.dssp")));
    // A new file holds nothing at all, not even a taxpayer record, until the taxpayer window saves
    // one.
    EXPECT_EQ(fs::file_size(file("pajak2024.dssp")), 0u);
    EXPECT_EQ(dialog.fileFilters, QStringList{QStringLiteral("*.dssp")});
    EXPECT_EQ(b().namaFile(), nama);
    EXPECT_EQ(b().namaFile(), nama);
    EXPECT_EQ(form1()->windowTitle(), judul(nama));
    EXPECT_EQ(label("Label1"), QStringLiteral("1"));
    // The value typed above is replaced by the one the program sets at start.
    EXPECT_EQ(edit("Edit15")->text(), QStringLiteral("5 Maret 2026"));
    EXPECT_EQ(baris(), 0);
    // The taxpayer window opens at once, and the main window stays disabled while it is up.
    EXPECT_TRUE(b().form2->isVisible());
    EXPECT_FALSE(form1()->isEnabled());
    EXPECT_EQ(sejarah(), std::vector<std::string>{file("pajak2024.dssp")});
    // The save dialog opened by this command carries the command's own title.
    EXPECT_EQ(dialog.saveTitles, QStringList{QStringLiteral("Baru")});
}

// The extension is matched regardless of case, so PAJAK.DSSP is kept as typed and not given a
// second extension.
TEST_F(FileTest, BaruKeepsAnExtensionTypedInCapitals) {
    mulai();
    pilih("PAJAK.DSSP");
    menu("mnsimpan1");
    EXPECT_TRUE(fs::exists(file("PAJAK.DSSP")));
    EXPECT_FALSE(fs::exists(file("PAJAK.DSSP.dssp")));
    EXPECT_EQ(b().namaFile(), jalur("PAJAK.DSSP"));
}

TEST_F(FileTest, BaruOnTheFileInUseOrCancelledDoesNothing) {
    tulis("tanpajudul1.dssp", {pembayaran(1)});
    const std::string sebelum = isiFile(file("tanpajudul1.dssp"));
    mulai();
    // Three answers are tried: the bare name of the file in use, its full path, and an empty
    // string, which stands for a cancelled dialog.
    for (const QString& nama : {QStringLiteral("tanpajudul1.dssp"), jalur("tanpajudul1.dssp"), QString()}) {
        dialog.fileNames.push_back(nama);
        menu("mnsimpan1");
        // Neither window opens for any of the three answers.
        EXPECT_FALSE(b().form4->isVisible()) << nama.toStdString();
        EXPECT_FALSE(b().form2->isVisible()) << nama.toStdString();
    }
    // The file in use keeps its bytes and its name, and the history gets no entry.
    EXPECT_EQ(isiFile(file("tanpajudul1.dssp")), sebelum);
    EXPECT_EQ(b().namaFile(), QStringLiteral("tanpajudul1.dssp"));
    EXPECT_EQ(sejarah(), std::vector<std::string>{});
}

// Opening a file replaces the table, the next number, the taxpayer fields and the signer list with
// those of the chosen file.
TEST_F(FileTest, BukaFileOpensAnotherTaxpayersFile) {
    tulis("tanpajudul1.dssp", {pembayaran(9)});
    tulisWP("wp.dssp");
    mulai();
    // Edit15 is changed so that the open can be seen to reset it.
    edit("Edit15")->setText(QStringLiteral("lain"));
    pilih("wp.dssp");
    menu("mnBuka");

    const QString nama = jalur("wp.dssp");
    EXPECT_TRUE(dialog.messages.isEmpty()) << dialog.lastMessage().toStdString();
    EXPECT_EQ(dialog.fileFilters, QStringList{QStringLiteral("*.dssp")});
    EXPECT_EQ(b().namaFile(), nama);
    EXPECT_EQ(b().namaFile(), nama);
    EXPECT_EQ(form1()->windowTitle(), judul(nama));
    // Only the two payment records become rows; the taxpayer and signer records do not.
    ASSERT_EQ(baris(), 2);
    // Rows run from the highest number down, so row 0 is payment 5.
    EXPECT_EQ(sel(0, 1), QStringLiteral("5"));
    // The next number is the highest plus one: 5 + 1 = 6.
    EXPECT_EQ(label("Label1"), QStringLiteral("6"));
    EXPECT_EQ(edit("Edit15")->text(), QStringLiteral("5 Maret 2026"));
    EXPECT_EQ(b().form2->teksNPWP(), QStringLiteral("222222222222222"));
    QComboBox* ttd = combo("ComboBox3");
    ASSERT_EQ(ttd->count(), 2);
    EXPECT_EQ(ttd->itemText(0), QStringLiteral("Budi"));
    EXPECT_EQ(ttd->itemText(1), QStringLiteral("Ani"));
    // The first signer in file order is selected.
    EXPECT_EQ(ttd->currentText(), QStringLiteral("Budi"));
    EXPECT_EQ(sejarah(), std::vector<std::string>{file("wp.dssp")});
    // Unlike a new file, an opened one leaves the main window enabled.
    EXPECT_TRUE(form1()->isEnabled());
}

// The .txt file holds a valid payment, yet it is refused by its name alone, and the table still
// shows payment 1 from the file in use.
TEST_F(FileTest, BukaFileRefusesANameWithoutTheDataExtension) {
    tulis("tanpajudul1.dssp", {pembayaran(1)});
    tulis("laporan.txt", {pembayaran(2)});
    mulai();
    pilih("laporan.txt");
    menu("mnBuka");
    EXPECT_EQ(dialog.messages, QStringList{QStringLiteral("File tidak bisa dibuka")});
    EXPECT_EQ(b().namaFile(), QStringLiteral("tanpajudul1.dssp"));
    EXPECT_EQ(b().namaFile(), QStringLiteral("tanpajudul1.dssp"));
    EXPECT_EQ(sel(0, 1), QStringLiteral("1"));
    EXPECT_EQ(sejarah(), std::vector<std::string>{});
}

// Choosing the file already in use gives no message and adds no history entry.
TEST_F(FileTest, BukaFileOnTheFileInUseChangesNothing) {
    mulai();
    pilih("tanpajudul1.dssp");
    menu("mnBuka");
    EXPECT_TRUE(dialog.messages.isEmpty());
    EXPECT_EQ(b().namaFile(), QStringLiteral("tanpajudul1.dssp"));
    EXPECT_EQ(sejarah(), std::vector<std::string>{});
}

TEST_F(FileTest, AFileThatCannotBeOpenedKeepsThePreviousFileInUse) {
    tulis("tanpajudul1.dssp", {pembayaran(1)});
    mulai();
    pilih("hilang.dssp");
    pilihMenu("mnBuka");
    ASSERT_EQ(dialog.messages.size(), 1);
    // The error message names the file that could not be opened.
    EXPECT_TRUE(dialog.messages[0].contains(QStringLiteral("hilang.dssp"))) << dialog.messages[0].toStdString();
    EXPECT_EQ(b().namaFile(), QStringLiteral("tanpajudul1.dssp"));
    EXPECT_EQ(b().namaFile(), QStringLiteral("tanpajudul1.dssp"));
    EXPECT_EQ(form1()->windowTitle(), judul(QStringLiteral("tanpajudul1.dssp")));
    // A failed open does not create the missing file.
    EXPECT_FALSE(fs::exists(file("hilang.dssp")));
    EXPECT_EQ(sejarah(), std::vector<std::string>{});

    // The next save still goes to the file in use.
    siapSimpan();
    klik("Button3");
    klik("Button1");
    EXPECT_EQ(rekaman(file("tanpajudul1.dssp")).size(), 2u);
}

TEST_F(FileTest, AFileThatCanOnlyBeReadOpensForReadingWithAWarning) {
#ifdef _WIN32
    // The read-only case needs a user other than root, because root can write to a file whatever
    // its permissions.
    GTEST_SKIP() << "giving up root is POSIX";
#else
    tulis("tanpajudul1.dssp", {pembayaran(9)});
    tulisWP("ro.dssp");
    const std::string asli = isiFile(file("ro.dssp"));
    mulai();
    makeReadOnly(file("ro.dssp"));
    // Only the data file is read-only; the history takes the use for whoever runs the check.
    fs::permissions(file("sejarah.dsj"), fs::perms::others_write | fs::perms::group_write, fs::perm_options::add);
    const QString nama = jalur("ro.dssp");
    // The checks run inside this lambda so that they can run under a user other than root. The
    // lambda reports success as the absence of any failure up to that point.
    const auto periksa = [&] {
        pilih("ro.dssp");
        menu("mnBuka");
        // The exact warning, which names the full path.
        EXPECT_EQ(dialog.messages, QStringList{QStringLiteral("File ") + nama +
                                               QStringLiteral(" hanya dapat dibaca, jadi dibuka hanya untuk dibaca: "
                                                              "perubahan tidak dapat disimpan.")});
        // This is a single warning and no question, so the open goes ahead without asking.
        EXPECT_EQ(dialog.messageKinds, QList<JenisPesan>{JenisPesan::Peringatan});
        EXPECT_TRUE(dialog.questions.isEmpty());
        EXPECT_EQ(b().namaFile(), nama);
        EXPECT_EQ(form1()->windowTitle(), judul(nama) + QStringLiteral(" [hanya dibaca]"));
        EXPECT_EQ(baris(), 2);
        EXPECT_EQ(b().form2->teksNPWP(), QStringLiteral("222222222222222"));
        // Every control that would write is disabled: the save button, MenuItem2 (which elsewhere
        // opens the delete question), and both buttons of the taxpayer window.
        EXPECT_FALSE(tombol("Button1")->isEnabled());
        EXPECT_FALSE(form1()->findChild<QAction*>(QStringLiteral("MenuItem2"))->isEnabled());
        EXPECT_FALSE(anak<QPushButton>(b().form2, "Button1")->isEnabled());
        EXPECT_FALSE(anak<QPushButton>(b().form2, "Button2")->isEnabled());
        EXPECT_EQ(sejarah(), std::vector<std::string>{file("ro.dssp")});
        // Opening the file read-only leaves its bytes untouched.
        EXPECT_EQ(isiFile(file("ro.dssp")), asli);
        return !::testing::Test::HasFailure();
    };
    const HasilBukanRoot hasil = JalankanBukanRoot(periksa);
    // TidakBisa means root could not be given up, so the test is skipped. Any other result must be
    // Lulus.
    if (hasil == HasilBukanRoot::TidakBisa)
        GTEST_SKIP() << "cannot give up root";
    EXPECT_EQ(hasil, HasilBukanRoot::Lulus);
#endif
}

TEST_F(FileTest, AWriteUndoneAtTheOpenIsToldOnce) {
    // Payments 1 and 2, with a write over the second that stopped halfway and left its journal.
    const auto robek = [this](const std::string& name, std::uint16_t nomor) {
        tulis(name, {pembayaran(nomor), pembayaran(static_cast<std::uint16_t>(nomor + 1))});
        // The new record has the same number and an amount of 5, so it differs from the stored one
        // in its amount.
        const TDataSSP baru = pembayaran(static_cast<std::uint16_t>(nomor + 1), 5);
        const std::string jalurData = file(name);
        {
            // Stopped once its journal is on disk (created, written, flushed, its folder flushed).
            Dokumen d;
            d.buka(jalurData);
            // While mogok lives, the overwrite throws IoError. The block then ends, so the
            // document and mogok are gone before the bytes are read back.
            Mogok mogok(5);
            EXPECT_THROW(d.timpaPembayaran(*d.cariPembayaran(static_cast<std::uint16_t>(nomor + 1)), baru), IoError);
        }
        std::string isi = isiFile(jalurData);
        const std::string asli = isi;
        // Half of the new record reached the disk.
        const auto b = baru.encode();
        // Records have a fixed size, and the second one starts Size bytes in. The first half of
        // the new record is pasted there.
        std::copy(b.begin(), b.begin() + TDataSSP::Size / 2, isi.begin() + TDataSSP::Size);
        // Rewrites the whole file with the damaged bytes in place of the old content.
        std::ofstream(jalurData, std::ios::binary | std::ios::trunc) << isi;
        return asli;
    };
    const std::string asliAwal = robek("tanpajudul1.dssp", 1);
    // The second file uses payments 5 and 6.
    const std::string asliLain = robek("lain.dssp", 5);
    const QString pesan = QString::fromUtf8(PesanDipulihkan);

    // At the start, for the default file.
    mulai();
    // Starting the program opens the default file, undoes the half-finished write, and says so
    // once with an information message.
    EXPECT_EQ(dialog.messages, QStringList{pesan});
    EXPECT_EQ(dialog.messageKinds, QList<JenisPesan>{JenisPesan::Informasi});
    EXPECT_EQ(isiFile(file("tanpajudul1.dssp")), asliAwal);
    EXPECT_EQ(baris(), 2);

    // At "Buka File".
    pilih("lain.dssp");
    menu("mnBuka");
    EXPECT_EQ(dialog.messages, (QStringList{pesan, pesan}));
    EXPECT_EQ(dialog.messageKinds, (QList<JenisPesan>{JenisPesan::Informasi, JenisPesan::Informasi}));
    EXPECT_EQ(isiFile(file("lain.dssp")), asliLain);
    // The journal, named after the data file with .jurnal added, is gone after the recovery.
    EXPECT_FALSE(fs::exists(file("lain.dssp.jurnal")));
    ASSERT_EQ(baris(), 2);
    // Row 0 is payment 6, read from the restored record.
    EXPECT_EQ(sel(0, 1), QStringLiteral("6"));

    // Nothing was left to undo the next time.
    pilih("tanpajudul1.dssp");
    menu("mnBuka");
    // Reopening the first file adds no third message, so its journal was used up at the start.
    EXPECT_EQ(dialog.messages.size(), 2);
}

TEST_F(FileTest, SimpanSebagaiCopiesTheBytesAndContinuesUnderTheNewName) {
    tulisWP("tanpajudul1.dssp");
    const std::string sebelum = isiFile(file("tanpajudul1.dssp"));
    mulai();
    // No extension is given, so .dssp is added to the copy's name.
    pilih("salinan");
    menu("MnSimpa2");

    const QString nama = jalur("salinan.dssp");
    // The copy holds exactly the bytes of the source.
    EXPECT_EQ(isiFile(file("salinan.dssp")), sebelum);
    EXPECT_EQ(b().namaFile(), nama);
    EXPECT_EQ(b().namaFile(), nama);
    EXPECT_EQ(form1()->windowTitle(), judul(nama));
    EXPECT_EQ(sejarah(), std::vector<std::string>{file("salinan.dssp")});

    // A save after that lands in the copy: tulisWP's five records plus one new one make six, while
    // the source keeps its bytes.
    siapSimpan();
    klik("Button3");
    klik("Button1");
    EXPECT_EQ(rekaman(file("salinan.dssp")).size(), 6u);
    EXPECT_EQ(isiFile(file("tanpajudul1.dssp")), sebelum);
}

TEST_F(FileTest, SimpanSebagaiReplacesAnExistingTarget) {
    tulis("tanpajudul1.dssp", {pembayaran(1)});
    tulis("lama.dssp", {pembayaran(7), pembayaran(8)});
    mulai();
    pilih("lama.dssp");
    menu("MnSimpa2");
    // The old content of the target is replaced by a copy of the file in use.
    EXPECT_EQ(isiFile(file("lama.dssp")), isiFile(file("tanpajudul1.dssp")));
}

TEST_F(FileTest, SimpanSebagaiOverAnExistingTargetGoesOnInTheCopy) {
    tulis("tanpajudul1.dssp", {pembayaran(1)});
    tulis("lama.dssp", {pembayaran(7), pembayaran(8)});
    const std::string asli = isiFile(file("tanpajudul1.dssp"));
    mulai();
    pilih("lama.dssp");
    menu("MnSimpa2");
    ASSERT_TRUE(dialog.messages.isEmpty()) << dialog.lastMessage().toStdString();
    // The table, the next number and the next save all belong to the copy, none to the file it replaced.
    ASSERT_EQ(baris(), 1);
    EXPECT_EQ(sel(0, 1), QStringLiteral("1"));
    siapSimpan();
    klik("Button3");
    // The next number follows the copy's highest payment, 1 + 1 = 2, not the replaced file's 8.
    EXPECT_EQ(label("Label1"), QStringLiteral("2"));
    klik("Button1");
    const std::vector<TDataSSP> salinan = rekaman(file("lama.dssp"));
    ASSERT_EQ(salinan.size(), 2u);
    EXPECT_EQ(salinan[0].Nomor, 1);
    EXPECT_EQ(salinan[1].Nomor, 2);
    EXPECT_EQ(isiFile(file("tanpajudul1.dssp")), asli);
}

TEST_F(FileTest, SimpanSebagaiOntoAFullDiskKeepsTheOldTargetAndSaysWhy) {
#ifdef _WIN32
    GTEST_SKIP() << "no small filesystem to fill";
#else
    DiskKecil disk(64);
    // ok() being false means the small filesystem could not be mounted, so the test is skipped.
    if (!disk.ok())
        GTEST_SKIP() << "no privilege to mount a small filesystem";
    // A copy larger than the room the old target leaves when it goes.
    std::vector<TDataSSP> banyak;
    // Thirty payments make the source large enough that its copy cannot fit.
    for (std::uint16_t n = 1; n <= 30; ++n)
        banyak.push_back(pembayaran(n));
    tulis("tanpajudul1.dssp", banyak);
    tulis("lama.dssp", {pembayaran(7)});
    const std::string target = disk.file("lama.dssp");
    // The old target lives on the small filesystem, while the source stays in the test folder.
    fs::copy_file(file("lama.dssp"), target);
    const std::string lama = isiFile(target);
    disk.penuhi();
    mulai();
    dialog.fileNames.push_back(QString::fromStdString(target));
    menu("MnSimpa2");

    // The warning names the target and says the disk is full.
    EXPECT_EQ(dialog.messages, QStringList{QStringLiteral("Gagal menulis berkas ") + QString::fromStdString(target) +
                                           QStringLiteral(": ruang disk sudah penuh")});
    EXPECT_EQ(dialog.messageKinds, QList<JenisPesan>{JenisPesan::Peringatan});
    // The old target keeps its bytes after the failed copy.
    EXPECT_EQ(isiFile(target), lama);
    std::vector<std::string> ada;
    for (const auto& e : fs::directory_iterator(disk.path()))
        ada.push_back(e.path().filename().string());
    std::sort(ada.begin(), ada.end());
    // Only .penuh, .penuh2 and the target remain, so the failed copy left no other file behind.
    EXPECT_EQ(ada, (std::vector<std::string>{".penuh", ".penuh2", "lama.dssp"}));
    // The file in use stays, and so does its title.
    EXPECT_EQ(b().namaFile(), QStringLiteral("tanpajudul1.dssp"));
    EXPECT_EQ(form1()->windowTitle(), judul(QStringLiteral("tanpajudul1.dssp")));
    // The file in use still shows all thirty payments.
    EXPECT_EQ(baris(), 30);
    // A failed copy adds no history entry.
    EXPECT_EQ(sejarah(), std::vector<std::string>{});
#endif
}

TEST_F(FileTest, SimpanSebagaiRightAfterBaruCopiesTheEmptyFile) {
    tulis("tanpajudul1.dssp", {pembayaran(1)});
    mulai();
    pilih("baru");
    menu("mnsimpan1");
    // The new file leaves the taxpayer window open, so it is closed before the next command.
    b().form2->close();
    pilih("kedua");
    menu("MnSimpa2");
    ASSERT_TRUE(fs::exists(file("kedua.dssp")));
    // Copying a zero-byte file gives a zero-byte copy.
    EXPECT_EQ(fs::file_size(file("kedua.dssp")), 0u);
    EXPECT_EQ(b().namaFile(), jalur("kedua.dssp"));
}

TEST_F(FileTest, SimpanSebagaiOntoTheFileInUseCopiesNothing) {
    tulis("tanpajudul1.dssp", {pembayaran(1)});
    const std::string sebelum = isiFile(file("tanpajudul1.dssp"));
    mulai();
    // The bare name, with .dssp added, resolves to the file in use. That gives no message and
    // copies nothing.
    pilih("tanpajudul1");
    menu("MnSimpa2");
    EXPECT_TRUE(dialog.messages.isEmpty());
    EXPECT_EQ(isiFile(file("tanpajudul1.dssp")), sebelum);
    EXPECT_EQ(b().namaFile(), jalur("tanpajudul1.dssp"));
}

TEST_F(FileTest, SimpanSebagaiWithoutTheDataFileSaysSo) {
    if (test::DiWine())
        GTEST_SKIP() << TerhapusWine;
    mulai();
    // The data file disappears after the start, so the copy has no source to read.
    fs::remove(file("tanpajudul1.dssp"));
    pilih("salinan");
    menu("MnSimpa2");
    ASSERT_EQ(dialog.messages.size(), 1);
    EXPECT_EQ(dialog.messages[0], QStringLiteral("File data tidak ada: ") + jalur("tanpajudul1.dssp"));
    // No copy is created when the source is missing.
    EXPECT_FALSE(fs::exists(file("salinan.dssp")));
    EXPECT_EQ(b().namaFile(), QStringLiteral("tanpajudul1.dssp"));
}

// Moving the fixture's clock forward a minute before each command gives every use a later time. A
// file used again moves to the front instead of appearing twice.
TEST_F(FileTest, EveryFilePutInUseIsRecordedOnceWithItsLatestUse) {
    tulis("a.dssp", {pembayaran(1)});
    mulai();
    pilih("a.dssp");
    menu("mnBuka");
    sekarang = sekarang.addSecs(60);
    pilih("b");
    menu("mnsimpan1");
    b().form2->close();
    sekarang = sekarang.addSecs(60);
    pilih("c");
    menu("MnSimpa2");
    sekarang = sekarang.addSecs(60);
    pilih("a.dssp");
    menu("mnBuka");
    // a was used last, then c, then b, and a appears only once.
    EXPECT_EQ(sejarah(), (std::vector<std::string>{file("a.dssp"), file("c.dssp"), file("b.dssp")}));
}

TEST_F(FileTest, DataWajibPajakLoadsAndShowsTheTaxpayerWindowOverTheMainWindow) {
    tulisWP("tanpajudul1.dssp");
    mulai();
    // Edit1 is cleared first, so the check below shows that the command reloads the taxpayer from
    // the file.
    b().form2->findChild<QLineEdit*>(QStringLiteral("Edit1"))->clear();
    menu("mnDataWP");
    EXPECT_TRUE(b().form2->isVisible());
    EXPECT_FALSE(form1()->isEnabled());
    EXPECT_EQ(b().form2->teksNPWP(), QStringLiteral("222222222222222"));
    b().form2->close();
    EXPECT_TRUE(form1()->isEnabled());
}

TEST_F(FileTest, DataWajibPajakWithoutADataFileOffersANewOne) {
    if (test::DiWine())
        GTEST_SKIP() << TerhapusWine;
    mulai();
    fs::remove(file("tanpajudul1.dssp"));
    // This name is queued for the new-file dialog that follows the message.
    pilih("baru");
    menu("mnDataWP");
    // The message comes first, then the new file is created, put in use, and its taxpayer window
    // opened.
    ASSERT_FALSE(dialog.messages.isEmpty());
    EXPECT_TRUE(
        dialog.messages[0].startsWith(QStringLiteral("Data File tidak ada, silahkan membuat file terlebih dahulu.")))
        << dialog.messages[0].toStdString();
    EXPECT_TRUE(fs::exists(file("baru.dssp")));
    EXPECT_EQ(b().namaFile(), jalur("baru.dssp"));
    EXPECT_TRUE(b().form2->isVisible());
}

TEST_F(FileTest, SejarahFileListsTheHistoryNewestFirst) {
    tulis("a.dssp", {});
    tulis("b.dssp", {});
    mulai();
    pilih("a.dssp");
    menu("mnBuka");
    // Moving the clock a day ahead makes b the newer entry.
    sekarang = sekarang.addDays(1);
    pilih("b.dssp");
    menu("mnBuka");
    menu("mnHis");
    EXPECT_TRUE(b().form9->isVisible());
    EXPECT_FALSE(form1()->isEnabled());
    // Column 1 of the history grid holds the full path, newest first.
    auto* daftar = anak<QTableWidget>(b().form9, "StringGrid1");
    ASSERT_EQ(daftar->rowCount(), 2);
    EXPECT_EQ(daftar->item(0, 1)->text(), jalur("b.dssp"));
    EXPECT_EQ(daftar->item(1, 1)->text(), jalur("a.dssp"));
}

TEST_F(FileTest, MenuCommandsOpenTheirWindows) {
    mulai();
    // Each case pairs a menu item with the window it opens, and records whether the main window is
    // disabled while that window is up.
    struct Buka {
        const char* item;
        QWidget* jendela;
        bool matikanUtama;
    };
    for (const Buka& c :
         {Buka{"MenuItem5", b().form11, true}, Buka{"mnLap", b().form6, true}, Buka{"MenuItem1", b().form3, false}}) {
        menu(c.item);
        EXPECT_TRUE(c.jendela->isVisible()) << c.item;
        EXPECT_EQ(form1()->isEnabled(), !c.matikanUtama) << c.item;
        c.jendela->close();
        EXPECT_TRUE(form1()->isEnabled()) << c.item;
    }
    // Button19 opens form7 and disables the main window.
    klik("Button19");
    EXPECT_TRUE(b().form7->isVisible());
    EXPECT_FALSE(form1()->isEnabled());
}

TEST_F(FileTest, TheMenuBarCarriesTheDocumentedItems) {
    mulai();
    // As shown: the ampersand only marks the letter that opens an item with the keyboard.
    const auto judul = [this](const char* nama) {
        QAction* a = form1()->findChild<QAction*>(QLatin1String(nama));
        // A missing action yields "<tidak ada>", so the comparison fails with a readable value
        // instead of dereferencing null.
        return a ? QString(a->text()).remove(QLatin1Char('&')) : QStringLiteral("<tidak ada>");
    };
    EXPECT_EQ(judul("mnsimpan1"), QStringLiteral("Baru"));
    EXPECT_EQ(judul("mnBuka"), QStringLiteral("Buka File"));
    EXPECT_EQ(judul("MnSimpa2"), QStringLiteral("Simpan Sebagai"));
    EXPECT_EQ(judul("mnHis"), QStringLiteral("Sejarah File"));
    EXPECT_EQ(judul("mnsparator1"), QStringLiteral("---------------------"));
    EXPECT_EQ(judul("MnTutup"), QStringLiteral("Keluar"));
    EXPECT_EQ(judul("mnDataWP"), QStringLiteral("Data_Wajib_Pajak"));
    EXPECT_EQ(judul("MenuItem5"), QStringLiteral("Pengaturan tebal garis pada cetakan"));
    EXPECT_EQ(judul("mnLap"), QStringLiteral("Laporan"));
    EXPECT_EQ(judul("mnAll"), QStringLiteral("Tampilkan satu Layar"));
    EXPECT_EQ(judul("mnAwal"), QStringLiteral("Tampilan Semula"));
    EXPECT_EQ(judul("mnEkspor"), QStringLiteral("Ekspor Data SSP"));
    EXPECT_EQ(judul("MenuItem1"), QStringLiteral("Donasi"));

    QMenu* cetak = di1<QMenu>("mnCetak");
    ASSERT_NE(cetak, nullptr);
    const QList<QAction*> item = cetak->actions();
    // Fourteen entries: MenuItem5 first, the print commands in perintahCetak order, then the
    // preview and PDF entries, a separator and mnTerpilih.
    ASSERT_EQ(item.size(), 14);
    EXPECT_EQ(item[0]->objectName(), QStringLiteral("MenuItem5"));
    for (std::size_t i = 0; i < perintahCetak().size(); ++i) {
        const PerintahCetak& p = perintahCetak()[i];
        EXPECT_EQ(item[static_cast<int>(i) + 1]->objectName(), QLatin1String(p.nama));
        EXPECT_EQ(judul(p.nama), QString::fromUtf8(p.judul));
        // Each print command also has a Pratinjau and a Pdf action, found by name under the main
        // window, and both carry the command's text.
        EXPECT_EQ(judul((std::string(p.nama) + "Pratinjau").c_str()), QString::fromUtf8(p.judul));
        EXPECT_EQ(judul((std::string(p.nama) + "Pdf").c_str()), QString::fromUtf8(p.judul));
    }
    EXPECT_EQ(QString(item[10]->text()).remove(QLatin1Char('&')), QStringLiteral("Pratinjau Cetak"));
    EXPECT_EQ(QString(item[11]->text()).remove(QLatin1Char('&')), QStringLiteral("Simpan PDF"));
    // Last, shown only while several rows are selected: that the commands print them all.
    EXPECT_TRUE(item[12]->isSeparator());
    EXPECT_EQ(item[13]->objectName(), QStringLiteral("mnTerpilih"));
    EXPECT_FALSE(item[13]->isVisible());
}

TEST_F(FileTest, EksporWritesTheWholePaymentTable) {
    tulis("tanpajudul1.dssp", {pembayaran(1), pembayaran(2)});
    mulai();
    pilih("data.csv");
    menu("mnEkspor");
    // The export dialog offers Excel first and CSV second.
    EXPECT_EQ(dialog.fileFilters, QStringList{QStringLiteral("Excel (*.xlsx);;CSV (*.csv)")});
    const std::string csv = isiFile(file("data.csv"));
    // The CSV starts with its header row.
    EXPECT_EQ(csv.rfind("No,Tahun,Bulan,Nilai", 0), 0u) << csv;
    // Rows end in CRLF and follow the table order, so payment 2 comes before payment 1.
    EXPECT_LT(csv.find("\r\n2,2026,"), csv.find("\r\n1,2026,")) << csv;
    // The proposed name is the data file's name with .xlsx in place of .dssp.
    EXPECT_EQ(dialog.proposals.last(), jalur("tanpajudul1.xlsx"));
    EXPECT_EQ(dialog.messages, QStringList{QStringLiteral("Data SSP Sudah di Ekspor ke:\n") + jalur("data.csv")});
    EXPECT_EQ(dialog.lastKind(), JenisPesan::Informasi);

    // With no extension and no filter chosen, the export writes a non-empty .xlsx.
    pilih("buku");
    menu("mnEkspor");
    EXPECT_GT(fs::file_size(file("buku.xlsx")), 0u);
    pilih("buku");
    // Choosing the CSV filter adds .csv and writes the same bytes as the first export.
    dialog.chosenFilters = {QStringLiteral("CSV (*.csv)")};
    menu("mnEkspor");
    EXPECT_EQ(isiFile(file("buku.csv")), csv);
}

TEST_F(FileTest, KeluarClosesTheMainWindow) {
    mulai();
    menu("MnTutup");
    EXPECT_FALSE(form1()->isVisible());
}

} // namespace
} // namespace setoran::test
