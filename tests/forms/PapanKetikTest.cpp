#include "ProgramFixture.h"

#include "Pertanyaan.h"
#include "Unit11.h"
#include "Unit3.h"
#include "Unit6.h"
#include "Unit7.h"

#include "dokumen/Aturan.h"

#include <QCalendarWidget>
#include <QFocusFrame>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QToolButton>

#include <cstdlib>

namespace setoran::test {
namespace {

// The program used from the keyboard alone, its main window active.
class PapanKetikTest : public ProgramTest {
protected:
    void SetUp() override {
        mulai();
        form1()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form1()));
    }
    QMenu* menuTerbuka() { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); }
    void tutupMenu() {
        while (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
    }
};

TEST_F(PapanKetikTest, AltAndTheUnderlinedLetterOpenEachMenu) {
    const std::pair<Qt::Key, const char*> menu[] = {
        {Qt::Key_F, "mnFile"}, {Qt::Key_C, "mnCetak"}, {Qt::Key_S, "mnDSSP"}};
    for (const auto& [huruf, nama] : menu) {
        QTest::keyClick(form1(), huruf, Qt::AltModifier);
        ASSERT_NE(menuTerbuka(), nullptr) << nama;
        EXPECT_EQ(menuTerbuka()->objectName(), QLatin1String(nama));
        tutupMenu();
    }
    // F10 opens the first menu.
    QTest::keyClick(form1(), Qt::Key_F10);
    ASSERT_NE(menuTerbuka(), nullptr);
    EXPECT_EQ(menuTerbuka()->objectName(), QStringLiteral("mnFile"));
    tutupMenu();
    // The menu bar's own commands: Alt+W the taxpayer window, Alt+L the report window.
    QTest::keyClick(form1(), Qt::Key_W, Qt::AltModifier);
    EXPECT_TRUE(b().form2->isVisible());
    b().form2->close();
    form1()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form1()));
    QTest::keyClick(form1(), Qt::Key_L, Qt::AltModifier);
    EXPECT_TRUE(b().form6->isVisible());
}

TEST_F(PapanKetikTest, TheShortcutsRunTheirCommands) {
    siapSimpan();
    // From a text box, where the user types.
    const auto tekan = [this](const QKeySequence& kunci) {
        form1()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form1()));
        edit("Edit7")->setFocus();
        QTest::keySequence(QApplication::focusWidget(), kunci);
    };
    tekan(QKeySequence(Qt::CTRL | Qt::Key_S)); // "Simpan  SSP"
    EXPECT_EQ(dialog.messages, QStringList{QStringLiteral("Data Sudah di Simpan")});
    tekan(QKeySequence(Qt::CTRL | Qt::Key_B)); // "No/SSP Baru"
    EXPECT_EQ(label("Label1"), QStringLiteral("2"));
    tekan(QKeySequence(Qt::CTRL | Qt::Key_N)); // "Baru", cancelled
    EXPECT_EQ(dialog.fileFilters, QStringList{QStringLiteral("*.dssp")});
    tekan(QKeySequence(Qt::CTRL | Qt::Key_O)); // "Buka File", cancelled
    EXPECT_EQ(dialog.fileFilters.size(), 2);
    tekan(QKeySequence(Qt::Key_F1)); // the help window
    EXPECT_TRUE(b().form3->isVisible());
    b().form3->close();
    tekan(QKeySequence(Qt::CTRL | Qt::Key_Q)); // "Keluar"
    EXPECT_FALSE(form1()->isVisible());
}

TEST_F(PapanKetikTest, ADisabledButtonsShortcutDoesNothing) {
    siapSimpan();
    tombol("Button1")->setEnabled(false);
    QTest::keySequence(form1(), QKeySequence(Qt::CTRL | Qt::Key_S));
    EXPECT_TRUE(dialog.messages.isEmpty());
    EXPECT_EQ(isiFile(file("tanpajudul1.dssp")), std::string());
}

// Pixels whose brightness changes clearly between two pictures of one button.
int bedaJelas(const QImage& a, const QImage& b) {
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (std::abs(qGray(a.pixel(x, y)) - qGray(b.pixel(x, y))) > 60)
                ++n;
    return n;
}

TEST_F(PapanKetikTest, EveryButtonShowsClearlyThatItHasTheFocus) {
    const std::vector<QWidget*> jendela = {form1(),   b().form2, b().form3, b().form4, b().form6,
                                           b().form7, b().form8, b().form9, b().form11};
    int diperiksa = 0;
    for (QWidget* w : jendela) {
        w->show();
        w->activateWindow();
        // A dialog counts as active while its main window is; the keyboard focus needs it truly active.
        ASSERT_TRUE(QTest::qWaitFor([w] { return QApplication::activeWindow() == w; }))
            << w->objectName().toStdString();
        for (QPushButton* t : w->findChildren<QPushButton*>()) {
            if (!t->isVisible() || !t->isEnabled() || t->focusPolicy() == Qt::NoFocus)
                continue;
            SCOPED_TRACE(w->objectName().toStdString() + "." + t->objectName().toStdString());
            t->clearFocus();
            const QImage tanpa = t->grab().toImage();
            t->setFocus(Qt::TabFocusReason);
            ASSERT_TRUE(t->hasFocus());
            const QImage dengan = t->grab().toImage();
            // At least a mark around half the button's edge.
            EXPECT_GE(bedaJelas(tanpa, dengan), (t->width() + t->height()) / 2);
            ++diperiksa;
        }
        if (w != form1())
            w->close();
    }
    EXPECT_GT(diperiksa, 20);
}

