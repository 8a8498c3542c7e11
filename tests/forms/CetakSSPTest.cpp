/*
 * Tests the print menu's commands (printer, preview and PDF file) against a program started in a
 * temporary folder with a scripted dialog that answers print dialogs, file dialogs and questions
 * from queues and records every message. DialogCetak adds hooks on messages and finished jobs and
 * sends the preview's pages to a PDF file. Every answer must be queued before the menu action is
 * triggered, because triggering runs the whole command at once. Helpers read the written PDFs as
 * raw bytes to count pages, list page boxes and unpack streams, so output can be compared with
 * pages painted directly through gambarLembarLembar. CetakBanyakTest writes a data file of
 * payments before the program starts and selects rows with real mouse clicks to test commands that
 * cover several payments.
 */
#include "CetakSSP.h"
#include "DiskKecil.h"
#include "Pencetak.h"
#include "Program.h"
#include "ScriptedDialog.h"
#include "TempDir.h"
#include "Unit1.h"
#include "Unit2.h"
#include "Unit9.h"

#include "dasar/Error.h"
#include "print/DariRekaman.h"
#include "qtcanvas/QtCanvas.h"
#include "store/RecordFile.h"
#include "text/NomorPajak.h"

#include <QAction>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

using setoran::test::TempDir;

namespace {

// Reads the whole file as bytes so PDF text can be searched; a file that cannot be opened gives an
// empty string, which then counts as zero pages.
std::string baca(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Counts matches that may overlap, since each search resumes one character after the last hit:
// "aaa" holds "aa" twice.
int jumlah(const std::string& teks, const std::string& cari) {
    int n = 0;
    for (auto i = teks.find(cari); i != std::string::npos; i = teks.find(cari, i + 1))
        ++n;
    return n;
}

int jumlahHalaman(const std::string& pdf) {
    // "/Type /Page" also matches the start of every "/Type /Pages" node, so those are taken off: a
    // one-page PDF has two matches of the first and one of the second, giving 1.
    return jumlah(pdf, "/Type /Page") - jumlah(pdf, "/Type /Pages");
}

// The page boxes of a PDF, in order.
std::vector<std::string> kotakHalaman(const std::string& pdf) {
    std::vector<std::string> kotak;
    for (auto i = pdf.find("/MediaBox"); i != std::string::npos; i = pdf.find("/MediaBox", i + 1))
        kotak.push_back(pdf.substr(i, pdf.find(']', i) - i));
    return kotak;
}

// The drawing of a PDF: its streams unpacked (pages, fonts, pictures), without the metadata that names the time
// and the document.
std::vector<QByteArray> aliran(const std::string& pdf) {
    std::vector<QByteArray> hasil;
    const std::string awal = "stream\n";
    for (auto i = pdf.find(awal); i != std::string::npos; i = pdf.find(awal, i + 1)) {
        // "endstream\n" also contains "stream\n"; a match preceded by "end" is the close of a
        // stream, not its start, and is skipped.
        if (i >= 3 && pdf.compare(i - 3, 3, "end") == 0)
            continue;
        const auto mulai = i + awal.size();
        const auto akhir = pdf.find("endstream", mulai);
        QByteArray isi(pdf.data() + mulai, static_cast<qsizetype>(akhir - mulai));
        // Looks back for the " obj" that opens this stream's object, so only that object's
        // dictionary is searched for its filter.
        const auto kamus = pdf.rfind(" obj", i);
        if (pdf.substr(kamus, i - kamus).find("/FlateDecode") != std::string::npos)
            isi = qUncompress(QByteArray(4, '\0') + isi); // the size first: 0 lets it grow as it needs
        // Without dropping the XMP stream, two otherwise identical PDFs written at different
        // moments would never compare equal.
        if (!isi.contains("<x:xmpmeta"))
            hasil.push_back(isi);
        // Moves the search to the end of this stream so bytes inside it that happen to read
        // "stream\n" are not taken as another stream.
        i = akhir;
    }
    return hasil;
}

// A print dialog answer: the printer writes PDF to file, on a page of w x h points at dpi, with no margins.
std::function<bool(QPrinter&)> kePdf(const std::string& file, int dpi = 300, QSizeF halaman = {595, 842},
                                     QPageLayout::Orientation arah = QPageLayout::Portrait) {
    // Captures by value so the answer can be queued and run later, after kePdf has returned;
    // returning true stands for the user pressing print.
    return [=](QPrinter& p) {
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(QString::fromStdString(file));
        p.setResolution(dpi);
        // Full page with zero margins makes the page rectangle the whole paper, so the frame size
        // checks see the paper itself.
        p.setFullPage(true);
        p.setPageLayout(QPageLayout(QPageSize(halaman, QPageSize::Point), arah, QMarginsF(0, 0, 0, 0)));
        return true;
    };
}

// The scripted seam, with the preview's pages written to a PDF file so they can be counted.
class DialogCetak : public ScriptedDialog {
public:
    // Set in SetUp before the program is made, so every preview lands in the same file that tests
    // then count pages in.
    std::string berkasPratinjau;
    std::function<void()> saatPesan;                // runs while a message box is open
    std::function<void(const QPrinter&)> saatCetak; // runs as each print job ends
    // The hook runs before the base records the message, so it sees the windows as they are while
    // the message box would be showing.
    void message(const QString& text, JenisPesan jenis) override {
        if (saatPesan)
            saatPesan();
        ScriptedDialog::message(text, jenis);
    }
    void printed(const QPrinter& printer) override {
        if (saatCetak)
            saatCetak(printer);
        ScriptedDialog::printed(printer);
    }
    // Output format and file are set before the base paints, so the preview's pages are written
    // out instead of only shown.
    void printPreview(QPrinter& printer, const std::function<void(QPrinter*)>& paint) override {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(berkasPratinjau));
        ScriptedDialog::printPreview(printer, paint);
    }
};

// One finished print job as the printer reported it: its document name and the file it was written
// to.
struct Pekerjaan {
    QString judul;
    std::string berkas;
};

// The program started in a temporary folder, its taxpayer and signer filled in, every print job noted.
class CetakTest : public ::testing::Test {
protected:
    // Order matters: the preview path is set before the program exists, the start window is
    // closed, a valid NPWP and signer are filled so the checks pass, and start-up messages are
    // cleared before the job hook is installed so only a test's own output is recorded.
    void SetUp() override {
        dialog.berkasPratinjau = file("pratinjau.pdf");
        // The clock is fixed so names and pages built from the current time stay the same on every
        // run.
        program = std::make_unique<Program>(dialog, QString::fromStdString(dir.path().string()),
                                            [] { return QDateTime(QDate(2026, 3, 5), QTime(10, 30)); });
        ASSERT_TRUE(program->mulai());
        b().form9->close();
        npwp(QStringLiteral("012345678901234"));
        ttd(QStringLiteral("Ani"));
        dialog.messages.clear();
        dialog.saatCetak = [this](const QPrinter& p) {
            pekerjaan.push_back({p.docName(), p.outputFileName().toStdString()});
        };
    }

