#include "FixtureLaporan.h"
#include "TempDir.h"

#include "dasar/Error.h"
#include "dokumen/TabelSSP.h"
#include "report/Laporan.h"
#include "store/LittleEndian.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace setoran {
namespace {

using test::pembayaran;

// A document opened for reading over a file holding exactly the given records.
class BerkasUji {
public:
    explicit BerkasUji(const std::vector<TDataSSP>& rekaman) {
        test::TulisRekaman(m_dir.file("uji.dssp"), rekaman);
        m_dokumen.buka(m_dir.file("uji.dssp"), Dokumen::Akses::BacaSaja);
    }
    Dokumen& dokumen() { return m_dokumen; }

private:
    test::TempDir m_dir;
    Dokumen m_dokumen;
};

std::vector<int> nomorDari(Dokumen& dokumen, const Laporan& laporan) {
    std::vector<int> nomor;
    for (const std::int32_t p : laporan.posisi)
        nomor.push_back(dokumen.baca(p).Nomor);
    return nomor;
}

class TotalFixture : public ::testing::TestWithParam<test::KasusTotal> {
protected:
    void SetUp() override {
        // The proof plays no part unless a total is limited by it.
        test::BuatFixtureLaporan(m_dir.file("laporan.dssp"), true);
        m_dokumen.buka(m_dir.file("laporan.dssp"), Dokumen::Akses::BacaSaja);
    }

    void periksa(SaringNTPN ntpn) {
        const test::KasusTotal& k = GetParam();
        std::vector<std::int32_t> dilihat;
        const auto tiap = [&](std::int32_t posisi, const std::uint8_t* rekaman) {
            // The bytes handed over are the payment's own.
            EXPECT_EQ(m_dokumen.baca(posisi).encode(), TDataSSP::decode(rekaman).encode());
            dilihat.push_back(posisi);
        };
        const Laporan laporan = k.tahunan ? TotalTahunan(m_dokumen, k.kotak1, k.kotak2, k.akun, k.jenis, ntpn, tiap)
                                          : TotalBulanan(m_dokumen, k.kotak1, k.kotak2, k.akun, k.jenis, ntpn, tiap);
        EXPECT_EQ(laporan.pesan, k.pesan);
        EXPECT_EQ(laporan.berhasil(), k.pesan.empty());
        EXPECT_EQ(nomorDari(m_dokumen, laporan), k.nomor);
        EXPECT_EQ(laporan.teksTotal, k.total);
        EXPECT_EQ(dilihat, laporan.posisi);
        // The same total made while the file is indexed, as setoran-cli makes it.
        HitungLaporan hitung = k.tahunan ? HitungLaporan::Tahunan(k.kotak1, k.kotak2, k.akun, k.jenis, ntpn)
                                         : HitungLaporan::Bulanan(k.kotak1, k.kotak2, k.akun, k.jenis, ntpn);
        EXPECT_EQ(hitung.pesan(), k.pesan);
        Dokumen dibuka;
        dibuka.buka(m_dir.file("laporan.dssp"), Dokumen::Akses::BacaSaja,
                    [&](std::int32_t posisi, const std::uint8_t* rekaman) { hitung.tambah(posisi, rekaman); });
        const Laporan sekali = hitung.selesai();
        EXPECT_EQ(sekali.pesan, laporan.pesan);
        EXPECT_EQ(sekali.posisi, laporan.posisi);
        EXPECT_EQ(sekali.teksTotal, laporan.teksTotal);
    }

