#include "ProgramFixture.h"

#include "Perabot.h"
#include "Pertanyaan.h"
#include "Unit11.h"
#include "Unit12.h"
#include "Unit3.h"
#include "Unit6.h"
#include "Unit7.h"

#include "dokumen/TabelSSP.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QHeaderView>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QToolButton>

#include <ostream>

namespace setoran::test {
namespace {

// The program's windows, each shown.
std::vector<QWidget*> jendela(Bersama& b, TForm1* utama) {
    return {utama, b.form2, b.form3, b.form4, b.form5, b.form6, b.form7, b.form8, b.form9, b.form11, b.form12};
}

void tampilkan(QWidget* w) {
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w)) << w->objectName().toStdString();
    QCoreApplication::processEvents();
}

// The background drawn behind w: its own, or that of the nearest widget around it that fills its background.
QColor latar(const QWidget* w) {
    for (const QWidget* p = w; p; p = p->parentWidget())
        if (p->autoFillBackground() || p->isWindow())
            return p->palette().color(p->backgroundRole());
    return {};
}

struct Pasangan {
    const char* apa;
    QColor teks;
    QColor latar;
};

// The colours a widget draws its text in and on, as the style draws them.
std::vector<Pasangan> warnaTeks(const QWidget* w) {
    const QPalette& p = w->palette();
    if (qobject_cast<const QMenuBar*>(w))
        return {{"menu", p.color(QPalette::ButtonText), p.color(QPalette::Window)}};
    if (qobject_cast<const QHeaderView*>(w))
        return {{"judul", p.color(QPalette::ButtonText), p.color(QPalette::Button)}};
    if (const auto* v = qobject_cast<const QAbstractItemView*>(w)) {
        std::vector<Pasangan> hasil{{"sel", p.color(QPalette::Text), p.color(QPalette::Base)}};
        if (v->alternatingRowColors())
            hasil.push_back({"sel selang", p.color(QPalette::Text), p.color(QPalette::AlternateBase)});
        if (const auto* kalender = qobject_cast<const QCalendarWidget*>(w->parentWidget()))
            hasil.push_back(
                {"akhir pekan", kalender->weekdayTextFormat(Qt::Sunday).foreground().color(), p.color(QPalette::Base)});
        return hasil;
    }
    if (const auto* e = qobject_cast<const QLineEdit*>(w);
        e && e->text().isEmpty() && !e->placeholderText().isEmpty()) {
        const QColor petunjuk = p.color(QPalette::PlaceholderText);
        return {{"kotak", p.color(QPalette::Text), p.color(QPalette::Base)},
                {"petunjuk", perabot::campur(petunjuk, p.color(QPalette::Base), petunjuk.alphaF()),
                 p.color(QPalette::Base)}};
    }
    if (qobject_cast<const QLineEdit*>(w) || qobject_cast<const QPlainTextEdit*>(w))
        return {{"kotak", p.color(QPalette::Text), p.color(QPalette::Base)}};
    if (const auto* c = qobject_cast<const QComboBox*>(w)) {
        if (c->isEditable())
            return {};
        return {{"pilihan", p.color(QPalette::ButtonText), p.color(QPalette::Button)}};
    }
    if (const auto* t = qobject_cast<const QToolButton*>(w)) {
        if (t->text().isEmpty() || t->toolButtonStyle() == Qt::ToolButtonIconOnly)
            return {};
        if (t->autoRaise())
            return {{"tombol datar", p.color(t->foregroundRole()), latar(t->parentWidget())}};
        return {{"tombol", p.color(QPalette::ButtonText), p.color(QPalette::Button)}};
    }
    if (qobject_cast<const QPushButton*>(w))
        return {{"tombol", p.color(QPalette::ButtonText), p.color(QPalette::Button)}};
    if (qobject_cast<const QCheckBox*>(w))
        return {{"centang", p.color(QPalette::WindowText), latar(w->parentWidget())}};
    if (const auto* l = qobject_cast<const QLabel*>(w); l && !l->text().isEmpty())
        return {{"label", p.color(l->foregroundRole()), latar(l)}};
    return {};
}