    Bersama& b() { return program->bersama(); }
    std::string file(const std::string& name) const { return dir.file(name); }
    void npwp(const QString& t) { b().form2->findChild<QLineEdit*>(QStringLiteral("Edit1"))->setText(t); }
    void ttd(const QString& t) { b().form1->findChild<QComboBox*>(QStringLiteral("ComboBox3"))->setEditText(t); }
    // Fails the test at once if the action is missing, since trigger on a null pointer would
    // crash; the command runs inside trigger.
    void menu(const QString& nama) {
        QAction* a = b().form1->findChild<QAction*>(nama);
        ASSERT_NE(a, nullptr) << nama.toStdString();
        a->trigger();
    }
    // The title a single copy's job carries, for example n = 3 gives the program's title followed
    // by " Hal 3".
    QString judul(int n) const { return program->bersama().teks.judul + QStringLiteral(" Hal %1").arg(n); }

    TempDir dir;
    DialogCetak dialog;
    // Declared after dialog and dir, so the program is destroyed first, while the dialog it was
    // given and the folder it works in still exist.
    std::unique_ptr<Program> program;
    std::vector<Pekerjaan> pekerjaan;
};

} // namespace

TEST_F(CetakTest, MenuHoldsTheNineCommandsInOrder) {
    const std::vector<std::pair<const char*, const char*>> harap = {
        {"mnCetak1", "Cetak Hal 1"},        {"mnCetak2", "Cetak Hal 2"},         {"mnCetak3", "Cetak Hal 3"},
        {"mnCetak4", "Cetak Hal 4"},        {"mnCetak5", "Cetak Hal 5"},         {"mnCetakall", "Cetak Hal 4 s/d 1"},
        {"mnCetak15", "Cetak Hal 5 s/d 1"}, {"MenuItem3", "Cetak Hal 1 s/d 4 "}, {"MenuItem4", "Cetak Hal 1 s/d 5"},
    };
    const auto& perintah = perintahCetak();
    // perintahCetak is the table the menu is built from; its order and lembar lists are the
    // contract the run commands follow.
    ASSERT_EQ(perintah.size(), harap.size());
    for (std::size_t i = 0; i < harap.size(); ++i) {
        EXPECT_STREQ(perintah[i].nama, harap[i].first);
        EXPECT_STREQ(perintah[i].judul, harap[i].second);
    }
    EXPECT_EQ(perintah[5].lembar, (std::vector<int>{4, 3, 2, 1}));
    EXPECT_EQ(perintah[6].lembar, (std::vector<int>{5, 4, 3, 2, 1}));
    EXPECT_EQ(perintah[7].lembar, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(perintah[8].lembar, (std::vector<int>{1, 2, 3, 4, 5}));

    // The menu itself: the thickness item, then the nine commands with these captions.
    const QMenu* mnCetak = b().form1->findChild<QMenu*>(QStringLiteral("mnCetak"));
    ASSERT_NE(mnCetak, nullptr);
    // Ampersands mark keyboard mnemonics and are removed before comparing captions.
    EXPECT_EQ(QString(mnCetak->title()).remove(QLatin1Char('&')), QStringLiteral("Cetak_SSP"));
    const QList<QAction*> aksi = mnCetak->actions();
    // At least ten actions: the line-thickness item first, then the nine commands, hence the
    // offset of one below.
    ASSERT_GE(aksi.size(), 10);
    EXPECT_EQ(aksi[0]->objectName(), QStringLiteral("MenuItem5"));
    EXPECT_EQ(QString(aksi[0]->text()).remove(QLatin1Char('&')), QStringLiteral("Pengaturan tebal garis pada cetakan"));
    for (std::size_t i = 0; i < harap.size(); ++i) {
        const QAction* a = aksi[static_cast<int>(i) + 1];
        EXPECT_EQ(a->objectName(), QLatin1String(harap[i].first));
        EXPECT_EQ(a->text(), QString::fromUtf8(harap[i].second));
    }
}

TEST_F(CetakTest, ChecksStopEveryOutputBeforeItsDialog) {
    struct Kasus {
        QString npwp, ttd;
        QString pesan;
        bool jendelaWP;
    };
    const QString pesanNPWP = QString::fromUtf8(setoran::PesanNPWP);
    // Cases: 14 and 17 digits are refused with the NPWP message and open the taxpayer window; an
    // empty signer gives its own message without the window; both wrong at once reports only the
    // NPWP, showing it is checked first.
    const std::vector<Kasus> tabel = {
        {QStringLiteral("01234567890123"), QStringLiteral("Ani"), pesanNPWP, true},
        {QStringLiteral("01234567890123456"), QStringLiteral("Ani"), pesanNPWP, true},
        {QStringLiteral("012345678901234"), QString(), QStringLiteral("Tanda Tangan Masih Kosong"), false},
        {QStringLiteral("01234567890123"), QString(), pesanNPWP, true}, // only the first
    };
    // Each check case runs for all three outputs, since every output kind must stop before its own
    // dialog.
    for (const KeluaranCetak keluaran : {KeluaranCetak::Printer, KeluaranCetak::Pratinjau, KeluaranCetak::Pdf}) {
        for (const Kasus& k : tabel) {
            SCOPED_TRACE(k.pesan.toStdString() + " " + std::to_string(static_cast<int>(keluaran)));
            b().form2->hide();
            dialog.messages.clear();
            // The taxpayer window opens only once the message has been closed.
            bool wpSaatPesan = false;
            dialog.saatPesan = [&] { wpSaatPesan = wpSaatPesan || b().form2->isVisible(); };
            npwp(k.npwp);
            ttd(k.ttd);
            // The action name picks the output: "mnCetak1" prints, with "Pratinjau" it previews,
            // with "Pdf" it saves a file.
            menu(QStringLiteral("mnCetak1") + (keluaran == KeluaranCetak::Printer     ? QString()
                                               : keluaran == KeluaranCetak::Pratinjau ? QStringLiteral("Pratinjau")
                                                                                      : QStringLiteral("Pdf")));
            EXPECT_EQ(dialog.messages, QStringList{k.pesan});
            EXPECT_EQ(b().form2->isVisible(), k.jendelaWP);
            EXPECT_FALSE(wpSaatPesan);
            EXPECT_TRUE(b().form1->isEnabled());
            dialog.saatPesan = {};
        }
    }
    // After all twelve refused commands no dialog of any kind was opened and no job ended.
    EXPECT_EQ(dialog.printDialogs, 0);
    EXPECT_EQ(dialog.previews, 0);
    EXPECT_TRUE(dialog.fileFilters.isEmpty());
    EXPECT_TRUE(pekerjaan.empty());
}

TEST_F(CetakTest, AnNpwpOf15Or16DigitsReachesThePrintDialog) {
    // Fifteen and sixteen digits pass; each print dialog is answered with a cancel so nothing is
    // printed, but the dialog count proves the checks let it through.
    for (const char* nomor : {"012345678901234", "0123456789012345", "3174012345678901"}) {
        npwp(QLatin1String(nomor));
        dialog.printAnswers.push_back([](QPrinter&) { return false; });
        menu(QStringLiteral("mnCetak1"));
    }
    EXPECT_EQ(dialog.printDialogs, 3);
    EXPECT_TRUE(dialog.messages.isEmpty());
}

TEST_F(CetakTest, CancelledPrintDialogPrintsNothing) {
    dialog.printAnswers.push_back([](QPrinter&) { return false; });
    menu(QStringLiteral("mnCetak1"));
    EXPECT_EQ(dialog.printDialogs, 1);
    EXPECT_TRUE(dialog.messages.isEmpty());
    EXPECT_TRUE(pekerjaan.empty());
}

TEST_F(CetakTest, ARunIsOneJobPerCopyInTheCommandsOrder) {
    struct Kasus {
        const char* menu;
        std::vector<int> lembar;
    };
    for (const Kasus& k : std::vector<Kasus>{{"mnCetakall", {4, 3, 2, 1}}, {"MenuItem4", {1, 2, 3, 4, 5}}}) {
        SCOPED_TRACE(k.menu);
        pekerjaan.clear();
        // The run writes to a file named after the command, and each copy's job derives its own
        // name from it.
        dialog.printAnswers.push_back(kePdf(file(std::string(k.menu) + ".pdf")));
        menu(QString::fromLatin1(k.menu));
        EXPECT_TRUE(dialog.messages.isEmpty()) << dialog.lastMessage().toStdString();
        ASSERT_EQ(pekerjaan.size(), k.lembar.size());
        for (std::size_t i = 0; i < k.lembar.size(); ++i) {
            const int n = k.lembar[i];
            EXPECT_EQ(pekerjaan[i].judul, judul(n));
            // Printing to a file, each job of a run keeps its own file (named as the system names it).
            EXPECT_EQ(std::filesystem::u8path(pekerjaan[i].berkas).make_preferred().u8string(),
                      file(std::string(k.menu) + " Hal " + std::to_string(n) + ".pdf"));
            EXPECT_EQ(jumlahHalaman(baca(pekerjaan[i].berkas)), 1);
        }
    }
    // A single copy goes to the file chosen.
    pekerjaan.clear();
    dialog.printAnswers.push_back(kePdf(file("satu.pdf")));
    menu(QStringLiteral("mnCetak3"));
    ASSERT_EQ(pekerjaan.size(), 1u);
    EXPECT_EQ(pekerjaan[0].judul, judul(3));
    EXPECT_EQ(jumlahHalaman(baca(file("satu.pdf"))), 1);
}

TEST_F(CetakTest, PrintingToAFileGivesThePagesThePrinterWouldHave) {
    // A picture named after the NPWP in the working folder becomes the stamp, so the written page
    // must carry an image.
    QImage cap(60, 40, QImage::Format_RGB32);
    cap.fill(Qt::blue);
    ASSERT_TRUE(cap.save(QString::fromStdString(file("012345678901234.png"))));
    struct Kasus {
        const char* nama;
        std::function<bool(QPrinter&)> jawaban;
    };
    // Letter paper with a quarter inch of margin and no full-page mode: the printer keeps its
    // margins, unlike the A4 and landscape answers.
    const auto letter = [this](QPrinter& p) {
        kePdf(file("letter.pdf"))(p);
        p.setFullPage(false);
        p.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF(18, 18, 18, 18),
                                    QPageLayout::Point));
        return true;
    };
    const std::vector<Kasus> tabel = {
        {"a4.pdf", kePdf(file("a4.pdf"))},
        {"letter.pdf", letter},
        {"lanskap.pdf", kePdf(file("lanskap.pdf"), 150, {595, 842}, QPageLayout::Landscape)},
    };
    for (const Kasus& k : tabel) {
        SCOPED_TRACE(k.nama);
        pekerjaan.clear();
        dialog.printAnswers.push_back(k.jawaban);
        menu(QStringLiteral("mnCetak2"));
        EXPECT_TRUE(dialog.messages.isEmpty()) << dialog.lastMessage().toStdString();
        ASSERT_EQ(pekerjaan.size(), 1u);

        // The same copy painted on a printer set up by the same dialog answer.
        QPrinter printer(QPrinter::HighResolution);
        // The very answer given to the dialog sets up this printer too, so both PDFs start from
        // the same paper, resolution and margins.
        k.jawaban(printer);
        // Forced to portrait because the command prints portrait whatever the dialog chose.
        printer.setPageOrientation(QPageLayout::Portrait);
        printer.setOutputFileName(QString::fromStdString(file("cetak.pdf")));
        setoran::IsiLembar isi = b().form1->isiLembar();
        QPainter painter(&printer);
        // Draws copy 2 with the same line thickness and the same stamp loaded from the working
        // folder, as the menu command would.
        gambarLembarLembar(painter, printer, isi, {2}, b().tebalGaris, muatStempel(b().folder, b().form2->teksNPWP()));
        painter.end();

        const std::string pdf = baca(file(k.nama));
        const std::string harap = baca(file("cetak.pdf"));
        EXPECT_EQ(kotakHalaman(pdf), kotakHalaman(harap));
        const std::vector<QByteArray> tertulis = aliran(pdf);
        const std::vector<QByteArray> tercetak = aliran(harap);
        // Same number of streams and each byte for byte equal, after metadata has been left out.
        ASSERT_EQ(tertulis.size(), tercetak.size());
        for (std::size_t i = 0; i < tertulis.size(); ++i)
            EXPECT_TRUE(tertulis[i] == tercetak[i]) << "stream " << i << ": " << tertulis[i].left(60).toStdString();
        EXPECT_NE(pdf.find("/Subtype /Image"), std::string::npos);
    }
}

