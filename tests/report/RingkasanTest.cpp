#include "BacaCsv.h"
#include "FixtureRingkasan.h"
#include "TempDir.h"

#include "dokumen/Dokumen.h"
#include "report/Ringkasan.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#ifndef _WIN32
#include "BukanRoot.h"
#endif

namespace setoran {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> sel(const RingkasanWP& r) {
    const auto s = r.sel();
    return {s.begin(), s.end()};
}

// The shipped calendar, rates and codes.
const DataTempo& dataBawaan() {
    static const DataTempo data = muatDataTempo("", "");
    return data;
}

std::vector<RingkasanWP> ringkas(const std::string& folder, int tahun, unsigned utas = 0) {
    std::vector<RingkasanWP> baris;
    RingkasSemua(
        folder, DaftarFileData(folder), tahun, dataBawaan(),
        [&](std::size_t urutan, RingkasanWP&& r) {
            EXPECT_EQ(urutan, baris.size());
            baris.push_back(std::move(r));
        },
        nullptr, utas);
    return baris;
}

// Every byte and time of change of every entry of the folder, to see that reading wrote nothing.
std::map<std::string, std::pair<std::vector<std::uint8_t>, fs::file_time_type>> isiFolder(const fs::path& folder) {
    std::map<std::string, std::pair<std::vector<std::uint8_t>, fs::file_time_type>> isi;
    for (const auto& e : fs::directory_iterator(folder))
        isi[e.path().filename().string()] = {e.is_regular_file() ? test::readBytes(e.path().string())
                                                                 : std::vector<std::uint8_t>{},
                                             e.last_write_time()};
    return isi;
}

TEST(Ringkasan, EveryDataFileOfTheFolderHasItsRowInNameOrder) {
    test::TempDir dir;
    test::BuatFolderRingkasan(dir.path());
    // Another copy of the program holds this one: it is read as it is.
    Dokumen dipakai;
    dipakai.buka(dir.file("06-dipakai.dssp"));
    const auto sebelum = isiFolder(dir.path());

    const auto harapan = test::BarisRingkasanFixture();
    for (const unsigned utas : {1U, 3U, 0U}) {
        const std::vector<RingkasanWP> baris = ringkas(dir.path().string(), 2026, utas);
        ASSERT_EQ(baris.size(), harapan.size()) << utas;
        for (std::size_t i = 0; i < baris.size(); ++i)
            EXPECT_EQ(sel(baris[i]), harapan[i]) << utas << " " << i;
    }
    // Nothing was written, the journal left where it was, and no lock taken: the holder still writes.
    EXPECT_EQ(isiFolder(dir.path()), sebelum);
    EXPECT_TRUE(dipakai.simpanPembayaran(test::pembayaran(2, 2026, "411128", "420", {7}, 1)).tersimpan());
}

TEST(Ringkasan, AnotherYearTakesOnlyItsPayments) {
    test::TempDir dir;
    test::BuatFolderRingkasan(dir.path());
    const std::vector<RingkasanWP> baris = ringkas(dir.path().string(), 2025);
    ASSERT_EQ(baris.size(), 7U);
    EXPECT_EQ(sel(baris[0]), (std::vector<std::string>{"01-satu.dssp", "012345678901234", "CV Satu", "1", "9.999", "1",
                                                       "0", "0", "2026-12-05", ""}));
    EXPECT_EQ(sel(baris[1])[3], "0");
    EXPECT_EQ(sel(baris[1])[8], "");
}

TEST(Ringkasan, OnlyDataFileNamesAreListedInAnyLetterCase) {
    test::TempDir dir;
    // Names apart in more than case: on Windows "A.dssp" and "a.dssp" are one file.
    for (const char* nama : {"b.DSSP", "a.dssp", "c.dssp.bak", ".dssp", "catatan.txt", "c.Dssp"})
        std::ofstream(dir.file(nama)).put('\0');
    EXPECT_EQ(DaftarFileData(dir.path().string()), (std::vector<std::string>{"a.dssp", "b.DSSP", "c.Dssp"}));
    EXPECT_THROW(DaftarFileData(dir.file("tidak-ada")), IoError);
}

TEST(Ringkasan, ManyFilesComeInNameOrderAndStopWhenAsked) {
    test::TempDir dir;
    for (int i = 0; i < 40; ++i) {
        const std::string n = (i < 10 ? "0" : "") + std::to_string(i);
        test::TulisRekaman(dir.file("wp" + n + ".dssp"),
                           {test::wajibPajak("0123456789012" + n, "WP " + n),
                            test::pembayaran(1, 2026, "411128", "420", {1}, 1000 * (i + 1))});
    }
    const std::vector<RingkasanWP> baris = ringkas(dir.path().string(), 2026, 4);
    ASSERT_EQ(baris.size(), 40U);
    for (std::size_t i = 0; i < baris.size(); ++i)
        EXPECT_EQ(baris[i].total.rupiah, 1000 * static_cast<std::int64_t>(i + 1)) << i;

    std::atomic<bool> berhenti{false};
    std::size_t diterima = 0;
    RingkasSemua(
        dir.path().string(), DaftarFileData(dir.path().string()), 2026, dataBawaan(),
        [&](std::size_t, RingkasanWP&&) {
            if (++diterima == 3)
                berhenti = true;
        },
        &berhenti, 4);
    EXPECT_EQ(diterima, 3U);
}

#ifndef _WIN32
TEST(Ringkasan, AFileThatMayNotBeReadSaysSo) {
    test::TempDir dir;
    test::TulisRekaman(dir.file("rahasia.dssp"), {test::wajibPajak("012345678901234", "CV Satu")});
    fs::permissions(dir.file("rahasia.dssp"), fs::perms::none);
    const auto hasil = test::JalankanBukanRoot([&] {
        const std::vector<RingkasanWP> baris = ringkas(dir.path().string(), 2026);
        return baris.size() == 1 && !baris[0].terbaca && baris[0].npwp.empty() &&
               baris[0].keterangan == "File tidak dapat dibuka: tidak ada izin untuk membuka file atau folder ini";
    });
    if (hasil == test::HasilBukanRoot::TidakBisa)
        GTEST_SKIP() << "tidak dapat melepas hak root";
    EXPECT_EQ(hasil, test::HasilBukanRoot::Lulus);
}
#endif

TEST(Ringkasan, SlipDatesAsThePanelWritesThem) {
    const std::vector<std::pair<const char*, const char*>> kasus = {
        {"5 Maret 2026", "2026-03-05"},
        {"29 februari 2024", "2024-02-29"},
        {"31 DESEMBER 1999", "1999-12-31"},
        {"29 Februari 2025", ""},
        {"31 April 2026", ""},
        {"0 Maret 2026", ""},
        {"5 Maret", ""},
        {"5  Maret 2026", ""},
        {"5 Maret 2026 ", ""},
        {"2026-03-05", ""},
        {"123 Maret 2026", ""},
        {"5 Mar 2026", ""},
        {"", ""},
    };
    for (const auto& [teks, harapan] : kasus)
        EXPECT_EQ(TanggalSlip(teks), harapan) << teks;
}

TEST(Ringkasan, ExportKeepsNumbersAsNumbersAndGuardsFormulas) {
    test::TempDir dir;
    test::BuatFolderRingkasan(dir.path());
    const std::vector<RingkasanWP> baris = ringkas(dir.path().string(), 2026);
    std::vector<const RingkasanWP*> urut;
    for (auto it = baris.rbegin(); it != baris.rend(); ++it)
        urut.push_back(&*it);
    const std::string csv = dir.file("ringkasan.csv");
    EksporRingkasan(urut, csv);
    const std::vector<std::uint8_t> bytes = test::readBytes(csv);
    const std::string teks(bytes.begin(), bytes.end());
    bool ok = false;
    const auto isi = test::UraiCsv(teks, ok);
    ASSERT_TRUE(ok);
    ASSERT_EQ(isi.size(), baris.size() + 1);
    EXPECT_EQ(isi[0], std::vector<std::string>(JudulRingkasan.begin(), JudulRingkasan.end()));
    // In the order given; a name that a spreadsheet would take for a formula is written after an apostrophe.
    EXPECT_EQ(isi[1][0], "07-jurnal.dssp");
    EXPECT_EQ(isi[2][2], "=HYPERLINK(\"http://x\")");
    EXPECT_NE(teks.find("\"'=HYPERLINK(\"\"http://x\"\")\""), std::string::npos) << teks;
    EXPECT_EQ(isi[7][4], "3.900.000");
}

} // namespace
} // namespace setoran