QPalette paletGelap() {
    QPalette p;
    p.setColor(QPalette::Window, QColor(0x35, 0x35, 0x35));
    p.setColor(QPalette::WindowText, QColor(0xDD, 0xDD, 0xDD));
    p.setColor(QPalette::Base, QColor(0x23, 0x23, 0x23));
    p.setColor(QPalette::AlternateBase, QColor(0x2F, 0x2F, 0x2F));
    p.setColor(QPalette::Text, QColor(0xDD, 0xDD, 0xDD));
    p.setColor(QPalette::Button, QColor(0x40, 0x40, 0x40));
    p.setColor(QPalette::ButtonText, QColor(0xDD, 0xDD, 0xDD));
    p.setColor(QPalette::Highlight, QColor(0x2A, 0x82, 0xDA));
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::ToolTipBase, QColor(0x23, 0x23, 0x23));
    p.setColor(QPalette::ToolTipText, QColor(0xDD, 0xDD, 0xDD));
    p.setColor(QPalette::PlaceholderText, QColor(0x99, 0x99, 0x99));
    p.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x80, 0x80, 0x80));
    p.setColor(QPalette::Disabled, QPalette::Text, QColor(0x80, 0x80, 0x80));
    p.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(0x80, 0x80, 0x80));
    return p;
}

// The dark palette as Qt's own theme for a KDE desktop reads it: the placeholder keeps Qt's half-transparent black.
QPalette paletGelapQt() {
    QPalette p = paletGelap();
    p.setColor(QPalette::PlaceholderText, QColor(0, 0, 0, 128));
    return p;
}

struct Palet {
    const char* nama;
    QPalette (*buat)();
};

void PrintTo(const Palet& p, std::ostream* os) {
    *os << p.nama;
}

// Every text of every window reads (WCAG: 4.5 to 1) on the desktop's palette, light or dark: where the program
// colours a background, it colours the text on it too.
class WarnaTest : public ProgramTest, public ::testing::WithParamInterface<Palet> {
protected:
    void SetUp() override {
        m_semula = QApplication::palette();
        QApplication::setPalette(GetParam().buat());
    }
    void TearDown() override { QApplication::setPalette(m_semula); }

private:
    QPalette m_semula;
};

TEST_P(WarnaTest, EveryTextReadsOnItsBackground) {
    mulai();
    edit("Edit13")->setText(QStringLiteral("1250000"));
    int diperiksa = 0;
    for (QWidget* j : jendela(b(), form1())) {
        tampilkan(j);
        QList<QWidget*> semua = j->findChildren<QWidget*>();
        semua << j;
        for (const QWidget* w : semua) {
            if (!w->isVisible() || !w->isEnabled() || w->window() != j)
                continue;
            for (const Pasangan& p : warnaTeks(w)) {
                const double rasio = perabot::kontras(p.teks, p.latar);
                EXPECT_GE(rasio, 4.5) << j->objectName().toStdString() << "." << w->objectName().toStdString() << " ("
                                      << p.apa << "): " << p.teks.name().toStdString() << " on "
                                      << p.latar.name().toStdString();
                ++diperiksa;
            }
        }
        if (j != form1())
            j->close();
    }
    EXPECT_GT(diperiksa, 100);
    // The amount in words is text in the normal colours, not a disabled box's grey.
    const QLabel* terbilang = di1<QLabel>("Edit16");
    EXPECT_EQ(terbilang->palette().color(terbilang->foregroundRole()), QApplication::palette().color(QPalette::Text));
}

INSTANTIATE_TEST_SUITE_P(Palet, WarnaTest,
                         ::testing::Values(Palet{"Terang", [] { return QApplication::style()->standardPalette(); }},
                                           Palet{"Gelap", paletGelap}, Palet{"GelapQt", paletGelapQt}),
                         [](const ::testing::TestParamInfo<Palet>& p) { return std::string(p.param.nama); });

TEST(Kontras, FollowsTheWcagFormula) {
    EXPECT_NEAR(perabot::kontras(Qt::black, Qt::white), 21.0, 1e-9);
    EXPECT_NEAR(perabot::kontras(Qt::white, Qt::white), 1.0, 1e-9);
    // Pure red on white, the calendar's weekend colour of Qt, misses the mark.
    EXPECT_NEAR(perabot::kontras(Qt::red, Qt::white), 4.0, 0.01);
}

// Each window opens within the screen's available area, and each control is in view or within reach of a scroll
// bar. Run on a small screen and at large scales too (see tests/CMakeLists.txt).
using LayarKecilTest = ProgramTest;

