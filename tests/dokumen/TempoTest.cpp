#include "dokumen/Tempo.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace setoran;

namespace {

// Small calendars and catalogues of the tests' own making; the shipped files are not read here.
constexpr const char* Kalender = R"(# test calendar
tahun 2024 | sumber uji 2024
tahun 2025 | sumber uji 2025
2025-03-31 | libur | Idul Fitri
2025-04-01 | libur | Idul Fitri
2025-04-02 | cuti | Cuti Bersama Idul Fitri
2025-04-03 | cuti | Cuti Bersama Idul Fitri
2025-04-04 | cuti | Cuti Bersama Idul Fitri
2025-04-07 | cuti | Cuti Bersama Idul Fitri
tahun 2026 | sumber uji 2026
2026-02-16 | cuti | Cuti Bersama Tahun Baru Imlek
2026-02-17 | libur | Tahun Baru Imlek
2026-06-01 | libur | Hari Lahir Pancasila
2026-12-31 | cuti | made up for the tests: a move into a year not known
)";

constexpr const char* Katalog = R"(411121 | 100 | PPh Pasal 21 | 15 | | uji
411121 | * | PPh Pasal 21 | 15 | | uji
411124 | 100 | PPh Pasal 23 | 15 | | uji
411125 | 200 | PPh Pasal 29 Orang Pribadi | akhir-maret | | uji
411126 | 200 | PPh Pasal 29 Badan | akhir-april | | uji
411211 | 100 | PPN Dalam Negeri | akhir-bulan | | uji
411121 | 300 | PPh Pasal 21 STP/SKP | - | | uji
411128 | 419 | PPh Final Dividen (lama) | - | 411128-100 | uji
411128 | 100 | PPh Final Dividen | 15 | | uji
)";

DataTempo dataUji() {
    DataTempo d;
    EXPECT_TRUE(d.kalender.baca(Kalender).empty());
    EXPECT_TRUE(d.katalog.baca(Katalog).empty());
    EXPECT_TRUE(d.tarif.baca("2026-02 | 0,61 | KMK uji 1\n2026-03 | 0.59 | KMK uji 2\n").empty());
    return d;
}

Hari hari(const char* teks) {
    return bacaHari(teks).value();
}

TEST(Tempo, DueDatesByKindOfTaxMovedPastWeekendsAndDaysOff) {
    const DataTempo d = dataUji();
    struct Kasus {
        const char* akun;
        const char* jenis;
        int masa;
        int tahun;
        const char* harap;
    };
    for (const Kasus& k : {
             // 15 February 2026 is a Sunday, the 16th collective leave and the 17th Chinese New Year.
             Kasus{"411121", "100", 1, 2026, "2026-02-18"},
             Kasus{"411124", "100", 2, 2025, "2025-03-17"}, // Saturday the 15th
             // VAT: the last day of the next month; 31 March 2025 starts the Lebaran days off.
             Kasus{"411211", "100", 2, 2025, "2025-04-08"},
             Kasus{"411211", "100", 4, 2026, "2026-06-02"},  // Sunday, then a holiday
             Kasus{"411211", "100", 1, 2024, "2024-02-29"},  // a leap year's February
             Kasus{"411121", "100", 12, 2025, "2026-01-15"}, // December's falls in the next year
             Kasus{"411121", "402", 3, 2026, "2026-04-15"},  // a type not listed takes its code's "*" row
             // The annual balance: the end of March or April of the next year, whatever month is marked.
             Kasus{"411125", "200", 12, 2025, "2026-03-31"},
             Kasus{"411126", "200", 0, 2025, "2026-04-30"},
         }) {
        const JatuhTempo j = hitungJatuhTempo(k.akun, k.jenis, k.masa, k.tahun, d);
        ASSERT_TRUE(j.tanggal) << k.akun << "-" << k.jenis << " " << k.masa << "/" << k.tahun << ": " << j.sebab;
        EXPECT_EQ(teksHari(*j.tanggal), k.harap) << k.akun << "-" << k.jenis << " " << k.masa << "/" << k.tahun;
        EXPECT_EQ(j.sebab, "");
    }
}

