#include "ProgramFixture.h"

#include "Pertanyaan.h"

#include "dokumen/Aturan.h"
#include "text/NomorPajak.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QClipboard>

namespace setoran::test {
namespace {

using EntriTest = ProgramTest;

class SaringTest : public ProgramTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(SaringTest, DigitBoxesTakeOnlyDigitsBackspaceAndDelete) {
    mulai();
    QLineEdit* e = edit(GetParam());
    e->clear();
    e->setFocus();
    QTest::keyClicks(e, QStringLiteral("12a-.,3 4+e"));
    EXPECT_EQ(e->text(), QStringLiteral("1234"));
    QTest::keyClick(e, Qt::Key_Backspace);
    EXPECT_EQ(e->text(), QStringLiteral("123"));
    QTest::keyClick(e, Qt::Key_Home);
    QTest::keyClick(e, Qt::Key_Delete);
    EXPECT_EQ(e->text(), QStringLiteral("23"));
}

INSTANTIATE_TEST_SUITE_P(Entri, SaringTest, ::testing::Values("Edit12", "Edit13"));

TEST_F(EntriTest, TheAmountBoxTakesFifteenDigits) {
    mulai();
    QLineEdit* e = edit("Edit13");
    e->clear();
    QTest::keyClicks(e, QStringLiteral("1234567890123456"));
    EXPECT_EQ(e->text(), QStringLiteral("123456789012345"));
    EXPECT_EQ(label("LTampak"), QStringLiteral("123.456.789.012.345"));
}

TEST_F(EntriTest, APastedGroupedAmountKeepsOnlyItsDigits) {
    mulai();
    QLineEdit* e = edit("Edit13");
    e->clear();
    QApplication::clipboard()->setText(QStringLiteral("1.250.000"));
    QTest::keyClick(e, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(e->text(), QStringLiteral("1250000"));
    EXPECT_EQ(label("LTampak"), QStringLiteral("1.250.000"));
    EXPECT_EQ(label("Edit16"), QStringLiteral("satu juta dua ratus lima puluh ribu"));
}

TEST_F(EntriTest, AnEmptyAmountShowsZeroAndNoWords) {
    mulai();
    edit("Edit13")->clear();
    EXPECT_EQ(label("LTampak"), QStringLiteral("0"));
    EXPECT_EQ(label("Edit16"), QString());
}

TEST_F(EntriTest, ClickingIntoTheAmountBoxShowsTheAmount) {
    mulai();
    edit("Edit13")->setText(QStringLiteral("1000000"));
    di1<QLabel>("LTampak")->clear();
    klik(edit("Edit13"));
    EXPECT_EQ(label("LTampak"), QStringLiteral("1.000.000"));
    EXPECT_EQ(label("Edit16"), QStringLiteral("satu juta"));
}

TEST_F(EntriTest, TheCalendarWritesItsDateAsText) {
    mulai();
    di1<QCalendarWidget>("Calendar1")->setSelectedDate(QDate(2013, 1, 5));
    form1()->Calendar1Click();
    EXPECT_EQ(edit("Edit15")->text(), QStringLiteral("5 Januari 2013"));
}

struct Bulan {
    const char* tahun;
    int bulan;
    bool peringatan;
};

void PrintTo(const Bulan& b, std::ostream* os) {
    *os << b.bulan << '/' << b.tahun;
}

class BulanTest : public ProgramTest, public ::testing::WithParamInterface<Bulan> {};

TEST_P(BulanTest, MarkingAMonthAfterTodayWarnsAndStillMarksIt) {
    sekarang = QDateTime(QDate(2026, 12, 15), QTime(8, 0));
    mulai();
    edit("Edit12")->setText(QLatin1String(GetParam().tahun));
    klik(bulan(GetParam().bulan));
    EXPECT_EQ(bulan(GetParam().bulan)->text(), QStringLiteral("X"));
    if (GetParam().peringatan)
        EXPECT_EQ(dialog.messages,
                  QStringList{QStringLiteral("Anda Akan membayar pada bulan yang lebih besar dari hari ini")});
    else
        EXPECT_TRUE(dialog.messages.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Entri, BulanTest,
                         ::testing::Values(Bulan{"2026", 12, false}, Bulan{"2026", 10, false}, Bulan{"2027", 1, true},
                                           Bulan{"2025", 12, false}));

TEST_F(EntriTest, UnmarkingAMonthNeedsNoYear) {
    mulai();
    edit("Edit12")->clear();
    klik(bulan(2)); // February is marked at the start in March
    EXPECT_EQ(bulan(2)->text(), QString());
    EXPECT_TRUE(dialog.messages.isEmpty());
}

TEST_F(EntriTest, MarkingAMonthWithoutAYearNamesTheYearBoxAndChangesNothing) {
    mulai();
    for (const QString& tahun : {QString(), QStringLiteral("0")}) {
        edit("Edit12")->setText(tahun);
        klik(bulan(5));
        EXPECT_EQ(bulan(5)->text(), QString());
        EXPECT_EQ(dialog.lastMessage(), QStringLiteral("Tahun harus angka 1-9999"));
        EXPECT_EQ(dialog.lastKind(), JenisPesan::Peringatan);
    }
}

TEST_F(EntriTest, NewNumberIsOneMoreThanTheHighestPayment) {
    tulis("tanpajudul1.dssp", {pembayaran(1), pembayaran(7), pembayaran(2)});
    mulai();
    combo("ComboBox1")->setEditText(QStringLiteral("411211"));
    klik("Button3");
    EXPECT_EQ(label("Label1"), QStringLiteral("8"));
    // The other fields stay as the template of the next payment.
    EXPECT_EQ(combo("ComboBox1")->currentText(), QStringLiteral("411211"));
}

TEST_F(EntriTest, SavingAppendsThePaymentAsTheStoreReadsIt) {
    mulai();
    siapSimpan();
    combo("ComboBox1")->setEditText(QStringLiteral("411211"));
    combo("ComboBox2")->setEditText(QStringLiteral("100"));
    edit("Edit8")->setText(QStringLiteral("Masa Februari"));
    edit("Edit6")->setText(QStringLiteral("KET-01"));
    klik(bulan(1));
    klik("Button1");
    EXPECT_EQ(dialog.messages, QStringList{QStringLiteral("Data Sudah di Simpan")});
    EXPECT_EQ(dialog.lastKind(), JenisPesan::Informasi);

    const std::vector<TDataSSP> r = rekaman(file("tanpajudul1.dssp"));
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].Tipe, TipeSSP);
    EXPECT_EQ(r[0].Nomor, 1);
    EXPECT_EQ(r[0].KodeAkun, "411211");
    EXPECT_EQ(r[0].KodeJenis, "100");
    EXPECT_EQ(r[0].Uraian1, "PPh Final PP46");
    EXPECT_EQ(r[0].Uraian2, "Masa Februari");
    EXPECT_EQ(r[0].Uraian3, "");
    EXPECT_EQ(r[0].NoKetetapan, "KET-01");
    const std::array<std::uint8_t, 12> bulanTertanda{1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(r[0].Bulan, bulanTertanda);
    EXPECT_EQ(r[0].Tahun, 2026);
    EXPECT_EQ(r[0].Nilai, 1000000.0);
    EXPECT_EQ(r[0].Tanggal, "5 Maret 2026");
    EXPECT_EQ(r[0].TTD, "Ani");

    ASSERT_EQ(baris(), 1);
    EXPECT_EQ(sel(0, 3), QStringLiteral("Februari"));
}

TEST_F(EntriTest, SavingANewNumberFillsTheFirstFreeRecord) {
    TDataSSP bebas = pembayaran(2);
    bebas.Tipe = TipeKosong;
    TDataSSP bebasLagi = pembayaran(5);
    bebasLagi.Tipe = TipeKosong;
    tulis("tanpajudul1.dssp", {pembayaran(1), bebas, pembayaran(3), bebasLagi});
    mulai();
    siapSimpan();
    klik("Button3");
    ASSERT_EQ(label("Label1"), QStringLiteral("4"));
    klik("Button1");

    const std::vector<TDataSSP> r = rekaman(file("tanpajudul1.dssp"));
    ASSERT_EQ(r.size(), 4u);
    EXPECT_EQ(r[1].Tipe, TipeSSP);
    EXPECT_EQ(r[1].Nomor, 4);
    EXPECT_EQ(r[3].Tipe, TipeKosong);
    EXPECT_EQ(baris(), 3);
}

TEST_F(EntriTest, SavingWithAnEmptyAmountStoresZero) {
    mulai();
    siapSimpan();
    edit("Edit13")->clear();
    klik("Button1");
    EXPECT_EQ(edit("Edit13")->text(), QStringLiteral("0"));
    const std::vector<TDataSSP> r = rekaman(file("tanpajudul1.dssp"));
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].Nilai, 0.0);
}

TEST_F(EntriTest, FifteenNinesAreStoredExactly) {
    mulai();
    siapSimpan();
    edit("Edit13")->setText(QStringLiteral("999999999999999"));
    klik("Button1");
    const std::vector<TDataSSP> r = rekaman(file("tanpajudul1.dssp"));
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].Nilai, 999999999999999.0);
    EXPECT_EQ(sel(0, 4), QStringLiteral("999.999.999.999.999"));
}

