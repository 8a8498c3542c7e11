#include "dokumen/RuangKerja.h"

#include "FileBytes.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

using namespace setoran;
using setoran::test::TempDir;

namespace {

TDataSSP pembayaran(std::uint16_t nomor) {
    TDataSSP t;
    t.Tipe = TipeSSP;
    t.Nomor = nomor;
    t.KodeAkun = "411128";
    t.KodeJenis = "420";
    t.Tahun = 2026;
    t.TTD = "Ani";
    return t;
}

class RuangKerjaTest : public ::testing::Test {
protected:
    RuangKerjaTest() : m_kerja(m_dir.path().u8string()) {
        m_kerja.dengarkan([this](const Perubahan& p) { m_terdengar.push_back(p.jenis); });
    }

    TempDir m_dir;
    RuangKerja m_kerja;
    std::vector<Perubahan::Jenis> m_terdengar;
};

TEST_F(RuangKerjaTest, RelativeNamesLiveInTheFolder) {
    EXPECT_EQ(m_kerja.jalur("a.dssp"), m_dir.file("a.dssp"));
    EXPECT_EQ(m_kerja.jalur(m_dir.file("b.dssp")), m_dir.file("b.dssp"));
    EXPECT_FALSE(m_kerja.adaFile());
    EXPECT_THROW(m_kerja.dokumen(), Error);
}

TEST_F(RuangKerjaTest, OpenOrCreateKeepsRecordsAndCreateEmpties) {
    ASSERT_TRUE(m_kerja.bukaAtauBuat("a.dssp").terbuka());
    ASSERT_TRUE(m_kerja.dokumen().simpanPembayaran(pembayaran(1)).tersimpan());
    ASSERT_TRUE(m_kerja.bukaAtauBuat("b.dssp").terbuka());
    ASSERT_TRUE(m_kerja.bukaAtauBuat("a.dssp").terbuka());
    EXPECT_EQ(m_kerja.dokumen().jumlahPembayaran(), 1);
    EXPECT_EQ(m_kerja.nama(), "a.dssp");

    ASSERT_TRUE(m_kerja.buat("a.dssp").terbuka());
    EXPECT_EQ(m_kerja.dokumen().jumlahPembayaran(), 0);
    EXPECT_EQ(std::filesystem::file_size(m_dir.file("a.dssp")), 0U);
}

TEST_F(RuangKerjaTest, AFileThatCannotBeOpenedLeavesTheFileInUse) {
    ASSERT_TRUE(m_kerja.bukaAtauBuat("a.dssp").terbuka());
    m_terdengar.clear();
    std::filesystem::create_directory(m_dir.file("map.dssp"));
    for (const char* nama : {"hilang.dssp", "map.dssp"}) {
        SCOPED_TRACE(nama);
        const HasilBuka h = m_kerja.buka(nama);
        EXPECT_EQ(h.jenis, HasilBuka::Jenis::Gagal);
        EXPECT_NE(h.pesan.find(m_dir.file(nama)), std::string::npos) << h.pesan;
        EXPECT_EQ(m_kerja.nama(), "a.dssp");
    }
    EXPECT_EQ(m_kerja.buat("map.dssp").jenis, HasilBuka::Jenis::Gagal);
    EXPECT_EQ(m_kerja.nama(), "a.dssp");
    EXPECT_TRUE(m_terdengar.empty());
}

TEST_F(RuangKerjaTest, AFileHeldByAnotherCopyIsOfferedForReadingOnly) {
    Dokumen lain;
    lain.buat(m_dir.file("a.dssp"));
    const HasilBuka h = m_kerja.buka("a.dssp");
    EXPECT_EQ(h.jenis, HasilBuka::Jenis::Dipakai);
    EXPECT_FALSE(m_kerja.adaFile());
    EXPECT_EQ(m_kerja.bukaAtauBuat("a.dssp").jenis, HasilBuka::Jenis::Dipakai);
    EXPECT_EQ(m_kerja.buat("a.dssp").jenis, HasilBuka::Jenis::Gagal);

    ASSERT_TRUE(m_kerja.buka("a.dssp", Dokumen::Akses::BacaSaja).terbuka());
    EXPECT_TRUE(m_kerja.hanyaBaca());
    EXPECT_EQ(m_kerja.dokumen().simpanPembayaran(pembayaran(1)).pesan, PesanHanyaBaca);
}

TEST_F(RuangKerjaTest, SaveAsCopiesWholeAndPutsTheCopyInUse) {
    ASSERT_TRUE(m_kerja.bukaAtauBuat("a.dssp").terbuka());
    ASSERT_TRUE(m_kerja.dokumen().simpanPembayaran(pembayaran(1)).tersimpan());
    ASSERT_TRUE(m_kerja.simpanSebagai("salinan.dssp").terbuka());
    EXPECT_EQ(m_kerja.nama(), "salinan.dssp");
    EXPECT_EQ(test::readBytes(m_dir.file("salinan.dssp")), test::readBytes(m_dir.file("a.dssp")));
    ASSERT_TRUE(m_kerja.dokumen().simpanPembayaran(pembayaran(2)).tersimpan());
    EXPECT_EQ(std::filesystem::file_size(m_dir.file("a.dssp")), TDataSSP::Size);

    // A target another copy holds is refused, and the file in use stays.
    Dokumen lain;
    lain.buat(m_dir.file("dipegang.dssp"));
    const HasilBuka h = m_kerja.simpanSebagai("dipegang.dssp");
    EXPECT_EQ(h.jenis, HasilBuka::Jenis::Gagal);
    EXPECT_NE(h.pesan.find("dipegang.dssp"), std::string::npos) << h.pesan;
    EXPECT_EQ(m_kerja.nama(), "salinan.dssp");
    EXPECT_EQ(std::filesystem::file_size(m_dir.file("dipegang.dssp")), 0U);
}

TEST_F(RuangKerjaTest, ListenersHearTheFileInUseOnly) {
    ASSERT_TRUE(m_kerja.bukaAtauBuat("a.dssp").terbuka());
    const auto lama = m_kerja.dokumenBersama();
    ASSERT_TRUE(m_kerja.dokumen().simpanPembayaran(pembayaran(1)).tersimpan());
    EXPECT_EQ(m_terdengar, (std::vector{Perubahan::Jenis::File, Perubahan::Jenis::Pembayaran}));

    m_terdengar.clear();
    ASSERT_TRUE(m_kerja.bukaAtauBuat("b.dssp").terbuka());
    // An answer that reaches the file let go changes nothing shown.
    ASSERT_TRUE(lama->simpanPembayaran(pembayaran(2)).tersimpan());
    ASSERT_TRUE(m_kerja.dokumen().tambahPenandaTangan("Ani").tersimpan());
    m_kerja.tutup();
    EXPECT_EQ(m_terdengar,
              (std::vector{Perubahan::Jenis::File, Perubahan::Jenis::PenandaTangan, Perubahan::Jenis::File}));
    EXPECT_FALSE(m_kerja.adaFile());
    EXPECT_TRUE(m_kerja.nama().empty());
}

TEST_F(RuangKerjaTest, TheHistoryRecordsTheFileInUse) {
    ASSERT_TRUE(m_kerja.bukaAtauBuat("a.dssp").terbuka());
    std::string pesan;
    EXPECT_TRUE(m_kerja.sejarah(pesan).empty());
    EXPECT_EQ(pesan, "");
    EXPECT_EQ(m_kerja.catatSejarah(46000.5), "");
    const std::vector<TSejarah> daftar = m_kerja.sejarah(pesan);
    ASSERT_EQ(daftar.size(), 1U);
    EXPECT_EQ(daftar[0].NamaFile, "a.dssp");

    // A history that is a folder is said once, naming it; the list is empty.
    TempDir lain;
    std::filesystem::create_directory(lain.file("sejarah.dsj"));
    RuangKerja rusak(lain.path().u8string());
    EXPECT_TRUE(rusak.sejarah(pesan).empty());
    EXPECT_NE(pesan.find("sejarah.dsj"), std::string::npos) << pesan;
    EXPECT_NE(rusak.catatSejarah(46000.5), "");
}

} // namespace
