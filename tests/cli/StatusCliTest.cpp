#include "../report/BacaCsv.h"
#include "../report/BukuXlsx.h"
#include "../report/FixtureLaporan.h"
#include "../report/FixtureTempo.h"
#include "Cli.h"

#include "dokumen/Dokumen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace setoran {
namespace {

namespace fs = std::filesystem;

// A data file of payments of every status, in a folder whose own payment book holds the tests' year.
class StatusCli : public ::testing::Test {
protected:
    void SetUp() override {
        tulis("hari-libur.txt", test::KalenderUji);
        tulis("tarif-bunga.txt", test::TarifUji);
        tulis("kode-pajak.txt", test::KatalogUji);
        std::vector<TDataSSP> rekaman;
        for (const test::KasusStatus& k : test::KasusStatusUji())
            rekaman.push_back(k.t);
        test::TulisRekaman(m_data, rekaman);
    }

    void tulis(const std::string& nama, const std::string& isi) {
        std::ofstream(fs::u8path(m_dir.file(nama)), std::ios::binary) << isi;
    }
    // The CSV after the lines before it.
    std::vector<std::vector<std::string>> csv(const std::string& keluar, std::size_t lewati = 0) {
        std::size_t awal = 0;
        for (std::size_t i = 0; i < lewati; ++i)
            awal = keluar.find('\n', awal) + 1;
        bool ok = false;
        auto hasil = test::UraiCsv(keluar.substr(awal), ok);
        EXPECT_TRUE(ok) << keluar;
        return hasil;
    }
    static std::size_t kolom(const std::vector<std::string>& judul, const std::string& nama) {
        const auto it = std::find(judul.begin(), judul.end(), nama);
        EXPECT_NE(it, judul.end()) << nama;
        return static_cast<std::size_t>(it - judul.begin());
    }
    // "No" of each row.
    static std::vector<std::string> nomor(const std::vector<std::vector<std::string>>& tabel) {
        std::vector<std::string> hasil;
        for (std::size_t r = 1; r < tabel.size(); ++r)
            hasil.push_back(tabel[r][0]);
        return hasil;
    }

