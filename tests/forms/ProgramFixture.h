#pragma once

#include "Bersama.h"
#include "Program.h"
#include "ScriptedDialog.h"
#include "TempDir.h"
#include "Unit1.h"
#include "Unit2.h"
#include "Unit9.h"

#include "store/HistoryFile.h"
#include "store/RecordFile.h"
#include "store/TDataSSP.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

// Readable failures.
static inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}
static inline void PrintTo(const QRect& r, std::ostream* os) {
    *os << r.x() << ',' << r.y() << ' ' << r.width() << 'x' << r.height();
}

namespace setoran::test {

/// A payment with the fields the tests look at.
inline TDataSSP pembayaran(std::uint16_t nomor, double nilai = 1000000, std::int32_t tahun = 2026) {
    TDataSSP t;
    t.Tipe = TipeSSP;
    t.Nomor = nomor;
    t.Tahun = tahun;
    t.Nilai = nilai;
    t.KodeAkun = "411128";
    t.KodeJenis = "420";
    t.Uraian1 = "Uraian " + std::to_string(nomor);
    t.Tanggal = std::to_string(nomor) + " Maret 2026";
    t.TTD = "Ani";
    t.Bulan[2] = 1;
    return t;
}

/// The most characters that typing puts into e; its text stays as it was.
inline int terketik(QLineEdit* e) {
    const QString sebelum = e->text();
    e->clear();
    QTest::keyClicks(e, QString(80, QLatin1Char('7')));
    const int n = static_cast<int>(e->text().size());
    e->setText(sebelum);
    return n;
}

/// The whole program started in a fresh temporary folder, with a fixed clock and scripted dialogs.
class ProgramTest : public ::testing::Test {
protected:
    TempDir dir;
    ScriptedDialog dialog;
    QDateTime sekarang{QDate(2026, 3, 5), QTime(10, 30)};
    std::unique_ptr<Program> program;

    // Each test starts from no settings, as a first start does.
    ProgramTest() { QSettings().clear(); }

    QString folder() const { return QString::fromStdString(dir.path().string()); }
    std::string file(const std::string& name) const { return dir.file(name); }

    /// Creates the windows and runs the start; the history window stays open.
    void buka() {
        program = std::make_unique<Program>(dialog, folder(), [this] { return sekarang; });
        ASSERT_TRUE(program->mulai());
    }
    /// Starts and closes the history window, as a user who keeps the default file.
    void mulai() {
        buka();
        b().form9->close();
    }

    Bersama& b() { return program->bersama(); }
    TForm1* form1() { return program->form1(); }

    template <typename T> T* anak(QWidget* root, const char* name) {
        T* w = root->findChild<T*>(QLatin1String(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    template <typename T> T* di1(const char* name) { return anak<T>(form1(), name); }
    QLineEdit* edit(const char* name) { return di1<QLineEdit>(name); }
    QComboBox* combo(const char* name) { return di1<QComboBox>(name); }
    QString label(const char* name) { return di1<QLabel>(name)->text(); }
    QPushButton* tombol(const char* name) { return di1<QPushButton>(name); }
    QPushButton* bulan(int m) { return tombol(("Button" + std::to_string(m + 3)).c_str()); }
    QTableView* tabel() { return di1<QTableView>("StringGrid2"); }
    void klik(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton); }
    void klik(const char* name) { klik(tombol(name)); }
    /// Triggers a menu item of the main window by its name.
    void menu(const char* name) {
        QAction* a = form1()->findChild<QAction*>(QLatin1String(name));
        ASSERT_NE(a, nullptr) << name;
        a->trigger();
    }

    /// Chooses a menu item as the user does, through the application: an error that ends the command is
    /// shown by the error report instead of reaching the test.
    void pilihMenu(const char* name) {
        QAction* a = form1()->findChild<QAction*>(QLatin1String(name));
        ASSERT_NE(a, nullptr) << name;
        QMetaObject::invokeMethod(a, &QAction::trigger, Qt::QueuedConnection);
        QCoreApplication::sendPostedEvents(a, QEvent::MetaCall);
    }

    /// Fills the taxpayer window's NPWP box, which the save checks.
    void npwp(const QString& teks) { anak<QLineEdit>(b().form2, "Edit1")->setText(teks); }
    /// What a payment save needs besides the panel's defaults: an NPWP and a signer.
    /// A payment the save takes: the taxpayer's NPWP, the codes, a description, an amount and a signer.
    void siapSimpan() {
        npwp(QStringLiteral("012345678901234"));
        combo("ComboBox1")->setEditText(QStringLiteral("411128"));
        combo("ComboBox2")->setEditText(QStringLiteral("420"));
        edit("Edit7")->setText(QStringLiteral("PPh Final PP46"));
        edit("Edit13")->setText(QStringLiteral("1000000"));
        combo("ComboBox3")->setEditText(QStringLiteral("Ani"));
    }

    /// Visible table cell (row and column of the view, after any sort).
    QString sel(int baris, int kolom) { return tabel()->model()->index(baris, kolom).data().toString(); }
    int baris() { return tabel()->model()->rowCount(); }
    /// Clicks a cell of the table as the user would.
    void klikBaris(int baris, int kolom = 1) {
        const QModelIndex i = tabel()->model()->index(baris, kolom);
        tabel()->scrollTo(i);
        QTest::mouseClick(tabel()->viewport(), Qt::LeftButton, {}, tabel()->visualRect(i).center());
    }

    /// Every record of a data file, decoded.
    static std::vector<TDataSSP> rekaman(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        const std::vector<char> bytes{std::istreambuf_iterator<char>(in), {}};
        std::vector<TDataSSP> list;
        for (std::size_t at = 0; at + TDataSSP::Size <= bytes.size(); at += TDataSSP::Size)
            list.push_back(TDataSSP::decode(reinterpret_cast<const std::uint8_t*>(bytes.data() + at)));
        return list;
    }
    static std::string isiFile(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    /// History entries, latest first, as the history window lists them.
    std::vector<std::string> sejarah() {
        std::vector<std::string> names;
        for (const TSejarah& e : HistoryFile(dir.path().string()).Tampil1())
            names.push_back(e.NamaFile);
        return names;
    }
    /// Writes payments (and anything else) into a data file before the program starts.
    void tulis(const std::string& name, const std::vector<TDataSSP>& records) {
        RecordFile f(TDataSSP::Size);
        f.assign(file(name));
        f.create();
        for (std::size_t i = 0; i < records.size(); ++i) {
            const TDataSSP::Bytes raw = records[i].encode();
            f.writeAt(static_cast<std::int32_t>(i), raw.data());
        }
    }
};

} // namespace setoran::test