TEST_F(CetakTest, PrintingToAFileOnAFullDiskKeepsTheOldFileAndSaysWhy) {
#ifdef _WIN32
    GTEST_SKIP() << "no small filesystem to fill";
#else
    // A small filesystem is mounted for this test; without the right to mount it the test is
    // skipped rather than failed.
    setoran::test::DiskKecil disk(64);
    if (!disk.ok())
        GTEST_SKIP() << "no privilege to mount a small filesystem";
    // A single copy goes to the file chosen, a run's first job to its own file; the run ends at the failure.
    struct Kasus {
        const char* menu;
        std::string berkas;
    };
    const std::vector<Kasus> tabel = {{"mnCetak1", disk.file("ssp.pdf")}, {"mnCetakall", disk.file("ssp Hal 4.pdf")}};
    // Both target names already hold the text "lama", so the test can tell whether a failed write
    // damaged them.
    for (const Kasus& k : tabel)
        std::ofstream(k.berkas) << "lama";
    disk.penuhi();
    for (const Kasus& k : tabel) {
        SCOPED_TRACE(k.menu);
        dialog.messages.clear();
        // Both cases answer with "ssp.pdf"; the single copy writes that name and the run's first
        // job writes "ssp Hal 4.pdf", as the table expects.
        dialog.printAnswers.push_back(kePdf(disk.file("ssp.pdf")));
        menu(QString::fromLatin1(k.menu));
        EXPECT_EQ(dialog.messages,
                  QStringList{QStringLiteral("Gagal menulis berkas ") + QString::fromStdString(k.berkas) +
                              QStringLiteral(": ruang disk sudah penuh")});
        EXPECT_TRUE(pekerjaan.empty());
        // The earlier file is left whole: a failed write does not truncate what was there.
        EXPECT_EQ(baca(k.berkas), "lama");
    }
    std::vector<std::string> ada;
    for (const auto& e : std::filesystem::directory_iterator(disk.path()))
        ada.push_back(e.path().filename().string());
    std::sort(ada.begin(), ada.end());
    // Only the two filler files and the two earlier files remain, so no partial or temporary file
    // is left behind.
    EXPECT_EQ(ada, (std::vector<std::string>{".penuh", ".penuh2", "ssp Hal 4.pdf", "ssp.pdf"}));
#endif
}