TEST_F(LayarKecilTest, EveryWindowOpensWithinTheScreenAndReachesEveryControl) {
    mulai();
    for (QWidget* j : jendela(b(), form1())) {
        tampilkan(j);
        const std::string nama = j->objectName().toStdString();
        const QRect ada = j->screen()->availableGeometry();
        EXPECT_TRUE(ada.contains(j->frameGeometry())) << nama;
        for (const QWidget* w : j->findChildren<QWidget*>()) {
            if (w->objectName().isEmpty() || w->objectName().startsWith(QLatin1String("qt_")) || w->isWindow() ||
                !w->isVisibleTo(j))
                continue;
            // What a scroll area holds is larger than the window, as it may be.
            if (const auto* g =
                    qobject_cast<const QScrollArea*>(w->parentWidget() ? w->parentWidget()->parentWidget() : nullptr);
                g && g->widget() == w)
                continue;
            const QScrollArea* gulir = nullptr;
            for (const QWidget* p = w->parentWidget(); p && !gulir; p = p->parentWidget())
                if (const auto* g = qobject_cast<const QScrollArea*>(p); g && g->widget() && g->widget() != w)
                    gulir = g;
            if (!gulir || !gulir->widget()->isAncestorOf(w)) {
                EXPECT_TRUE(j->rect().contains(QRect(w->mapTo(j, QPoint(0, 0)), w->size())))
                    << nama << "." << w->objectName().toStdString();
                continue;
            }
            // Within what the scroll area holds, and the scroll bars reach all of that.
            const QWidget* isi = gulir->widget();
            EXPECT_TRUE(isi->rect().contains(QRect(w->mapTo(isi, QPoint(0, 0)), w->size())))
                << nama << "." << w->objectName().toStdString();
            EXPECT_LE(isi->width(), gulir->viewport()->width() + gulir->horizontalScrollBar()->maximum()) << nama;
            EXPECT_LE(isi->height(), gulir->viewport()->height() + gulir->verticalScrollBar()->maximum()) << nama;
            EXPECT_TRUE(j->rect().contains(QRect(gulir->mapTo(j, QPoint(0, 0)), gulir->size()))) << nama;
        }
        if (j != form1())
            j->close();
    }
}

TEST_F(ProgramTest, AWiderMainWindowGivesItsRoomToTheTableAndItsTextColumns) {
    mulai();
    const int uraian = static_cast<int>(KolomSSP::Uraian);
    const int ntpn = static_cast<int>(KolomSSP::NTPN);
    // At the design size the columns keep their designed widths.
    EXPECT_EQ(tabel()->columnWidth(uraian), 200);
    EXPECT_EQ(tabel()->columnWidth(ntpn), 160);
    const QRect tombol = di1<QWidget>("Panel2")->geometry();

    // Wider than all the columns together, as a large screen's maximised window is. The first change after the
    // showing is fitted into the test's screen, which is narrower than that; later ones are the user's.
    form1()->resize(820, 640);
    QCoreApplication::processEvents();
    form1()->resize(2200, 960);
    QCoreApplication::processEvents();
    const QWidget* pusat = di1<QWidget>("Pusat");
    EXPECT_EQ(tabel()->width(), pusat->width());
    EXPECT_EQ(tabel()->y() + tabel()->height(), pusat->height());
    // The buttons stay beside the fields they act on.
    EXPECT_EQ(di1<QWidget>("Panel2")->geometry(), tombol);
    // The columns fill the table's width, the room beyond their designs going to Uraian and NTPN.
    int lebar = 0;
    for (int k = 0; k < tabel()->model()->columnCount(); ++k)
        if (!tabel()->isColumnHidden(k))
            lebar += tabel()->columnWidth(k);
    EXPECT_EQ(lebar, tabel()->viewport()->width());
    EXPECT_GT(tabel()->columnWidth(uraian), 350);
    // A whole NTPN in NTPN, the rest of the room in Uraian.
    EXPECT_GE(tabel()->columnWidth(ntpn), tabel()->fontMetrics().horizontalAdvance(QStringLiteral("0A1B2C3D4E5F6G7H")));
    EXPECT_LT(tabel()->columnWidth(ntpn), tabel()->columnWidth(uraian));
    // Back to the design size, back to the designed widths.
    form1()->resize(800, 600);
    QCoreApplication::processEvents();
    EXPECT_EQ(tabel()->columnWidth(uraian), 200);
    EXPECT_EQ(tabel()->columnWidth(ntpn), 160);
}

} // namespace
} // namespace setoran::test