TEST(Tempo, NoDueDateSaysWhy) {
    const DataTempo d = dataUji();
    struct Kasus {
        const char* akun;
        const char* jenis;
        int masa;
        int tahun;
        const char* sebab;
    };
    for (const Kasus& k : {
             Kasus{"411121", "300", 1, 2026,
                   "Jatuh tempo 411121-300 tidak dihitung: tanggalnya dari dokumen pembayaran itu"},
             Kasus{"411128", "419", 1, 2026, "Kode 411128-419 sudah diganti 411128-100"},
             Kasus{"411999", "100", 1, 2026, "Kode 411999-100 tidak ada di daftar kode pajak"},
             Kasus{"411121", "100", 0, 2026, "Masa pajak belum ditandai"},
             // A year the calendar does not know is said, also when the date is moved into it.
             Kasus{"411121", "100", 12, 2026, "Tahun 2027 belum ada di kalender hari libur"},
             Kasus{"411211", "100", 11, 2026, "Tahun 2027 belum ada di kalender hari libur"},
             Kasus{"411121", "100", 5, 2023, "Tahun 2023 belum ada di kalender hari libur"},
         }) {
        const JatuhTempo j = hitungJatuhTempo(k.akun, k.jenis, k.masa, k.tahun, d);
        EXPECT_FALSE(j.tanggal) << k.sebab;
        EXPECT_EQ(j.sebab, k.sebab);
        EXPECT_EQ(j.tahunTanpaKalender != 0, j.sebab.rfind("Tahun 20", 0) == 0) << k.sebab;
    }
}

TEST(Tempo, PaymentTakesItsTypedDueDateElseTheRuleOfItsLastMarkedMonth) {
    const DataTempo d = dataUji();
    TDataSSP p;
    p.Tipe = TipeSSP;
    p.KodeAkun = "411121";
    p.KodeJenis = "100";
    p.Tahun = 2025;
    p.Bulan[0] = p.Bulan[1] = 1;
    EXPECT_EQ(masaPembayaran(p), 2);
    EXPECT_EQ(teksHari(*jatuhTempoPembayaran(p, d).tanggal), "2025-03-17");
    p.KodeJenis = "300";
    EXPECT_FALSE(jatuhTempoPembayaran(p, d).tanggal);
    // As the document gives it, even on a Saturday.
    p.JatuhTempo = "2026-03-14";
    EXPECT_EQ(teksHari(*jatuhTempoPembayaran(p, d).tanggal), "2026-03-14");
}

TEST(Tempo, MonthsLateCountAPartMonthWholeUpToTwentyFour) {
    struct Kasus {
        const char* jatuhTempo;
        const char* dibayar;
        int bulan;
    };
    for (const Kasus& k : {
             Kasus{"2026-02-18", "2026-02-01", 0},
             Kasus{"2026-02-18", "2026-02-18", 0},
             Kasus{"2026-02-18", "2026-02-19", 1},
             Kasus{"2026-02-18", "2026-03-18", 1},
             Kasus{"2026-02-18", "2026-03-19", 2},
             Kasus{"2026-01-31", "2026-02-28", 1},
             Kasus{"2026-01-31", "2026-03-01", 2},
             Kasus{"2025-12-15", "2026-01-16", 2},
             Kasus{"2024-01-15", "2026-01-15", 24},
             Kasus{"2024-01-15", "2026-01-16", 24},
             Kasus{"2020-01-15", "2026-01-16", 24},
         })
        EXPECT_EQ(bulanTerlambat(hari(k.jatuhTempo), hari(k.dibayar)), k.bulan) << k.jatuhTempo << " " << k.dibayar;
}

TEST(Tempo, StatusFromDueDateAndProof) {
    const JatuhTempo tempo{hari("2026-02-18"), {}};
    struct Kasus {
        const char* ntpn;
        const char* dibayar;
        const char* status;
    };
    for (const Kasus& k : {
             Kasus{"A1B2C3D4E5F6G7H8", "2026-02-18", "Lunas"},
             Kasus{"A1B2C3D4E5F6G7H8", "2026-02-19", "Terlambat 1 bulan"},
             Kasus{"A1B2C3D4E5F6G7H8", "2026-04-20", "Terlambat 3 bulan"}, Kasus{"", "2026-02-10", "Belum Bayar"},
             Kasus{"", "", "Belum Bayar"}, Kasus{"A1B2C3D4E5F6G7H8", "", ""}, // paid, but when is not known
         }) {
        TDataSSP p;
        p.NTPN = k.ntpn;
        p.TanggalBayar = k.dibayar;
        EXPECT_EQ(statusPembayaran(p, tempo).teks(), k.status) << k.ntpn << " " << k.dibayar;
    }
    TDataSSP lunas;
    lunas.NTPN = "A1B2C3D4E5F6G7H8";
    lunas.TanggalBayar = "2026-02-01";
    EXPECT_EQ(statusPembayaran(lunas, JatuhTempo{std::nullopt, "Masa pajak belum ditandai"}).teks(), "");
}

