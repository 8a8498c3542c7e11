#include "FixtureLaporan.h"
#include "TempDir.h"

#include "report/Baris.h"
#include "report/Ekspor.h"
#include "text/Angka.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <random>

namespace setoran {
namespace {

using test::pembayaran;

TDataSSP::Bytes bacaMentah(Dokumen& dokumen, std::int32_t posisi) {
    TDataSSP::Bytes rekaman;
    dokumen.bacaMentah(posisi, rekaman);
    return rekaman;
}

BarisTabelSSP selDari(const SelSSP& sel) {
    BarisTabelSSP hasil;
    for (int k = 1; k <= JumlahKolomSSP; ++k)
        hasil[static_cast<std::size_t>(k - 1)] = std::string(sel[static_cast<KolomSSP>(k)]);
    return hasil;
}

// The cells as the decoded record gives them, by the plain routines: its texts, its numbers in decimal, the amount
// through FormatUmum (grouped by Ribuan in "Nilai"), the name of the last month marked 1.
BarisTabelSSP dariDecode(const TDataSSP::Bytes& rekaman) {
    const TDataSSP t = TDataSSP::decode(rekaman.data());
    std::string bulan;
    for (unsigned m = 12; m > 0 && bulan.empty(); --m)
        if (t.Bulan[m - 1] == 1)
            bulan = NamaBulan(m);
    BarisTabelSSP b = {std::to_string(t.Nomor),
                       std::to_string(t.Tahun),
                       bulan,
                       Ribuan(FormatUmum(t.Nilai)),
                       t.KodeAkun,
                       t.KodeJenis,
                       t.Uraian1,
                       t.NoKetetapan};
    for (int m = 1; m <= 12; ++m)
        b[static_cast<std::size_t>(static_cast<int>(kolomBulan(m)) - 1)] =
            std::to_string(t.Bulan[static_cast<std::size_t>(m - 1)]);
    const std::array<std::string, 9> ekor = {FormatUmum(t.Nilai), t.Uraian2, t.Uraian3, t.TTD,         t.Tanggal,
                                             t.KodeBilling,       t.NTPN,    t.NTB,     t.TanggalBayar};
    std::copy(ekor.begin(), ekor.end(), b.begin() + static_cast<int>(KolomSSP::Bayar) - 1);
    return b;
}

// The cells read from the bytes, directly and through the store, against those of the decoded record.
void periksaSama(const TDataSSP::Bytes& rekaman) {
    const BarisTabelSSP harap = dariDecode(rekaman);
    EXPECT_EQ(BarisSSP(rekaman.data()), harap);
    SelSSP sel;
    sel.isi(PandanganSSP::dari(rekaman.data()));
    EXPECT_EQ(selDari(sel), harap);
    for (int k = 1; k <= JumlahKolomSSP; ++k) {
        const std::string& teks = harap[static_cast<std::size_t>(k - 1)];
        EXPECT_EQ(sel.perluKutip(static_cast<KolomSSP>(k)), teks.find_first_of(",\"\r\n") != std::string::npos) << k;
    }
    // The row's CSV record is that of its cells' texts.
    std::vector<KolomSSP> kolom;
    std::vector<std::string_view> teks;
    for (int k = JumlahKolomSSP; k >= 1; k -= 2) {
        kolom.push_back(static_cast<KolomSSP>(k));
        teks.push_back(harap[static_cast<std::size_t>(k - 1)]);
    }
    std::string dariSel = "awal";
    std::string dariTeks = "awal";
    BarisCsv(dariSel, sel, kolom.data(), kolom.size());
    BarisCsv(dariTeks, teks);
    EXPECT_EQ(dariSel, dariTeks);
    SimpananSSP simpanan(1);
    const std::size_t tanda = simpanan.simpan(rekaman.data());
    sel.isi(simpanan.lihat(tanda));
    EXPECT_EQ(selDari(sel), harap);
}

TEST(SelSSP, AmountsAsTheTableShowsThem) {
    // "Nilai" groups the text of "Bayar" in threes by position, whatever its characters; a text of more than 15
    // characters is too large.
    const double tak = std::numeric_limits<double>::infinity();
    const struct {
        double nilai;
        const char* dikelompokkan; // "Nilai"
        const char* polos;         // "Bayar"
    } kasus[] = {
        {0.0, "0", "0"},
        {-0.0, "-0", "-0"},
        {1.0, "1", "1"},
        {1250000.0, "1.250.000", "1250000"},
        {-5000.0, "-5.000", "-5000"},
        {0.5, "0.5", "0.5"},
        {1000.25, "1.000..25", "1000.25"},
        {999999999999999.0, "999.999.999.999.999", "999999999999999"},
        {1e15, "1e.+15", "1e+15"},
        {1e16, "1e.+16", "1e+16"},
        {-999999999999999.0, "Nilai Terlalu Besar", "-999999999999999"},
        {1e300, "1e+.300", "1e+300"},
        {1e-5, "1e.-05", "1e-05"},
        {123456789.123, "1.234.567.89..123", "123456789.123"},
        {std::nan(""), "nan", "nan"},
        {tak, "inf", "inf"},
        {-tak, "-.inf", "-inf"},
    };
    for (const auto& k : kasus) {
        SCOPED_TRACE(k.nilai);
        TDataSSP t = pembayaran(7, 2014, "411128", "420", {3}, 0);
        t.Nilai = k.nilai;
        const TDataSSP::Bytes rekaman = t.encode();
        SelSSP sel;
        sel.isi(PandanganSSP::dari(rekaman.data()));
        EXPECT_EQ(sel[KolomSSP::Nilai], k.dikelompokkan);
        EXPECT_EQ(sel[KolomSSP::Bayar], k.polos);
        periksaSama(rekaman);
    }
}

TEST(SelSSP, DamagedTextsMonthsAndNumbers) {
    TDataSSP t = pembayaran(65535, -2147483647 - 1, "41\xC3", "4\xFF", {1, 12}, 3);
    t.Uraian1 = "Sewa, \"gudang\"\nlantai 2 \xE2\x82";
    t.Uraian3 = std::string(50, '\x80');
    t.TTD = "Ani \xF0\x9F\x98\x80";
    t.Bulan = {1, 0, 2, 255, 1, 0, 0, 0, 0, 0, 1, 0};
    const BarisTabelSSP baris = BarisSSP(t.encode().data());
    EXPECT_EQ(sel(baris, KolomSSP::No), "65535");
    EXPECT_EQ(sel(baris, KolomSSP::Tahun), "-2147483648");
    EXPECT_EQ(sel(baris, KolomSSP::Bulan), "November"); // the last month marked 1
    EXPECT_EQ(sel(baris, KolomSSP::KodeAkun), "41\xEF\xBF\xBD");
    EXPECT_EQ(sel(baris, KolomSSP::Uraian), "Sewa, \"gudang\"\nlantai 2 \xEF\xBF\xBD");
    EXPECT_EQ(sel(baris, KolomSSP::Mar), "2");
    EXPECT_EQ(sel(baris, KolomSSP::Apr), "255");
    EXPECT_EQ(sel(baris, KolomSSP::TTD), "Ani \xF0\x9F\x98\x80");
    periksaSama(t.encode());
    // A character to quote on either side of an eight-byte boundary.
    t.Uraian2 = "abcdefgh,";
    t.NoKetetapan = "1234567\"";
    t.Tanggal = "12345678\n";
    t.KodeJenis = "\r";
    periksaSama(t.encode());
    t.Bulan = {};
    periksaSama(t.encode()); // no month: an empty month name
}

TEST(SelSSP, ProofShowsOnlyWhileItsBlockHolds) {
    TDataSSP t = pembayaran(12, 2025, "411128", "420", {6}, 2500000);
    t.KodeBilling = "123456789012345";
    t.NTPN = "ABCDEF0123456789";
    t.NTB = "12,\"34\"";
    t.TanggalBayar = "2025-07-15";
    TDataSSP::Bytes rekaman = t.encode();
    periksaSama(rekaman);
    SelSSP sel;
    sel.isi(PandanganSSP::dari(rekaman.data()));
    EXPECT_EQ(sel[KolomSSP::NTB], "12,\"34\"");
    EXPECT_TRUE(sel.perluKutip(KolomSSP::NTB));
    EXPECT_EQ(sel[KolomSSP::TanggalBayar], "2025-07-15");
    // Another program changed the amount and left the block: its checksum no longer holds, nothing shows.
    rekaman[704] ^= 1;
    periksaSama(rekaman);
    sel.isi(PandanganSSP::dari(rekaman.data()));
    EXPECT_EQ(sel.rentang(KolomSSP::KodeBilling, KolomSSP::TanggalBayar), ",,,");
    // Only a date of payment.
    t.KodeBilling = t.NTPN = t.NTB = "";
    periksaSama(t.encode());
}

TEST(AcakSelSSP, RandomRecordsReadAsDecoded) {
    // Length bytes far beyond their room, any bytes in the texts, any amount.
    std::mt19937 acak(744);
    for (int n = 0; n < 2000; ++n) {
        TDataSSP::Bytes rekaman;
        for (auto& b : rekaman)
            b = static_cast<std::uint8_t>(acak() % 3 == 0 ? acak() % 128 : acak() & 0xFF);
        rekaman[0] = TipeSSP;
        periksaSama(rekaman);
        if (HasFailure())
            return;
    }
}

class BarisDokumen : public ::testing::Test {
protected:
    std::vector<BarisTabelSSP> semuaBaris() {
        Dokumen dokumen;
        dokumen.buka(m_data, Dokumen::Akses::BacaSaja);
        return baris(dokumen);
    }
    static std::vector<BarisTabelSSP> baris(Dokumen& dokumen) {
        std::vector<BarisTabelSSP> hasil;
        untukSetiapBarisSSP(dokumen, [&](const PandanganSSP& p, const SelSSP& sel) {
            EXPECT_EQ(std::string(sel[KolomSSP::No]), std::to_string(p.Nomor));
            hasil.push_back(selDari(sel));
        });
        return hasil;
    }

