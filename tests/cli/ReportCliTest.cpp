#include "../report/BacaCsv.h"
#include "../report/FixtureLaporan.h"
#include "Cli.h"

#include "dokumen/Dokumen.h"
#include "dokumen/TabelSSP.h"

#include <gtest/gtest.h>

namespace setoran {
namespace {

const std::vector<std::string> JudulLaporan = {
    "No",     "Tahun",   "Bulan",         "Nilai",       "Kode Akun Pajak", "Kode Jenis Setoran",
    "Uraian", "Uraian2", "Uraian3",       "TTD",         "Tanggal",         "Kode Billing",
    "NTPN",   "NTB",     "Tanggal Bayar", "Jatuh Tempo", "Status"};

// The report row of a payment: the payment table's visible columns but the assessment number, then the proof.
std::vector<std::string> barisLaporan(const TDataSSP::Bytes& rekaman) {
    const TDataSSP t = TDataSSP::decode(rekaman.data());
    const BarisTabelSSP b = BarisSSP(rekaman.data());
    std::vector<std::string> hasil;
    for (const KolomSSP k :
         {KolomSSP::No, KolomSSP::Tahun, KolomSSP::Bulan, KolomSSP::Nilai, KolomSSP::KodeAkun, KolomSSP::KodeJenis,
          KolomSSP::Uraian, KolomSSP::Uraian2, KolomSSP::Uraian3, KolomSSP::TTD, KolomSSP::Tanggal})
        hasil.push_back(sel(b, k));
    hasil.insert(hasil.end(), {t.KodeBilling, t.NTPN, t.NTB, t.TanggalBayar, sel(b, KolomSSP::JatuhTempo),
                               sel(b, KolomSSP::Status)});
    return hasil;
}

class ReportCliFixture : public ::testing::TestWithParam<test::KasusTotal> {
protected:
    void SetUp() override { test::BuatFixtureLaporan(m_data, true); }

    void periksa(const std::vector<std::string>& tambahan) {
        const test::KasusTotal& k = GetParam();
        std::vector<std::string> args = {"report", m_data};
        if (k.tahunan)
            args.insert(args.end(), {"--dari", k.kotak1, "--sampai", k.kotak2});
        else
            args.insert(args.end(), {"--bulan", k.kotak1, "--tahun", k.kotak2});
        args.insert(args.end(), {"--akun", k.akun, "--jenis", k.jenis});
        args.insert(args.end(), tambahan.begin(), tambahan.end());
        const test::HasilCli hasil = test::JalankanCli(args);

        if (!k.pesan.empty()) {
            EXPECT_EQ(hasil.status, 1);
            EXPECT_EQ(hasil.galat, k.pesan + "\n");
            EXPECT_EQ(hasil.keluar, "");
            return;
        }
        ASSERT_EQ(hasil.status, 0) << hasil.galat;
        EXPECT_EQ(hasil.galat, "");
        // The total, then the interest owed (none: no payment of these years has a due date).
        const std::string pertama = "Total: " + k.total + "\nBunga: 0\n";
        ASSERT_EQ(hasil.keluar.compare(0, pertama.size(), pertama), 0) << hasil.keluar;
        bool ok = false;
        const auto csv = test::UraiCsv(hasil.keluar.substr(pertama.size()), ok);
        ASSERT_TRUE(ok) << hasil.keluar;
        ASSERT_EQ(csv.size(), k.nomor.size() + 1);
        EXPECT_EQ(csv[0], JudulLaporan);

        Dokumen dokumen;
        dokumen.buka(m_data, Dokumen::Akses::BacaSaja);
        for (std::size_t r = 0; r < k.nomor.size(); ++r) {
            const auto t = dokumen.cariPembayaran(static_cast<std::uint16_t>(k.nomor[r]));
            ASSERT_TRUE(t);
            EXPECT_EQ(csv[r + 1], barisLaporan(t->asli)) << r;
        }
    }