TEST(Tempo, InterestInWholeRupiahAtTheDueMonthsRate) {
    const DataTempo d = dataUji();
    struct Kasus {
        double pokok;
        const char* jatuhTempo;
        const char* dibayar;
        std::optional<double> diketik;
        int bulan;
        double tarif;
        std::int64_t bunga;
    };
    for (const Kasus& k : {
             Kasus{1000000, "2026-02-18", "2026-02-18", std::nullopt, 0, 0.61, 0},       // on time
             Kasus{1000000, "2026-02-18", "2026-02-19", std::nullopt, 1, 0.61, 6100},    // a day late
             Kasus{1000000, "2026-02-18", "2026-03-18", std::nullopt, 1, 0.61, 6100},    // exactly a month
             Kasus{1000000, "2026-02-18", "2026-03-19", std::nullopt, 2, 0.61, 12200},   // a part month more
             Kasus{1000000, "2026-03-16", "2030-01-01", std::nullopt, 24, 0.59, 141600}, // the cap
             Kasus{333333, "2026-02-18", "2026-02-19", std::nullopt, 1, 0.61, 2033},     // 2033.33 rounded down
             Kasus{1000000, "2026-04-15", "2026-05-20", 0.75, 2, 0.75, 15000},           // a typed rate
             Kasus{1000000, "2026-02-18", "2026-02-19", 0.5, 1, 0.5, 5000},              // overrides the table
             Kasus{8999999999999999, "2026-02-18", "2026-02-19", std::nullopt, 1, 0.61, 54899999999999},
         }) {
        const Bunga b = hitungBunga(k.pokok, hari(k.jatuhTempo), hari(k.dibayar), d.tarif, k.diketik);
        EXPECT_EQ(b.sebab, "") << k.jatuhTempo << " " << k.dibayar;
        EXPECT_EQ(b.bulan, k.bulan) << k.jatuhTempo << " " << k.dibayar;
        EXPECT_DOUBLE_EQ(b.tarif, k.tarif) << k.jatuhTempo << " " << k.dibayar;
        EXPECT_EQ(b.bunga, k.bunga) << k.jatuhTempo << " " << k.dibayar;
    }
}

TEST(Tempo, InterestOfAMonthWithoutARateNamesTheMonth) {
    const DataTempo d = dataUji();
    const Bunga b = hitungBunga(1000000, hari("2026-04-15"), hari("2026-05-20"), d.tarif);
    EXPECT_EQ(b.sebab, "Tarif bunga April 2026 belum ada");
    EXPECT_EQ(b.bunga, 0);
    // Paid on time, no rate is needed.
    EXPECT_EQ(hitungBunga(1000000, hari("2026-04-15"), hari("2026-04-15"), d.tarif).sebab, "");
}

