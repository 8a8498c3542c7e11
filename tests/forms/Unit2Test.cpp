#include "Unit2.h"
#include "Aplikasi.h"
#include "Bersama.h"
#include "Program.h"
#include "ProgramFixture.h"
#include "ScriptedDialog.h"
#include "TempDir.h"
#include "Unit1.h"
#include "Unit9.h"
#include "Wine.h"
#include "store/RecordFile.h"
#include "text/NomorPajak.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QToolTip>
#include <QWindow>

#include <gtest/gtest.h>

#include <memory>

using setoran::TDataSSP;

namespace {

// A data file and the taxpayer window over it, without the rest of the program.
class Form2Test : public ::testing::Test {
protected:
    void SetUp() override {
        static_cast<Aplikasi*>(qApp)->setDialog(&dialog);
        b.dialog = &dialog;
        b.folder = QString::fromStdString(dir.path().string());
        b.kerja = std::make_unique<setoran::RuangKerja>(dir.path().u8string());
        b.kerja->buat("wp.dssp");
        form = std::make_unique<TForm2>(b);
        b.kerja->dengarkan([this](const setoran::Perubahan& p) { form->berubah(p); });
        form->show();
    }
    void TearDown() override { static_cast<Aplikasi*>(qApp)->setDialog(nullptr); }

