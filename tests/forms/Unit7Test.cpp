#include "Unit7.h"
#include "Aplikasi.h"
#include "Bersama.h"
#include "Program.h"
#include "ProgramFixture.h"
#include "ScriptedDialog.h"
#include "TempDir.h"
#include "Unit1.h"
#include "Unit9.h"
#include "store/CodeFile.h"
#include "store/RecordFile.h"

#include <QAction>
#include <QComboBox>
#include <QDateTime>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <fstream>
#include <memory>

using setoran::TKodeSetor;

namespace {

// The catalogue window over "Setor.kset" in a fresh folder, without the rest of the program.
class Form7Test : public ::testing::Test {
protected:
    void SetUp() override {
        static_cast<Aplikasi*>(qApp)->setDialog(&dialog);
        b.dialog = &dialog;
        b.folder = QString::fromStdString(dir.path().string());
        b.kerja = std::make_unique<setoran::RuangKerja>(dir.path().u8string());
        b.kerja->fileKode().ensureExists();
        form = std::make_unique<TForm7>(b);
    }
    void TearDown() override { static_cast<Aplikasi*>(qApp)->setDialog(nullptr); }

    template <typename T> T* child(const char* name) {
        T* w = form->findChild<T*>(QLatin1String(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    QLineEdit* edit(const char* name) { return child<QLineEdit>(name); }
    QTableWidget* grid() { return child<QTableWidget>("StringGrid1"); }

    void save(const QString& akun, const QString& jenis, const QString& u1, const QString& u2 = {},
              const QString& u3 = {}) {
        edit("Edit1")->setText(akun);
        edit("Edit2")->setText(jenis);
        edit("Edit3")->setText(u1);
        edit("Edit4")->setText(u2);
        edit("Edit5")->setText(u3);
        QTest::mouseClick(child<QPushButton>("Button1"), Qt::LeftButton);
    }

    std::vector<std::uint8_t> bytes() {
        setoran::RecordFile file(TKodeSetor::Size);
        file.assign(b.kerja->fileKode().path());
        file.reopen();
        return file.readAll();
    }
    std::vector<TKodeSetor> records() {
        const std::vector<std::uint8_t> raw = bytes();
        std::vector<TKodeSetor> list;
        for (std::size_t at = 0; at + TKodeSetor::Size <= raw.size(); at += TKodeSetor::Size)
            list.push_back(TKodeSetor::decode(raw.data() + at));
        return list;
    }
    void writeRaw(const TKodeSetor& k) {
        setoran::RecordFile file(TKodeSetor::Size);
        file.assign(b.kerja->fileKode().path());
        file.reopen();
        const auto raw = k.encode();
        file.writeAt(file.count(), raw.data());
    }

    // Each row of the table in screen order: its cells "No" to "Uraian3" joined with "|".
    QStringList rows() {
        QStringList list;
        for (int r = 0; r < grid()->rowCount(); ++r) {
            QStringList cells;
            for (int c = 1; c < grid()->columnCount(); ++c)
                cells << (grid()->item(r, c) ? grid()->item(r, c)->text() : QString());
            list << cells.join(QLatin1Char('|'));
        }
        return list;
    }

    setoran::test::TempDir dir;
    ScriptedDialog dialog;
    Bersama b;
    std::unique_ptr<TForm7> form;
};

const QString EmptyRow = QStringLiteral("|||||"); // six empty cells

TEST_F(Form7Test, ShowingListsTheEntriesAndSetsTheCaption) {
    EXPECT_EQ(edit("Edit1")->text(), "411128");
    EXPECT_EQ(setoran::test::terketik(edit("Edit1")), 6);
    EXPECT_EQ(edit("Edit2")->text(), "420");
    EXPECT_EQ(setoran::test::terketik(edit("Edit2")), 3);
    EXPECT_EQ(edit("Edit3")->text(), "PPh Final PP46");
    for (const char* name : {"Edit3", "Edit4", "Edit5"})
        EXPECT_EQ(setoran::test::terketik(edit(name)), 50) << name;
    EXPECT_EQ(child<QAction>("MenuItem1")->text(), "Hapus");
    EXPECT_FALSE(form->windowFlags() & Qt::WindowStaysOnTopHint); // above the program's windows only
    const int widths[] = {50, 140, 140, 200, 200, 200};
    const char* titles[] = {"No", "Kode Akun Pajak", "Kode Jenis Setoran", "Uraian", "Uraian2", "Uraian3"};
    EXPECT_TRUE(grid()->isColumnHidden(0));
    for (int k = 0; k < 6; ++k) {
        EXPECT_EQ(grid()->columnWidth(k + 1), widths[k]);
        EXPECT_EQ(grid()->horizontalHeaderItem(k + 1)->text(), titles[k]);
    }
    EXPECT_EQ(grid()->verticalHeader()->defaultSectionSize(), 25);
    EXPECT_TRUE(grid()->alternatingRowColors());
    EXPECT_EQ(grid()->editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_EQ(child<QLabel>("Label1")->text(), "Kode Akun Pajak");
    EXPECT_EQ(child<QLabel>("Label2")->text(), "Kode Jenis Setoran");
    EXPECT_EQ(child<QLabel>("Label3")->text(), "Uraian\nPembayaran");
    EXPECT_EQ(child<QPushButton>("Button1")->text(), "Simpan");

    TKodeSetor k;
    k.Tipe = setoran::TipeKode;
    k.KodeAkun = "411121";
    k.KodeJenis = "100";
    k.Uraian1 = "PPh Pasal 21";
    writeRaw(k);
    form->setWindowTitle("x");
    form->show();
    EXPECT_EQ(form->windowTitle(), b.teks.keteranganJendela);
    EXPECT_EQ(rows(), (QStringList{"1|411121|100|PPh Pasal 21||", EmptyRow}));
}

TEST_F(Form7Test, SavingThePairAgainOverwritesItInPlace) {
    form->show();
    save("411121", "100", "PPh Pasal 21");
    save("411128", "420", "PPh Final PP46", "omzet");
    save("411128", "420", "PPh Final PP23", "omzet", "Januari");
    EXPECT_EQ(dialog.messages, QStringList(3, QStringLiteral("Data Sudah di Simpan")));
    EXPECT_EQ(rows(),
              (QStringList{"1|411121|100|PPh Pasal 21||", "2|411128|420|PPh Final PP23|omzet|Januari", EmptyRow}));
    EXPECT_EQ(records().size(), 2u);
    // Same account code, other deposit type: a second entry.
    save("411128", "402", "PPh Final");
    EXPECT_EQ(records().size(), 3u);
}

TEST_F(Form7Test, EmptyCodeOrFirstLineIsRefused) {
    form->show();
    const struct {
        const char* akun;
        const char* jenis;
        const char* u1;
    } cases[] = {{"", "420", "a"}, {"411128", "", "a"}, {"411128", "420", ""}};
    for (const auto& c : cases) {
        dialog.messages.clear();
        save(c.akun, c.jenis, c.u1, "b", "c");
        EXPECT_EQ(dialog.messages, QStringList{"data tidak boleh kosong"}) << c.akun << c.jenis << c.u1;
    }
    EXPECT_TRUE(bytes().empty());
    save("411128", "420", "PPh Final PP46");
    EXPECT_EQ(records().size(), 1u);
}

TEST_F(Form7Test, DeletingTheMiddleEntryFreesItsSlotForTheNextSave) {
    form->show();
    save("411121", "100", "satu");
    save("411122", "100", "dua");
    save("411123", "100", "tiga");
    dialog.messages.clear();
    grid()->setCurrentCell(1, 2);
    child<QAction>("MenuItem1")->trigger();
    EXPECT_TRUE(dialog.messages.isEmpty());
    EXPECT_EQ(rows(), (QStringList{"1|411121|100|satu||", "2|411123|100|tiga||", EmptyRow}));
    std::vector<TKodeSetor> file = records();
    ASSERT_EQ(file.size(), 3u);
    EXPECT_EQ(file[1].Tipe, 0);
    EXPECT_EQ(file[1].KodeAkun, "411122"); // only the kind byte changes

    save("411124", "200", "empat");
    EXPECT_EQ(dialog.messages, QStringList{"Data Sudah di Simpan"});
    file = records();
    ASSERT_EQ(file.size(), 3u);
    EXPECT_EQ(file[1].Tipe, setoran::TipeKode);
    EXPECT_EQ(rows(), (QStringList{"1|411121|100|satu||", "2|411124|200|empat||", "3|411123|100|tiga||", EmptyRow}));
}

TEST_F(Form7Test, AThicknessRecordIsNeitherListedNorReused) {
    TKodeSetor tebal;
    tebal.Tipe = setoran::TipeTebal;
    tebal.KodeJenis = "3";
    writeRaw(tebal);
    const std::vector<std::uint8_t> before = bytes();
    form->show();
    EXPECT_EQ(rows(), QStringList{EmptyRow});

    save("411128", "420", "PPh Final PP46");
    EXPECT_EQ(dialog.messages, QStringList{"Data Sudah di Simpan"});
    const std::vector<std::uint8_t> after = bytes();
    ASSERT_EQ(after.size(), 2 * TKodeSetor::Size);
    EXPECT_TRUE(std::equal(before.begin(), before.end(), after.begin()));
    EXPECT_EQ(rows(), (QStringList{"1|411128|420|PPh Final PP46||", EmptyRow}));
}

TEST_F(Form7Test, HapusOnTheEmptyRowChangesNothing) {
    form->show();
    save("411121", "100", "satu");
    const std::vector<std::uint8_t> before = bytes();
    grid()->setCurrentCell(1, 2);
    child<QAction>("MenuItem1")->trigger();
    EXPECT_EQ(bytes(), before);
    EXPECT_EQ(rows(), (QStringList{"1|411121|100|satu||", EmptyRow}));
}

TEST_F(Form7Test, RightClickOrClickBesideTheRowsKeepsTheHighlightedEntryForHapus) {
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    save("411121", "100", "satu");
    save("411122", "100", "dua");
    save("411123", "100", "tiga");
    QTableWidget* g = grid();
    const auto at = [g](int row) {
        return g->viewport()->mapTo(g->window(), g->visualItemRect(g->item(row, 2)).center());
    };
    QTest::mouseClick(form->windowHandle(), Qt::LeftButton, {}, at(0));
    ASSERT_EQ(g->currentRow(), 0);

    QTest::mouseClick(form->windowHandle(), Qt::RightButton, {}, at(2));
    QMenu* popup = child<QMenu>("PopupMenu1");
    EXPECT_TRUE(popup->isVisible());
    popup->hide();
    const QPoint beside = g->viewport()->mapTo(g->window(), QPoint(10, g->viewport()->height() - 5));
    QTest::mouseClick(form->windowHandle(), Qt::LeftButton, {}, beside);
    QTest::mouseClick(form->windowHandle(), Qt::RightButton, {}, beside);
    popup->hide();
    EXPECT_EQ(g->currentRow(), 0);
    EXPECT_TRUE(g->item(0, 2)->isSelected());

    child<QAction>("MenuItem1")->trigger();
    EXPECT_EQ(rows(), (QStringList{"1|411122|100|dua||", "2|411123|100|tiga||", EmptyRow}));
}

TEST_F(Form7Test, SortingByTitleKeepsTheEmptyRowLast) {
    form->show();
    save("411123", "100", "c");
    save("411121", "300", "a");
    save("411122", "200", "b");
    grid()->sortByColumn(2, Qt::AscendingOrder);
    EXPECT_EQ(rows(), (QStringList{"2|411121|300|a||", "3|411122|200|b||", "1|411123|100|c||", EmptyRow}));
    grid()->sortByColumn(3, Qt::DescendingOrder);
    EXPECT_EQ(rows().last(), EmptyRow);
    // Deleting acts on the row shown, and the list is back in file order.
    grid()->setCurrentCell(0, 2);
    child<QAction>("MenuItem1")->trigger();
    EXPECT_EQ(rows(), (QStringList{"1|411123|100|c||", "2|411122|200|b||", EmptyRow}));
}

TEST_F(Form7Test, CodeBoxesTakeOnlyDigitsFromTheKeyboard) {
    for (const char* name : {"Edit1", "Edit2"}) {
        QLineEdit* e = edit(name);
        e->clear();
        QTest::keyClicks(e, "4a1-.2 ");
        QTest::keyClick(e, Qt::Key_Backspace);
        EXPECT_EQ(e->text(), "41") << name;
    }
    QTest::keyClicks(edit("Edit3"), " a-1");
    EXPECT_TRUE(edit("Edit3")->text().endsWith(" a-1"));
}

} // namespace

namespace {

// The whole program in a fresh folder, the history window closed.
class Form7ProgramTest : public setoran::test::ProgramTest {
protected:
    void SetUp() override {
        // A catalogue of the test's own: an existing code file, which the start leaves as it is.
        std::ofstream(file("Setor.kset"));
        mulai();
        for (const char* akun : {"411121", "411122"}) {
            TKodeSetor k;
            k.Tipe = setoran::TipeKode;
            k.KodeAkun = akun;
            k.KodeJenis = "100";
            k.Uraian1 = std::string("Uraian ") + akun;
            k.Uraian2 = "baris dua";
            k.Uraian3 = "baris tiga";
            b().kerja->fileKode().saveEntry(k);
        }
        QTest::mouseClick(program->form1()->findChild<QPushButton*>(QStringLiteral("Button19")), Qt::LeftButton);
    }

    QTableWidget* grid() { return b().form7->findChild<QTableWidget*>(QStringLiteral("StringGrid1")); }
    // The main window's code boxes and description lines.
    QStringList entry() {
        TForm1* f = program->form1();
        return {f->findChild<QComboBox*>(QStringLiteral("ComboBox1"))->currentText(),
                f->findChild<QComboBox*>(QStringLiteral("ComboBox2"))->currentText(),
                f->findChild<QLineEdit*>(QStringLiteral("Edit7"))->text(),
                f->findChild<QLineEdit*>(QStringLiteral("Edit8"))->text(),
                f->findChild<QLineEdit*>(QStringLiteral("Edit9"))->text()};
    }
    void doubleClick(int row) {
        const QRect cell = grid()->visualRect(grid()->model()->index(row, 2));
        // As the platform delivers it: a click, then the second press as a double click, then its release.
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(grid()->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseRelease(grid()->viewport(), Qt::LeftButton, {}, cell.center());
    }
};

TEST_F(Form7ProgramTest, DoubleClickHandsTheRowToTheMainWindowAndCloses) {
    ASSERT_TRUE(b().form7->isVisible());
    EXPECT_FALSE(program->form1()->isEnabled());
    EXPECT_EQ(grid()->rowCount(), 3);
    doubleClick(1);
    EXPECT_EQ(entry(), (QStringList{"411122", "100", "Uraian 411122", "baris dua", "baris tiga"}));
    EXPECT_FALSE(b().form7->isVisible());
    EXPECT_TRUE(program->form1()->isEnabled());
}

TEST_F(Form7ProgramTest, EnterOnTheEmptyRowEmptiesTheMainWindowsBoxes) {
    doubleClick(0);
    ASSERT_EQ(entry()[0], "411121");
    QTest::mouseClick(program->form1()->findChild<QPushButton*>(QStringLiteral("Button19")), Qt::LeftButton);
    ASSERT_TRUE(b().form7->isVisible());
    grid()->setCurrentCell(2, 2);
    QTest::keyClick(grid(), Qt::Key_Return);
    EXPECT_EQ(entry(), QStringList(5, QString()));
    EXPECT_FALSE(b().form7->isVisible());
    EXPECT_TRUE(program->form1()->isEnabled());
}

TEST_F(Form7ProgramTest, OtherKeysInTheTableChooseNothing) {
    const QStringList before = entry();
    grid()->setCurrentCell(0, 2);
    QTest::keyClick(grid(), Qt::Key_Down);
    EXPECT_EQ(entry(), before);
    EXPECT_TRUE(b().form7->isVisible());
    // Esc closes the window, choosing nothing.
    QTest::keyClick(grid(), Qt::Key_Escape);
    EXPECT_EQ(entry(), before);
    EXPECT_FALSE(b().form7->isVisible());
}

} // namespace