TEST_F(CetakTest, PaperSmallerThanTheFrameIsRefusedWithItsSize) {
    // At 72 dots per inch a point is a dot. The frame needs S(2350) by S(3220) dots: 563 by 772, the
    // single-precision factor 0.24 lying a hair below 0.24.
    struct Kasus {
        QSizeF halaman;
        QString pesan;
    };
    // The height is checked before the width. 563 by 771 points is 19,9 by 27,2 cm and fails on
    // length; 562 by 771 fails on length too though the width is also short; 562 by 772 fails on
    // width; 563 by 772 holds the frame.
    const std::vector<Kasus> tabel = {
        {{563, 771}, QStringLiteral("Panjang kertas kurang dari 27,9 cm (Letter): kertas yang dipilih 19,9 x 27,2 cm")},
        // The width is not tested then.
        {{562, 771}, QStringLiteral("Panjang kertas kurang dari 27,9 cm (Letter): kertas yang dipilih 19,8 x 27,2 cm")},
        {{562, 772}, QStringLiteral("Lebar kertas kurang dari 21 cm (A4): kertas yang dipilih 19,8 x 27,2 cm")},
        {{563, 772}, QString()},
    };
    for (const Kasus& k : tabel) {
        SCOPED_TRACE(k.pesan.toStdString());
        dialog.messages.clear();
        pekerjaan.clear();
        // At 72 dots per inch the paper size in points equals the frame size in dots, so the edges
        // can be hit exactly.
        dialog.printAnswers.push_back(kePdf(file("kertas.pdf"), 72, k.halaman));
        menu(QStringLiteral("mnCetak1"));
        if (k.pesan.isEmpty()) {
            EXPECT_TRUE(dialog.messages.isEmpty());
            EXPECT_EQ(pekerjaan.size(), 1u);
        } else {
            EXPECT_EQ(dialog.messages, QStringList{k.pesan});
            EXPECT_TRUE(pekerjaan.empty());
        }
    }
}

