#include "ProgramFixture.h"

#include "Pertanyaan.h"
#include "Unit11.h"
#include "Unit3.h"
#include "Unit6.h"
#include "Unit7.h"

#include <QMenu>
#include <QMenuBar>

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

} // namespace
} // namespace setoran::test
