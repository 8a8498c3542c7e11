/*
 * Tests the program's start and its main window through the fixture: each test lays out files in
 * the fixture's folder, starts the program with buka() or mulai(), then checks the windows,
 * controls and files it finds. The fixture's dialog collects every message the program would show,
 * so tests compare messages and their kinds instead of seeing windows pop up. The clock the
 * program reads comes from the fixture's sekarang, which lets the starting date be chosen. Failing
 * inputs such as a folder standing where a data file belongs, or a folder that cannot be written,
 * must still let the start go on with one message each.
 */
#include "ProgramFixture.h"

#include "dokumen/Aturan.h"

#include <QApplication>
#include <QClipboard>

#include "Pertanyaan.h"
#include "Unit11.h"
#include "Unit2.h"
#include "Unit3.h"
#include "Unit6.h"
#include "Unit7.h"
#include "Unit9.h"

#include "BukanRoot.h"
#include "Wine.h"
#include "store/CodeFile.h"
#include "store/TKodeSetor.h"

#include <QCalendarWidget>
#include <QGuiApplication>
#include <QHeaderView>
#include <QScreen>
#include <QTableWidget>
#include <QWindow>

#include <filesystem>
#include <fstream>
#include <utility>

namespace setoran::test {
namespace {

namespace fs = std::filesystem;

TEST_F(ProgramTest, FirstStartInAnEmptyFolderCreatesTheDataFilesEmptyAndTheCatalogueCurrent) {
    // The working folder's own code list adds a pair to the shipped one.
    std::ofstream(file("kode-pajak.txt")) << "999999 | 100 | Setoran untuk uji | - | | uji\n";
    // Both data files must exist after the start and be zero bytes long, since an empty folder
    // holds no payments and no history.
    buka();
    for (const char* name : {"tanpajudul1.dssp", "sejarah.dsj"}) {
        ASSERT_TRUE(fs::exists(file(name))) << name;
        EXPECT_EQ(fs::file_size(file(name)), 0u) << name;
    }
    // Builds one comparable string per entry, "akun-jenis u1/u2/u3", so the catalogue and the
    // written code file compare as plain string lists; the working folder's pair with only its
    // first line gives "999999-100 Setoran untuk uji//".
    const auto entri = [](const std::string& akun, const std::string& jenis, const std::array<std::string, 3>& u) {
        return akun + "-" + jenis + " " + u[0] + "/" + u[1] + "/" + u[2];
    };
    std::vector<std::string> harap, ada;
    // The catalogue's current entries hold their description as one text, so barisUraian splits it
    // into the three lines a code record keeps.
    for (const auto& p : b().kerja->tempo().katalog.kini())
        harap.push_back(entri(p.akun, p.jenis, setoran::barisUraian(p.uraian)));
    // Reads back the Setor.kset that the start wrote, in record order, so equality also checks the
    // order of the entries.
    for (const TKodeSetor& k : setoran::CodeFile(file("Setor.kset")).entries())
        ada.push_back(entri(k.KodeAkun, k.KodeJenis, {k.Uraian1, k.Uraian2, k.Uraian3}));
    EXPECT_EQ(ada, harap);
    // The working folder's own pair comes after every shipped one.
    EXPECT_EQ(ada.back(), "999999-100 Setoran untuk uji//");
    EXPECT_EQ(baris(), 0);
    EXPECT_EQ(b().tebalGaris, 0);
    EXPECT_EQ(form1()->windowTitle(), QStringLiteral("Pranala SSP 4.6 (tanpajudul1.dssp)"));
    EXPECT_EQ(label("Label1"), QStringLiteral("1"));
    // On failure the last collected message is printed to show what the program complained about.
    EXPECT_TRUE(dialog.messages.isEmpty()) << dialog.lastMessage().toStdString();

    // The history window is on top of the disabled main window, with one empty row.
    EXPECT_TRUE(b().form9->isVisible());
    // The history window's title is the built-in web address text.
    EXPECT_EQ(b().form9->windowTitle(), b().teks.alamatWeb);
    EXPECT_FALSE(form1()->isEnabled());
    auto* daftar = anak<QTableWidget>(b().form9, "StringGrid1");
    EXPECT_EQ(daftar->rowCount(), 1);
    // A null item means the row's second cell was never filled.
    EXPECT_EQ(daftar->item(0, 1), nullptr);

    // Closing the history window is what gives the main window back its input.
    b().form9->close();
    EXPECT_TRUE(form1()->isEnabled());
}

TEST_F(ProgramTest, TheMainWindowOpensWhereItWasClosed) {
    mulai();
    // Another size and place than the centred design size of a first start, on the screen.
    const QRect layar = QGuiApplication::primaryScreen()->availableGeometry();
    // The offsets and the sizes a little above the minimum make a geometry unlike the first
    // start's centred one; the two asserts check it differs and still fits the available screen
    // area.
    const QRect tempat(layar.left() + 17, layar.top() + 35, form1()->minimumWidth() + 40, form1()->minimumHeight() + 9);
    ASSERT_NE(tempat, form1()->geometry());
    ASSERT_TRUE(layar.contains(tempat));
    form1()->setGeometry(tempat);
    // The geometry is read back after setting it, so the comparison uses what Qt actually applied.
    const QRect sebelum = form1()->geometry();
    form1()->close();
    // Destroying the program closes everything, so the second mulai() has to read the saved place
    // again.
    program.reset();

    mulai();
    EXPECT_EQ(form1()->geometry(), sebelum);
}

TEST_F(ProgramTest, TheTenWindowsExistAfterTheStart) {
    buka();
    EXPECT_NE(b().form1, nullptr);
    EXPECT_NE(b().form2, nullptr);
    EXPECT_NE(b().form3, nullptr);
    EXPECT_NE(b().form4, nullptr);
    EXPECT_NE(b().form5, nullptr);
    EXPECT_NE(b().form6, nullptr);
    EXPECT_NE(b().form7, nullptr);
    EXPECT_NE(b().form8, nullptr);
    EXPECT_NE(b().form9, nullptr);
    EXPECT_NE(b().form11, nullptr);
    // The fixture's form1() accessor points at the same main window the program holds.
    EXPECT_EQ(b().form1, form1());
}

TEST_F(ProgramTest, QuestionsStayAboveTheDesktopAndTheOtherWindowsAboveTheProgram) {
    mulai();
    // Each secondary window is paired with whether it must carry the stays-on-top hint; only form4
    // and form5 do.
    const std::vector<std::pair<JendelaSekunder*, bool>> windows = {
        {b().form2, false}, {b().form3, false}, {b().form4, true},  {b().form5, true},  {b().form6, false},
        {b().form7, false}, {b().form8, false}, {b().form9, false}, {b().form11, false}};
    for (const auto& [window, desktop] : windows) {
        SCOPED_TRACE(window->objectName().toStdString());
        window->tampilkanSaja();
        EXPECT_EQ(bool(window->windowFlags() & Qt::WindowStaysOnTopHint), desktop);
        // A dialog window transient for the main window: on X11 Qt writes WM_TRANSIENT_FOR only for those.
        EXPECT_EQ(window->windowType(), Qt::Dialog);
        ASSERT_NE(window->windowHandle(), nullptr);
        EXPECT_EQ(window->windowHandle()->type(), Qt::Dialog);
        // The native window must be transient for the main window's native window.
        EXPECT_EQ(window->windowHandle()->transientParent(), form1()->windowHandle());
        EXPECT_EQ(window->parentWidget(), nullptr) << "a child would be disabled with the main window";
        window->close();
        // After each close the main window must be enabled again before the next window is shown.
        EXPECT_TRUE(form1()->isEnabled());
    }
}

TEST_F(ProgramTest, TheHelpAndTheQuestionsNeverEnableAMainWindowThatAnotherWindowDisabled) {
    mulai();
    // form7 shown this way disables the main window; the loop checks that showing and closing
    // forms 3, 4 and 5 leaves it disabled.
    b().form7->tampilkanDiAtas();
    ASSERT_FALSE(form1()->isEnabled());
    for (JendelaSekunder* window : std::vector<JendelaSekunder*>{b().form3, b().form4, b().form5}) {
        window->tampilkanSaja();
        window->close();
        EXPECT_FALSE(form1()->isEnabled()) << window->objectName().toStdString();
    }
    b().form7->close();
    // Only closing form7 itself enables the main window again.
    EXPECT_TRUE(form1()->isEnabled());
}

TEST_F(ProgramTest, TheEntryPanelStartsEmptyWithTheAccountCodes) {
    mulai();
    QComboBox* akun = combo("ComboBox1");
    // 52 items: an empty first item, then 51 account codes; the spot checks pin the order, e.g.
    // 411129 at index 9 followed by 411111 at 10.
    ASSERT_EQ(akun->count(), 52);
    EXPECT_EQ(akun->itemText(0), QString());
    EXPECT_EQ(akun->itemText(1), QStringLiteral("411121"));
    EXPECT_EQ(akun->itemText(9), QStringLiteral("411129"));
    EXPECT_EQ(akun->itemText(10), QStringLiteral("411111"));
    EXPECT_EQ(akun->itemText(19), QStringLiteral("411211"));
    EXPECT_EQ(akun->itemText(38), QStringLiteral("411611"));
    EXPECT_EQ(akun->itemText(51), QStringLiteral("411624"));
    // No sample text of the design reaches a record or a slip.
    EXPECT_EQ(akun->currentText(), QString());
    EXPECT_EQ(combo("ComboBox2")->currentText(), QString());
    EXPECT_EQ(edit("Edit7")->text(), QString());
    EXPECT_EQ(edit("Edit13")->text(), QString());
    EXPECT_EQ(combo("ComboBox3")->count(), 0);
    EXPECT_EQ(combo("ComboBox3")->currentText(), QString());
    EXPECT_EQ(label("Label1"), QStringLiteral("1"));
    EXPECT_EQ(terketik(edit("Edit13")), 15);
}

// For each box, pasting one character more than its limit leaves it empty and shows exactly its
// message; pasting exactly the limit is taken whole. For Edit6 with 15, sixteen ones are refused
// and fifteen accepted.
TEST_F(ProgramTest, ABoxTakesWhatItsFieldKeepsAndRefusesMoreWhole) {
    mulai();
    struct Kotak {
        QLineEdit* e;
        int huruf;
        QString pesan;
    };
    const std::vector<Kotak> daftar = {
        {combo("ComboBox1")->lineEdit(), 6, QString::fromUtf8(PesanKodeAkun)},
        {combo("ComboBox2")->lineEdit(), 3, QString::fromUtf8(PesanKodeJenis)},
        {edit("Edit7"), 50, QStringLiteral("Uraian Pembayaran baris 1 paling banyak 50 huruf")},
        {edit("Edit6"), 15, QStringLiteral("Nomor Ketetapan paling banyak 15 huruf")},
        {edit("Edit15"), 25, QStringLiteral("Tanggal paling banyak 25 huruf")},
        {combo("ComboBox3")->lineEdit(), 30, QStringLiteral("Tanda Tangan paling banyak 30 huruf")},
    };
    for (const Kotak& k : daftar) {
        SCOPED_TRACE(k.e->objectName().toStdString() + " " + k.pesan.toStdString());
        // Messages are cleared per box so the comparison sees only this box's message.
        dialog.messages.clear();
        k.e->clear();
        k.e->setFocus();
        QApplication::clipboard()->setText(QString(k.huruf + 1, QLatin1Char('1')));
        QTest::keyClick(k.e, Qt::Key_V, Qt::ControlModifier);
        // Processing events lets a message raised after the paste arrive before the check.
        QCoreApplication::processEvents();
        EXPECT_EQ(k.e->text(), QString());
        EXPECT_EQ(dialog.messages, QStringList{k.pesan});
        QApplication::clipboard()->setText(QString(k.huruf, QLatin1Char('1')));
        QTest::keyClick(k.e, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(k.e->text().size(), k.huruf);
    }
    // Letters never reach a code box.
    combo("ComboBox1")->lineEdit()->clear();
    // Typing "41a12b" drops both letters and keeps "4112".
    QTest::keyClicks(combo("ComboBox1")->lineEdit(), QStringLiteral("41a12b"));
    EXPECT_EQ(combo("ComboBox1")->currentText(), QStringLiteral("4112"));
    // Typed into the combo box itself, a key too many opens no window either.
    dialog.messages.clear();
    combo("ComboBox1")->lineEdit()->clear();
    // Seven digits typed into the combo box: the seventh is dropped, leaving "411128", and no
    // message is collected.
    QTest::keyClicks(combo("ComboBox1"), QStringLiteral("4111281"));
    QCoreApplication::processEvents();
    EXPECT_EQ(combo("ComboBox1")->currentText(), QStringLiteral("411128"));
    EXPECT_TRUE(dialog.messages.isEmpty());
}

TEST_F(ProgramTest, TheMainWindowHasItsDesignedLayout) {
    mulai();
    // The window's middle and its table take what the menu bar, in the system's font, leaves.
    if (UkuranHurufAsli()) {
        EXPECT_EQ(di1<QWidget>("Pusat")->size(), QSize(800, 616));
    }
    struct Tempat {
        const char* nama;
        QRect tempat;
        int huruf; // font height in pixels
    };
    const std::vector<Tempat> rancangan = {
        {"Label1", {80, 8, 177, 32}, 21},       {"ComboBox1", {152, 45, 98, 27}, 16},
        {"Button19", {256, 63, 34, 20}, 16},    {"ComboBox2", {152, 82, 98, 27}, 16},
        {"Edit7", {376, 8, 402, 27}, 16},       {"Edit8", {376, 45, 403, 27}, 16},
        {"Edit9", {376, 82, 403, 27}, 16},      {"Button4", {117, 144, 25, 22}, 16},
        {"Button15", {667, 144, 25, 22}, 16},   {"Edit12", {712, 137, 73, 27}, 16},
        {"Edit6", {162, 180, 198, 27}, 16},     {"Edit13", {162, 212, 198, 27}, 16},
        {"Edit15", {162, 244, 198, 27}, 16},    {"ComboBox3", {162, 276, 198, 27}, 16},
        {"Calendar1", {376, 180, 169, 153}, 0}, {"LTampak", {0, 308, 362, 33}, 19},
        {"Edit16", {0, 340, 779, 31}, 19},      {"Panel2", {648, 208, 137, 118}, 16},
        {"Button3", {6, 8, 122, 49}, 16},       {"Button1", {8, 64, 122, 49}, 16},
        {"Label29", {642, 176, 1, 1}, 16},      {"StringGrid2", {0, 476, 800, 140}, 16},
    };
    // The payment's proof: two rows between the amount in words and the table, then the due date a document gives.
    const std::vector<Tempat> bukti = {
        {"EditKodeBilling", {162, 378, 198, 27}, 16}, {"EditNTPN", {496, 378, 198, 27}, 16},
        {"EditNTB", {162, 410, 198, 27}, 16},         {"EditTanggalBayar", {496, 410, 120, 27}, 16},
        {"EditJatuhTempo", {496, 442, 120, 27}, 16},
    };
    std::vector<Tempat> daftar = rancangan;
    daftar.insert(daftar.end(), bukti.begin(), bukti.end());
    for (const Tempat& t : daftar) {
        const QWidget* w = di1<QWidget>(t.nama);
        ASSERT_NE(w, nullptr) << t.nama;
        // StringGrid2 fills what the menu bar leaves, so its geometry is checked only under the
        // same condition; the other places are checked always.
        if (t.nama != std::string("StringGrid2") || UkuranHurufAsli()) {
            EXPECT_EQ(w->geometry(), t.tempat) << t.nama;
        }
        // A font height of 0 in the table means the font is not checked, as for Calendar1.
        if (t.huruf > 0) {
            EXPECT_EQ(w->font().pixelSize(), t.huruf) << t.nama;
        }
    }
    EXPECT_EQ(tabel()->horizontalHeader()->font().pixelSize(), 16);
    // The amount in words is read-only text in the desktop's text and box colours, not a disabled box.
    const QLabel* terbilang = di1<QLabel>("Edit16");
    EXPECT_TRUE(terbilang->isEnabled());
    EXPECT_EQ(terbilang->textInteractionFlags(), Qt::TextSelectableByMouse);
    EXPECT_EQ(terbilang->foregroundRole(), QPalette::Text);
    EXPECT_EQ(terbilang->backgroundRole(), QPalette::Base);
}

TEST_F(ProgramTest, TheProofRowsCoverNoOtherControlAndComeAfterTheSignerInTabOrder) {
    mulai();
    const char* const bukti[] = {"LabelKodeBilling", "EditKodeBilling", "LabelNTPN",         "EditNTPN",
                                 "LabelNTB",         "EditNTB",         "LabelTanggalBayar", "EditTanggalBayar",
                                 "LabelJatuhTempo",  "EditJatuhTempo"};
    QWidget* pusat = di1<QWidget>("Pusat");
    for (const char* nama : bukti) {
        const QWidget* w = di1<QWidget>(nama);
        ASSERT_NE(w, nullptr) << nama;
        // Each proof label and box must lie wholly inside the centre widget's rectangle.
        EXPECT_TRUE(pusat->rect().contains(w->geometry())) << nama;
        // Only direct children of the centre widget that are visible are compared, and a widget is
        // never compared with itself.
        for (const QWidget* lain : pusat->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
            if (lain != w && lain->isVisible()) {
                EXPECT_FALSE(w->geometry().intersects(lain->geometry()))
                    << nama << " / " << lain->objectName().toStdString();
            }
        }
    }
    // Tab after the signer (and the calendar): the four boxes row by row, then the two buttons.
    const QStringList harap{"ComboBox3",        "EditKodeBilling", "EditNTPN", "EditNTB",
                            "EditTanggalBayar", "EditJatuhTempo",  "Button3",  "Button1"};
    QStringList urutan;
    QWidget* ttd = combo("ComboBox3");
    QWidget* w = ttd;
    // Walks the focus chain once around from ComboBox3 back to it, keeping only tab-focusable
    // widgets named in harap, so other widgets in between do not disturb the order check.
    do {
        if ((w->focusPolicy() & Qt::TabFocus) && harap.contains(w->objectName()))
            urutan << w->objectName();
        w = w->nextInFocusChain();
    } while (w != ttd);
    EXPECT_EQ(urutan, harap);
}

TEST_F(ProgramTest, EveryPanelLabelShowsItsWholeTextBeforeItsControl) {
    mulai();
    struct Sebelah {
        const char* label;
        const char* kontrol; // the control to the label's right
    };
    const Sebelah daftar[] = {{"Label14", "Label1"},
                              {"Label8", "ComboBox1"},
                              {"Label9", "ComboBox2"},
                              {"Label10", "Edit7"},
                              {"Label11", "Button4"},
                              {"Label28", "Edit6"},
                              {"Label13", "Edit13"},
                              {"Label15", "Edit15"},
                              {"Label16", "ComboBox3"},
                              {"LabelBulan1", "LabelBulan2"},
                              {"LabelBulan11", "LabelBulan12"},
                              {"LabelKodeBilling", "EditKodeBilling"},
                              {"LabelNTPN", "EditNTPN"},
                              {"LabelNTB", "EditNTB"},
                              {"LabelTanggalBayar", "EditTanggalBayar"},
                              {"LabelJatuhTempo", "EditJatuhTempo"}};
    for (const Sebelah& s : daftar) {
        const QLabel* l = di1<QLabel>(s.label);
        const QWidget* k = di1<QWidget>(s.kontrol);
        ASSERT_TRUE(l && k) << s.label;
        EXPECT_EQ(l->font().pixelSize(), 16) << s.label;
        // The label's right edge must lie strictly left of its control's left edge.
        EXPECT_LT(l->geometry().right(), k->x()) << s.label;
        const QFontMetrics ukuran(l->font());
        // Each line of a multi-line label must fit the label's contents width in its own font.
        for (const QString& baris : l->text().split(QLatin1Char('\n')))
            EXPECT_LE(ukuran.horizontalAdvance(baris), l->contentsRect().width()) << s.label;
        if (UkuranHurufAsli()) {
            // Height must hold every line: a two-line label needs at least twice the line spacing;
            // checked only under UkuranHurufAsli().
            EXPECT_LE(ukuran.lineSpacing() * static_cast<int>(l->text().count(QLatin1Char('\n')) + 1), l->height())
                << s.label;
        }
    }
    // Only the width of a label is free: its place is the designed one.
    EXPECT_EQ(di1<QLabel>("Label10")->x(), 280);
    EXPECT_EQ(di1<QLabel>("Label10")->y(), 12);
    EXPECT_EQ(di1<QLabel>("Label10")->height(), 39);
    EXPECT_EQ(di1<QLabel>("Label13")->x(), 6);
    EXPECT_EQ(di1<QLabel>("Label13")->y(), 212);
}

// One starting case: the clock's day, the year Edit12 must show, the month whose box is marked X,
// and the date text Edit15 must show.
struct Awal {
    QDate hari;
    const char* tahun;
    int bulanTertanda;
    const char* tanggal;
};

// Lets googletest print a case by its date text instead of raw bytes.
void PrintTo(const Awal& a, std::ostream* os) {
    *os << a.tanggal;
}

class AwalTest : public ProgramTest, public ::testing::WithParamInterface<Awal> {};

TEST_P(AwalTest, TheStartingStateFollowsTheClock) {
    // The fixture's clock is set to nine in the morning of the case's day before the start reads
    // it.
    sekarang = QDateTime(GetParam().hari, QTime(9, 0));
    mulai();
    EXPECT_EQ(edit("Edit12")->text(), QLatin1String(GetParam().tahun));
    EXPECT_EQ(edit("Edit15")->text(), QString::fromUtf8(GetParam().tanggal));
    for (int m = 1; m <= 12; ++m)
        EXPECT_EQ(bulan(m)->text(), m == GetParam().bulanTertanda ? QStringLiteral("X") : QString()) << m;
    EXPECT_EQ(di1<QCalendarWidget>("Calendar1")->selectedDate(), GetParam().hari);
}

// Each case marks the month before the clock's month: 15 January 2026 gives December of 2025, 3
// August gives July of 2026, 31 December gives November of 2026.
INSTANTIATE_TEST_SUITE_P(Program, AwalTest,
                         ::testing::Values(Awal{QDate(2026, 1, 15), "2025", 12, "15 Januari 2026"},
                                           Awal{QDate(2026, 8, 3), "2026", 7, "3 Agustus 2026"},
                                           Awal{QDate(2026, 12, 31), "2026", 11, "31 Desember 2026"}));

TEST_F(ProgramTest, AnExistingDefaultFileFillsTheTableAndTheTaxpayerWindow) {
    TDataSSP wp;
    wp.Tipe = TipeWP;
    wp.NPWP = "987654321012345";
    wp.NamaWP = "CV Maju";
    TDataSSP ttd;
    ttd.Tipe = TipeTTD;
    ttd.NamaTTD = "Budi";
    // Payment records in file order 3, 1, 2, with a taxpayer record and a signer record among
    // them.
    tulis("tanpajudul1.dssp", {pembayaran(3), wp, pembayaran(1), ttd, pembayaran(2)});
    const std::string sebelum = isiFile(file("tanpajudul1.dssp"));

    mulai();
    // Only the three payments become table rows; the table shows them as 3, 2, 1.
    ASSERT_EQ(baris(), 3);
    EXPECT_EQ(sel(0, 1), QStringLiteral("3"));
    EXPECT_EQ(sel(1, 1), QStringLiteral("2"));
    EXPECT_EQ(sel(2, 1), QStringLiteral("1"));
    EXPECT_EQ(b().form2->teksNPWP(), QStringLiteral("987654321012345"));
    // The signer choice holds the file's signers, the first chosen.
    EXPECT_EQ(combo("ComboBox3")->count(), 1);
    EXPECT_EQ(combo("ComboBox3")->currentText(), QStringLiteral("Budi"));
    // The start reads the default file without changing a byte of it.
    EXPECT_EQ(isiFile(file("tanpajudul1.dssp")), sebelum);
}

// Writes a code file at path: one code record at index 0, then one thickness record per text, its
// text kept in KodeJenis.
void tulisTebal(const std::string& path, const std::vector<std::string>& teks) {
    RecordFile f(TKodeSetor::Size);
    f.assign(path);
    f.create();
    TKodeSetor kode;
    kode.Tipe = TipeKode;
    kode.KodeAkun = "411128";
    kode.KodeJenis = "420";
    kode.Uraian1 = "PPh";
    f.writeAt(0, kode.encode().data());
    for (const std::string& t : teks) {
        TKodeSetor tebal;
        tebal.Tipe = TipeTebal;
        tebal.KodeJenis = t;
        // Writing at the current count appends after the records already written.
        f.writeAt(f.count(), tebal.encode().data());
    }
}

TEST_F(ProgramTest, TheFirstThicknessRecordSetsThePenAndTheThicknessWindow) {
    tulisTebal(file("Setor.kset"), {"3", "7"});
    mulai();
    // Of the thickness records 3 and 7, only the first sets the pen.
    EXPECT_EQ(b().tebalGaris, 3);
    EXPECT_EQ(anak<QComboBox>(b().form11, "ComboBox2")->currentText(), QStringLiteral("3"));
}

TEST_F(ProgramTest, AThicknessThatIsNoNumberGivesOne) {
    tulisTebal(file("Setor.kset"), {"x"});
    mulai();
    // A thickness text that is not a number gives a thickness of 1 in the pen and in form11.
    EXPECT_EQ(b().tebalGaris, 1);
    EXPECT_EQ(anak<QComboBox>(b().form11, "ComboBox2")->currentText(), QStringLiteral("1"));
}

// A history that is no file at all cannot be read: the list is empty, the cause is told once and the line
// thickness is still read.
TEST_F(ProgramTest, AHistoryThatCannotBeReadStillLetsTheProgramStart) {
    tulis("tanpajudul1.dssp", {pembayaran(1)});
    tulisTebal(file("Setor.kset"), {"3"});
    // A folder standing at the history's path makes it impossible to read as a file.
    fs::create_directory(file("sejarah.dsj"));
    buka();
    // The empty list's one empty row.
    auto* daftar = anak<QTableWidget>(b().form9, "StringGrid1");
    EXPECT_EQ(daftar->rowCount(), 1);
    EXPECT_EQ(daftar->item(0, 1), nullptr);
    // Exactly one message, naming the history file.
    ASSERT_EQ(dialog.messages.size(), 1);
    EXPECT_TRUE(dialog.messages.front().contains(QStringLiteral("sejarah.dsj")))
        << dialog.messages.front().toStdString();
    EXPECT_EQ(b().tebalGaris, 3);
    // Showing the history again from the menu adds no second message.
    menu("mnHis");
    EXPECT_EQ(dialog.messages.size(), 1);
}

TEST_F(ProgramTest, AHistoryInAReadOnlyFolderStillListsAndWarnsOnce) {
#ifdef _WIN32
    GTEST_SKIP() << "giving up root is POSIX";
#else
    // More entries than are kept, so the start trims the history; the folder lets nothing be created in it.
    tulis("tanpajudul1.dssp", {pembayaran(1)});
    tulisTebal(file("Setor.kset"), {"3"});
    // The history is written while the folder is still writable: sixteen entries with times 46000
    // to 46015.
    HistoryFile h(dir.path().string());
    h.Tampil1();
    for (int i = 0; i < 16; ++i)
        h.TambahH(file("f" + std::to_string(i) + ".dssp"), 46000.0 + i);
    // The existing files get group and others write rights, so another user can still open them
    // while the folder itself refuses new files.
    for (const char* name : {"tanpajudul1.dssp", "Setor.kset", "sejarah.dsj"})
        fs::permissions(file(name), fs::perms::others_write | fs::perms::group_write, fs::perm_options::add);
    fs::permissions(dir.path(), fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    const std::string sebelum = isiFile(file("sejarah.dsj"));
    // The exact warning expected, built from the folder and the history file's path.
    const QString peringatan = QStringLiteral("Riwayat file di folder ") + folder() +
                               QStringLiteral(" tidak dapat ditulis: Gagal menulis berkas ") +
                               QString::fromStdString(file("sejarah.dsj")) +
                               QStringLiteral(": tidak ada izin untuk membuka file atau folder ini");

    // As another user the shipped data in a build tree under root's home are out of reach; that notice is not this
    // test's matter.
    const auto pesanRiwayat = [&] {
        // Drops notices beginning "Baris berikut tidak dipakai" and keeps messages and their kinds
        // aligned by index.
        QStringList pesan;
        QList<JenisPesan> jenis;
        for (int i = 0; i < dialog.messages.size(); ++i) {
            if (dialog.messages[i].startsWith(QStringLiteral("Baris berikut tidak dipakai")))
                continue;
            pesan << dialog.messages[i];
            jenis << dialog.messageKinds[i];
        }
        return std::make_pair(pesan, jenis);
    };
    // Runs the whole check as another user and returns true only if no expectation failed so far.
    const auto periksa = [&] {
        buka();
        auto* daftar = anak<QTableWidget>(b().form9, "StringGrid1");
        EXPECT_TRUE(b().form9->isVisible());
        EXPECT_EQ(daftar->rowCount(), 16);
        // The newest entry, f15, is in the first row.
        EXPECT_EQ(daftar->item(0, 1)->text(), QString::fromStdString(file("f15.dssp")));
        EXPECT_EQ(pesanRiwayat().first, QStringList{peringatan});
        EXPECT_EQ(pesanRiwayat().second, QList<JenisPesan>{JenisPesan::Peringatan});
        EXPECT_EQ(b().tebalGaris, 3);
        EXPECT_EQ(anak<QComboBox>(b().form11, "ComboBox2")->currentText(), QStringLiteral("3"));

        // Shown again, the list is whole and the same cause is not told twice.
        b().form9->close();
        menu("mnHis");
        EXPECT_EQ(daftar->rowCount(), 16);
        EXPECT_EQ(pesanRiwayat().first.size(), 1);
        // Neither start nor reopening rewrote the history file.
        EXPECT_EQ(isiFile(file("sejarah.dsj")), sebelum);
        return !::testing::Test::HasFailure();
    };
    // If root cannot be given up the test is skipped; otherwise the run as another user must pass.
    const HasilBukanRoot hasil = JalankanBukanRoot(periksa);
    if (hasil == HasilBukanRoot::TidakBisa)
        GTEST_SKIP() << "cannot give up root";
    EXPECT_EQ(hasil, HasilBukanRoot::Lulus);
#endif
}

TEST_F(ProgramTest, UnsoundBuiltInTextsStopTheStartWithAMessage) {
    // The program is built directly, its clock a lambda returning the fixture's sekarang at each
    // call, so the built-in texts can be changed before mulai().
    program = std::make_unique<Program>(dialog, folder(), [this] { return sekarang; });
    b().teks.alamatWeb = QStringLiteral("ftp://pranala.example.org/");
    // An ftp address in the built-in texts makes mulai() return false with a message and leaves
    // both windows hidden.
    EXPECT_FALSE(program->mulai());
    EXPECT_FALSE(dialog.lastMessage().isEmpty());
    EXPECT_FALSE(form1()->isVisible());
    EXPECT_FALSE(b().form9->isVisible());
}

TEST_F(ProgramTest, ADefaultFileThatCannotBeOpenedIsReportedAndTheStartGoesOn) {
    // A folder at the default file's path cannot be opened; the start reports it once, still shows
    // the history and leaves the table empty.
    fs::create_directory(file("tanpajudul1.dssp"));
    buka();
    ASSERT_EQ(dialog.messages.size(), 1);
    EXPECT_TRUE(dialog.messages[0].contains(QStringLiteral("tanpajudul1.dssp"))) << dialog.messages[0].toStdString();
    EXPECT_TRUE(b().form9->isVisible());
    EXPECT_EQ(baris(), 0);
}

TEST_F(ProgramTest, ACodeFileThatCannotBeReadLeavesTheMainWindowEnabled) {
    // A folder at the code file's path gives one message; the history window is then not shown and
    // the main window stays enabled.
    fs::create_directory(file("Setor.kset"));
    buka();
    ASSERT_EQ(dialog.messages.size(), 1);
    EXPECT_FALSE(b().form9->isVisible());
    EXPECT_TRUE(form1()->isEnabled());
}

} // namespace
} // namespace setoran::test