    test::TempDir m_dir;
    std::string m_data = m_dir.file("tempo.dssp");
};

TEST_F(StatusCli, ListAndReportShowTheDueDateAndStatusAfterTheProof) {
    const test::HasilCli list = test::JalankanCli({"list", m_data});
    ASSERT_EQ(list.status, 0) << list.galat;
    EXPECT_EQ(list.galat, "");
    const test::HasilCli report = test::JalankanCli({"report", m_data, "--dari", "2031", "--sampai", "2031"});
    ASSERT_EQ(report.status, 0) << report.galat;
    for (const auto& tabel : {csv(list.keluar), csv(report.keluar, 2)}) {
        ASSERT_EQ(tabel.size(), 6U);
        const std::vector<std::string>& judul = tabel[0];
        const std::size_t jatuhTempo = kolom(judul, "Jatuh Tempo");
        EXPECT_EQ(jatuhTempo, kolom(judul, "Tanggal Bayar") + 1);
        EXPECT_EQ(kolom(judul, "Status"), jatuhTempo + 1);
        for (const test::KasusStatus& k : test::KasusStatusUji()) {
            const auto baris = std::find_if(tabel.begin() + 1, tabel.end(),
                                            [&k](const auto& b) { return b[0] == std::to_string(k.t.Nomor); });
            ASSERT_NE(baris, tabel.end()) << k.t.Nomor;
            EXPECT_EQ((*baris)[jatuhTempo], k.jatuhTempo) << k.t.Nomor;
            EXPECT_EQ((*baris)[jatuhTempo + 1], k.status) << k.t.Nomor;
        }
    }
}

TEST_F(StatusCli, ReportLimitsToLateOrUnpaidAndShowsTheInterest) {
    const std::vector<std::string> tahun = {"report", m_data, "--dari", "2031", "--sampai", "2031"};
    const auto jalankan = [&tahun](std::vector<std::string> tambahan) {
        std::vector<std::string> args = tahun;
        args.insert(args.end(), tambahan.begin(), tambahan.end());
        return test::JalankanCli(args);
    };

    // April's rate is missing: its interest is left out, and said.
    const test::HasilCli semua = jalankan({});
    ASSERT_EQ(semua.status, 0) << semua.galat;
    EXPECT_EQ(semua.keluar.substr(0, 34), "Total: 5.000.000\nBunga: 6.100\nNo,T");
    EXPECT_NE(semua.galat.find("2031"), std::string::npos) << semua.galat;
    EXPECT_NE(semua.galat.find("--tarif"), std::string::npos) << semua.galat;

    const test::HasilCli terlambat = jalankan({"--terlambat", "--tarif", "1"});
    ASSERT_EQ(terlambat.status, 0) << terlambat.galat;
    EXPECT_EQ(terlambat.galat, "");
    EXPECT_EQ(terlambat.keluar.rfind("Total: 2.000.000\nBunga: 26.100\n", 0), 0U) << terlambat.keluar;
    EXPECT_EQ(nomor(csv(terlambat.keluar, 2)), (std::vector<std::string>{"2", "5"}));

    const test::HasilCli belum = jalankan({"--belum-bayar"});
    ASSERT_EQ(belum.status, 0) << belum.galat;
    EXPECT_EQ(belum.keluar.rfind("Total: 1.000.000\nBunga: 0\n", 0), 0U) << belum.keluar;
    EXPECT_EQ(nomor(csv(belum.keluar, 2)), (std::vector<std::string>{"3"}));

    for (const std::vector<std::string>& salah :
         {std::vector<std::string>{"--terlambat", "--belum-bayar"}, {"--tarif", "satu"}, {"--tarif", "-1"}}) {
        const test::HasilCli h = jalankan(salah);
        EXPECT_EQ(h.status, 2) << salah[0];
        EXPECT_EQ(h.keluar, "");
    }
}

TEST_F(StatusCli, ExportWritesTheDueDateAsADateCell) {
    const std::string tujuan = m_dir.file("tabel.csv");
    const test::HasilCli h = test::JalankanCli({"export", m_data, tujuan});
    ASSERT_EQ(h.status, 0) << h.galat;
    const auto tabel = csv(test::BacaBerkas(tujuan));
    const std::size_t jatuhTempo = kolom(tabel[0], "Jatuh Tempo");
    EXPECT_EQ(kolom(tabel[0], "Status"), jatuhTempo + 1);
    EXPECT_EQ(tabel[1][0], "5");
    EXPECT_EQ(tabel[1][jatuhTempo], "2031-04-15");
    EXPECT_EQ(tabel[1][jatuhTempo + 1], "Terlambat 2 bulan");

    if (!test::AdaUnzip())
        GTEST_SKIP() << "unzip is not installed";
    const std::string buku = m_dir.file("tabel.xlsx");
    ASSERT_EQ(test::JalankanCli({"export", m_data, buku}).status, 0);
    const test::BukuXlsx xlsx = test::BacaXlsx(buku);
    // "Tanggal Bayar" is column O, then P and Q; payment 5 is row 2, payment 4 (no due date) row 3.
    EXPECT_EQ(xlsx.sel.at("P1").nilai, "Jatuh Tempo");
    EXPECT_EQ(xlsx.sel.at("Q1").nilai, "Status");
    EXPECT_FALSE(xlsx.sel.at("P2").teks);
    EXPECT_EQ(xlsx.sel.at("P2").nilai, "47953"); // days since 30 December 1899
    EXPECT_EQ(xlsx.sel.at("P2").format, "yyyy-mm-dd");
    EXPECT_EQ(xlsx.sel.at("Q2").nilai, "Terlambat 2 bulan");
    EXPECT_EQ(xlsx.sel.count("P3"), 0U);
}

TEST_F(StatusCli, ImportKeepsTheDueDateOnlyWhereADocumentGivesIt) {
    tulis("tempo.csv", "No,Tahun,Kode Akun Pajak,Kode Jenis Setoran,Jan,Bayar,TTD,Jatuh Tempo,Status\r\n"
                       "1,2031,411121,300,1,1000,Ani,2031-03-31,Lunas\r\n"
                       "2,2031,411121,100,1,1000,Ani,2031-12-31,\r\n");
    const std::string baru = m_dir.file("baru.dssp");
    const test::HasilCli h = test::JalankanCli({"import", baru, m_dir.file("tempo.csv")});
    ASSERT_EQ(h.status, 0) << h.galat;
    Dokumen dokumen;
    dokumen.buka(baru, Dokumen::Akses::BacaSaja);
    EXPECT_EQ(TDataSSP::decode(dokumen.cariPembayaran(1).value().asli.data()).JatuhTempo, "2031-03-31");
    EXPECT_EQ(TDataSSP::decode(dokumen.cariPembayaran(2).value().asli.data()).JatuhTempo, "");
    const auto tabel = csv(test::JalankanCli({"list", baru}).keluar);
    const std::size_t jatuhTempo = kolom(tabel[0], "Jatuh Tempo");
    EXPECT_EQ(tabel[1][jatuhTempo], "2031-02-18"); // No 2, by the rule
    EXPECT_EQ(tabel[2][jatuhTempo], "2031-03-31");

    // A due date that is no date is refused naming its row and column.
    tulis("salah.csv", "No,Tahun,Kode Akun Pajak,Kode Jenis Setoran,Bayar,TTD,Jatuh Tempo\r\n"
                       "1,2031,411121,300,1000,Ani,2031-02-30\r\n");
    const test::HasilCli salah = test::JalankanCli({"import", baru, m_dir.file("salah.csv"), "--timpa"});
    EXPECT_EQ(salah.status, 1);
    EXPECT_NE(salah.galat.find("Jatuh Tempo"), std::string::npos) << salah.galat;
}

// An import whose rows repeat a stored payment or each other, and one with a retired pair.
class ImporGandaCli : public StatusCli {
protected:
    void SetUp() override {
        StatusCli::SetUp();
        TDataSSP tersimpan = test::pembayaranTempo(9, "100", 2, "", "");
        test::TulisRekaman(m_data, {tersimpan});
        tulis("masuk.csv", "No,Tahun,Kode Akun Pajak,Kode Jenis Setoran,Jan,Feb,Mar,Bayar,TTD,NTPN,Kode Billing,"
                           "Tanggal Bayar\r\n"
                           "1,2031,411121,100,0,0,1,1000,Ani,,,\r\n"
                           "2,2031,411121,100,0,0,1,1000,Ani,,,\r\n"
                           "3,2031,411128,419,1,0,0,1000,Ani,,,\r\n"
                           "4,2031,411121,100,0,1,0,1000,Ani,,,\r\n");
    }
    std::string m_masuk = m_dir.file("masuk.csv");
};

TEST_F(ImporGandaCli, RowsPaidTwiceAreListedAndNothingIsWritten) {
    const std::string sebelum = test::BacaBerkas(m_data);
    const test::HasilCli h = test::JalankanCli({"import", m_data, m_masuk});
    EXPECT_EQ(h.status, 1);
    EXPECT_EQ(h.keluar, "");
    EXPECT_EQ(test::BacaBerkas(m_data), sebelum);
    // Row 3 repeats row 2, row 5 the stored payment 9; row 4 is warned of, not refused.
    EXPECT_NE(h.galat.find("baris 3: No 2 sama dengan No 1"), std::string::npos) << h.galat;
    EXPECT_NE(h.galat.find("baris 5: No 4 sama dengan No 9"), std::string::npos) << h.galat;
    EXPECT_EQ(h.galat.find("baris 2:"), std::string::npos) << h.galat;
    EXPECT_NE(h.galat.find("baris 4: Kode 411128-419 sudah tidak berlaku, gunakan 411128-100"), std::string::npos)
        << h.galat;
    EXPECT_NE(h.galat.find("--izinkan-ganda"), std::string::npos) << h.galat;

    // Into a new file, rows that repeat each other make no file.
    const std::string baru = m_dir.file("baru.dssp");
    EXPECT_EQ(test::JalankanCli({"import", baru, m_masuk}).status, 1);
    EXPECT_FALSE(fs::exists(baru));
}

TEST_F(ImporGandaCli, AllowedTheyAreImportedWithTheWarning) {
    const test::HasilCli h = test::JalankanCli({"import", m_data, m_masuk, "--izinkan-ganda"});
    ASSERT_EQ(h.status, 0) << h.galat;
    EXPECT_NE(h.galat.find("baris 4: Kode 411128-419"), std::string::npos) << h.galat;
    EXPECT_EQ(h.galat.find("sama dengan"), std::string::npos) << h.galat;
    Dokumen dokumen;
    dokumen.buka(m_data, Dokumen::Akses::BacaSaja);
    EXPECT_EQ(dokumen.jumlahPembayaran(), 5);
}

} // namespace
} // namespace setoran