struct Tolak {
    const char* npwp;
    const char* ttd;
    const char* pesan;
};

void PrintTo(const Tolak& t, std::ostream* os) {
    *os << '"' << t.npwp << "\" \"" << t.ttd << '"';
}

class TolakTest : public ProgramTest, public ::testing::WithParamInterface<Tolak> {};

TEST_P(TolakTest, TheSaveChecksNpwpAndSignerBeforeTouchingTheFile) {
    mulai();
    npwp(QString::fromUtf8(GetParam().npwp));
    combo("ComboBox3")->setEditText(QString::fromUtf8(GetParam().ttd));
    klik("Button1");
    EXPECT_EQ(dialog.messages, QStringList{QString::fromUtf8(GetParam().pesan)});
    EXPECT_EQ(dialog.lastKind(), JenisPesan::Peringatan);
    EXPECT_EQ(isiFile(file("tanpajudul1.dssp")), std::string());
    EXPECT_TRUE(form1()->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(Entri, TolakTest,
                         ::testing::Values(Tolak{"01234567890123", "Ani", PesanNPWP}, Tolak{"", "Ani", PesanNPWP},
                                           Tolak{"01234567890123456", "Ani", PesanNPWP},
                                           Tolak{"012345678901234", "", "Tanda Tangan Masih Kosong"}));

TEST_F(EntriTest, TheSaveTakesAnNpwpOf15Or16Digits) {
    mulai();
    siapSimpan();
    // The same payment three times: the second and third are saved on "Ya" to the twice-paid question.
    dialog.answers = {true, true};
    for (const char* nomor : {"012345678901234", "0123456789012345", "3174012345678901"}) {
        npwp(QLatin1String(nomor));
        klik("Button3");
        klik("Button1");
        EXPECT_EQ(dialog.lastMessage(), QStringLiteral("Data Sudah di Simpan")) << nomor;
    }
    EXPECT_EQ(baris(), 3);
}

TEST_F(EntriTest, AShortNpwpShowsTheTaxpayerWindowWithTheMainWindowEnabled) {
    mulai();
    npwp(QStringLiteral("123"));
    klik("Button1");
    EXPECT_TRUE(b().form2->isVisible());
    EXPECT_TRUE(form1()->isEnabled());
    // What is typed next goes into the box the message named.
    EXPECT_EQ(b().form2->focusWidget(), anak<QLineEdit>(b().form2, "Edit1"));
}

TEST_F(EntriTest, ANumberAbove65535IsRefusedInsteadOfOverwritingAnotherPayment) {
    tulis("tanpajudul1.dssp", {pembayaran(0), pembayaran(65535)});
    const std::string sebelum = isiFile(file("tanpajudul1.dssp"));
    mulai();
    siapSimpan();
    klik("Button3");
    ASSERT_EQ(label("Label1"), QStringLiteral("65536"));
    klik("Button1");
    EXPECT_EQ(dialog.messages, QStringList{QString::fromUtf8(PesanNomor)});
    EXPECT_FALSE(b().form5->isVisible());
    EXPECT_EQ(isiFile(file("tanpajudul1.dssp")), sebelum);
}

TEST_F(EntriTest, AYearThatIsNoNumberNamesTheYearBoxAndWritesNothing) {
    mulai();
    siapSimpan();
    edit("Edit12")->clear();
    klik("Button1");
    EXPECT_EQ(dialog.messages, QStringList{QStringLiteral("Tahun harus angka 1-9999")});
    EXPECT_EQ(dialog.lastKind(), JenisPesan::Peringatan);
    EXPECT_EQ(isiFile(file("tanpajudul1.dssp")), std::string());
}

struct Ketik {
    const char* kotak;
    const char* ketik;
    const char* hasil;
};

void PrintTo(const Ketik& k, std::ostream* os) {
    *os << k.kotak << " <- \"" << k.ketik << '"';
}

class BuktiKetikTest : public ProgramTest, public ::testing::WithParamInterface<Ketik> {};

TEST_P(BuktiKetikTest, TheProofBoxesKeepWhatTheirFieldCanHold) {
    mulai();
    QLineEdit* e = edit(GetParam().kotak);
    e->setFocus();
    QTest::keyClicks(e, QString::fromUtf8(GetParam().ketik));
    EXPECT_EQ(e->text(), QString::fromUtf8(GetParam().hasil));
    QCoreApplication::processEvents();
    EXPECT_TRUE(dialog.messages.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Entri, BuktiKetikTest,
                         ::testing::Values(Ketik{"EditKodeBilling", "1234-5678 90123a45", "123456789012345"},
                                           Ketik{"EditNTPN", "0123abcd 4567-efgh", "0123ABCD4567EFGH"},
                                           Ketik{"EditNTB", "NTB 001/2024", "NTB 001/2024"},
                                           // The box writes the hyphens; typed ones change nothing.
                                           Ketik{"EditTanggalBayar", "20240315", "2024-03-15"},
                                           Ketik{"EditTanggalBayar", "2024-03-15", "2024-03-15"},
                                           Ketik{"EditTanggalBayar", "2024031", "2024-03-1"},
                                           // Day first, as Indonesians write it, with any of three separators.
                                           Ketik{"EditTanggalBayar", "10/12/2025", "2025-12-10"},
                                           Ketik{"EditTanggalBayar", "10-12-2025", "2025-12-10"},
                                           Ketik{"EditTanggalBayar", "1.2.2026", "2026-02-01"},
                                           Ketik{"EditTanggalBayar", "10/12/20", "10/12/20"},
                                           Ketik{"EditTanggalBayar", "2025/12/10", "2025-12-10"}));

TEST_F(EntriTest, AProofIsSavedWithItsPaymentAndComesBackWithItsRow) {
    TDataSSP lunas = pembayaran(1);
    lunas.KodeBilling = "111122223333444";
    lunas.NTPN = "0A1B2C3D4E5F6G7H";
    lunas.NTB = "000123";
    lunas.TanggalBayar = "2026-02-10";
    tulis("tanpajudul1.dssp", {lunas, pembayaran(2)});
    mulai();
    siapSimpan();
    klik("Button3");
    ASSERT_EQ(label("Label1"), QStringLiteral("3"));
    const auto isi = [this](const char* kb, const char* ntpn, const char* ntb, const char* tanggal) {
        edit("EditKodeBilling")->setText(QLatin1String(kb));
        edit("EditNTPN")->setText(QLatin1String(ntpn));
        edit("EditNTB")->setText(QLatin1String(ntb));
        edit("EditTanggalBayar")->setText(QLatin1String(tanggal));
    };
    const auto bukti = [this] {
        return QStringList{edit("EditKodeBilling")->text(), edit("EditNTPN")->text(), edit("EditNTB")->text(),
                           edit("EditTanggalBayar")->text()};
    };
    isi("123456789012345", "ABCDEF0123456789", "BNI-778899", "2026-03-04");
    klik("Button1");
    EXPECT_EQ(dialog.messages, QStringList{QStringLiteral("Data Sudah di Simpan")});
    const std::vector<TDataSSP> r = rekaman(file("tanpajudul1.dssp"));
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[2].Nomor, 3);
    EXPECT_EQ(r[2].KodeBilling, "123456789012345");
    EXPECT_EQ(r[2].NTPN, "ABCDEF0123456789");
    EXPECT_EQ(r[2].NTB, "BNI-778899");
    EXPECT_EQ(r[2].TanggalBayar, "2026-03-04");

    // A new number is a new payment: the proof of the last one is no template.
    klik("Button3");
    EXPECT_EQ(bukti(), QStringList(4, QString()));

    // Rows, highest number first: 3, 2, 1.
    klikBaris(2);
    ASSERT_EQ(label("Label1"), QStringLiteral("1"));
    EXPECT_EQ(bukti(), (QStringList{"111122223333444", "0A1B2C3D4E5F6G7H", "000123", "2026-02-10"}));
    klikBaris(1);
    ASSERT_EQ(label("Label1"), QStringLiteral("2"));
    EXPECT_EQ(bukti(), QStringList(4, QString()));
    klikBaris(0);
    EXPECT_EQ(bukti(), (QStringList{"123456789012345", "ABCDEF0123456789", "BNI-778899", "2026-03-04"}));
}

struct BuktiSalah {
    const char* kotak;
    const char* teks;
    const char* pesan;
};

void PrintTo(const BuktiSalah& b, std::ostream* os) {
    *os << b.kotak << " \"" << b.teks << '"';
}

class BuktiSalahTest : public ProgramTest, public ::testing::WithParamInterface<BuktiSalah> {};

TEST_P(BuktiSalahTest, AWrongProofIsNamedBeforeAnythingIsWrittenOrAsked) {
    tulis("tanpajudul1.dssp", {pembayaran(1)});
    const std::string sebelum = isiFile(file("tanpajudul1.dssp"));
    mulai();
    siapSimpan();
    // A stored number: a right proof would lead to the edit question.
    klikBaris(0);
    QLineEdit* e = edit(GetParam().kotak);
    e->setText(QString::fromUtf8(GetParam().teks));
    klik("Button1");
    EXPECT_EQ(dialog.messages, QStringList{QString::fromUtf8(GetParam().pesan)});
    EXPECT_EQ(dialog.lastKind(), JenisPesan::Peringatan);
    EXPECT_FALSE(b().form5->isVisible());
    EXPECT_EQ(form1()->focusWidget(), e);
    EXPECT_EQ(isiFile(file("tanpajudul1.dssp")), sebelum);
}

INSTANTIATE_TEST_SUITE_P(Entri, BuktiSalahTest,
                         ::testing::Values(BuktiSalah{"EditKodeBilling", "12345678901234", PesanKodeBilling},
                                           BuktiSalah{"EditNTPN", "0123ABCD4567EFG", PesanNTPN},
                                           BuktiSalah{"EditNTB",
                                                      "NTB\xe2\x80\x93"
                                                      "01",
                                                      PesanNTB},
                                           BuktiSalah{"EditTanggalBayar", "2026-02-29", PesanTanggalBayar},
                                           BuktiSalah{"EditTanggalBayar", "2026-03", PesanTanggalBayar},
                                           BuktiSalah{"EditTanggalBayar", "10/12/20", PesanTanggalBayar},
                                           // The clock says 2026-03-05.
                                           BuktiSalah{"EditTanggalBayar", "2026-03-06", PesanTanggalBayarNanti}));

TEST_F(EntriTest, TheCatalogueChoiceFillsCodesAndDescriptions) {
    mulai();
    form1()->pilihKode(QStringLiteral("411121"), QStringLiteral("100"), QStringLiteral("PPh 21"),
                       QStringLiteral("baris dua"), QString());
    EXPECT_EQ(combo("ComboBox1")->currentText(), QStringLiteral("411121"));
    EXPECT_EQ(combo("ComboBox2")->currentText(), QStringLiteral("100"));
    EXPECT_EQ(edit("Edit7")->text(), QStringLiteral("PPh 21"));
    EXPECT_EQ(edit("Edit8")->text(), QStringLiteral("baris dua"));
    EXPECT_EQ(edit("Edit9")->text(), QString());
}

} // namespace
} // namespace setoran::test