TEST_F(CetakTest, LetterPaperIsAcceptedWhateverItsMargins) {
    // A printer that cannot print the outer quarter inch: the printable area is shorter than the frame, the paper
    // is not.
    dialog.printAnswers.push_back([this](QPrinter& p) {
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(QString::fromStdString(file("letter.pdf")));
        p.setResolution(300);
        p.setFullPage(false);
        p.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF(18, 18, 18, 18),
                                    QPageLayout::Point));
        // At 300 dpi Letter paper is 3300 dots tall; less 150 dots of margin that leaves 3150,
        // below the 3220 the frame needs, yet the command must still accept it.
        EXPECT_LT(p.pageRect(QPrinter::DevicePixel).height(), 3220);
        return true;
    });
    menu(QStringLiteral("mnCetak1"));
    EXPECT_TRUE(dialog.messages.isEmpty()) << dialog.lastMessage().toStdString();
    EXPECT_EQ(pekerjaan.size(), 1u);
}

TEST_F(CetakTest, SheetIsPortraitWhateverTheDialogChose) {
    dialog.printAnswers.push_back(kePdf(file("lanskap.pdf"), 300, {595, 842}, QPageLayout::Landscape));
    menu(QStringLiteral("mnCetak2"));
    EXPECT_TRUE(dialog.messages.isEmpty()) << dialog.lastMessage().toStdString();
    ASSERT_EQ(pekerjaan.size(), 1u);
    // A portrait A4 page box starts with width 595; a landscape one would start with 842.
    EXPECT_NE(baca(file("lanskap.pdf")).find("/MediaBox [0 0 595"), std::string::npos);
}

TEST_F(CetakTest, PdfCommandWritesOnePagePerCopyAndSaysWhere) {
    // The payment's year and number shown in the panel become part of the proposed file name.
    b().form1->findChild<QLineEdit*>(QStringLiteral("Edit12"))->setText(QStringLiteral("2025"));
    b().form1->findChild<QLabel*>(QStringLiteral("Label1"))->setText(QStringLiteral("7"));
    // A name typed without its extension is given the chosen type's.
    dialog.fileNames.push_back(QString::fromStdString(file("ssp5_semua")));
    menu(QStringLiteral("MenuItem4Pdf"));
    EXPECT_EQ(dialog.fileFilters, QStringList{QStringLiteral("PDF (*.pdf)")});
    // The proposed name says whose payment, which, and which copies it holds.
    EXPECT_EQ(dialog.proposals, QStringList{QString::fromStdString(file("SSP 012345678901234 7 2025 Lembar 1-5.pdf"))});
    EXPECT_EQ(dialog.printDialogs, 0);
    EXPECT_EQ(jumlahHalaman(baca(file("ssp5_semua.pdf"))), 5);
    // The name typed without an extension is never written as is; only the name with ".pdf" added
    // exists.
    EXPECT_FALSE(std::filesystem::exists(file("ssp5_semua")));
    EXPECT_EQ(dialog.messages, QStringList{QStringLiteral("SSP Sudah di Simpan sebagai PDF:\n") +
                                           QString::fromStdString(file("ssp5_semua.pdf"))});
    EXPECT_EQ(dialog.lastKind(), JenisPesan::Informasi);

    // Cancelling the file dialog writes nothing.
    const auto berkas = [this] {
        // Counts every entry in the working folder so a cancelled save can be shown to add
        // nothing.
        return std::distance(std::filesystem::directory_iterator(dir.path()), std::filesystem::directory_iterator());
    };
    const auto sebelum = berkas();
    // No file name is queued now, so the scripted file dialog gives no name, which the command
    // treats as a cancel.
    menu(QStringLiteral("mnCetak1Pdf"));
    // The second filter recorded shows the save dialog did open before being cancelled.
    EXPECT_EQ(dialog.fileFilters.size(), 2);
    EXPECT_EQ(berkas(), sebelum);
    EXPECT_EQ(dialog.messages.size(), 1);
}

TEST_F(CetakTest, PreviewShowsOnePagePerCopy) {
    menu(QStringLiteral("mnCetak15Pratinjau"));
    EXPECT_EQ(dialog.previews, 1);
    EXPECT_EQ(dialog.printDialogs, 0);
    EXPECT_TRUE(dialog.messages.isEmpty()) << dialog.lastMessage().toStdString();
    // The command covers copies 5 to 1, so the preview holds five pages.
    EXPECT_EQ(jumlahHalaman(baca(dialog.berkasPratinjau)), 5);
}

TEST_F(CetakTest, StampPictureComesFromTheWorkingFolder) {
    dialog.fileNames.push_back(QString::fromStdString(file("tanpa.pdf")));
    menu(QStringLiteral("mnCetak1Pdf"));
    // Counts images before the stamp picture exists, since the page may hold other images; the
    // second file must hold exactly one more.
    const int tanpa = jumlah(baca(file("tanpa.pdf")), "/Subtype /Image");

    QImage cap(60, 40, QImage::Format_RGB32);
    cap.fill(Qt::blue);
    ASSERT_TRUE(cap.save(QString::fromStdString(file("012345678901234.png"))));
    dialog.fileNames.push_back(QString::fromStdString(file("dengan.pdf")));
    menu(QStringLiteral("mnCetak1Pdf"));
    EXPECT_EQ(jumlah(baca(file("dengan.pdf")), "/Subtype /Image"), tanpa + 1);
    EXPECT_EQ(dialog.messageKinds, (QList<JenisPesan>{JenisPesan::Informasi, JenisPesan::Informasi}));
}

TEST_F(CetakTest, AmountThatIsNotANumberEndsTheCommandWithoutOutput) {
    // The amount box keeps digits only; a damaged record may still hold an amount that is no number.
    setoran::TDataSSP t;
    t.TTD = "Ani";
    // A NaN amount cannot come from the amount box, so it is built directly in a record and passed
    // to cetakSSP.
    t.Nilai = std::numeric_limits<double>::quiet_NaN();
    const setoran::TDataSSP wp = b().profilWP();

    // The sheet is drawn on nothing first, so the amount is refused before any job or page begins.
    dialog.printAnswers.push_back(kePdf(file("gagal.pdf")));
    // The print answer is queued, yet the throw comes before any job starts, so no job is recorded
    // and no copy file appears.
    EXPECT_THROW(cetakSSP(b(), wp, t, QStringLiteral("1"), {4, 3}, KeluaranCetak::Printer), setoran::ConversionError);
    EXPECT_TRUE(pekerjaan.empty());
    EXPECT_FALSE(std::filesystem::exists(file("gagal Hal 4.pdf"))) << "no job was begun";
    EXPECT_THROW(cetakSSP(b(), wp, t, QStringLiteral("1"), {1}, KeluaranCetak::Pratinjau), setoran::ConversionError);
    EXPECT_EQ(dialog.previews, 0);
    dialog.fileNames.push_back(QString::fromStdString(file("gagal2.pdf")));
    EXPECT_THROW(cetakSSP(b(), wp, t, QStringLiteral("1"), {1}, KeluaranCetak::Pdf), setoran::ConversionError);
    EXPECT_FALSE(std::filesystem::exists(file("gagal2.pdf")));
}

