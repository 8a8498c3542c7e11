#include "dokumen/TabelSSP.h"

#include <gtest/gtest.h>

using namespace setoran;

namespace {

TEST(TabelSSP, Titles) {
    const std::array<std::string, 25> expected = {"No",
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
                                                  "Tanggal"};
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
    const std::array<std::string, 25> expected = {
        "12", "2026", "Maret",   "1.000.000", "411128",     "420",  "PPh Final",   "KET-1", "1",
        "0",  "1",    "0",       "0",         "0",          "0",    "0",           "0",     "0",
        "0",  "0",    "1000000", "baris dua", "baris tiga", "Budi", "5 Maret 2026"};
    EXPECT_EQ(BarisSSP(t), expected);
}

TEST(TabelSSP, AmountsAndMonths) {
    TDataSSP t;
    t.Tipe = TipeSSP;
    EXPECT_EQ(BulanTerakhir(t), "");
    EXPECT_EQ(BarisSSP(t)[2], "");
    t.Bulan[11] = 1;
    t.Bulan[0] = 1;
    EXPECT_EQ(BulanTerakhir(t), "Desember");

    t.Nilai = 999999999999999.0;
    EXPECT_EQ(BarisSSP(t)[3], "999.999.999.999.999");
    EXPECT_EQ(BarisSSP(t)[20], "999999999999999");
    t.Nilai = 1e15; // beyond the amount box: the general format's exponent text, grouped by position
    EXPECT_EQ(BarisSSP(t)[3], "1e.+15");
    t.Nilai = 0;
    EXPECT_EQ(BarisSSP(t)[3], "0");
    EXPECT_EQ(BarisSSP(t)[20], "0");
}

} // namespace
