#include "FixtureLaporan.h"
#include "TempDir.h"

#include "dasar/Error.h"
#include "dokumen/TabelSSP.h"
#include "report/Laporan.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace setoran {
namespace {

using test::pembayaran;

std::vector<int> nomorDari(const Laporan& laporan) {
    std::vector<int> nomor;
    for (const TDataSSP& t : laporan.pembayaran)
        nomor.push_back(t.Nomor);
    return nomor;
}

class TotalFixture : public ::testing::TestWithParam<test::KasusTotal> {
protected:
    void SetUp() override {
        test::BuatFixtureLaporan(m_dir.file("laporan.dssp"));
        m_file.assign(m_dir.file("laporan.dssp"));
    }
    test::TempDir m_dir;
    DataFile m_file;
};

TEST_P(TotalFixture, GivesTheMessageOrThePaymentsAndTheTotal) {
    const test::KasusTotal& k = GetParam();
    const Laporan laporan = k.tahunan ? TotalTahunan(m_file, k.kotak1, k.kotak2, k.akun, k.jenis)
                                      : TotalBulanan(m_file, k.kotak1, k.kotak2, k.akun, k.jenis);
    EXPECT_EQ(laporan.pesan, k.pesan);
    EXPECT_EQ(laporan.berhasil(), k.pesan.empty());
    EXPECT_EQ(nomorDari(laporan), k.nomor);
    EXPECT_EQ(laporan.teksTotal, k.total);

    // The list of payments in memory gives the same as the file.
    const std::vector<TDataSSP> semua = m_file.transactions();
    const Laporan dariDaftar = k.tahunan ? TotalTahunan(semua, k.kotak1, k.kotak2, k.akun, k.jenis)
                                         : TotalBulanan(semua, k.kotak1, k.kotak2, k.akun, k.jenis);
    EXPECT_EQ(dariDaftar.pesan, laporan.pesan);
    EXPECT_EQ(nomorDari(dariDaftar), k.nomor);
    EXPECT_EQ(dariDaftar.teksTotal, k.total);
}

INSTANTIATE_TEST_SUITE_P(Laporan, TotalFixture, ::testing::ValuesIn(test::KasusTotalFixture()),
                         [](const ::testing::TestParamInfo<test::KasusTotal>& kasus) {
                             return std::string(kasus.param.nama);
                         });

TEST(Laporan, MessagesComeBeforeTheFileIsRead) {
    test::TempDir dir;
    DataFile hilang;
    hilang.assign(dir.file("tidak-ada.dssp"));
    EXPECT_EQ(TotalTahunan(hilang, "2014", "2013", "Semua", "Semua").pesan, PesanTahunTerbalik);
    EXPECT_EQ(TotalBulanan(hilang, "3", "2014", "Semua", "").pesan, PesanJenisKosong);
    EXPECT_THROW(TotalTahunan(hilang, "2013", "2014", "Semua", "Semua"), IoError);
    EXPECT_THROW(TotalBulanan(hilang, "3", "2014", "Semua", "Semua"), IoError);
    EXPECT_FALSE(std::filesystem::exists(dir.file("tidak-ada.dssp")));
}

TEST(Laporan, PaymentPassingSeveralTestsIsAddedOncePerTest) {
    // An account code that reads "SEMUA" meets the first two tests when both boxes say Semua.
    const std::vector<TDataSSP> daftar = {pembayaran(1, 2014, "SEMUA", "420", {5}, 1000),
                                          pembayaran(2, 2014, "411128", "SEMUA", {5}, 20)};
    const Laporan tahunan = TotalTahunan(daftar, "2014", "2014", "semua", "Semua");
    EXPECT_EQ(nomorDari(tahunan), (std::vector<int>{1, 1, 2, 2}));
    EXPECT_EQ(tahunan.teksTotal, "2.040");
    const Laporan bulanan = TotalBulanan(daftar, "5", "2014", "Semua", "Semua");
    EXPECT_EQ(nomorDari(bulanan), (std::vector<int>{1, 1, 2, 2}));
    // The filter texts are upper-cased before they are compared, the stored codes are not.
    const std::vector<TDataSSP> huruf = {pembayaran(1, 2014, "abc", "x1", {5}, 7),
                                         pembayaran(2, 2014, "ABC", "X1", {5}, 9)};
    EXPECT_EQ(nomorDari(TotalTahunan(huruf, "2014", "2014", "abc", "x1")), (std::vector<int>{2}));
}

TEST(Laporan, MonthTestNeedsTheFlagToBeExactlyOne) {
    TDataSSP t = pembayaran(1, 2014, "411128", "420", {}, 100);
    t.Bulan[2] = 2;
    EXPECT_TRUE(TotalBulanan({t}, "3", "2014", "Semua", "Semua").pembayaran.empty());
    // The yearly total ignores the months altogether.
    EXPECT_EQ(TotalTahunan({t}, "2014", "2014", "Semua", "Semua").pembayaran.size(), 1u);
}

TEST(Laporan, ChoiceListsOfTheFixtureKeepTheOrderOfFirstAppearance) {
    test::TempDir dir;
    test::BuatFixtureLaporan(dir.file("laporan.dssp"));
    DataFile file;
    file.assign(dir.file("laporan.dssp"));
    const PilihanLaporan p = BuatPilihan(file.transactions());
    EXPECT_EQ(p.tahun, (std::vector<std::int32_t>{2014, 2012, 2013}));
    EXPECT_EQ(p.kodeAkun, (std::vector<std::string>{"411128", "411121", "411211"}));
    EXPECT_EQ(p.kodeJenis, (std::vector<std::string>{"420", "100"}));
    EXPECT_EQ(ItemTahun(p.tahun), (std::vector<std::string>{"2012", "2013", "2014"}));
    EXPECT_EQ(ItemKode(p.kodeAkun), (std::vector<std::string>{"Semua", "411128", "411121", "411211"}));
}

TEST(Laporan, FirstPaymentValuesAreTakenEvenWhenEmpty) {
    const std::vector<TDataSSP> daftar = {pembayaran(1, 0, "", "", {}, 1), pembayaran(2, 2014, "411128", "", {}, 1),
                                          pembayaran(3, 0, "", "420", {}, 1),
                                          pembayaran(4, 2014, "411128", "420", {}, 1)};
    const PilihanLaporan p = BuatPilihan(daftar);
    EXPECT_EQ(p.tahun, (std::vector<std::int32_t>{0, 2014}));
    EXPECT_EQ(p.kodeAkun, (std::vector<std::string>{"", "411128"}));
    EXPECT_EQ(p.kodeJenis, (std::vector<std::string>{"", "420"}));
    EXPECT_EQ(ItemKode(p.kodeJenis), (std::vector<std::string>{"Semua", "", "420"}));
}

TEST(Laporan, LaterEmptyCodesAndYearZeroAddNothing) {
    const std::vector<TDataSSP> daftar = {pembayaran(1, 2013, "411128", "420", {}, 1), pembayaran(2, 0, "", "", {}, 1),
                                          pembayaran(3, 2012, "411128", "100", {}, 1)};
    const PilihanLaporan p = BuatPilihan(daftar);
    EXPECT_EQ(p.tahun, (std::vector<std::int32_t>{2013, 2012}));
    EXPECT_EQ(p.kodeAkun, (std::vector<std::string>{"411128"}));
    EXPECT_EQ(p.kodeJenis, (std::vector<std::string>{"420", "100"}));
}

TEST(Laporan, YearItemsAreInTextOrder) {
    EXPECT_EQ(ItemTahun({2014, 999, 2012, -5}), (std::vector<std::string>{"-5", "2012", "2014", "999"}));
}

TEST(Laporan, FileWithoutPayments) {
    test::TempDir dir;
    DataFile file;
    file.assign(dir.file("kosong.dssp"));
    file.create();
    TDataSSP wp;
    wp.NPWP = "012345678901234";
    file.saveTaxpayer(wp);
    file.addSigner("Budi");

    const PilihanLaporan p = BuatPilihan(file.transactions());
    EXPECT_TRUE(p.tahun.empty());
    EXPECT_TRUE(p.kodeAkun.empty());
    EXPECT_TRUE(p.kodeJenis.empty());
    EXPECT_TRUE(ItemTahun(p.tahun).empty());
    EXPECT_EQ(ItemKode(p.kodeAkun), (std::vector<std::string>{"Semua"}));

    const Laporan tahunan = TotalTahunan(file, "2013", "2014", "Semua", "Semua");
    EXPECT_TRUE(tahunan.berhasil());
    EXPECT_EQ(tahunan.teksTotal, "0");
    EXPECT_TRUE(tahunan.pembayaran.empty());
    // No year can be chosen for the monthly total.
    EXPECT_EQ(TotalBulanan(file, "1", "", "Semua", "Semua").pesan, PesanBulanSalah);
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
    std::vector<TDataSSP> daftar;
    for (std::uint16_t n = 1; n <= 2; ++n)
        daftar.push_back(pembayaran(n, 2014, "411128", "420", {1}, 999999999999999.0));
    const Laporan laporan = TotalTahunan(daftar, "2014", "2014", "Semua", "Semua");
    EXPECT_EQ(laporan.total.rupiah, 1999999999999998);
    EXPECT_EQ(laporan.teksTotal, "Nilai Terlalu Besar");
}

TEST(Laporan, TableRowShowsThePaymentAsTheWindowDoes) {
    EXPECT_EQ(std::vector<std::string>(JudulLaporan.begin(), JudulLaporan.end()),
              (std::vector<std::string>{"No", "Tahun", "Bulan", "Nilai", "Kode Akun Pajak", "Kode Jenis Setoran",
                                        "Uraian", "Uraian2", "Uraian3", "TTD", "Tanggal"}));
    TDataSSP t = pembayaran(12, 2014, "411128", "420", {1, 3}, 1250000, "Sewa");
    t.Uraian2 = "dua";
    t.Uraian3 = "tiga";
    t.TTD = "Ani";
    t.Tanggal = "5 Maret 2014";
    const std::array<std::string, 11> baris = BarisLaporan(t);
    EXPECT_EQ(std::vector<std::string>(baris.begin(), baris.end()),
              (std::vector<std::string>{"12", "2014", "Maret", "1.250.000", "411128", "420", "Sewa", "dua", "tiga",
                                        "Ani", "5 Maret 2014"}));
    EXPECT_EQ(BarisLaporan(pembayaran(1, 2014, "", "", {}, 0))[2], "");
}

} // namespace
} // namespace setoran