    template <typename T> T* child(const char* name) {
        T* w = form->findChild<T*>(QLatin1String(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    QLineEdit* edit(const char* name) { return child<QLineEdit>(name); }
    QTableWidget* grid() { return child<QTableWidget>("StringGrid1"); }
    QString tampak() { return child<QLabel>("LTampak")->text(); }
    void click(const char* button) { QTest::mouseClick(child<QPushButton>(button), Qt::LeftButton); }

    std::vector<TDataSSP> records() {
        setoran::RecordFile file(TDataSSP::Size);
        file.assign(b.kerja->dokumen().jalur());
        file.reopen();
        const std::vector<std::uint8_t> bytes = file.readAll();
        std::vector<TDataSSP> list;
        for (std::size_t at = 0; at + TDataSSP::Size <= bytes.size(); at += TDataSSP::Size)
            list.push_back(TDataSSP::decode(bytes.data() + at));
        return list;
    }

    void addPayment(std::uint16_t nomor) {
        TDataSSP t;
        t.Nomor = nomor;
        t.Tahun = 2025;
        t.KodeAkun = "411128";
        t.KodeJenis = "420";
        t.TTD = "Ani";
        ASSERT_TRUE(b.kerja->dokumen().simpanPembayaran(t).tersimpan());
    }

    // The grid's names in screen order.
    QStringList names() {
        QStringList list;
        for (int r = 0; r < grid()->rowCount(); ++r)
            list << grid()->item(r, 2)->text();
        return list;
    }

    void selectRow(int row) {
        QTableWidget* g = grid();
        const QRect cell = g->visualItemRect(g->item(row, 2));
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, cell.center());
    }

    setoran::test::TempDir dir;
    ScriptedDialog dialog;
    Bersama b;
    std::unique_ptr<TForm2> form;
};

TEST_F(Form2Test, WindowAsDesigned) {
    EXPECT_EQ(form->windowTitle(), "Data WP");
    EXPECT_EQ(form->maximumSize(), QSize(670, 480));
    EXPECT_EQ(child<QLabel>("LTampak")->size(), QSize(646, 48));
    EXPECT_TRUE(child<QLabel>("LTampak")->wordWrap());
    EXPECT_EQ(child<QLabel>("LTampak")->font().pixelSize(), 27);
    EXPECT_EQ(child<QPushButton>("Button1")->font().pixelSize(), 21);
    EXPECT_EQ(edit("Edit2")->font().pixelSize(), 16);
    EXPECT_FALSE(form->windowFlags() & Qt::WindowStaysOnTopHint); // above the program's windows only
    EXPECT_EQ(tampak(), "");
    // Sky blue, teal and the inactive caption's gradient, as the design's system colours give them.
    const struct {
        const char* name;
        QColor colour;
    } backgrounds[] = {
        {"Panel1", QColor(166, 202, 240)}, {"Panel2", QColor(0, 128, 128)}, {"LTampak", QColor(215, 228, 242)}};
    for (const auto& bg : backgrounds) {
        QWidget* w = child<QWidget>(bg.name);
        EXPECT_TRUE(w->autoFillBackground()) << bg.name;
        EXPECT_EQ(w->palette().color(QPalette::Window), bg.colour) << bg.name;
    }
    const struct {
        const char* name;
        const char* caption;
    } labels[] = {{"Label1", "NPWP"},
                  {"Label2", "Nama WP"},
                  {"Label3", "Alamat"},
                  {"Label4", "NOP"},
                  {"Label6", "Alamat OP"},
                  {"Label14", "Kota"},
                  {"Label16", "Nama Tanda tangan"},
                  {"Label5", "NITKU"}};
    for (const auto& l : labels) {
        EXPECT_EQ(child<QLabel>(l.name)->text(), l.caption) << l.name;
        EXPECT_EQ(child<QLabel>(l.name)->font().pixelSize(), 16) << l.name;
    }
    EXPECT_EQ(child<QPushButton>("Button1")->text(), "Simpan");
    EXPECT_EQ(child<QPushButton>("Button2")->text(), "Tambah");
    EXPECT_EQ(child<QPushButton>("Button3")->text(), "Jadikan 16 digit");
    EXPECT_EQ(child<QPushButton>("Button2")->font().pixelSize(), 21);
    EXPECT_EQ(child<QAction>("mnHapus")->text(), "Hapus Data Terpilih");
    // Every box starts empty (no sample taxpayer) and takes no more than its field keeps: "Kota" 25 bytes,
    // the signer 30.
    const struct {
        const char* name;
        int maxLength;
    } boxes[] = {{"Edit1", 16}, {"Edit2", 50}, {"Edit3", 75}, {"Edit7", 75},  {"Edit4", 18},
                 {"Edit8", 22}, {"Edit5", 75}, {"Edit6", 50}, {"Edit14", 25}, {"Edit16", 30}};
    for (const auto& box : boxes) {
        EXPECT_TRUE(edit(box.name)->text().isEmpty()) << box.name;
        EXPECT_EQ(setoran::test::terketik(edit(box.name)), box.maxLength) << box.name;
    }
    QTableWidget* g = grid();
    EXPECT_EQ(g->columnCount(), 3);
    EXPECT_TRUE(g->isColumnHidden(0));
    EXPECT_EQ(g->columnWidth(1), 50);
    EXPECT_EQ(g->columnWidth(2), 280);
    EXPECT_EQ(g->horizontalHeaderItem(1)->text(), "No");
    EXPECT_EQ(g->horizontalHeaderItem(2)->text(), "Nama Tanda Tangan");
    EXPECT_EQ(g->editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_EQ(g->size(), QSize(360, 124));
    if (setoran::test::UkuranHurufAsli()) {
        EXPECT_EQ(g->verticalHeader()->defaultSectionSize(), 25);
    }
    EXPECT_EQ(g->font().pixelSize(), 16);
}

TEST_F(Form2Test, SaveAppendsAfterPaymentsThenOverwritesInPlace) {
    addPayment(1);
    addPayment(2);
    const struct {
        const char* box;
        std::string TDataSSP::*field;
        const char* text;
    } fields[] = {{"Edit1", &TDataSSP::NPWP, "012345678901234"},
                  {"Edit2", &TDataSSP::NamaWP, "CV Maju Bersama"},
                  {"Edit3", &TDataSSP::Alamat1, "Jl. Pemuda 5"},
                  {"Edit7", &TDataSSP::Alamat2, "Semarang Tengah"},
                  {"Edit4", &TDataSSP::NOP, "337401000100200300"},
                  {"Edit5", &TDataSSP::AlamatOP1, "Jl. Gajahmada 9"},
                  {"Edit6", &TDataSSP::AlamatOP2, "Kel. Kembangsari"},
                  {"Edit14", &TDataSSP::Kota, "Semarang"},
                  {"Edit16", &TDataSSP::TTD, "Sri Wahyuni"}};
    for (const auto& f : fields)
        edit(f.box)->setText(QString::fromUtf8(f.text));
    click("Button1");
    EXPECT_EQ(dialog.messages, QStringList{"Data Wajib Pajak Sudah di Simpan"});

    std::vector<TDataSSP> file = records();
    ASSERT_EQ(file.size(), 3u);
    EXPECT_EQ(file[0].Tipe, setoran::TipeSSP);
    EXPECT_EQ(file[1].Tipe, setoran::TipeSSP);
    EXPECT_EQ(file[2].Tipe, setoran::TipeWP);
    for (const auto& f : fields)
        EXPECT_EQ(file[2].*f.field, f.text) << f.box;

    edit("Edit2")->setText("CV Maju Bersama Sejahtera");
    click("Button1");
    file = records();
    ASSERT_EQ(file.size(), 3u);
    EXPECT_EQ(file[2].NamaWP, "CV Maju Bersama Sejahtera");
    EXPECT_EQ(dialog.messages.size(), 2);
}

TEST_F(Form2Test, EmptyBoxesAreStoredEmptyAndLoadBackEmpty) {
    for (const char* name : {"Edit1", "Edit2", "Edit3", "Edit4", "Edit5", "Edit6", "Edit7", "Edit14", "Edit16"})
        edit(name)->clear();
    click("Button1");
    const auto wp = b.kerja->dokumen().wajibPajak();
    ASSERT_TRUE(wp);
    EXPECT_EQ(wp->NamaWP, "");
    EXPECT_EQ(wp->TTD, "");

    edit("Edit2")->setText("isi");
    form->tampilkanWP(*wp);
    EXPECT_EQ(edit("Edit2")->text(), "");
}

TEST_F(Form2Test, OneKeyTooManyStopsTheBoxAndSaysWhyBesideItWithoutAWindow) {
    const struct {
        const char* kotak;
        int huruf;
        QString sebab;
    } kasus[] = {{"Edit1", 16, QStringLiteral("Paling banyak 16 huruf")},
                 {"Edit14", 25, QStringLiteral("Kota paling banyak 25 huruf")}};
    for (const auto& k : kasus) {
        SCOPED_TRACE(k.kotak);
        QLineEdit* e = edit(k.kotak);
        e->setText(QString(k.huruf, QLatin1Char('1')));
        e->setFocus();
        e->end(false);
        QTest::keyClick(e, Qt::Key_1);
        QCoreApplication::processEvents();
        EXPECT_EQ(e->text().size(), k.huruf);
        EXPECT_TRUE(dialog.messages.isEmpty());
        EXPECT_EQ(QToolTip::text(), k.sebab);
    }
}

TEST_F(Form2Test, ATextLongerThanItsFieldIsRefusedWholeNeverCut) {
    // A paste is refused by the box with the rule's message.
    QLineEdit* kota = edit("Edit14");
    kota->setFocus();
    QApplication::clipboard()->setText(QString(33, QLatin1Char('K')));
    QTest::keyClick(kota, Qt::Key_V, Qt::ControlModifier);
    QCoreApplication::processEvents();
    EXPECT_EQ(kota->text(), QString());
    EXPECT_EQ(dialog.messages, QStringList{QStringLiteral("Kota paling banyak 25 huruf")});

    // What reaches the box otherwise is refused by the save, the box named and focused, nothing written.
    dialog.messages.clear();
    edit("Edit16")->setText(QString(42, QLatin1Char('T')));
    click("Button1");
    EXPECT_EQ(dialog.messages, QStringList{QStringLiteral("Nama Tanda tangan paling banyak 30 huruf")});
    EXPECT_EQ(QApplication::focusWidget(), edit("Edit16"));
    EXPECT_TRUE(records().empty());

    // Up to the field's room it is kept whole.
    dialog.messages.clear();
    kota->setText(QString(25, QLatin1Char('K')));
    edit("Edit16")->setText(QString(30, QLatin1Char('T')));
    click("Button1");
    const auto wp = b.kerja->dokumen().wajibPajak();
    ASSERT_TRUE(wp);
    EXPECT_EQ(wp->Kota, std::string(25, 'K'));
    EXPECT_EQ(wp->TTD, std::string(30, 'T'));
}

TEST_F(Form2Test, NpwpTypedDigitByDigitShowsItsGroups) {
    const char* expected[] = {"1",
                              "12",
                              "12 3",
                              "12 34",
                              "12 345",
                              "12 345 6",
                              "12 345 67",
                              "12 345 678",
                              "12 345 678 9",
                              "12 345 678 9-0",
                              "12 345 678 9-01",
                              "12 345 678 9-012",
                              "12 345 678 9-012 3",
                              "12 345 678 9-012 34",
                              "12 345 678 9-012 345"};
    QLineEdit* npwp = edit("Edit1");
    const QString digits = QStringLiteral("123456789012345");
    for (int i = 0; i < digits.size(); ++i) {
        QTest::keyClick(npwp, digits.at(i).toLatin1());
        EXPECT_EQ(tampak(), expected[i]) << "after " << i + 1 << " digits";
    }
    // Sixteen digits, a NIK or the new NPWP, have no written groups; a seventeenth is refused, said beside the box.
    QTest::keyClick(npwp, '6');
    EXPECT_EQ(tampak(), "1234567890123456");
    QTest::keyClick(npwp, '7');
    EXPECT_EQ(npwp->text(), "1234567890123456");
    QCoreApplication::processEvents();
    EXPECT_TRUE(dialog.messages.isEmpty());
    EXPECT_EQ(QToolTip::text(), QStringLiteral("Paling banyak 16 huruf"));

    // Deleting shortens the display the same way.
    QTest::keyClick(npwp, Qt::Key_Backspace);
    EXPECT_EQ(tampak(), "12 345 678 9-012 345");
    QTest::keyClick(npwp, Qt::Key_Backspace);
    QTest::keyClick(npwp, Qt::Key_Backspace);
    QTest::keyClick(npwp, Qt::Key_Backspace);
    EXPECT_EQ(tampak(), "12 345 678 9-012");
    npwp->clear();
    EXPECT_EQ(tampak(), "");
}

TEST_F(Form2Test, NpwpTakesOnlyDigitsFromTheKeyboard) {
    QLineEdit* npwp = edit("Edit1");
    QTest::keyClicks(npwp, "01.234-5 6,a7");
    EXPECT_EQ(npwp->text(), "01234567");
    QTest::keyClick(npwp, Qt::Key_Left);
    QTest::keyClick(npwp, Qt::Key_Delete);
    EXPECT_EQ(npwp->text(), "0123456");
    EXPECT_EQ(form->teksNPWP(), "0123456");
}

TEST_F(Form2Test, TheButtonBesideTheNpwpGivesAFifteenDigitNpwpItsSixteenDigitForm) {
    QPushButton* tombol = child<QPushButton>("Button3");
    for (const char* npwp : {"", "01234567890123", "0123456789012345", "3174012345678901"}) {
        edit("Edit1")->setText(npwp);
        EXPECT_FALSE(tombol->isEnabled()) << npwp;
    }
    edit("Edit1")->setText("123456789012345");
    ASSERT_TRUE(tombol->isEnabled());
    click("Button3");
    EXPECT_EQ(edit("Edit1")->text(), "0123456789012345");
    EXPECT_EQ(tampak(), "0123456789012345");
    EXPECT_FALSE(tombol->isEnabled());
    EXPECT_TRUE(dialog.messages.isEmpty());
}

struct NomorWP {
    const char* npwp;
    const char* nitku;
    const char* pesan;  // empty: saved
    const char* salah;  // the box that gets the focus when refused
    const char* npwp15; // the stored fields when saved
    const char* npwp16;
};

void PrintTo(const NomorWP& n, std::ostream* os) {
    *os << '"' << n.npwp << "\" \"" << n.nitku << '"';
}

class NomorWPTest : public Form2Test, public ::testing::WithParamInterface<NomorWP> {};

TEST_P(NomorWPTest, SimpanChecksNpwpAndNitkuBeforeWriting) {
    const NomorWP& n = GetParam();
    edit("Edit1")->setText(n.npwp);
    edit("Edit8")->setText(n.nitku);
    click("Button1");
    if (*n.pesan) {
        EXPECT_EQ(dialog.messages, QStringList{n.pesan});
        EXPECT_EQ(dialog.lastKind(), JenisPesan::Peringatan);
        EXPECT_EQ(form->focusWidget(), edit(n.salah));
        EXPECT_TRUE(records().empty());
        return;
    }
    EXPECT_EQ(dialog.messages, QStringList{"Data Wajib Pajak Sudah di Simpan"});
    const std::vector<TDataSSP> file = records();
    ASSERT_EQ(file.size(), 1u);
    EXPECT_EQ(file[0].NPWP, n.npwp15);
    EXPECT_EQ(file[0].NPWP16, n.npwp16);
    EXPECT_EQ(file[0].NITKU, n.nitku);
    // A NITKU is kept beside the 16-digit NPWP only, which the box then shows; loaded back, it shows the same.
    const QString tampil = QString::fromUtf8(*n.npwp16 ? n.npwp16 : n.npwp15);
    EXPECT_EQ(edit("Edit1")->text(), tampil);
    edit("Edit1")->clear();
    edit("Edit8")->clear();
    form->tampilkanWP(file[0]);
    EXPECT_EQ(edit("Edit1")->text(), tampil);
    EXPECT_EQ(edit("Edit8")->text(), n.nitku);
}

INSTANTIATE_TEST_SUITE_P(
    Form2, NomorWPTest,
    ::testing::Values(
        // A new file has no NPWP yet.
        NomorWP{"", "", "", "", "", ""}, NomorWP{"012345678901234", "", "", "", "012345678901234", ""},
        NomorWP{"012345678901234", "0012345678901234000000", "", "", "012345678901234", "0012345678901234"},
        NomorWP{"0123456789012345", "0123456789012345000000", "", "", "123456789012345", "0123456789012345"},
        // A NIK has no 15-digit form.
        NomorWP{"3174012345678901", "3174012345678901000002", "", "", "", "3174012345678901"},
        NomorWP{"01234567890123", "", setoran::PesanNPWP, "Edit1", "", ""},
        NomorWP{"01234567890123", "0001234567890123000000", setoran::PesanNPWP, "Edit1", "", ""},
        NomorWP{"0123456789012345", "012345678901234500000", setoran::PesanNITKU, "Edit8", "", ""},
        NomorWP{"0123456789012345", "3174012345678901000000", setoran::PesanNITKU, "Edit8", "", ""},
        NomorWP{"", "0123456789012345000000", setoran::PesanNITKU, "Edit8", "", ""}));

TEST_F(Form2Test, EachOfTheEightBoxesEchoesOnChangeAndOnClick) {
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    edit("Edit1")->setText("123");
    for (const char* name : {"Edit2", "Edit3", "Edit7", "Edit4", "Edit5", "Edit6", "Edit14", "Edit16"}) {
        QLineEdit* e = edit(name);
        e->clear();
        QTest::keyClicks(e, "Blok 7");
        EXPECT_EQ(tampak(), "Blok 7") << name;
        QTest::mouseClick(edit("Edit1"), Qt::LeftButton);
        ASSERT_EQ(tampak(), "12 3");
        QTest::mouseClick(e, Qt::LeftButton);
        EXPECT_EQ(tampak(), "Blok 7") << name;
    }
}

TEST_F(Form2Test, LTampakEchoesTheBoxLastTypedInOrClicked) {
    edit("Edit1")->setText("123456789");
    QTest::keyClicks(edit("Edit6"), "Blok C");
    EXPECT_EQ(tampak(), "Blok C");
    QTest::mouseClick(edit("Edit3"), Qt::LeftButton);
    EXPECT_EQ(tampak(), edit("Edit3")->text());
    QTest::mouseClick(edit("Edit1"), Qt::LeftButton);
    EXPECT_EQ(tampak(), "12 345 678 9");
    QTest::mouseClick(edit("Edit16"), Qt::LeftButton);
    EXPECT_EQ(tampak(), edit("Edit16")->text());
}

TEST_F(Form2Test, AddingSignersRefusesSameNameSilentlyAndTellsCaseApart) {
    const struct {
        const char* name;
        bool added;
    } steps[] = {{"Budi Santoso", true}, {"Budi Santoso", false}, {"budi santoso", true}, {"", true}, {"", false}};
    int messages = 0;
    int count = 0;
    for (const auto& step : steps) {
        edit("Edit16")->setText(step.name);
        click("Button2");
        if (step.added) {
            ++messages;
            ++count;
        }
        EXPECT_EQ(dialog.messages.size(), messages) << step.name;
        EXPECT_EQ(records().size(), static_cast<std::size_t>(count)) << step.name;
    }
    EXPECT_EQ(dialog.lastMessage(), "Daftar Tanda Tangan Sudah Ditambahkan");
    EXPECT_EQ(names(), (QStringList{"Budi Santoso", "budi santoso", ""}));
    for (const TDataSSP& r : records())
        EXPECT_EQ(r.Tipe, setoran::TipeTTD);
    EXPECT_EQ(grid()->item(2, 1)->text(), "3");
}

TEST_F(Form2Test, ASignerNameLongerThanItsFieldIsRefusedNotCut) {
    const QString head = QStringLiteral("Raden Mas Soedjatmiko Wirjosoe"); // 30 characters
    edit("Edit16")->setText(head + QStringLiteral("mantri"));
    click("Button2");
    EXPECT_TRUE(records().empty());
    EXPECT_EQ(dialog.messages, QStringList{QStringLiteral("Nama Tanda tangan paling banyak 30 huruf")});
    edit("Edit16")->setText(head);
    click("Button2");
    click("Button2");
    ASSERT_EQ(records().size(), 1u);
    EXPECT_EQ(records()[0].NamaTTD, head.toStdString());
    EXPECT_EQ(names(), QStringList{head});
}

TEST_F(Form2Test, EscDeletesTheCurrentRowAfterAskingAndAddsGoToTheEnd) {
    for (const char* name : {"Ani", "Budi", "Citra"}) {
        edit("Edit16")->setText(name);
        click("Button2");
    }
    dialog.messages.clear();
    grid()->setFocus();
    grid()->setCurrentCell(1, 2);
    // "Tidak" keeps the name; "Ya" deletes it.
    QTest::keyClick(grid(), Qt::Key_Escape);
    EXPECT_EQ(dialog.questions, QStringList{"Tanda tangan \"Budi\" akan dihapus?"});
    EXPECT_EQ(names(), (QStringList{"Ani", "Budi", "Citra"}));
    dialog.answers.push_back(true);
    QTest::keyClick(grid(), Qt::Key_Escape);
    EXPECT_EQ(form->namaTerpilih(), "Budi");
    EXPECT_TRUE(dialog.messages.isEmpty());
    EXPECT_TRUE(form->isVisible()) << "Esc in the grid deletes, it does not close the window";
    EXPECT_EQ(names(), (QStringList{"Ani", "Citra"}));
    EXPECT_EQ(grid()->item(1, 1)->text(), "2");

    std::vector<TDataSSP> file = records();
    ASSERT_EQ(file.size(), 3u);
    EXPECT_EQ(file[1].Tipe, setoran::TipeKosong);
    EXPECT_EQ(file[1].NamaTTD, "Budi"); // only the kind byte changes

    edit("Edit16")->setText("Dewi");
    click("Button2");
    file = records();
    ASSERT_EQ(file.size(), 4u);
    EXPECT_EQ(file[1].Tipe, setoran::TipeKosong);
    EXPECT_EQ(file[3].NamaTTD, "Dewi");
}

TEST_F(Form2Test, PopupDeletesTheNameLastClickedOnlyOnce) {
    edit("Edit16")->setText("Ani");
    click("Button2");
    edit("Edit16")->setText("Budi");
    click("Button2");
    // A file written elsewhere may hold a name twice; the first in file order goes.
    TDataSSP second;
    second.Tipe = setoran::TipeTTD;
    second.NamaTTD = "Ani";
    const auto raw = second.encode();
    setoran::RecordFile file(TDataSSP::Size);
    file.assign(b.kerja->dokumen().jalur());
    file.reopen();
    file.writeAt(file.count(), raw.data());
    file.close();
    form->TampilDTTD();
    EXPECT_EQ(names(), (QStringList{"Ani", "Budi", "Ani"}));

    selectRow(0);
    EXPECT_EQ(form->namaTerpilih(), "Ani");
    QAction* mnHapus = child<QAction>("mnHapus");
    mnHapus->trigger();
    EXPECT_EQ(names(), (QStringList{"Budi", "Ani"}));
    EXPECT_EQ(records()[0].Tipe, setoran::TipeKosong);
    EXPECT_EQ(records()[2].Tipe, setoran::TipeTTD);

    // The selection survives the rebuild: the next delete takes the other "Ani", the third finds nothing.
    mnHapus->trigger();
    EXPECT_EQ(names(), QStringList{"Budi"});
    const auto before = records().size();
    mnHapus->trigger();
    EXPECT_EQ(names(), QStringList{"Budi"});
    EXPECT_EQ(records().size(), before);
    EXPECT_EQ(dialog.messages.size(), 2);

    // The last signer gone, the grid keeps its title row only.
    selectRow(0);
    mnHapus->trigger();
    EXPECT_EQ(grid()->rowCount(), 0);
}

TEST_F(Form2Test, RightClickOpensThePopupWithoutMovingTheHighlight) {
    for (const char* name : {"Ani", "Budi"}) {
        edit("Edit16")->setText(name);
        click("Button2");
    }
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    QTableWidget* g = grid();
    const QPoint secondRow = g->viewport()->mapTo(form.get(), g->visualItemRect(g->item(1, 2)).center());
    QTest::mouseClick(form->windowHandle(), Qt::LeftButton, {}, secondRow);
    EXPECT_EQ(form->namaTerpilih(), "Budi");
    const QPoint firstRow = g->viewport()->mapTo(form.get(), g->visualItemRect(g->item(0, 2)).center());
    QTest::mouseClick(form->windowHandle(), Qt::RightButton, {}, firstRow);
    QMenu* popup = child<QMenu>("PopupMenu1");
    EXPECT_TRUE(popup->isVisible());
    popup->hide();
    // The row highlighted is still the one the popup deletes.
    EXPECT_EQ(g->currentRow(), 1);
    child<QAction>("mnHapus")->trigger();
    EXPECT_EQ(names(), QStringList{"Ani"});
}

TEST_F(Form2Test, AClickBesideTheRowsKeepsTheHighlightEscDeletes) {
    for (const char* name : {"Ani", "Budi"}) {
        edit("Edit16")->setText(name);
        click("Button2");
    }
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    QTableWidget* g = grid();
    selectRow(1);
    ASSERT_EQ(form->namaTerpilih(), "Budi");
    const QPoint beside = g->viewport()->mapTo(form.get(), QPoint(10, g->viewport()->height() - 5));
    ASSERT_FALSE(g->indexAt(QPoint(10, g->viewport()->height() - 5)).isValid());
    QTest::mouseClick(form->windowHandle(), Qt::LeftButton, {}, beside);
    EXPECT_EQ(g->currentRow(), 1);
    EXPECT_TRUE(g->item(1, 2)->isSelected());
    EXPECT_EQ(form->namaTerpilih(), "Budi");

    g->setFocus();
    dialog.answers.push_back(true);
    QTest::keyClick(g, Qt::Key_Escape);
    EXPECT_EQ(names(), QStringList{"Ani"});
}

TEST_F(Form2Test, SortingByTitleKeepsTheFileOrderNumbers) {
    for (const char* name : {"Citra", "Ani", "Budi"}) {
        edit("Edit16")->setText(name);
        click("Button2");
    }
    grid()->sortByColumn(2, Qt::AscendingOrder);
    EXPECT_EQ(names(), (QStringList{"Ani", "Budi", "Citra"}));
    EXPECT_EQ(grid()->item(0, 1)->text(), "2");
    // Esc on the first screen row deletes the name shown there.
    grid()->setCurrentCell(0, 2);
    dialog.answers.push_back(true);
    QTest::keyClick(grid(), Qt::Key_Escape);
    EXPECT_EQ(records()[1].Tipe, setoran::TipeKosong);
    EXPECT_EQ(names(), (QStringList{"Citra", "Budi"}));
    // Sorting the numbers sorts them as numbers.
    for (const char* name : {"D", "E", "F", "G", "H", "I", "J", "K"}) {
        edit("Edit16")->setText(name);
        click("Button2");
    }
    grid()->sortByColumn(1, Qt::DescendingOrder);
    EXPECT_EQ(grid()->item(0, 1)->text(), "10");
}

TEST_F(Form2Test, EscWithoutACurrentRowDeletesNothing) {
    edit("Edit16")->clear();
    click("Button2"); // a signer with an empty name
    ASSERT_EQ(records().size(), 1u);
    grid()->setCurrentCell(-1, -1);
    dialog.answers.push_back(true);
    QTest::keyClick(grid(), Qt::Key_Escape);
    EXPECT_EQ(records()[0].Tipe, setoran::TipeTTD);
}

} // namespace

namespace {

// The whole program in a fresh folder, the history window closed.
class Form2ProgramTest : public setoran::test::ProgramTest {
protected:
    void SetUp() override { mulai(); }

    template <typename T> T* child(const char* name) {
        T* w = b().form2->findChild<T*>(QLatin1String(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    QLineEdit* edit(const char* name) { return child<QLineEdit>(name); }
    void add(const char* name) {
        edit("Edit16")->setText(name);
        QTest::mouseClick(child<QPushButton>("Button2"), Qt::LeftButton);
    }
    QStringList mainSigners() {
        auto* box = program->form1()->findChild<QComboBox*>(QStringLiteral("ComboBox3"));
        QStringList list;
        for (int i = 0; i < box->count(); ++i)
            list << box->itemText(i);
        return list;
    }
    void dataWP() { program->form1()->findChild<QAction*>(QStringLiteral("mnDataWP"))->trigger(); }
};

TEST_F(Form2ProgramTest, MainSignerChoiceFollowsTheSignerList) {
    dataWP();
    ASSERT_TRUE(b().form2->isVisible());
    EXPECT_FALSE(program->form1()->isEnabled());
    add("Ani");
    add("Budi");
    EXPECT_EQ(mainSigners(), (QStringList{"Ani", "Budi"}));

    auto* grid = child<QTableWidget>("StringGrid1");
    grid->setCurrentCell(0, 2);
    dialog.answers.push_back(true);
    QTest::keyClick(grid, Qt::Key_Escape);
    EXPECT_EQ(mainSigners(), QStringList{"Budi"});
    add("Budi");
    EXPECT_EQ(mainSigners(), QStringList{"Budi"});
    add("Citra");
    EXPECT_EQ(mainSigners(), (QStringList{"Budi", "Citra"}));

    b().form2->close();
    EXPECT_TRUE(program->form1()->isEnabled());
}

TEST_F(Form2ProgramTest, ReopeningTheWindowLoadsTheStoredTaxpayer) {
    dataWP();
    const QString kota = QStringLiteral("Kepulauan Seribu Utara");
    edit("Edit14")->setText(kota);
    edit("Edit1")->setText("012345678901234");
    QTest::mouseClick(child<QPushButton>("Button1"), Qt::LeftButton);
    // Unsaved changes go when the window loads the file's taxpayer again.
    edit("Edit14")->setText(QStringLiteral("Bogor"));
    b().form2->close();

    dataWP();
    EXPECT_EQ(edit("Edit14")->text(), kota);
    EXPECT_EQ(b().form2->teksNPWP(), "012345678901234");
}

TEST_F(Form2ProgramTest, ANikTypedIsStoredWholeAndLoadsBack) {
    dataWP();
    const QString nik = QStringLiteral("3174012345678901");
    edit("Edit1")->clear();
    QTest::keyClicks(edit("Edit1"), nik);
    EXPECT_EQ(child<QLabel>("LTampak")->text(), nik);
    QTest::mouseClick(child<QPushButton>("Button1"), Qt::LeftButton);
    EXPECT_EQ(dialog.messages, QStringList{"Data Wajib Pajak Sudah di Simpan"});
    b().form2->close();

    // The old field stays empty for older versions, which print the 15-digit form only.
    const std::vector<TDataSSP> file = rekaman(this->file("tanpajudul1.dssp"));
    ASSERT_EQ(file.size(), 1u);
    EXPECT_EQ(file[0].Tipe, setoran::TipeWP);
    EXPECT_EQ(file[0].NPWP, "");
    EXPECT_EQ(file[0].NPWP16, nik.toStdString());

    edit("Edit1")->setText("012345678901234");
    dataWP();
    EXPECT_EQ(b().form2->teksNPWP(), nik);
}

} // namespace
