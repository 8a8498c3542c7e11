#include "Aplikasi.h"
#include "Bersama.h"
#include "ScriptedDialog.h"
#include "TempDir.h"
#include "Unit11.h"
#include "Unit2.h"
#include "Unit6.h"
#include "Unit7.h"

#include "Wine.h"
#include "store/CodeFile.h"

#include <QAbstractButton>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>

namespace {

struct Jendela {
    const char* nama;
    std::function<std::unique_ptr<QWidget>(Bersama&)> buat;
};

void PrintTo(const Jendela& j, std::ostream* os) {
    *os << j.nama;
}

// Every label and button of the windows laid out by hand shows its whole text, and no two controls of one
// panel cover each other.
class TataTest : public ::testing::TestWithParam<Jendela> {
protected:
    void SetUp() override {
        static_cast<Aplikasi*>(qApp)->setDialog(&dialog);
        b.dialog = &dialog;
        b.folder = QString::fromStdString(dir.path().string());
        b.kerja = std::make_unique<setoran::RuangKerja>(dir.path().u8string());
        b.kerja->buat("tata.dssp");
        b.kerja->fileKode().ensureExists();
    }
    void TearDown() override { static_cast<Aplikasi*>(qApp)->setDialog(nullptr); }

    setoran::test::TempDir dir;
    ScriptedDialog dialog;
    Bersama b;
};

// The controls a window places itself, leaving out the parts Qt builds inside them.
bool kontrol(const QWidget* w) {
    return !w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("qt_")) && !w->isWindow();
}

TEST_P(TataTest, TextsFitAndControlsDoNotOverlap) {
    const std::unique_ptr<QWidget> jendela = GetParam().buat(b);
    jendela->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(jendela.get()));

    for (const QLabel* l : jendela->findChildren<QLabel*>()) {
        if (!kontrol(l) || l->text().isEmpty() || l->wordWrap())
            continue;
        EXPECT_LE(l->sizeHint().width(), l->width()) << l->objectName().toStdString();
        if (setoran::test::UkuranHurufAsli()) {
            EXPECT_LE(l->sizeHint().height(), l->height()) << l->objectName().toStdString();
        }
    }
    for (const QAbstractButton* t : jendela->findChildren<QAbstractButton*>()) {
        if (!kontrol(t))
            continue;
        EXPECT_LE(t->fontMetrics().horizontalAdvance(t->text()) + 8, t->width()) << t->objectName().toStdString();
    }

    QList<QWidget*> induk{jendela.get()};
    for (QWidget* w : jendela->findChildren<QWidget*>())
        if (kontrol(w))
            induk << w;
    for (const QWidget* p : induk) {
        QList<const QWidget*> anak;
        for (const QObject* o : p->children())
            if (o->isWidgetType() && kontrol(static_cast<const QWidget*>(o)) &&
                static_cast<const QWidget*>(o)->isVisible())
                anak << static_cast<const QWidget*>(o);
        for (int i = 0; i < anak.size(); ++i)
            for (int j = i + 1; j < anak.size(); ++j)
                EXPECT_FALSE(anak[i]->geometry().intersects(anak[j]->geometry()))
                    << anak[i]->objectName().toStdString() << " and " << anak[j]->objectName().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Windows, TataTest,
    ::testing::Values(Jendela{"Form2", [](Bersama& b) { return std::unique_ptr<QWidget>(new TForm2(b)); }},
                      Jendela{"Form6", [](Bersama& b) { return std::unique_ptr<QWidget>(new TForm6(b)); }},
                      Jendela{"Form7", [](Bersama& b) { return std::unique_ptr<QWidget>(new TForm7(b)); }},
                      Jendela{"Form11", [](Bersama& b) { return std::unique_ptr<QWidget>(new TForm11(b)); }}),
    [](const ::testing::TestParamInfo<Jendela>& p) { return std::string(p.param.nama); });

} // namespace