    test::TempDir m_dir;
    std::string m_data = m_dir.file("data.dssp");
};

TEST_F(BarisDokumen, HighestNumberFirstEqualNumbersInFileOrder) {
    TDataSSP wp;
    wp.Tipe = TipeWP;
    test::TulisRekaman(m_data, {pembayaran(5, 2014, "411128", "420", {1}, 100, "pertama"), wp,
                                pembayaran(9, 2014, "411128", "420", {1}, 100, "sembilan"),
                                pembayaran(5, 2014, "411128", "420", {1}, 100, "kedua"),
                                pembayaran(1, 2014, "411128", "420", {1}, 100, "satu")});
    std::vector<std::string> uraian;
    for (const auto& b : semuaBaris())
        uraian.push_back(sel(b, KolomSSP::Uraian));
    EXPECT_EQ(uraian, (std::vector<std::string>{"sembilan", "pertama", "kedua", "satu"}));
}

TEST_F(BarisDokumen, RowsAreTheTableRowsOfTheFixture) {
    test::BuatFixtureLaporan(m_data);
    Dokumen dokumen;
    dokumen.buka(m_data, Dokumen::Akses::BacaSaja);
    std::vector<BarisTabelSSP> harap;
    for (const std::int32_t p : dokumen.urutanNomor())
        harap.push_back(dariDecode(bacaMentah(dokumen, p)));
    ASSERT_EQ(harap.size(), 7u);
    EXPECT_EQ(baris(dokumen), harap);
}

// A file whose numbers repeat (as a damaged file's can) and that has free slots is listed in the index's order,
// from one pass over it or from the rows kept while it was indexed.
TEST_F(BarisDokumen, RepeatedNumbersAndFreeSlotsGiveTheIndexOrder) {
    std::vector<TDataSSP> isi;
    std::mt19937 acak(3);
    for (int i = 0; i < 60; ++i) {
        const auto nomor = static_cast<std::uint16_t>(i % 4 == 0 ? 7 : acak() % 7);
        isi.push_back(pembayaran(nomor, 2014, "411128", "420", {1}, i, "baris " + std::to_string(i)));
        if (i % 9 == 0)
            isi.push_back(TDataSSP{}); // a free slot
    }
    test::TulisRekaman(m_data, isi);
    Dokumen dokumen;
    dokumen.buka(m_data, Dokumen::Akses::BacaSaja);
    std::vector<BarisTabelSSP> harap;
    for (const std::int32_t p : dokumen.urutanNomor())
        harap.push_back(dariDecode(bacaMentah(dokumen, p)));
    ASSERT_EQ(harap.size(), 60u);
    EXPECT_EQ(baris(dokumen), harap);

    KumpulanBarisSSP kumpulan(1); // grows past the room set aside
    Dokumen dibuka;
    dibuka.buka(m_data, Dokumen::Akses::BacaSaja,
                [&](std::int32_t posisi, const std::uint8_t* rekaman) { kumpulan.simpan(posisi, rekaman); });
    std::vector<BarisTabelSSP> dariKumpulan;
    kumpulan.untukSetiapBaris(dibuka,
                              [&](const PandanganSSP&, const SelSSP& sel) { dariKumpulan.push_back(selDari(sel)); });
    EXPECT_EQ(dariKumpulan, harap);
}

TEST_F(BarisDokumen, PaymentFreedByAnotherProgramAfterOpeningIsLeftOut) {
    test::TulisRekaman(m_data,
                       {pembayaran(1, 2014, "411128", "420", {1}, 100), pembayaran(2, 2014, "411128", "420", {1}, 200),
                        pembayaran(3, 2014, "411128", "420", {1}, 300)});
    Dokumen dokumen;
    dokumen.buka(m_data, Dokumen::Akses::BacaSaja);
    {
        std::fstream f(m_data, std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(static_cast<std::streamoff>(TDataSSP::Size));
        f.put(static_cast<char>(TipeKosong));
    }
    std::vector<std::string> nomor;
    for (const auto& b : baris(dokumen))
        nomor.push_back(sel(b, KolomSSP::No));
    EXPECT_EQ(nomor, (std::vector<std::string>{"3", "1"}));
}

} // namespace
} // namespace setoran
