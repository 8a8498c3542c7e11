#include "store/Berkas.h"

#include "FileBytes.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

using namespace setoran;
using setoran::test::readBytes;
using setoran::test::TempDir;
using setoran::test::writeBytes;

namespace {

namespace fs = std::filesystem;

// Names as users give them: long with spaces, letters beyond any one code page, a character that UTF-16 holds
// in two units.
const char* const NamaLebar[] = {"Pembayaran Bu Siti Nurhaliza Rahmawati.dssp", "Setoran Çağrı — Ağustus ✓.dssp",
                                 "Kuitansi \xF0\x9F\xA7\xBE 2026.dssp", "\xE7\xA8\x8E\xE9\x87\x91.kset"};

std::vector<std::string> isiFolder(const fs::path& folder) {
    std::vector<std::string> nama;
    for (const auto& e : fs::directory_iterator(folder))
        nama.push_back(e.path().filename().u8string());
    std::sort(nama.begin(), nama.end());
    return nama;
}

std::vector<std::uint8_t> bytes(const std::string& teks) {
    return {teks.begin(), teks.end()};
}

Berkas::Nama::Jenis jenis(const std::string& path) {
    Berkas b;
    Berkas::Nama nama;
    EXPECT_TRUE(b.lihat(path, nama)) << path << ": " << b.sebab();
    return nama.jenis;
}

TEST(Berkas, UnicodeNamesAreTheNamesOnDisk) {
    for (const char* nama : NamaLebar) {
        TempDir dir;
        const std::string path = dir.file(nama);
        Berkas b;
        ASSERT_TRUE(b.buatBaru(path, 0666)) << nama << ": " << b.sebab();
        ASSERT_TRUE(b.tulis("isi", 3, 0));
        ASSERT_TRUE(b.tutupDanPeriksa());
        EXPECT_EQ(isiFolder(dir.path()), std::vector<std::string>{nama});
        EXPECT_EQ(jenis(path), Berkas::Nama::Jenis::Biasa) << nama;

        ASSERT_TRUE(b.buka(path, Berkas::Mode::BacaSaja)) << nama;
        EXPECT_TRUE(b.masihDi(path)) << nama;
        char buf[8] = {};
        EXPECT_EQ(b.baca(buf, sizeof buf, 0), 3) << nama;
        EXPECT_EQ(std::string(buf, 3), "isi");
        b.tutup();

        const std::string lain = std::string("Salinan ") + nama;
        ASSERT_TRUE(b.gantiNama(path, dir.file(lain))) << nama << ": " << b.sebab();
        EXPECT_EQ(isiFolder(dir.path()), std::vector<std::string>{lain});
        EXPECT_TRUE(b.hapusNama(dir.file(lain))) << nama;
        EXPECT_TRUE(isiFolder(dir.path()).empty()) << nama;
    }
}

// POSIX names are bytes and take any; Windows names are UTF-16, which such bytes are not, and nothing else may be
// created in their place.
TEST(Berkas, NameThatIsNoUtf8) {
    TempDir dir;
    const std::string path = dir.file("caf") + "\xE9.dssp";
    Berkas b;
#ifdef _WIN32
    EXPECT_FALSE(b.buatBaru(path, 0666));
    EXPECT_FALSE(b.sebab().empty());
    EXPECT_TRUE(isiFolder(dir.path()).empty());
#else
    ASSERT_TRUE(b.buatBaru(path, 0666)) << b.sebab();
    EXPECT_EQ(jenis(path), Berkas::Nama::Jenis::Biasa);
#endif
}

TEST(Berkas, OpeningSaysWhyItCannot) {
    TempDir dir;
    const std::string ada = dir.file("ada.dssp");
    writeBytes(ada, bytes("lama"));
    Berkas b;
    EXPECT_FALSE(b.buka(dir.file("hilang.dssp"), Berkas::Mode::BacaTulis));
    EXPECT_EQ(b.sebab(), "file atau folder tidak ada");
    EXPECT_FALSE(b.buatBaru(ada, 0666));
    EXPECT_EQ(b.sebab(), "file sudah ada");
    EXPECT_FALSE(b.buka(dir.path().u8string(), Berkas::Mode::BacaSaja));
    EXPECT_EQ(b.sebab(), "nama itu adalah folder, bukan file");
    EXPECT_FALSE(b.terbuka());

    // Buat keeps an existing file's bytes; a file opened for reading takes no writes.
    ASSERT_TRUE(b.buka(ada, Berkas::Mode::Buat));
    EXPECT_TRUE(b.tulis("B", 1, 0));
    ASSERT_TRUE(b.buka(ada, Berkas::Mode::BacaSaja));
    EXPECT_FALSE(b.tulis("x", 1, 0));
    EXPECT_EQ(b.sebab(), "file dibuka hanya untuk dibaca");
    b.tutup();
    EXPECT_EQ(readBytes(ada), bytes("Bama"));
}

TEST(Berkas, KindsOfNames) {
    TempDir dir;
    writeBytes(dir.file("berkas.dssp"), bytes("x"));
    fs::create_directory(dir.path() / "folder");
    struct Kasus {
        std::string path;
        Berkas::Nama::Jenis jenis;
    };
    std::vector<Kasus> kasus = {{dir.file("berkas.dssp"), Berkas::Nama::Jenis::Biasa},
                                {dir.file("folder"), Berkas::Nama::Jenis::Lain},
                                {dir.file("hilang.dssp"), Berkas::Nama::Jenis::TidakAda},
                                {dir.file("hilang/berkas.dssp"), Berkas::Nama::Jenis::TidakAda}};
#ifdef _WIN32
    kasus.push_back({"NUL", Berkas::Nama::Jenis::Lain});
#else
    kasus.push_back({"/dev/null", Berkas::Nama::Jenis::Lain});
#endif
    for (const Kasus& k : kasus)
        EXPECT_EQ(jenis(k.path), k.jenis) << k.path;

    // The read-only attribute of Windows reads as POSIX bits without a write bit.
    Berkas b;
    ASSERT_TRUE(b.buka(dir.file("berkas.dssp"), Berkas::Mode::BacaTulis));
    ASSERT_TRUE(b.aturIzin(0444));
    Berkas::Nama nama;
    ASSERT_TRUE(b.lihat(dir.file("berkas.dssp"), nama));
    EXPECT_EQ(nama.izin & 0222u, 0u);
    ASSERT_TRUE(b.aturIzin(0644));
    ASSERT_TRUE(b.lihat(dir.file("berkas.dssp"), nama));
    EXPECT_NE(nama.izin & 0200u, 0u);
}

// Only one open file holds the lock; every other open still reads and writes, as another program would.
TEST(Berkas, LockKeepsOutOtherHoldersOnly) {
    TempDir dir;
    const std::string path = dir.file("Pembayaran Bu Siti Nurhaliza Rahmawati.dssp");
    writeBytes(path, bytes("0123456789"));
    Berkas pemegang;
    ASSERT_TRUE(pemegang.buka(path, Berkas::Mode::BacaTulis));
    ASSERT_EQ(pemegang.kunci(), Berkas::Kunci::Dapat);

    Berkas lain;
    ASSERT_TRUE(lain.buka(path, Berkas::Mode::BacaTulis));
    EXPECT_EQ(lain.kunci(), Berkas::Kunci::Dipakai);
    char buf[10] = {};
    EXPECT_EQ(lain.baca(buf, sizeof buf, 0), 10);
    EXPECT_TRUE(lain.tulis("ab", 2, 8));
    EXPECT_TRUE(lain.tulis("c", 1, 10)); // appending too
    EXPECT_EQ(readBytes(path), bytes("01234567abc"));
    EXPECT_EQ(pemegang.baca(buf, sizeof buf, 1), 10);
    EXPECT_EQ(std::string(buf, 10), "1234567abc");

    // A file opened for reading only is kept out alike.
    Berkas pembaca;
    ASSERT_TRUE(pembaca.buka(path, Berkas::Mode::BacaSaja));
    EXPECT_EQ(pembaca.kunci(), Berkas::Kunci::Dipakai);

    // The lock ends with its holder's closing, and is then had again.
    pemegang.tutup();
    EXPECT_EQ(lain.kunci(), Berkas::Kunci::Dapat);
    EXPECT_EQ(pembaca.kunci(), Berkas::Kunci::Dipakai);
}

TEST(Berkas, StateAndIdentityFollowTheFileNotTheName) {
    TempDir dir;
    const std::string path = dir.file("wp.dssp");
    writeBytes(path, bytes("abc"));
    Berkas b;
    ASSERT_TRUE(b.buka(path, Berkas::Mode::BacaTulis));
    Berkas::Keadaan awal;
    ASSERT_TRUE(b.keadaan(awal));
    EXPECT_EQ(awal.ukuran, 3);

    Berkas lain;
    ASSERT_TRUE(lain.buka(path, Berkas::Mode::BacaTulis));
    ASSERT_TRUE(lain.tulis("defg", 4, 3));
    Berkas::Keadaan sesudah;
    ASSERT_TRUE(b.keadaan(sesudah));
    EXPECT_EQ(sesudah.ukuran, 7);
    EXPECT_NE(sesudah, awal);
    ASSERT_TRUE(b.potong(2));
    ASSERT_TRUE(b.sinkron());
    EXPECT_EQ(readBytes(path), bytes("ab"));
    EXPECT_EQ(lain.baca(&sesudah, 1, 100), 0); // the end of the file ends a read

    Berkas::Identitas id;
    Berkas::Identitas idLain;
    ASSERT_TRUE(b.identitas(id));
    ASSERT_TRUE(lain.identitas(idLain));
    EXPECT_TRUE(id == idLain);
    lain.tutup();

    // Renamed away, then another file under the old name: the open file is no longer there.
    EXPECT_TRUE(b.masihDi(path));
    ASSERT_TRUE(lain.gantiNama(path, dir.file("pindah.dssp")));
    EXPECT_FALSE(b.masihDi(path));
    writeBytes(path, bytes("baru"));
    EXPECT_FALSE(b.masihDi(path));
}

// Another writer opens the new file by the name it is given, and fills this very file.
TEST(Berkas, OpenNameReachesTheSameFile) {
    TempDir dir;
    Berkas baru;
    ASSERT_TRUE(baru.buatBaru(dir.file(".setoran-1.tmp"), 0666));
    Berkas penulis;
    ASSERT_TRUE(penulis.buka(baru.jalurTerbuka(), Berkas::Mode::BacaTulis)) << baru.jalurTerbuka();
    ASSERT_TRUE(penulis.tulis("isi", 3, 0));
    penulis.tutup();
    ASSERT_TRUE(baru.tutupDanPeriksa());
    EXPECT_EQ(readBytes(dir.file(".setoran-1.tmp")), bytes("isi"));
}

TEST(Berkas, RenameReplacesWholeOrLeavesBothNames) {
    TempDir dir;
    Berkas b;
    const std::string baru = dir.file("sejarah.dsj.tmp");
    const std::string tujuan = dir.file("sejarah.dsj");
    writeBytes(tujuan, bytes("isi lama yang panjang"));
    writeBytes(baru, bytes("baru"));
    ASSERT_TRUE(b.gantiNama(baru, tujuan)) << b.sebab();
    EXPECT_EQ(readBytes(tujuan), bytes("baru"));
    EXPECT_EQ(isiFolder(dir.path()), std::vector<std::string>{"sejarah.dsj"});

    // A folder in the way, a source that is not there.
    const std::string folder = dir.file("laporan.csv");
    fs::create_directory(fs::u8path(folder));
    writeBytes(folder + "/isi", bytes("isi"));
    writeBytes(baru, bytes("baru"));
    EXPECT_FALSE(b.gantiNama(baru, folder));
    EXPECT_FALSE(b.sebab().empty());
    EXPECT_EQ(readBytes(baru), bytes("baru"));
    EXPECT_EQ(readBytes(folder + "/isi"), bytes("isi"));
    EXPECT_FALSE(b.gantiNama(dir.file("hilang"), dir.file("sasaran")));
    EXPECT_EQ(b.sebab(), "file atau folder tidak ada");
    EXPECT_FALSE(b.hapusNama(dir.file("hilang")));
    EXPECT_EQ(isiFolder(dir.path()), (std::vector<std::string>{"laporan.csv", "sejarah.dsj", "sejarah.dsj.tmp"}));
}

} // namespace
