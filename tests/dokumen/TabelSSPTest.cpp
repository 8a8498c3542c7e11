#include "dokumen/TabelSSP.h"
#include "../report/FixtureTempo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace setoran;

namespace {

TEST(TabelSSP, Titles) {
    const BarisTabelSSP expected = {"No",
                                    "Tahun",
                                    "Bulan",
                                    "Nilai",
                                    "Kode Akun Pajak",
                                    "Kode Jenis Setoran",
                                    "Uraian",
                                    "No_Ketetapan",
                                    "Jan",
                                    "Feb",
                                    "Mar",
                                    "Apr",
                                    "Mei",
                                    "Jun",
                                    "Jul",
                                    "Ags",
                                    "Sep",
                                    "Okt",
                                    "Nov",
                                    "Des",
                                    "Bayar",
                                    "Uraian2",
                                    "Uraian3",
                                    "TTD",
                                    "Tanggal",
                                    "Kode Billing",
                                    "NTPN",
                                    "NTB",
                                    "Tanggal Bayar",
                                    "Jatuh Tempo",
                                    "Status"};
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(JudulSSP[i], expected[i]) << "column " << i + 1;
}

TEST(TabelSSP, RowHoldsWhatThePanelLoadsBack) {
    TDataSSP t;
    t.Tipe = TipeSSP;
    t.Nomor = 12;
    t.Tahun = 2026;
    t.Bulan = {1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    t.Nilai = 1000000;
    t.KodeAkun = "411128";
    t.KodeJenis = "420";
    t.Uraian1 = "PPh Final";
    t.Uraian2 = "baris dua";
    t.Uraian3 = "baris tiga";
    t.NoKetetapan = "KET-1";
    t.TTD = "Budi";
    t.Tanggal = "5 Maret 2026";
    t.KodeBilling = "123456789012345";
    t.NTPN = "0A1B2C3D4E5F6G7H";
    t.NTB = "BNI-000123";
    t.TanggalBayar = "2026-03-06";
    const BarisTabelSSP expected = {"12",
                                    "2026",
                                    "Maret",
                                    "1.000.000",
                                    "411128",
                                    "420",
                                    "PPh Final",
                                    "KET-1",
                                    "1",
                                    "0",
                                    "1",
                                    "0",
                                    "0",
                                    "0",
                                    "0",
                                    "0",
                                    "0",
                                    "0",
                                    "0",
                                    "0",
                                    "1000000",
                                    "baris dua",
                                    "baris tiga",
                                    "Budi",
                                    "5 Maret 2026",
                                    "123456789012345",
                                    "0A1B2C3D4E5F6G7H",
                                    "BNI-000123",
                                    "2026-03-06",
                                    "",
                                    ""};
    EXPECT_EQ(BarisSSP(t.encode().data()), expected);
}

TEST(TabelSSP, DatesOfPaymentSortAsDatesAndNoneFirst) {
    // Text order of YYYY-MM-DD is the order of the dates; a payment without proof has the empty key.
    std::vector<std::string> tanggal = {"2025-01-02", "", "2024-12-31", "2025-01-10", "2024-02-29"};
    std::vector<KunciUrut> kunci;
    for (const std::string& tb : tanggal) {
        TDataSSP t;
        t.Tipe = TipeSSP;
        t.TanggalBayar = tb;
        kunci.push_back(kunciUrut(t.encode().data(), KolomSSP::TanggalBayar));
    }
    std::vector<std::size_t> urut = {0, 1, 2, 3, 4};
    std::sort(urut.begin(), urut.end(), [&](std::size_t a, std::size_t b) { return lebihKecil(kunci[a], kunci[b]); });
    std::vector<std::string> hasil;
    for (const std::size_t i : urut)
        hasil.push_back(tanggal[i]);
    EXPECT_EQ(hasil, (std::vector<std::string>{"", "2024-02-29", "2024-12-31", "2025-01-02", "2025-01-10"}));
}

TEST(TabelSSP, AmountsAndMonths) {
    TDataSSP t;
    t.Tipe = TipeSSP;
    const auto baris = [&t] { return BarisSSP(t.encode().data()); };
    EXPECT_EQ(baris()[2], "");
    t.Bulan[11] = 1;
    t.Bulan[0] = 1;
    EXPECT_EQ(baris()[2], "Desember");

    t.Nilai = 999999999999999.0;
    EXPECT_EQ(baris()[3], "999.999.999.999.999");
    EXPECT_EQ(baris()[20], "999999999999999");
    t.Nilai = 1e15; // beyond the amount box: the general format's exponent text, grouped by position
    EXPECT_EQ(baris()[3], "1e.+15");
    t.Nilai = 0;
    EXPECT_EQ(baris()[3], "0");
    EXPECT_EQ(baris()[20], "0");
}

TEST(TabelSSP, DueDateAndStatusFollowTheProofWithThePaymentBook) {
    const DataTempo data = test::DataTempoUji();
    std::vector<std::pair<double, int>> urut;
    for (const test::KasusStatus& k : test::KasusStatusUji()) {
        const TDataSSP::Bytes r = k.t.encode();
        const BarisTabelSSP baris = BarisSSP(r.data(), &data);
        EXPECT_EQ(sel(baris, KolomSSP::JatuhTempo), k.jatuhTempo) << k.t.Nomor;
        EXPECT_EQ(sel(baris, KolomSSP::Status), k.status) << k.t.Nomor;
        // Without the payment book both stay empty.
        EXPECT_EQ(sel(BarisSSP(r.data()), KolomSSP::Status), "");
        urut.emplace_back(kunciUrut(r.data(), KolomSSP::Status, &data).angka, k.t.Nomor);
    }
    // None, paid, late by their months, unpaid.
    std::sort(urut.begin(), urut.end());
    std::vector<int> nomor;
    for (const auto& u : urut)
        nomor.push_back(u.second);
    EXPECT_EQ(nomor, (std::vector<int>{4, 1, 2, 5, 3}));
}

} // namespace
