#include "Perabot.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>
#include <QWidget>

#include <gtest/gtest.h>

#include <ostream>

using namespace perabot;

namespace {

struct Tempel {
    const char* nama;
    int panjang;
    QString sebelum; // the box's text, the cursor at its end
    QString tempel;  // what reaches it at once, pasted or typed
    QString sesudah;
};

void PrintTo(const Tempel& t, std::ostream* os) {
    *os << t.nama;
}

class KotakAngka : public ::testing::TestWithParam<Tempel> {};

// The digits are taken out first, then the text is cut to the box's length.
TEST_P(KotakAngka, KeepsTheDigitsThenCutsToItsLength) {
    const Tempel& t = GetParam();
    QLineEdit e;
    jadikanKotakAngka(&e, t.panjang);
    e.setText(t.sebelum);
    e.end(false);
    e.insert(t.tempel);
    EXPECT_EQ(e.text(), t.sesudah);
}

INSTANTIATE_TEST_SUITE_P(
    Kasus, KotakAngka,
    ::testing::Values(
        Tempel{"RupiahGrouped", 15, QString(), QStringLiteral("Rp 1.250.000.000"), QStringLiteral("1250000000")},
        Tempel{"LongerThanTheBox", 15, QString(), QStringLiteral("1.234.567.890.123.456.789"),
               QStringLiteral("123456789012345")},
        Tempel{"WrittenNpwp", 15, QString(), QStringLiteral("12.345.678.9-012.345"), QStringLiteral("123456789012345")},
        Tempel{"YearInWords", 4, QString(), QStringLiteral("Tahun 2026"), QStringLiteral("2026")},
        Tempel{"LettersOnly", 4, QStringLiteral("20"), QStringLiteral("abc"), QStringLiteral("20")},
        Tempel{"OtherScriptDigits", 6, QString(), QString(QChar(0x0663)) + QStringLiteral("4111"),
               QStringLiteral("4111")},
        Tempel{"ADigitPastTheLength", 3, QStringLiteral("420"), QStringLiteral("1"), QStringLiteral("420")},
        Tempel{"IntoAFullerBox", 6, QStringLiteral("41"), QStringLiteral("11.28-99"), QStringLiteral("411128")}),
    [](const ::testing::TestParamInfo<Tempel>& p) { return std::string(p.param.nama); });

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
    EXPECT_EQ(c->completer(), nullptr);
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
