#include "../report/FixtureTempo.h"
#include "ModelSSP.h"
#include "Pertanyaan.h"
#include "ProgramFixture.h"

#include "dokumen/Aturan.h"
#include "dokumen/TabelSSP.h"

#include <QFont>
#include <QIcon>

namespace setoran::test {
namespace {

class TempoTest : public ProgramTest {
protected:
    // Started on the tests' own payment book, the table redrawn from it.
    void mulaiDenganData() {
        mulai();
        TulisDataTempoUji(b().kerja->folder());
        b().kerja->muatTempo("");
        form1()->Tampil2();
    }
    int kolom(KolomSSP k) { return static_cast<int>(k); }
    int barisNomor(int nomor) {
        for (int r = 0; r < baris(); ++r)
            if (sel(r, kolom(KolomSSP::No)) == QString::number(nomor))
                return r;
        ADD_FAILURE() << "no row " << nomor;
        return 0;
    }
};

TEST_F(TempoTest, TheTableShowsDueDateAndStatusAndMarksLateRowsBeyondColour) {
    std::vector<TDataSSP> rekaman;
    for (const KasusStatus& k : KasusStatusUji())
        rekaman.push_back(k.t);
    tulis("tanpajudul1.dssp", rekaman);
    mulaiDenganData();
    QAbstractItemModel* m = tabel()->model();
    EXPECT_EQ(m->headerData(kolom(KolomSSP::JatuhTempo), Qt::Horizontal).toString(), QStringLiteral("Jatuh Tempo"));
    EXPECT_EQ(m->headerData(kolom(KolomSSP::Status), Qt::Horizontal).toString(), QStringLiteral("Status"));
    EXPECT_FALSE(tabel()->isColumnHidden(kolom(KolomSSP::JatuhTempo)));
    EXPECT_FALSE(tabel()->isColumnHidden(kolom(KolomSSP::Status)));
    for (const KasusStatus& k : KasusStatusUji()) {
        SCOPED_TRACE(k.t.Nomor);
        const int r = barisNomor(k.t.Nomor);
        EXPECT_EQ(sel(r, kolom(KolomSSP::JatuhTempo)), QString::fromStdString(k.jatuhTempo));
        EXPECT_EQ(sel(r, kolom(KolomSSP::Status)), QString::fromStdString(k.status));
        const bool terlambat = k.status.rfind("Terlambat", 0) == 0;
        const QModelIndex status = m->index(r, kolom(KolomSSP::Status));
        EXPECT_EQ(m->index(r, kolom(KolomSSP::Uraian)).data(Qt::FontRole).value<QFont>().bold(), terlambat);
        EXPECT_EQ(status.data(Qt::FontRole).value<QFont>().bold(), terlambat);
        EXPECT_EQ(!status.data(Qt::DecorationRole).value<QIcon>().isNull(), terlambat);
    }
    // A payment without a due date says why in its cell's tip.
    EXPECT_FALSE(m->index(barisNomor(4), kolom(KolomSSP::JatuhTempo)).data(Qt::ToolTipRole).toString().isEmpty());

    // Sorted by status: none, paid, late by their months, unpaid.
    tabel()->sortByColumn(kolom(KolomSSP::Status), Qt::AscendingOrder);
    QStringList nomor;
    for (int r = 0; r < baris(); ++r)
        nomor << sel(r, kolom(KolomSSP::No));
    EXPECT_EQ(nomor, (QStringList{"4", "1", "2", "5", "3"}));
}

TEST_F(TempoTest, ARetiredPairAsksNamingTheCurrentOneAndSavesOnlyOnYes) {
    mulaiDenganData();
    siapSimpan();
    combo("ComboBox1")->setEditText(QStringLiteral("411128"));
    combo("ComboBox2")->setEditText(QStringLiteral("419"));
    klik("Button1");
    ASSERT_EQ(dialog.questions.size(), 1);
    EXPECT_TRUE(dialog.questions[0].contains(QStringLiteral("411128-419"))) << dialog.questions[0].toStdString();
    EXPECT_TRUE(dialog.questions[0].contains(QStringLiteral("gunakan 411128-100")))
        << dialog.questions[0].toStdString();
    EXPECT_TRUE(rekaman(file("tanpajudul1.dssp")).empty());
    EXPECT_TRUE(dialog.messages.isEmpty());

    // Nothing is changed for the user: the pair stays as typed.
    dialog.answers.push_back(true);
    klik("Button1");
    EXPECT_EQ(dialog.lastMessage(), QStringLiteral("Data Sudah di Simpan"));
    const std::vector<TDataSSP> r = rekaman(file("tanpajudul1.dssp"));
    ASSERT_EQ(r.size(), 1U);
    EXPECT_EQ(r[0].KodeJenis, "419");

    // A current pair asks nothing.
    dialog.questions.clear();
    klik("Button3");
    combo("ComboBox2")->setEditText(QStringLiteral("100"));
    klik("Button1");
    EXPECT_TRUE(dialog.questions.isEmpty()) << dialog.questions.join('|').toStdString();
    EXPECT_EQ(rekaman(file("tanpajudul1.dssp")).size(), 2U);
}

TEST_F(TempoTest, APaymentPaidTwiceAsksNamingTheOtherFirst) {
    TDataSSP lunas = pembayaran(1);
    lunas.KodeBilling = "111122223333444";
    lunas.NTPN = "0A1B2C3D4E5F6G7H";
    lunas.TanggalBayar = "2026-03-02";
    TDataSSP lain = pembayaran(2);
    lain.Bulan = {};
    lain.Bulan[5] = 1;
    tulis("tanpajudul1.dssp", {lunas, lain});
    const struct {
        const char* nama;
        std::function<void()> isi; // on the panel loaded with payment 1 under a new number
    } kasus[] = {
        {"same period", [] {}},
        {"same NTPN, another month",
         [this] {
             klik(bulan(3));
             klik(bulan(4));
             edit("EditKodeBilling")->setText(QStringLiteral("111122223333444"));
             edit("EditNTPN")->setText(QStringLiteral("0A1B2C3D4E5F6G7H"));
             edit("EditTanggalBayar")->setText(QStringLiteral("2026-03-01")); // not after the test's today
         }},
    };
    mulaiDenganData();
    siapSimpan();
    for (const auto& k : kasus) {
        SCOPED_TRACE(k.nama);
        dialog.questions.clear();
        klikBaris(1); // rows 2, 1
        ASSERT_EQ(label("Label1"), QStringLiteral("1"));
        klik("Button3");
        k.isi();
        const std::string sebelum = isiFile(file("tanpajudul1.dssp"));
        klik("Button1");
        ASSERT_EQ(dialog.questions.size(), 1);
        EXPECT_TRUE(dialog.questions[0].contains(QStringLiteral("Nomor 1"))) << dialog.questions[0].toStdString();
        EXPECT_EQ(isiFile(file("tanpajudul1.dssp")), sebelum);
    }
    // Yes saves it as it is.
    dialog.answers.push_back(true);
    klik("Button1");
    EXPECT_EQ(dialog.lastMessage(), QStringLiteral("Data Sudah di Simpan"));
    EXPECT_EQ(rekaman(file("tanpajudul1.dssp")).size(), 3U);

    // Saving payment 1 over itself does not find itself, but the new payment 3 that shares its NTPN.
    dialog.questions.clear();
    klikBaris(2);
    ASSERT_EQ(label("Label1"), QStringLiteral("1"));
    dialog.answers.push_back(true);
    klik("Button1");
    ASSERT_EQ(dialog.questions.size(), 1);
    EXPECT_TRUE(dialog.questions[0].contains(QStringLiteral("Nomor 3"))) << dialog.questions[0].toStdString();
    EXPECT_TRUE(b().form5->isVisible());
}

TEST_F(TempoTest, TheDueDateADocumentGivesIsTypedSavedShownAndLoadedBack) {
    mulaiDenganData();
    siapSimpan();
    combo("ComboBox1")->setEditText(QStringLiteral("411121"));
    combo("ComboBox2")->setEditText(QStringLiteral("300"));
    edit("Edit12")->setText(QStringLiteral("2031"));
    QLineEdit* tempo = edit("EditJatuhTempo");
    // Typed as a date is typed: digits and hyphens, ten at most.
    tempo->setFocus();
    QTest::keyClicks(tempo, QStringLiteral("2031-03-31"));
    klik("Button1");
    EXPECT_EQ(dialog.lastMessage(), QStringLiteral("Data Sudah di Simpan"));
    const std::vector<TDataSSP> r = rekaman(file("tanpajudul1.dssp"));
    ASSERT_EQ(r.size(), 1U);
    EXPECT_EQ(r[0].JatuhTempo, "2031-03-31");
    EXPECT_EQ(sel(0, kolom(KolomSSP::JatuhTempo)), QStringLiteral("2031-03-31"));
    EXPECT_EQ(sel(0, kolom(KolomSSP::Status)), QStringLiteral("Belum Bayar"));

    // A new number starts without it; the row brings it back.
    klik("Button3");
    EXPECT_EQ(tempo->text(), QString());
    klikBaris(0);
    EXPECT_EQ(tempo->text(), QStringLiteral("2031-03-31"));

    // A day that is no date is named before anything is written.
    const std::string sebelum = isiFile(file("tanpajudul1.dssp"));
    tempo->setText(QStringLiteral("2031-02-30"));
    klik("Button1");
    EXPECT_EQ(dialog.lastMessage(), QString::fromUtf8(PesanJatuhTempo));
    EXPECT_EQ(form1()->focusWidget(), tempo);
    EXPECT_EQ(isiFile(file("tanpajudul1.dssp")), sebelum);
}

} // namespace
} // namespace setoran::test
