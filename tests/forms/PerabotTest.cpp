#include "Perabot.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScreen>
#include <QWidget>

#include <gtest/gtest.h>

using namespace perabot;

namespace {

struct Kunci {
    const char* nama;
    int key;
    QString text;
    Qt::KeyboardModifiers modifiers;
    bool ditolak;
};

class SaringAngkaKey : public ::testing::TestWithParam<Kunci> {};

TEST_P(SaringAngkaKey, DropsOnlyTypedNonDigits) {
    const Kunci& k = GetParam();
    const QKeyEvent event(QEvent::KeyPress, k.key, k.modifiers, k.text);
    EXPECT_EQ(ditolakSaringAngka(&event), k.ditolak);
}

INSTANTIATE_TEST_SUITE_P(Keys, SaringAngkaKey,
                         ::testing::Values(Kunci{"Digit", Qt::Key_7, QStringLiteral("7"), {}, false},
                                           Kunci{"Letter", Qt::Key_A, QStringLiteral("a"), {}, true},
                                           Kunci{"Blank", Qt::Key_Space, QStringLiteral(" "), {}, true},
                                           Kunci{"Minus", Qt::Key_Minus, QStringLiteral("-"), {}, true},
                                           Kunci{"AltGrSymbol", Qt::Key_At, QStringLiteral("@"), Qt::AltModifier, true},
                                           Kunci{"OtherScriptDigit", Qt::Key_unknown, QString(QChar(0x0663)), {}, true},
                                           Kunci{"ComposedWithLetter", Qt::Key_unknown, QStringLiteral("1a"), {}, true},
                                           Kunci{"ComposedDigits", Qt::Key_unknown, QStringLiteral("12"), {}, false},
                                           Kunci{"Backspace", Qt::Key_Backspace, QStringLiteral("\b"), {}, false},
                                           Kunci{"Delete", Qt::Key_Delete, QString(QChar(0x7F)), {}, false},
                                           Kunci{"Arrow", Qt::Key_Left, QString(), {}, false},
                                           Kunci{"Tab", Qt::Key_Tab, QStringLiteral("\t"), {}, false},
                                           Kunci{"Paste", Qt::Key_V, QString(QChar(0x16)), Qt::ControlModifier, false},
                                           Kunci{"CtrlLetter", Qt::Key_A, QStringLiteral("a"), Qt::ControlModifier,
                                                 false}),
                         [](const ::testing::TestParamInfo<Kunci>& p) { return std::string(p.param.nama); });

TEST(Perabot, Utf8RoundTripKeepsEveryCharacter) {
    const QString teks = QStringLiteral("Jl. Cikini Raya \u2116 7 \u00e9\u00e8 \U0001F600");
    const std::string utf8 = keUtf8(teks);
    EXPECT_EQ(utf8, "Jl. Cikini Raya \xE2\x84\x96 7 \xC3\xA9\xC3\xA8 \xF0\x9F\x98\x80");
    EXPECT_EQ(dariUtf8(utf8), teks);
}

TEST(Perabot, ControlsCarryNameGeometryAndLimits) {
    QWidget induk;
    QLineEdit* e = buatEdit(&induk, "Edit9", QRect(3, 4, 50, 20), 6, QStringLiteral("411128"));
    EXPECT_EQ(e->objectName(), "Edit9");
    EXPECT_EQ(e->geometry(), QRect(3, 4, 50, 20));
    EXPECT_EQ(e->maxLength(), 6);
    EXPECT_EQ(e->text(), "411128");
    EXPECT_EQ(buatEdit(&induk, "Bebas", QRect())->maxLength(), QLineEdit().maxLength());

    QComboBox* c = buatCombo(&induk, "ComboBox4", QRect(1, 2, 90, 26), true, 5);
    ASSERT_NE(c->lineEdit(), nullptr);
    EXPECT_EQ(c->lineEdit()->maxLength(), 5);
    EXPECT_EQ(c->insertPolicy(), QComboBox::NoInsert);
    EXPECT_FALSE(buatCombo(&induk, "Daftar", QRect(), false)->isEditable());
}

TEST(Perabot, CentresOnThePrimaryScreen) {
    const QScreen* layar = QGuiApplication::primaryScreen();
    ASSERT_NE(layar, nullptr);
    QWidget w;
    w.resize(300, 200);
    tengahkan(&w);
    const QPoint tengah = w.geometry().center();
    const QPoint harapan = layar->availableGeometry().center();
    EXPECT_LE((tengah - harapan).manhattanLength(), 1);
}

} // namespace