namespace {

// A stored payment numbered nomor of year tahun; the program starts with them in its default data file.
setoran::TDataSSP bayar(std::uint16_t nomor, std::int32_t tahun, const std::string& ttd = "Ani",
                        double nilai = 1500000) {
    setoran::TDataSSP t;
    t.Tipe = setoran::TipeSSP;
    t.Nomor = nomor;
    t.Tahun = tahun;
    t.Nilai = nilai;
    t.KodeAkun = "411128";
    t.KodeJenis = "420";
    t.Uraian1 = "Uraian " + std::to_string(nomor);
    t.Bulan[2] = 1;
    t.TTD = ttd;
    return t;
}

// Payments 1 to 4 of the years 2021 to 2024, shown highest number first: rows 0 to 3 hold No 4 to 1.
class CetakBanyakTest : public CetakTest {
protected:
    // Payments are written in ascending order; the table shows the highest number first, so row 0
    // is No 4.
    void SetUp() override { mulaiDengan({bayar(1, 2021), bayar(2, 2022), bayar(3, 2023), bayar(4, 2024)}); }

    void mulaiDengan(const std::vector<setoran::TDataSSP>& daftar) {
        // A record file with one fixed-size slot per payment; each payment's encoded bytes are
        // written at its own index.
        setoran::RecordFile f(setoran::TDataSSP::Size);
        f.assign(file("tanpajudul1.dssp"));
        f.create();
        for (std::size_t i = 0; i < daftar.size(); ++i)
            f.writeAt(static_cast<std::int32_t>(i), daftar[i].encode().data());
        f.close();
        // The data file is complete before the base SetUp starts the program, so the program loads
        // these payments at start.
        CetakTest::SetUp();
    }

    QTableView* tabel() { return b().form1->findChild<QTableView*>(QStringLiteral("StringGrid2")); }
    // Clicks the first row, then the others with Ctrl, as the user selects rows apart.
    void pilih(const std::vector<int>& baris) {
        for (std::size_t i = 0; i < baris.size(); ++i) {
            // Scrolls the cell into view first so its rectangle is on screen and the click lands
            // on it; Ctrl adds each later row instead of replacing the selection.
            const QModelIndex indeks = tabel()->model()->index(baris[i], 1);
            tabel()->scrollTo(indeks);
            const QRect sel = tabel()->visualRect(indeks);
            QTest::mouseClick(tabel()->viewport(), Qt::LeftButton, i == 0 ? Qt::NoModifier : Qt::ControlModifier,
                              sel.center());
        }
    }
    // The PDF the single command proposes for payment nomor of year tahun, in folder.
    std::string namaPdf(const std::string& folder, int nomor, int tahun, const std::string& lembar) const {
        // The name built here must match what the program proposes: for No 3 of 2023 and lembar
        // "1" it ends "SSP 012345678901234 3 2023 Lembar 1.pdf".
        return (std::filesystem::path(folder) / ("SSP 012345678901234 " + std::to_string(nomor) + " " +
                                                 std::to_string(tahun) + " Lembar " + lembar + ".pdf"))
            .string();
    }
    // Sorted names so two listings compare regardless of directory order.
    std::vector<std::string> isiFolder(const std::string& folder) const {
        std::vector<std::string> nama;
        for (const auto& e : std::filesystem::directory_iterator(folder))
            nama.push_back(e.path().filename().string());
        std::sort(nama.begin(), nama.end());
        return nama;
    }
};

} // namespace

TEST_F(CetakBanyakTest, PdfOfSelectedRowsWritesOneFilePerPaymentUnderItsSingleName) {
    struct Kasus {
        const char* menu;
        std::string lembar;
        int halaman;
    };
    for (const Kasus& k : std::vector<Kasus>{{"MenuItem4Pdf", "1-5", 5}, {"mnCetak3Pdf", "3", 1}}) {
        SCOPED_TRACE(k.menu);
        const std::string folder = file(std::string("keluar ") + k.menu);
        std::filesystem::create_directory(folder);
        dialog.messages.clear();
        // Rows 0, 1 and 3 are No 4, No 3 and No 1, the three payments checked below.
        pilih({0, 1, 3});
        // With several rows selected the answer is a folder, not a file name.
        dialog.fileNames.push_back(QString::fromStdString(folder));
        menu(QString::fromLatin1(k.menu));
        // No proposed name was recorded, so the single-file save dialog was not used.
        EXPECT_TRUE(dialog.proposals.isEmpty()) << "no save dialog";
        for (const auto& [nomor, tahun] : std::vector<std::pair<int, int>>{{4, 2024}, {3, 2023}, {1, 2021}})
            EXPECT_EQ(jumlahHalaman(baca(namaPdf(folder, nomor, tahun, k.lembar))), k.halaman) << nomor;
        // Exactly three files: one per payment, none for the unselected No 2.
        EXPECT_EQ(isiFolder(folder).size(), 3u);
        EXPECT_EQ(dialog.messages, QStringList{QStringLiteral("3 SSP Sudah di Simpan sebagai PDF di folder:\n") +
                                               QString::fromStdString(folder)});
        EXPECT_EQ(dialog.lastKind(), JenisPesan::Informasi);
    }
    // The print menu says so while the rows are selected, and no longer once one row is.
    QMenu* mnCetak = b().form1->findChild<QMenu*>(QStringLiteral("mnCetak"));
    QAction* catatan = b().form1->findChild<QAction*>(QStringLiteral("mnTerpilih"));
    // Emitting the signal updates the note without opening the menu.
    emit mnCetak->aboutToShow();
    EXPECT_TRUE(catatan->isVisible());
    EXPECT_EQ(catatan->text(), QStringLiteral("3 SSP terpilih di tabel: perintah di atas mencetak semuanya"));
    pilih({0});
    emit mnCetak->aboutToShow();
    EXPECT_FALSE(catatan->isVisible());
    pilih({0, 1, 3});
    // The panel holds the row clicked last, as a click on it alone would load it.
    EXPECT_EQ(b().form1->findChild<QLabel*>(QStringLiteral("Label1"))->text(), QStringLiteral("1"));
}