    test::TempDir m_dir;
    Dokumen m_dokumen;
};

TEST_P(TotalFixture, GivesTheMessageOrThePaymentsAndTheTotal) {
    periksa(SaringNTPN::SemuaPembayaran);
}

INSTANTIATE_TEST_SUITE_P(Laporan, TotalFixture, ::testing::ValuesIn(test::KasusTotalFixture()),
                         [](const ::testing::TestParamInfo<test::KasusTotal>& kasus) {
                             return std::string(kasus.param.nama);
                         });

class TotalTanpaNTPNFixture : public TotalFixture {};

TEST_P(TotalTanpaNTPNFixture, TakesOnlyPaymentsWithoutAnNTPN) {
    periksa(SaringNTPN::TanpaNTPN);
}

INSTANTIATE_TEST_SUITE_P(Laporan, TotalTanpaNTPNFixture, ::testing::ValuesIn(test::KasusTanpaNTPNFixture()),
                         [](const ::testing::TestParamInfo<test::KasusTotal>& kasus) {
                             return std::string(kasus.param.nama);
                         });

TEST(Laporan, ProofThatNoLongerHoldsCountsAsNoNTPN) {
    // An older version that changes a payment's amount leaves the proof's bytes behind; their checksum no longer
    // matches, so the payment has no NTPN any more and is totalled with those still to be proven.
    test::TempDir dir;
    const std::string nama = dir.file("uji.dssp");
    test::TulisRekaman(
        nama, {test::denganBukti(pembayaran(1, 2014, "411128", "420", {5}, 1000), "", "NTPN000000000001", "", ""),
               pembayaran(2, 2014, "411128", "420", {5}, 20)});
    Dokumen dokumen;
    dokumen.buka(nama, Dokumen::Akses::BacaSaja);
    EXPECT_EQ(nomorDari(dokumen, TotalTahunan(dokumen, "2014", "2014", Semua, Semua, SaringNTPN::TanpaNTPN)),
              (std::vector<int>{2}));
    dokumen.tutup();
    std::vector<std::uint8_t> isi = test::readBytes(nama);
    le::putF64(isi.data() + 704, 1500);
    test::writeBytes(nama, isi);
    dokumen.buka(nama, Dokumen::Akses::BacaSaja);
    const Laporan laporan = TotalTahunan(dokumen, "2014", "2014", Semua, Semua, SaringNTPN::TanpaNTPN);
    EXPECT_EQ(nomorDari(dokumen, laporan), (std::vector<int>{1, 2}));
    EXPECT_EQ(laporan.teksTotal, "1.520");
}

TEST(Laporan, MessagesComeBeforeTheFileIsRead) {
    test::TempDir dir;
    Dokumen tertutup;
    EXPECT_EQ(TotalTahunan(tertutup, "2014", "2013", "Semua", "Semua").pesan, PesanTahunTerbalik);
    EXPECT_EQ(TotalBulanan(tertutup, "3", "2014", "Semua", "").pesan, PesanJenisKosong);
    EXPECT_THROW(TotalTahunan(tertutup, "2013", "2014", "Semua", "Semua"), IoError);

    // A file cut short after it was indexed: no total from half a file.
    test::BuatFixtureLaporan(dir.file("laporan.dssp"));
    Dokumen dokumen;
    dokumen.buka(dir.file("laporan.dssp"), Dokumen::Akses::BacaSaja);
    std::filesystem::resize_file(dir.file("laporan.dssp"), 3 * TDataSSP::Size);
    EXPECT_THROW(TotalTahunan(dokumen, "2013", "2014", "Semua", "Semua"), IoError);
    EXPECT_THROW(TotalBulanan(dokumen, "3", "2014", "Semua", "Semua"), IoError);
}

TEST(Laporan, PaymentPassingSeveralTestsIsAddedOncePerTest) {
    // An account code that reads "SEMUA" meets the first two tests when both boxes say Semua. (A deposit type
    // has room for three bytes, so it never reads "SEMUA".)
    BerkasUji berkas({pembayaran(1, 2014, "SEMUA", "420", {5}, 1000), pembayaran(2, 2014, "411128", "420", {5}, 20)});
    const Laporan tahunan = TotalTahunan(berkas.dokumen(), "2014", "2014", "semua", "Semua");
    EXPECT_EQ(nomorDari(berkas.dokumen(), tahunan), (std::vector<int>{1, 1, 2}));
    EXPECT_EQ(tahunan.teksTotal, "2.020");
    const Laporan bulanan = TotalBulanan(berkas.dokumen(), "5", "2014", "Semua", "Semua");
    EXPECT_EQ(nomorDari(berkas.dokumen(), bulanan), (std::vector<int>{1, 1, 2}));
    // The filter texts are upper-cased before they are compared, the stored codes are not.
    BerkasUji huruf({pembayaran(1, 2014, "abc", "x1", {5}, 7), pembayaran(2, 2014, "ABC", "X1", {5}, 9)});
    EXPECT_EQ(nomorDari(huruf.dokumen(), TotalTahunan(huruf.dokumen(), "2014", "2014", "abc", "x1")),
              (std::vector<int>{2}));
}

TEST(Laporan, StoredCodesCompareAsDecoded) {
    // A code cut inside a character reads with U+FFFD in its place, and a filter typed so matches it.
    TDataSSP t = pembayaran(1, 2014, "41\xC3", "42\xE2", {5}, 10);
    BerkasUji berkas({t, pembayaran(2, 2014, "41\xC3", "420", {5}, 20)});
    EXPECT_EQ(
        nomorDari(berkas.dokumen(), TotalTahunan(berkas.dokumen(), "2014", "2014", "41\xEF\xBF\xBD", "42\xEF\xBF\xBD")),
        (std::vector<int>{1}));
    EXPECT_TRUE(TotalTahunan(berkas.dokumen(), "2014", "2014", "41\xC3", "Semua").posisi.empty());
    const PilihanLaporan p = BuatPilihan(berkas.dokumen());
    EXPECT_EQ(p.kodeAkun, (std::vector<std::string>{"41\xEF\xBF\xBD"}));
    EXPECT_EQ(p.kodeJenis, (std::vector<std::string>{"42\xEF\xBF\xBD", "420"}));
}

TEST(Laporan, MonthTestNeedsTheFlagToBeExactlyOne) {
    TDataSSP t = pembayaran(1, 2014, "411128", "420", {}, 100);
    t.Bulan[2] = 2;
    BerkasUji berkas({t});
    EXPECT_TRUE(TotalBulanan(berkas.dokumen(), "3", "2014", "Semua", "Semua").posisi.empty());
    // The yearly total ignores the months altogether.
    EXPECT_EQ(TotalTahunan(berkas.dokumen(), "2014", "2014", "Semua", "Semua").posisi.size(), 1u);
}

TEST(Laporan, ChoiceListsOfTheFixtureKeepTheOrderOfFirstAppearance) {
    test::TempDir dir;
    test::BuatFixtureLaporan(dir.file("laporan.dssp"));
    Dokumen dokumen;
    dokumen.buka(dir.file("laporan.dssp"), Dokumen::Akses::BacaSaja);
    const PilihanLaporan p = BuatPilihan(dokumen);
    EXPECT_EQ(p.tahun, (std::vector<std::int32_t>{2014, 2012, 2013}));
    EXPECT_EQ(p.kodeAkun, (std::vector<std::string>{"411128", "411121", "411211"}));
    EXPECT_EQ(p.kodeJenis, (std::vector<std::string>{"420", "100"}));
    EXPECT_EQ(ItemTahun(p.tahun), (std::vector<std::string>{"2012", "2013", "2014"}));
    EXPECT_EQ(ItemKode(p.kodeAkun), (std::vector<std::string>{"Semua", "411128", "411121", "411211"}));
}

TEST(Laporan, FirstPaymentValuesAreTakenEvenWhenEmpty) {
    BerkasUji berkas({pembayaran(1, 0, "", "", {}, 1), pembayaran(2, 2014, "411128", "", {}, 1),
                      pembayaran(3, 0, "", "420", {}, 1), pembayaran(4, 2014, "411128", "420", {}, 1)});
    const PilihanLaporan p = BuatPilihan(berkas.dokumen());
    EXPECT_EQ(p.tahun, (std::vector<std::int32_t>{0, 2014}));
    EXPECT_EQ(p.kodeAkun, (std::vector<std::string>{"", "411128"}));
    EXPECT_EQ(p.kodeJenis, (std::vector<std::string>{"", "420"}));
    EXPECT_EQ(ItemKode(p.kodeJenis), (std::vector<std::string>{"Semua", "", "420"}));
}

TEST(Laporan, LaterEmptyCodesAndYearZeroAddNothing) {
    BerkasUji berkas({pembayaran(1, 2013, "411128", "420", {}, 1), pembayaran(2, 0, "", "", {}, 1),
                      pembayaran(3, 2012, "411128", "100", {}, 1)});
    const PilihanLaporan p = BuatPilihan(berkas.dokumen());
    EXPECT_EQ(p.tahun, (std::vector<std::int32_t>{2013, 2012}));
    EXPECT_EQ(p.kodeAkun, (std::vector<std::string>{"411128"}));
    EXPECT_EQ(p.kodeJenis, (std::vector<std::string>{"420", "100"}));
}

TEST(Laporan, YearItemsAreInTextOrder) {
    EXPECT_EQ(ItemTahun({2014, 999, 2012, -5}), (std::vector<std::string>{"-5", "2012", "2014", "999"}));
}

TEST(Laporan, FileWithoutPayments) {
    TDataSSP wp;
    wp.Tipe = TipeWP;
    wp.NPWP = "012345678901234";
    TDataSSP ttd;
    ttd.Tipe = TipeTTD;
    ttd.NamaTTD = "Budi";
    BerkasUji berkas({wp, ttd});

    const PilihanLaporan p = BuatPilihan(berkas.dokumen());
    EXPECT_TRUE(p.tahun.empty());
    EXPECT_TRUE(p.kodeAkun.empty());
    EXPECT_TRUE(p.kodeJenis.empty());
    EXPECT_TRUE(ItemTahun(p.tahun).empty());
    EXPECT_EQ(ItemKode(p.kodeAkun), (std::vector<std::string>{"Semua"}));

    const Laporan tahunan = TotalTahunan(berkas.dokumen(), "2013", "2014", "Semua", "Semua");
    EXPECT_TRUE(tahunan.berhasil());
    EXPECT_EQ(tahunan.teksTotal, "0");
    EXPECT_TRUE(tahunan.posisi.empty());
    // No year can be chosen for the monthly total.
    EXPECT_EQ(TotalBulanan(berkas.dokumen(), "1", "", "Semua", "Semua").pesan, PesanBulanSalah);
}

TEST(Jumlah, StaysExactBeyondTheDoublePrecision) {
    Jumlah j;
    for (int i = 0; i < 10; ++i)
        j.tambah(999999999999999.0);
    EXPECT_TRUE(j.bulat);
    EXPECT_EQ(j.rupiah, 9999999999999990);
    EXPECT_EQ(j.teks(), "9999999999999990");
    j.tambah(1);
    EXPECT_EQ(j.rupiah, 9999999999999991);
}

TEST(Jumlah, FallsBackToTheDoubleSum) {
    Jumlah pecahan;
    pecahan.tambah(1000);
    pecahan.tambah(0.5);
    EXPECT_FALSE(pecahan.bulat);
    EXPECT_EQ(pecahan.teks(), "1000.5");
    EXPECT_DOUBLE_EQ(pecahan.angka(), 1000.5);

    Jumlah besar;
    besar.tambah(9e18);
    EXPECT_TRUE(besar.bulat);
    besar.tambah(9e18); // the 64-bit sum would overflow
    EXPECT_FALSE(besar.bulat);
    EXPECT_DOUBLE_EQ(besar.angka(), 1.8e19);
}

TEST(Laporan, TotalTooLongToGroupSaysSo) {
    BerkasUji berkas({pembayaran(1, 2014, "411128", "420", {1}, 999999999999999.0),
                      pembayaran(2, 2014, "411128", "420", {1}, 999999999999999.0)});
    const Laporan laporan = TotalTahunan(berkas.dokumen(), "2014", "2014", "Semua", "Semua");
    EXPECT_EQ(laporan.total.rupiah, 1999999999999998);
    EXPECT_EQ(laporan.teksTotal, "Nilai Terlalu Besar");
}

TEST(Laporan, TableRowShowsThePaymentAsTheWindowDoesThenItsProof) {
    EXPECT_EQ(std::vector<std::string>(JudulLaporan.begin(), JudulLaporan.end()),
              (std::vector<std::string>{"No", "Tahun", "Bulan", "Nilai", "Kode Akun Pajak", "Kode Jenis Setoran",
                                        "Uraian", "Uraian2", "Uraian3", "TTD", "Tanggal", "Kode Billing", "NTPN", "NTB",
                                        "Tanggal Bayar", "Jatuh Tempo", "Status"}));
    TDataSSP t = test::denganBukti(pembayaran(12, 2014, "411128", "420", {1, 3}, 1250000, "Sewa"), "123456789012345",
                                   "0A1B2C3D4E5F6G7H", "BNI-0001", "2014-04-10");
    t.Uraian2 = "dua";
    t.Uraian3 = "tiga";
    t.TTD = "Ani";
    t.Tanggal = "5 Maret 2014";
    const auto baris = BarisLaporan(t.encode().data());
    EXPECT_EQ(std::vector<std::string>(baris.begin(), baris.end()),
              (std::vector<std::string>{"12", "2014", "Maret", "1.250.000", "411128", "420", "Sewa", "dua", "tiga",
                                        "Ani", "5 Maret 2014", "123456789012345", "0A1B2C3D4E5F6G7H", "BNI-0001",
                                        "2014-04-10", "", ""}));
    const auto tanpa = BarisLaporan(pembayaran(1, 2014, "", "", {}, 0).encode().data());
    EXPECT_EQ(tanpa[2], "");
    EXPECT_EQ(std::vector<std::string>(tanpa.begin() + 11, tanpa.end()), std::vector<std::string>(6));
}

} // namespace
} // namespace setoran
