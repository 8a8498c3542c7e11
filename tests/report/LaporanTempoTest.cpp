#include "FixtureLaporan.h"
#include "FixtureTempo.h"
#include "TempDir.h"

#include "dokumen/TabelSSP.h"
#include "report/Laporan.h"

#include <gtest/gtest.h>

namespace setoran {
namespace {

class LaporanTempo : public ::testing::Test {
protected:
    void SetUp() override {
        std::vector<TDataSSP> rekaman;
        for (const test::KasusStatus& k : test::KasusStatusUji())
            rekaman.push_back(k.t);
        test::TulisRekaman(m_dir.file("tempo.dssp"), rekaman);
        m_dokumen.buka(m_dir.file("tempo.dssp"), Dokumen::Akses::BacaSaja);
    }

    Laporan tahunan(SaringStatus status, std::optional<double> tarif = std::nullopt) {
        AturanTempo aturan{&m_data, status, tarif};
        return TotalTahunan(m_dokumen, "2031", "2031", Semua, Semua, SaringNTPN::SemuaPembayaran, {}, aturan);
    }
    std::vector<int> nomor(const Laporan& laporan) {
        std::vector<int> hasil;
        for (const std::int32_t p : laporan.posisi)
            hasil.push_back(m_dokumen.baca(p).Nomor);
        return hasil;
    }

    test::TempDir m_dir;
    Dokumen m_dokumen;
    DataTempo m_data = test::DataTempoUji();
};

TEST_F(LaporanTempo, TheReportRowShowsTheDueDateAndStatus) {
    for (const test::KasusStatus& k : test::KasusStatusUji()) {
        const auto baris = BarisLaporan(k.t.encode().data(), &m_data);
        EXPECT_EQ(baris[JumlahKolomLaporan - 2], k.jatuhTempo) << k.t.Nomor;
        EXPECT_EQ(baris[JumlahKolomLaporan - 1], k.status) << k.t.Nomor;
    }
    EXPECT_STREQ(JudulLaporan[JumlahKolomLaporan - 2], "Jatuh Tempo");
    EXPECT_STREQ(JudulLaporan[JumlahKolomLaporan - 1], "Status");
}

TEST_F(LaporanTempo, TotalsLimitedByStatus) {
    const struct {
        SaringStatus status;
        std::vector<int> nomor;
        const char* total;
    } kasus[] = {
        {SaringStatus::SemuaPembayaran, {1, 2, 3, 4, 5}, "5.000.000"},
        {SaringStatus::Terlambat, {2, 5}, "2.000.000"},
        {SaringStatus::BelumBayar, {3}, "1.000.000"},
    };
    for (const auto& k : kasus) {
        const Laporan laporan = tahunan(k.status);
        ASSERT_TRUE(laporan.berhasil());
        EXPECT_EQ(nomor(laporan), k.nomor);
        EXPECT_EQ(laporan.teksTotal, k.total);
    }
}

TEST_F(LaporanTempo, InterestOfLatePaymentsAndTheMonthWithoutARate) {
    // Payment 2: a day late in February at 0,61%: one month. Payment 5: April has no rate, so it is left out and
    // said; a typed rate (1%) stands in for it over its two months.
    const Laporan tanpa = tahunan(SaringStatus::SemuaPembayaran);
    EXPECT_EQ(tanpa.bunga, 6100);
    ASSERT_EQ(tanpa.tanpaTarif.size(), 1U);
    EXPECT_NE(tanpa.tanpaTarif[0].find("2031"), std::string::npos) << tanpa.tanpaTarif[0];

    const Laporan diketik = tahunan(SaringStatus::Terlambat, 1.0);
    EXPECT_EQ(diketik.bunga, 6100 + 20000);
    EXPECT_TRUE(diketik.tanpaTarif.empty());

    // Only late payments owe interest; the unpaid ones are not reckoned.
    EXPECT_EQ(tahunan(SaringStatus::BelumBayar, 1.0).bunga, 0);
}

TEST_F(LaporanTempo, AMonthlyTotalCountsTheInterestOfItsMonth) {
    AturanTempo aturan{&m_data, SaringStatus::SemuaPembayaran, std::nullopt};
    const Laporan januari = TotalBulanan(m_dokumen, "1", "2031", Semua, Semua, SaringNTPN::SemuaPembayaran, {}, aturan);
    EXPECT_EQ(nomor(januari), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(januari.bunga, 6100);
    EXPECT_TRUE(januari.tanpaTarif.empty());
}

} // namespace
} // namespace setoran