TEST(Tempo, BadLinesAreRefusedByNumberAndTheRestCounts) {
    KalenderLibur k;
    const auto kDitolak = k.baca("tahun 2026 | SKB uji\n"
                                 "\n"
                                 "2026-02-17 | libur | Imlek\n"
                                 "2026-02-30 | libur | Tidak ada\n"
                                 "2026-03-19 | bebas | Nyepi\n"
                                 "2027-01-01 | libur | Tahun Baru\n"
                                 "2026-05-01 | libur\n"
                                 "tahun 2028 |\n"
                                 "tahun 2026 | lagi\n"
                                 "2026-08-17 | libur | \n");
    const std::vector<std::pair<int, std::string>> harapK = {
        {4, "tanggal \"2026-02-30\" salah (TTTT-BB-HH)"},
        {5, "jenis harus \"libur\" atau \"cuti\""},
        {6, "tahun 2027 belum bersumber (baris \"tahun 2027 | sumber\" tidak ada)"},
        {7, "harus 3 kolom dipisah \"|\", ada 2"},
        {8, "sumber tahun 2028 kosong"},
        {9, "tahun 2026 sudah ada di baris 1"},
        {10, "nama hari kosong"},
    };
    ASSERT_EQ(kDitolak.size(), harapK.size());
    for (std::size_t i = 0; i < harapK.size(); ++i) {
        EXPECT_EQ(kDitolak[i].baris, harapK[i].first);
        EXPECT_EQ(kDitolak[i].sebab, harapK[i].second);
    }
    EXPECT_TRUE(k.libur(hari("2026-02-17")));
    EXPECT_EQ(k.sumber(2026), "SKB uji");
    EXPECT_FALSE(k.kenal(2027));

    TabelTarif t;
    const auto tDitolak = t.baca("2026-01 | 0,61 | KMK 1\r\n"
                                 "2026-13 | 0,61 | KMK 2\n"
                                 "2026-02 | 0,6,1 | KMK 3\n"
                                 "2026-03 | 0,58 |\n"
                                 "2026-01 | 0,70 | KMK 4\n"
                                 "# 2026-04 | 0,50 | commented out\n"
                                 "2026-05 | 0 | KMK 5\n");
    const std::vector<std::pair<int, std::string>> harapT = {
        {2, "bulan \"2026-13\" salah (TTTT-BB)"},
        {3, "tarif \"0,6,1\" salah (persen per bulan, misalnya 0,61)"},
        {4, "sumber kosong"},
        {5, "bulan 2026-01 sudah ada di baris 1"},
        {7, "tarif \"0\" salah (persen per bulan, misalnya 0,61)"},
    };
    ASSERT_EQ(tDitolak.size(), harapT.size());
    for (std::size_t i = 0; i < harapT.size(); ++i) {
        EXPECT_EQ(tDitolak[i].baris, harapT[i].first);
        EXPECT_EQ(tDitolak[i].sebab, harapT[i].second);
    }
    EXPECT_DOUBLE_EQ(*t.tarif(2026, 1), 0.61);
    EXPECT_EQ(t.sumber(2026, 1), "KMK 1");
    EXPECT_FALSE(t.tarif(2026, 4));

    KatalogPajak c;
    const std::string panjang(151, 'x');
    const auto cDitolak = c.baca("411121 | 100 | PPh Pasal 21 | 15 | | PER uji\n"
                                 "41112 | 100 | PPh | 15 | | PER uji\n"
                                 "411121 | 10 | PPh | 15 | | PER uji\n"
                                 "411121 | 101 | PPh | tanggal-15 | | PER uji\n"
                                 "411121 | 102 | PPh | 15 | 411121100 | PER uji\n"
                                 "411121 | 103 | PPh | 15 | |\n"
                                 "411121 | 100 | PPh lagi | 15 | | PER uji\n"
                                 "411121 | 104 | " +
                                 panjang + " | 15 | | PER uji\n" + "411121 | 105 | | 15 | | PER uji\n" +
                                 "411121 | 106 | PPh | 15 | | PER uji | lebih\n");
    const std::vector<std::pair<int, std::string>> harapC = {
        {2, "Kode Akun Pajak harus 6 angka"},
        {3, "Kode Jenis Setoran harus 3 angka atau \"*\""},
        {4, "aturan jatuh tempo harus 15, akhir-bulan, akhir-maret, akhir-april atau -"},
        {5, "pengganti harus kosong atau KAP-KJS, misalnya 411128-100"},
        {6, "sumber kosong"},
        {7, "411121-100 sudah ada di baris 1"},
        {8, "uraian tidak muat di tiga baris 50 huruf"},
        {9, "uraian kosong"},
        {10, "harus 6 kolom dipisah \"|\", ada 7"},
    };
    ASSERT_EQ(cDitolak.size(), harapC.size());
    for (std::size_t i = 0; i < harapC.size(); ++i) {
        EXPECT_EQ(cDitolak[i].baris, harapC[i].first);
        EXPECT_EQ(cDitolak[i].sebab, harapC[i].second);
    }
    ASSERT_EQ(c.kini().size(), 1U);
    EXPECT_EQ(c.kini()[0].uraian, "PPh Pasal 21");
}