    test::TempDir m_dir;
    std::string m_data = m_dir.file("laporan.dssp");
};

TEST_P(ReportCliFixture, AgreesWithTheTotalsOfTheWindow) {
    periksa({});
}

INSTANTIATE_TEST_SUITE_P(ReportCli, ReportCliFixture, ::testing::ValuesIn(test::KasusTotalFixture()),
                         [](const ::testing::TestParamInfo<test::KasusTotal>& kasus) {
                             return std::string(kasus.param.nama);
                         });

class ReportCliTanpaNTPN : public ReportCliFixture {};

TEST_P(ReportCliTanpaNTPN, TakesOnlyPaymentsWithoutAnNTPN) {
    periksa({"--tanpa-ntpn"});
}

INSTANTIATE_TEST_SUITE_P(ReportCli, ReportCliTanpaNTPN, ::testing::ValuesIn(test::KasusTanpaNTPNFixture()),
                         [](const ::testing::TestParamInfo<test::KasusTotal>& kasus) {
                             return std::string(kasus.param.nama);
                         });

TEST(ReportCli, CodesDefaultToSemuaAndOptionsComeInAnyOrder) {
    test::TempDir dir;
    const std::string data = dir.file("laporan.dssp");
    test::BuatFixtureLaporan(data, true);
    const test::HasilCli bawaan = test::JalankanCli({"report", data, "--dari", "2012", "--sampai", "2014"});
    ASSERT_EQ(bawaan.status, 0) << bawaan.galat;
    EXPECT_EQ(bawaan.keluar.substr(0, bawaan.keluar.find('\n')), "Total: 3.105.000");
    const test::HasilCli diacak =
        test::JalankanCli({"report", "--sampai", "2014", "--jenis", "Semua", data, "--dari", "2012"});
    EXPECT_EQ(diacak.status, 0) << diacak.galat;
    EXPECT_EQ(diacak.keluar, bawaan.keluar);
    const test::HasilCli bulanan = test::JalankanCli({"report", data, "--tahun", "2014", "--bulan", "2"});
    EXPECT_EQ(bulanan.keluar.substr(0, bulanan.keluar.find('\n')), "Total: 500.000");
    const test::HasilCli tanpa =
        test::JalankanCli({"report", data, "--dari", "2012", "--sampai", "2014", "--tanpa-ntpn"});
    ASSERT_EQ(tanpa.status, 0) << tanpa.galat;
    EXPECT_EQ(tanpa.keluar.substr(0, tanpa.keluar.find('\n')), "Total: 605.000");
    EXPECT_EQ(test::JalankanCli({"report", "--tanpa-ntpn", "--sampai", "2014", data, "--dari", "2012"}), tanpa);
}

TEST(ReportCli, BadArgumentsExitWithTwo) {
    test::TempDir dir;
    const std::string data = dir.file("laporan.dssp");
    test::BuatFixtureLaporan(data);
    const std::vector<std::vector<std::string>> salah = {
        {"report"},
        {"report", data},
        {"report", "--dari", "2012", "--sampai", "2014"},
        {"report", data, "--dari", "2012"},
        {"report", data, "--bulan", "3"},
        {"report", data, "--dari", "2012", "--sampai", "2014", "--bulan", "3"},
        {"report", data, "--dari", "2012", "--sampai", "2014", "--bulan", "3", "--tahun", "2014"},
        {"report", data, "--dari", "2012", "--sampai", "2014", "--kode", "1"},
        {"report", data, "--dari", "2012", "--sampai", "2014", "--akun"},
        {"report", data, "--dari", "2012", "--sampai", "2014", "--akun", "1", "--akun", "2"},
        {"report", data, "--dari", "2012", "--sampai", "2014", "--tanpa-ntpn", "--tanpa-ntpn"},
        {"report", data, "--tanpa-ntpn"},
        {"report", data, data, "--dari", "2012", "--sampai", "2014"},
    };
    for (const auto& args : salah) {
        const test::HasilCli hasil = test::JalankanCli(args);
        EXPECT_EQ(hasil.status, 2) << args.size() << ": " << hasil.galat;
        EXPECT_EQ(hasil.keluar, "");
        EXPECT_NE(hasil.galat, "");
    }
}

TEST(ReportCli, MissingFileIsADataProblem) {
    test::TempDir dir;
    const std::string hilang = dir.file("hilang.dssp");
    const test::HasilCli hasil = test::JalankanCli({"report", hilang, "--dari", "2012", "--sampai", "2014"});
    EXPECT_EQ(hasil.status, 1);
    EXPECT_NE(hasil.galat.find(hilang), std::string::npos) << hasil.galat;
    EXPECT_EQ(hasil.keluar, "");
}

} // namespace
} // namespace setoran