TEST_F(CetakBanyakTest, AFolderAnswerCancelledWritesNothing) {
    const auto sebelum = isiFolder(dir.path().string());
    pilih({0, 1});
    // No folder is queued, so the folder dialog returns nothing and the command stops.
    menu(QStringLiteral("MenuItem4Pdf"));
    // Here the recorded filter holds the folder dialog's title, showing the folder dialog was the
    // one opened.
    EXPECT_EQ(dialog.fileFilters, QStringList{QStringLiteral("Simpan PDF ke Folder")});
    EXPECT_EQ(isiFolder(dir.path().string()), sebelum);
    EXPECT_TRUE(dialog.messages.isEmpty());
}

TEST_F(CetakBanyakTest, FilesAlreadyThereAreReplacedOnlyWhenTheUserSaysSo) {
    const std::string folder = dir.path().string();
    const std::string ada = namaPdf(folder, 3, 2023, "1");
    // Only No 3's copy 1 already exists; No 4's does not.
    std::ofstream(ada) << "lama";
    pilih({0, 1});
    dialog.fileNames.push_back(QString::fromStdString(folder));
    menu(QStringLiteral("mnCetak1Pdf"));
    // No answer is queued for the question, which counts as "Tidak".
    ASSERT_EQ(dialog.questions.size(), 1);
    EXPECT_EQ(dialog.questions[0], QStringLiteral("File berikut sudah ada di folder ") +
                                       QString::fromStdString(folder) +
                                       QStringLiteral(":\nSSP 012345678901234 3 2023 Lembar 1.pdf\nTimpa?"));
    // "Tidak": neither file is written.
    EXPECT_EQ(baca(ada), "lama");
    EXPECT_FALSE(std::filesystem::exists(namaPdf(folder, 4, 2024, "1")));
    EXPECT_TRUE(dialog.messages.isEmpty());

    // "Ya" now: both files are written, the old one replaced by a real one-page PDF.
    dialog.answers.push_back(true);
    dialog.fileNames.push_back(QString::fromStdString(folder));
    menu(QStringLiteral("mnCetak1Pdf"));
    EXPECT_EQ(jumlahHalaman(baca(ada)), 1);
    EXPECT_EQ(jumlahHalaman(baca(namaPdf(folder, 4, 2024, "1"))), 1);
    EXPECT_EQ(dialog.messages.size(), 1);
}

TEST_F(CetakBanyakTest, AFileThatCannotBeReplacedEndsTheRunAndTheMessageSaysWhatWasWritten) {
    // No 3's name is taken by a folder: No 4 before it is written whole, nothing after it.
    const std::string folder = dir.path().string();
    // A folder under the PDF's name cannot be replaced by a file, so No 3's write fails after No 4
    // succeeded.
    std::filesystem::create_directory(namaPdf(folder, 3, 2023, "1"));
    pilih({0, 1, 3});
    // The question is answered "Ya" so the run goes on to the write that fails.
    dialog.answers.push_back(true);
    dialog.fileNames.push_back(QString::fromStdString(folder));
    menu(QStringLiteral("mnCetak1Pdf"));
    EXPECT_EQ(dialog.questions.size(), 1);
    EXPECT_EQ(jumlahHalaman(baca(namaPdf(folder, 4, 2024, "1"))), 1);
    EXPECT_FALSE(std::filesystem::exists(namaPdf(folder, 1, 2021, "1")));
    ASSERT_EQ(dialog.messages.size(), 1);
    EXPECT_NE(dialog.messages[0].indexOf(QString::fromStdString(namaPdf(folder, 3, 2023, "1"))), -1)
        << dialog.messages[0].toStdString();
    // The message ends by saying how many of the selected PDFs were saved and where: 1 of 3 here.
    EXPECT_TRUE(dialog.messages[0].endsWith(QStringLiteral("\n\n1 dari 3 PDF sudah tersimpan di folder:\n") +
                                            QString::fromStdString(folder)))
        << dialog.messages[0].toStdString();
    EXPECT_EQ(dialog.lastKind(), JenisPesan::Peringatan);
}

TEST_F(CetakBanyakTest, PrinterGetsOneJobOfEverySelectedPaymentInTableOrder) {
    // Rows 3, 0 and 2 are No 1, No 4 and No 2; the job prints them as No 4, 2 and 1.
    pilih({3, 0, 2}); // the order of clicking does not count, the table's does
    dialog.printAnswers.push_back(kePdf(file("semua.pdf")));
    menu(QStringLiteral("mnCetakall"));
    EXPECT_TRUE(dialog.messages.isEmpty()) << dialog.lastMessage().toStdString();
    ASSERT_EQ(pekerjaan.size(), 1u);
    // Several payments form one job titled with their count, unlike a single payment, which gets
    // one job per copy.
    EXPECT_EQ(pekerjaan[0].judul, b().teks.judul + QStringLiteral(" 3 SSP"));

    // The same pages drawn payment after payment: No 4, 2, 1, each as copies 4 to 1.
    QPrinter printer(QPrinter::HighResolution);
    kePdf(file("harap.pdf"))(printer);
    const setoran::TDataSSP wp = b().profilWP();
    std::vector<setoran::IsiLembar> isi;
    for (const auto& t : {bayar(4, 2024), bayar(2, 2022), bayar(1, 2021)})
        isi.push_back(setoran::isiLembar(wp, t));
    QPainter painter(&printer);
    // No stamp picture was saved in this test's folder, so an empty image stands for none.
    gambarLembarLembar(painter, printer, isi, {4, 3, 2, 1}, b().tebalGaris, QImage());
    painter.end();
    const std::string pdf = baca(file("semua.pdf"));
    // Three payments each as copies 4 to 1 make 12 pages.
    EXPECT_EQ(jumlahHalaman(pdf), 12);
    EXPECT_TRUE(aliran(pdf) == aliran(baca(file("harap.pdf"))));

    // The preview shows them the same way.
    menu(QStringLiteral("mnCetak15Pratinjau"));
    EXPECT_EQ(dialog.previews, 1);
    // The preview command covers copies 5 to 1: three payments make 15 pages.
    EXPECT_EQ(jumlahHalaman(baca(dialog.berkasPratinjau)), 15);
}