TEST_F(PapanKetikTest, CtrlPPrintsAndCtrlShiftPPreviewsThePaymentInThePanel) {
    siapSimpan();
    const auto tekan = [this](const QKeySequence& kunci) {
        form1()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form1()));
        edit("Edit7")->setFocus();
        QTest::keySequence(QApplication::focusWidget(), kunci);
    };
    // The print command: its check, then the print dialog (cancelled here).
    dialog.printAnswers.push_back([](QPrinter&) { return false; });
    tekan(QKeySequence(Qt::CTRL | Qt::Key_P));
    EXPECT_EQ(dialog.printDialogs, 1);
    EXPECT_TRUE(dialog.messages.isEmpty());
    // The preview of the same copies; without a signer its check stops it before anything is drawn.
    QSignalSpy pratinjau(form1()->findChild<QAction*>(QStringLiteral("MenuItem4Pratinjau")), &QAction::triggered);
    combo("ComboBox3")->setEditText(QString());
    tekan(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P));
    EXPECT_EQ(pratinjau.count(), 1);
    EXPECT_EQ(dialog.messages, QStringList{QString::fromUtf8(PesanTTDKosong)});
    EXPECT_EQ(dialog.printDialogs, 1);
    EXPECT_EQ(dialog.previews, 0);
}

TEST_F(PapanKetikTest, TheCalendarShowsItsFocusAndWritesTheDayChosenWithTheKeys) {
    auto* kalender = di1<QCalendarWidget>("Calendar1");
    const auto* fokus = form1()->findChild<QFocusFrame*>(QStringLiteral("FokusKalender"));
    ASSERT_NE(fokus, nullptr);
    edit("Edit15")->setFocus();
    EXPECT_FALSE(fokus->isVisible());
    kalender->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(fokus->isVisible());
    QWidget* hari = QApplication::focusWidget();
    ASSERT_TRUE(kalender->isAncestorOf(hari));
    // Today is 5 March 2026: one day on, then Enter.
    QTest::keyClick(hari, Qt::Key_Right);
    EXPECT_EQ(edit("Edit15")->text(), QStringLiteral("5 Maret 2026"));
    QTest::keyClick(hari, Qt::Key_Return);
    EXPECT_EQ(edit("Edit15")->text(), QStringLiteral("6 Maret 2026"));
    // Tab leaves the calendar, and its frame goes.
    QTest::keyClick(hari, Qt::Key_Tab);
    EXPECT_FALSE(kalender->isAncestorOf(QApplication::focusWidget()));
    EXPECT_FALSE(fokus->isVisible());
}

TEST_F(PapanKetikTest, TanggalBayarTakesADayFromItsCalendarUpToToday) {
    QLineEdit* bayar = edit("EditTanggalBayar");
    bayar->setFocus();
    // Alt+Down in the box, as in a combo box.
    QTest::keyClick(bayar, Qt::Key_Down, Qt::AltModifier);
    auto* kalender = qobject_cast<QCalendarWidget*>(QApplication::activePopupWidget());
    ASSERT_NE(kalender, nullptr);
    EXPECT_EQ(kalender->selectedDate(), QDate(2026, 3, 5));
    EXPECT_EQ(kalender->maximumDate(), QDate(2026, 3, 5));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(bayar->text(), QStringLiteral("2026-03-04"));
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(QApplication::focusWidget(), bayar);
    // The button opens it on the box's day; no day after today can be chosen.
    klik(di1<QToolButton>("ButtonTanggalBayar"));
    kalender = qobject_cast<QCalendarWidget*>(QApplication::activePopupWidget());
    ASSERT_NE(kalender, nullptr);
    EXPECT_EQ(kalender->selectedDate(), QDate(2026, 3, 4));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(bayar->text(), QStringLiteral("2026-03-05"));
    // Esc closes it and leaves the box as it was.
    klik(di1<QToolButton>("ButtonTanggalBayar"));
    ASSERT_NE(QApplication::activePopupWidget(), nullptr);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(bayar->text(), QStringLiteral("2026-03-05"));
}

TEST_F(PapanKetikTest, TheQuestionsAnswerToAltAndTheUnderlinedLetter) {
    struct Kasus {
        Pertanyaan* tanya;
        Qt::Key huruf;
        bool ya;
    };
    for (const Kasus& k : {Kasus{b().form8, Qt::Key_Y, true}, Kasus{b().form8, Qt::Key_T, false},
                           Kasus{b().form4, Qt::Key_Y, true}, Kasus{b().form4, Qt::Key_T, false}}) {
        SCOPED_TRACE(k.tanya->objectName().toStdString() + (k.ya ? " Ya" : " Tidak"));
        bool dijawab = false;
        k.tanya->tanya(QString(), [&dijawab] {
            dijawab = true;
            return true;
        });
        ASSERT_TRUE(QTest::qWaitFor([&k] { return QApplication::activeWindow() == k.tanya; }));
        QTest::keyClick(QApplication::focusWidget(), k.huruf, Qt::AltModifier);
        // The button clicks itself as it shows its press.
        EXPECT_TRUE(QTest::qWaitFor([&k] { return !k.tanya->isVisible(); }));
        EXPECT_EQ(dijawab, k.ya);
    }
    EXPECT_EQ(anak<QPushButton>(b().form8, "Button1")->text(), QStringLiteral("&Ya"));
    EXPECT_EQ(anak<QPushButton>(b().form8, "Button2")->text(), QStringLiteral("&Tidak"));
}

} // namespace
} // namespace setoran::test
