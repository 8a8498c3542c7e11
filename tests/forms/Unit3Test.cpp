#include "ProgramFixture.h"

#include "Unit11.h"
#include "Unit3.h"
#include "Unit6.h"
#include "Unit7.h"

#include <QAbstractButton>
#include <QAction>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QSet>
#include <QUrl>

namespace setoran::test {
namespace {

// Opening a web address is recorded by the scripted seam instead of starting a browser.
class Form3Test : public ProgramTest {
protected:
    void SetUp() override { mulai(); }
    QPlainTextEdit* memo(const char* nama) { return anak<QPlainTextEdit>(b().form3, nama); }
};

TEST_F(Form3Test, DonasiShowsTheHelpWithTheMainWindowEnabled) {
    menu("MenuItem1");
    EXPECT_TRUE(b().form3->isVisible());
    EXPECT_EQ(b().form3->windowTitle(), QStringLiteral("Donasi"));
    EXPECT_TRUE(form1()->isEnabled());
    b().form3->close();
    EXPECT_TRUE(form1()->isEnabled());
}

// Every menu, button and check box the instructions name in quotes is one the program has, as it reads on screen.
TEST_F(Form3Test, TheInstructionsNameTheProgramsOwnCommands) {
    const QStringList baris = memo("Memo2")->toPlainText().split(QLatin1Char('\n'));
    EXPECT_EQ(baris.first(), QStringLiteral("Petunjuk Pemakaian"));
    EXPECT_TRUE(baris.last().endsWith(b().teks.alamatWeb));

    QSet<QString> ada;
    const QList<QWidget*> jendela{form1(), b().form2, b().form6, b().form7, b().form11};
    for (QWidget* j : jendela) {
        for (const QAction* a : j->findChildren<QAction*>())
            ada << a->text().remove(QLatin1Char('&'));
        for (const QAbstractButton* t : j->findChildren<QAbstractButton*>())
            ada << t->text().remove(QLatin1Char('&'));
    }
    const QRegularExpression kutip(QStringLiteral("[\"']([^\"']+)[\"']"));
    int disebut = 0;
    for (const QString& satu : baris) {
        for (auto m = kutip.globalMatch(satu); m.hasNext(); ++disebut) {
            const QString nama = m.next().captured(1);
            EXPECT_TRUE(ada.contains(nama)) << nama.toStdString();
        }
    }
    EXPECT_GT(disebut, 10);
    // The proof of payment, the PDF, the import and the reading-only mode are told.
    const QString semua = baris.join(QLatin1Char(' '));
    for (const char* kata : {"NTPN", "Kode Billing", "NTB", "Tanggal Bayar", "PDF", "Impor", "hanya dibaca", "16"})
        EXPECT_TRUE(semua.contains(QLatin1String(kata))) << kata;
}

TEST_F(Form3Test, TheTextBoxesAreReadOnlyAndMemo1IsRebuiltOnEveryShowing) {
    EXPECT_TRUE(memo("Memo1")->isReadOnly());
    EXPECT_TRUE(memo("Memo2")->isReadOnly());
    menu("MenuItem1");
    const QString pertama = memo("Memo1")->toPlainText();
    EXPECT_EQ(pertama.split(QLatin1Char('\n')).size(), 10);
    b().form3->close();
    menu("MenuItem1");
    EXPECT_EQ(memo("Memo1")->toPlainText(), pertama);
}

TEST_F(Form3Test, Memo2GrowsWithTheWindowWhichStaysAtMost640Wide) {
    menu("MenuItem1");
    const int tinggi = memo("Memo2")->height();
    b().form3->resize(900, 600);
    QTest::qWait(0);
    EXPECT_EQ(b().form3->width(), 640);
    EXPECT_EQ(memo("Memo2")->height(), tinggi + 120);
}

TEST_F(Form3Test, TheLinksOpenTheWholeWebAddress) {
    auto* taut = anak<QLabel>(b().form3, "Label29");
    EXPECT_EQ(taut->text(), b().teks.alamatPendek());
    menu("MenuItem1");
    klik(taut);
    klik(di1<QLabel>("Label29"));
    EXPECT_EQ(dialog.urls, (QStringList{b().teks.alamatWeb, b().teks.alamatWeb}));
}

} // namespace
} // namespace setoran::test
