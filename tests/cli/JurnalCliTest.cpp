#include "../report/FixtureLaporan.h"
#include "Cli.h"
#include "Mogok.h"

#include "dokumen/Dokumen.h"
#include "report/Impor.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace setoran {
namespace {

namespace fs = std::filesystem;

// A data file whose last write, an overwrite of a payment's amount, stopped with the second half of the new record
// on disk.
class JurnalCli : public ::testing::Test {
protected:
    void SetUp() override {
        test::BuatFixtureLaporan(m_data);
        m_asli = test::BacaBerkas(m_data);
        Dokumen d;
        d.buka(m_data);
        const std::int32_t posisi = d.urutanNomor().back();
        TDataSSP baru = d.baca(posisi);
        baru.Nilai = 1;
        {
            // Stopped once its journal is on disk (created, written, flushed, its folder flushed).
            test::Mogok mogok(5);
            EXPECT_THROW(d.timpaPembayaran(*d.cariPembayaran(baru.Nomor), baru), IoError);
        }
        d.tutup();
        const auto b = baru.encode();
        std::string robek = m_asli;
        robek.replace(static_cast<std::size_t>(posisi) * TDataSSP::Size + TDataSSP::Size / 2, TDataSSP::Size / 2,
                      reinterpret_cast<const char*>(b.data()) + TDataSSP::Size / 2, TDataSSP::Size / 2);
        std::ofstream(m_data, std::ios::binary | std::ios::in | std::ios::out) << robek;
        ASSERT_TRUE(test::BacaBerkas(m_data) != m_asli);
        ASSERT_TRUE(fs::exists(m_data + ".jurnal"));
    }

    test::TempDir m_dir;
    std::string m_data = m_dir.file("laporan.dssp");
    std::string m_asli;
};

TEST_F(JurnalCli, ReadersRefuseUntilAWriterPutsTheOldRecordBack) {
    const std::string csv = m_dir.file("keluar.csv");
    for (const std::vector<std::string>& args : {std::vector<std::string>{"list", m_data},
                                                 {"dump", m_data},
                                                 {"wp", m_data},
                                                 {"export", m_data, csv},
                                                 {"report", m_data, "--dari", "2012", "--sampai", "2014"}}) {
        const test::HasilCli h = test::JalankanProses(args);
        EXPECT_EQ(h.status, 1) << args[0];
        EXPECT_TRUE(h.keluar.empty()) << args[0] << ": " << h.keluar;
        EXPECT_NE(h.galat.find("perlu diperbaiki: " + m_data), std::string::npos) << args[0] << ": " << h.galat;
    }
    EXPECT_FALSE(fs::exists(csv));

    // A writer says so.
    const test::HasilCli wp = test::JalankanProses({"wp", m_data, "--npwp", "012345678901234"});
    EXPECT_EQ(wp.status, 0) << wp.galat;
    EXPECT_NE(wp.galat.find(PesanDipulihkan), std::string::npos) << wp.galat;
    EXPECT_FALSE(fs::exists(m_data + ".jurnal"));
    const test::HasilCli list = test::JalankanProses({"list", m_data});
    EXPECT_EQ(list.status, 0) << list.galat;
}

TEST_F(JurnalCli, AWriterSetsAsideAJournalTheFileNoLongerMatches) {
    // Another program wrote the file whole again after the stop.
    std::ofstream(m_data, std::ios::binary | std::ios::trunc) << m_asli << std::string(TDataSSP::Size, '\0');
    const test::HasilCli h = test::JalankanProses({"wp", m_data, "--npwp", "012345678901234"});
    EXPECT_EQ(h.status, 0) << h.galat;
    EXPECT_NE(h.galat.find(m_data + ".jurnal.disisihkan"), std::string::npos) << h.galat;
    EXPECT_TRUE(fs::exists(m_data + ".jurnal.disisihkan"));
    EXPECT_TRUE(test::BacaBerkas(m_data).compare(0, m_asli.size(), m_asli) == 0);
}

// An import that runs out of room leaves the file as it was and says that nothing was imported; with room, the same
// import goes through.
TEST(ImporCli, AFullDiskImportsNothingAndTheSameImportThenGoesThrough) {
#ifdef _WIN32
    GTEST_SKIP() << "POSIX file size limits";
#endif
    test::TempDir dir;
    const std::string data = dir.file("data.dssp");
    const std::string csv = dir.file("asal.csv");
    {
        std::ofstream tabel(csv, std::ios::binary);
        tabel << "No,Kode Akun Pajak,Kode Jenis Setoran,Tahun,Bayar,TTD\r\n";
        for (int n = 1; n <= 10; ++n)
            tabel << n << ",411128,420,2024," << n * 1000 << ",Ani\r\n";
    }
    ASSERT_EQ(test::JalankanCli({"wp", data, "--npwp", "012345678901234"}).status, 0);
    const std::string sebelum = test::BacaBerkas(data);
    for (const char* timpa : {"", "--timpa"}) {
        // A file size limit of 4 KiB: the journal or the append runs out of room halfway.
        std::string perintah = "trap '' XFSZ; ulimit -f 4; exec " + test::KutipShell(SETORAN_CLI) + " import " +
                               test::KutipShell(data) + " " + test::KutipShell(csv) + " --izinkan-ganda " + timpa +
                               " 2>" + test::KutipShell(dir.file("galat"));
        EXPECT_EQ(test::JalankanPerintah("sh -c " + test::KutipShell(perintah)), 1) << timpa;
        EXPECT_NE(test::BacaBerkas(dir.file("galat")).find(PesanTidakDiimpor), std::string::npos)
            << test::BacaBerkas(dir.file("galat"));
        EXPECT_TRUE(test::BacaBerkas(data) == sebelum) << timpa;
        EXPECT_FALSE(fs::exists(data + ".jurnal")) << timpa;
    }
    const test::HasilCli h = test::JalankanProses({"import", data, csv, "--izinkan-ganda"});
    EXPECT_EQ(h.status, 0) << h.galat;
    EXPECT_NE(h.keluar.find("10 baru, 0 ditimpa; 1 penanda tangan"), std::string::npos) << h.keluar;
}

} // namespace
} // namespace setoran