TEST(Tempo, CatalogueKeepsCurrentPairsInOrderAndFindsByStarRow) {
    DataTempo d = dataUji();
    std::vector<std::string> kini;
    for (const auto& p : d.katalog.kini())
        kini.push_back(p.akun + "-" + p.jenis);
    EXPECT_EQ(kini, (std::vector<std::string>{"411121-100", "411124-100", "411125-200", "411126-200", "411211-100",
                                              "411121-300", "411128-100"}));
    EXPECT_EQ(d.katalog.cari("411121", "100")->jenis, "100");
    EXPECT_EQ(d.katalog.cari("411121", "999")->jenis, "*");
    EXPECT_EQ(d.katalog.cari("411128", "419")->pengganti, "411128-100");
    EXPECT_EQ(d.katalog.cari("411128", "999"), nullptr);
    EXPECT_EQ(d.katalog.cari("41112", "1100"), nullptr);
    EXPECT_EQ(pesanKodeLama(d.katalog, "411128", "419"), "Kode 411128-419 sudah tidak berlaku, gunakan 411128-100");
    EXPECT_EQ(pesanKodeLama(d.katalog, "411128", "100"), "");
    EXPECT_EQ(pesanKodeLama(d.katalog, "999999", "100"), "");
    // A later file's row of a pair stands in its place; a new pair comes last.
    EXPECT_TRUE(d.katalog
                    .baca("411124 | 100 | PPh Pasal 23 baru | 15 | | lain\n"
                          "411618 | 100 | Deposit Pajak | - | | lain\n")
                    .empty());
    EXPECT_EQ(d.katalog.kini()[1].uraian, "PPh Pasal 23 baru");
    EXPECT_EQ(d.katalog.kini().back().akun, "411618");
}

TEST(Tempo, DescriptionIsCutAtBlanksIntoThreeLines) {
    const std::string kata49(49, 'a');
    struct Kasus {
        std::string uraian;
        std::array<std::string, 3> baris;
    };
    for (const Kasus& k : {
             Kasus{"PPh Pasal 21", {"PPh Pasal 21", "", ""}},
             Kasus{kata49 + " b c", {kata49, "b c", ""}},
             Kasus{kata49 + " " + kata49 + " " + kata49, {kata49, kata49, kata49}},
             Kasus{kata49 + " " + kata49 + " " + kata49 + " x", {"", "", ""}},
             Kasus{std::string(51, 'a'), {"", "", ""}},
         })
        EXPECT_EQ(barisUraian(k.uraian), k.baris) << k.uraian;
}

TEST(Tempo, RatesReadWithCommaOrPoint) {
    EXPECT_DOUBLE_EQ(*bacaPersen("0,61"), 0.61);
    EXPECT_DOUBLE_EQ(*bacaPersen("1.5"), 1.5);
    EXPECT_DOUBLE_EQ(*bacaPersen("2"), 2);
    for (const char* salah : {"", ",5", "1,", "abc", "-1", "100", "0,12345", "1e2"})
        EXPECT_FALSE(bacaPersen(salah)) << salah;
}

void tulis(const std::filesystem::path& jalur, const std::string& isi) {
    std::filesystem::create_directories(jalur.parent_path());
    std::ofstream(jalur, std::ios::binary) << isi;
}

TEST(Tempo, ShippedFilesAreExtendedByTheWorkingFolders) {
    test::TempDir dir;
    const auto bin = dir.path() / "bin";
    const auto share = dir.path() / "share" / "setoran";
    const auto kerja = dir.path() / "kerja";
    std::filesystem::create_directories(bin);
    tulis(share / NamaKalenderLibur, "tahun 2026 | SKB uji\n2026-02-17 | libur | Imlek\n");
    tulis(share / NamaTabelTarif, "2026-02 | 0,61 | KMK uji\n");
    tulis(share / NamaKatalogPajak, "411121 | 100 | PPh Pasal 21 | 15 | | PER uji\n");
    tulis(kerja / NamaKalenderLibur, "tahun 2027 | SKB pengguna\n2027-01-01 | libur | Tahun Baru\nsalah\n");
    tulis(kerja / NamaTabelTarif, "2026-03 | 0,59 | KMK pengguna\n");

    const DataTempo d = muatDataTempo(bin.u8string(), kerja.u8string());
    EXPECT_TRUE(d.kalender.libur(hari("2026-02-17")));
    EXPECT_TRUE(d.kalender.libur(hari("2027-01-01")));
    EXPECT_TRUE(d.tarif.tarif(2026, 2) && d.tarif.tarif(2026, 3));
    EXPECT_NE(d.katalog.cari("411121", "100"), nullptr);
    ASSERT_EQ(d.ditolak.size(), 1U);
    EXPECT_EQ(d.ditolak[0].first, (kerja / NamaKalenderLibur).u8string());
    EXPECT_EQ(d.ditolak[0].second.baris, 3);

    // Without an installed copy the build reads the source tree's; a working folder's own stays optional.
    const DataTempo sumber = muatDataTempo((dir.path() / "tanpa" / "bin").u8string(), kerja.u8string());
    for (const auto& [jalur, b] : sumber.ditolak)
        EXPECT_NE(b.baris, 0) << jalur << ": " << b.sebab;
}

} // namespace