TEST_F(CetakBanyakTest, OneSelectedRowPrintsThePanelAsBefore) {
    // Row 1 is No 3; with a single row the panel, not the stored record, is printed.
    pilih({1});
    // The panel's own values count, saved or not.
    b().form1->findChild<QLineEdit*>(QStringLiteral("Edit12"))->setText(QStringLiteral("2030"));
    dialog.fileNames.push_back(QString::fromStdString(file("satu.pdf")));
    menu(QStringLiteral("MenuItem4Pdf"));
    // The year changed in the panel, not saved, is the one in the proposed name.
    EXPECT_EQ(dialog.proposals, QStringList{QString::fromStdString(file("SSP 012345678901234 3 2030 Lembar 1-5.pdf"))});
    EXPECT_EQ(dialog.fileFilters, QStringList{QStringLiteral("PDF (*.pdf)")});
    EXPECT_EQ(jumlahHalaman(baca(file("satu.pdf"))), 5);
    dialog.printAnswers.push_back(kePdf(file("satu cetak.pdf")));
    menu(QStringLiteral("MenuItem3"));
    // "MenuItem3" covers copies 1 to 4, so one selected row gives four jobs.
    EXPECT_EQ(pekerjaan.size(), 4u) << "one job per copy";
}

class CetakBanyakSalahTest : public CetakBanyakTest {
protected:
    // Rows 0 to 3: No 4 whose amount is no number, No 3 without a signer, No 2 and No 1 sound.
    void SetUp() override {
        // Rows shown highest first: row 0 is No 4 with a NaN amount, row 1 is No 3 without a
        // signer, rows 2 and 3 are No 2 and No 1.
        mulaiDengan({bayar(1, 2021), bayar(2, 2022), bayar(3, 2023, ""),
                     bayar(4, 2024, "Ani", std::numeric_limits<double>::quiet_NaN())});
    }
};

TEST_F(CetakBanyakSalahTest, APaymentThatCannotBePrintedIsNamedAndNothingIsPrinted) {
    struct Kasus {
        std::vector<int> baris;
        QString pesan;
    };
    const QString kepala = QStringLiteral("SSP terpilih berikut tidak dapat dicetak; tidak ada yang dicetak:\n");
    // Rows 1 to 3 include only No 3 as faulty; rows 0 to 2 include No 4 and No 3, named in table
    // order with each one's reason.
    const std::vector<Kasus> tabel = {
        {{1, 2, 3}, kepala + QStringLiteral("No 3: Tanda Tangan Masih Kosong")},
        {{0, 1, 2}, kepala + QStringLiteral("No 4: Bukan bilangan: nan\nNo 3: Tanda Tangan Masih Kosong")},
    };
    const auto sebelum = isiFolder(dir.path().string());
    // Every output kind refuses the whole selection the same way.
    for (const char* akhiran : {"", "Pratinjau", "Pdf"}) {
        for (const Kasus& k : tabel) {
            SCOPED_TRACE(std::string(akhiran) + " " + k.pesan.toStdString());
            dialog.messages.clear();
            pilih(k.baris);
            menu(QStringLiteral("MenuItem4") + QLatin1String(akhiran));
            EXPECT_EQ(dialog.messages, QStringList{k.pesan});
        }
    }
    // A wrong NPWP is the taxpayer's: said once, and the taxpayer window opens.
    npwp(QStringLiteral("123"));
    dialog.messages.clear();
    // No 2 and No 1 are sound payments, so only the NPWP can cause this refusal.
    pilih({2, 3});
    menu(QStringLiteral("MenuItem4Pdf"));
    EXPECT_EQ(dialog.messages, QStringList{QString::fromUtf8(setoran::PesanNPWP)});
    EXPECT_TRUE(b().form2->isVisible());

    EXPECT_EQ(dialog.printDialogs, 0);
    EXPECT_EQ(dialog.previews, 0);
    EXPECT_TRUE(dialog.fileFilters.isEmpty());
    EXPECT_TRUE(pekerjaan.empty());
    // After all refusals the working folder holds exactly what it held before.
    EXPECT_EQ(isiFolder(dir.path().string()), sebelum);
}

class CetakBanyakGandaTest : public CetakBanyakTest {
protected:
    // A damaged file holds No 5 of 2024 twice: both rows would take one PDF name.
    void SetUp() override { mulaiDengan({bayar(5, 2024), bayar(6, 2024), bayar(5, 2024)}); }
};

TEST_F(CetakBanyakGandaTest, TwoPaymentsThatWouldShareAPdfNameWriteNothing) {
    ASSERT_EQ(tabel()->model()->rowCount(), 3);
    const auto sebelum = isiFolder(dir.path().string());
    pilih({0, 1, 2});
    dialog.fileNames.push_back(QString::fromStdString(dir.path().string()));
    menu(QStringLiteral("mnCetak1Pdf"));
    EXPECT_EQ(dialog.messages,
              QStringList{QStringLiteral("Lebih dari satu SSP terpilih akan tersimpan dengan nama PDF yang sama; tidak "
                                         "ada PDF yang disimpan:\nSSP 012345678901234 5 2024 Lembar 1.pdf")});
    // No overwrite question is asked and the folder is unchanged: the shared name alone stops the
    // command.
    EXPECT_TRUE(dialog.questions.isEmpty());
    EXPECT_EQ(isiFolder(dir.path().string()), sebelum);
}
