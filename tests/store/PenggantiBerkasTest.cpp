#include "store/PenggantiBerkas.h"

#include "dasar/Error.h"

#include "DiskKecil.h"
#include "FileBytes.h"
#include "FileSizeLimit.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#ifndef _WIN32
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#endif

using namespace setoran;
using setoran::test::readBytes;
using setoran::test::TempDir;
using setoran::test::writeBytes;

namespace fs = std::filesystem;

namespace {

const std::vector<std::uint8_t> Lama{'l', 'a', 'm', 'a'};

[[maybe_unused]] std::string pesan(const std::function<void()>& f) {
    try {
        f();
    } catch (const IoError& e) {
        return e.what();
    }
    return "(tidak gagal)";
}

[[maybe_unused]] void ganti(const std::string& tujuan, const std::string& isi,
                            PenggantiBerkas::Jenis jenis = PenggantiBerkas::Jenis::Keluaran) {
    PenggantiBerkas p(tujuan, jenis);
    p.tulis(isi.data(), isi.size());
    p.selesai();
}

// Names in the folder, the target's included: a temporary file left behind shows here.
std::vector<std::string> isiFolder(const fs::path& folder) {
    std::vector<std::string> nama;
    for (const auto& e : fs::directory_iterator(folder))
        nama.push_back(e.path().filename().u8string());
    std::sort(nama.begin(), nama.end());
    return nama;
}

#ifndef _WIN32
unsigned izin(const std::string& path) {
    struct stat st {};
    ::lstat(path.c_str(), &st);
    return st.st_mode & 07777;
}
#endif

} // namespace

TEST(PenggantiBerkas, ReplacesWholeAndKeepsThePermissionBits) {
#ifdef _WIN32
    GTEST_SKIP() << "POSIX permission bits";
#else
    TempDir dir;
    for (const unsigned bit : {0600u, 0640u, 0664u}) {
        const std::string tujuan = dir.file("keluar.csv");
        writeBytes(tujuan, Lama);
        ASSERT_EQ(::chmod(tujuan.c_str(), bit), 0);
        ganti(tujuan, std::string(200000, 'b')); // more than one buffer
        EXPECT_EQ(readBytes(tujuan), std::vector<std::uint8_t>(200000, 'b'));
        EXPECT_EQ(izin(tujuan), bit);
        EXPECT_EQ(isiFolder(dir.path()), std::vector<std::string>{"keluar.csv"});
    }
    // A new file gets the permissions of any new file.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ganti(dir.file("baru.pdf"), "x");
    EXPECT_EQ(izin(dir.file("baru.pdf")), 0666u & ~mask);
#endif
}

TEST(PenggantiBerkas, AnUnfinishedOrFailedReplaceLeavesTheTargetAndNoTemporaryFile) {
    TempDir dir;
    const std::string tujuan = dir.file("keluar.csv");
    writeBytes(tujuan, Lama);
    {
        PenggantiBerkas p(tujuan, PenggantiBerkas::Jenis::Keluaran);
        p.tulis("baru", 4);
    }
    EXPECT_EQ(readBytes(tujuan), Lama);
    EXPECT_EQ(isiFolder(dir.path()), std::vector<std::string>{"keluar.csv"});

#ifndef _WIN32
    // A write past the file size limit fails as on a full disk, in the middle of the content.
    {
        test::FileSizeLimit batas(100000);
        ASSERT_TRUE(batas.ok());
        EXPECT_EQ(pesan([&] { ganti(tujuan, std::string(300000, 'b')); }),
                  "Gagal menulis berkas " + tujuan + ": file terlalu besar");
    }
    EXPECT_EQ(readBytes(tujuan), Lama);
    EXPECT_EQ(isiFolder(dir.path()), std::vector<std::string>{"keluar.csv"});
#endif
}

TEST(PenggantiBerkas, FullDiskNamesTheCauseAndKeepsTheOldFile) {
#ifdef _WIN32
    GTEST_SKIP() << "no small filesystem to fill";
#else
    test::DiskKecil disk(64);
    if (!disk.ok())
        GTEST_SKIP() << "no privilege to mount a small filesystem";
    const std::string tujuan = disk.file("keluar.pdf");
    writeBytes(tujuan, Lama);
    writeBytes(disk.file("b.dssp"), Lama);
    disk.penuhi();
    for (const std::size_t banyak : {std::size_t{10}, std::size_t{300000}}) {
        EXPECT_EQ(pesan([&] { ganti(tujuan, std::string(banyak, 'b')); }),
                  "Gagal menulis berkas " + tujuan + ": ruang disk sudah penuh")
            << banyak;
        EXPECT_EQ(readBytes(tujuan), Lama);
        EXPECT_EQ(isiFolder(disk.path()), (std::vector<std::string>{".penuh", ".penuh2", "b.dssp", "keluar.pdf"}));
    }
    // "Simpan Sebagai" the same way.
    const TempDir asal;
    writeBytes(asal.file("a.dssp"), std::vector<std::uint8_t>(5000, 7));
    EXPECT_EQ(pesan([&] { salinBerkas(asal.file("a.dssp"), disk.file("b.dssp")); }),
              "Gagal menulis berkas " + disk.file("b.dssp") + ": ruang disk sudah penuh");
    EXPECT_EQ(readBytes(disk.file("b.dssp")), Lama);
#endif
}

TEST(PenggantiBerkas, OutputsNeverReplaceTheProgramsOwnFilesReadOnlyOrSpecialFiles) {
#ifdef _WIN32
    GTEST_SKIP() << "hard links, pipes and sockets of POSIX";
#else
    TempDir dir;
    writeBytes(dir.file("data.bin"), Lama);
    // The data file a document holds, and another name of the same file.
    ASSERT_EQ(::link(dir.file("data.bin").c_str(), dir.file("keras.pdf").c_str()), 0);
    Berkas data;
    ASSERT_TRUE(data.buka(dir.file("data.bin"), Berkas::Mode::BacaSaja));
    Berkas::Identitas id;
    ASSERT_TRUE(data.identitas(id));
    const LindungiBerkas lindung(id);

    for (const char* nama : {"a.dssp", "b.DSJ", "Setor.kset"})
        writeBytes(dir.file(nama), Lama);
    writeBytes(dir.file("ro.pdf"), Lama);
    ASSERT_EQ(::chmod(dir.file("ro.pdf").c_str(), 0444), 0);
    ASSERT_EQ(::mkfifo(dir.file("pipa.csv").c_str(), 0644), 0);
    fs::create_directory(dir.file("folder.pdf"));
    const int soket = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un alamat{};
    alamat.sun_family = AF_UNIX;
    const std::string jalurSoket = dir.file("s.csv");
    ASSERT_LT(jalurSoket.size(), sizeof alamat.sun_path);
    std::copy(jalurSoket.begin(), jalurSoket.end(), alamat.sun_path);
    ASSERT_EQ(::bind(soket, reinterpret_cast<sockaddr*>(&alamat), sizeof alamat), 0);

    struct Kasus {
        std::string tujuan;
        std::string alasan;
    };
    const std::string milik = "adalah file milik program (.dssp, .dsj atau .kset)";
    const std::string khusus = "bukan file biasa (folder, pipa, perangkat atau soket)";
    const Kasus tabel[] = {
        {dir.file("a.dssp"), milik},
        {dir.file("b.DSJ"), milik},
        {dir.file("Setor.kset"), milik},
        {dir.file("baru.Dssp"), milik},
        {dir.file("data.bin"), "adalah file data yang sedang dibuka"},
        {dir.file("keras.pdf"), "adalah file data yang sedang dibuka"},
        {dir.file("ro.pdf"), "hanya dapat dibaca"},
        {dir.file("pipa.csv"), khusus},
        {dir.file("folder.pdf"), khusus},
        {jalurSoket, khusus},
        {"/dev/null", khusus},
    };
    const auto sebelum = isiFolder(dir.path());
    for (const Kasus& k : tabel) {
        EXPECT_EQ(pesan([&] { ganti(k.tujuan, "baru"); }), "Berkas " + k.tujuan + " " + k.alasan + ", tidak ditimpa.");
        if (fs::is_regular_file(fs::symlink_status(k.tujuan))) {
            EXPECT_EQ(readBytes(k.tujuan), Lama) << k.tujuan;
        }
    }
    EXPECT_EQ(isiFolder(dir.path()), sebelum);
    EXPECT_EQ(izin(dir.file("ro.pdf")), 0444u);
    ::close(soket);

    // The program's own replaces (a copy of a data file) may name its kinds.
    ganti(dir.file("a.dssp"), "baru", PenggantiBerkas::Jenis::MilikProgram);
    EXPECT_EQ(readBytes(dir.file("a.dssp")), (std::vector<std::uint8_t>{'b', 'a', 'r', 'u'}));
#endif
}

TEST(PenggantiBerkas, ALinkIsReplacedItselfAndItsTargetKept) {
#ifdef _WIN32
    GTEST_SKIP() << "symbolic links need a privilege on Windows";
#else
    TempDir dir;
    writeBytes(dir.file("sasaran.txt"), Lama);
    fs::create_symlink(dir.file("sasaran.txt"), dir.file("tautan.pdf"));
    ganti(dir.file("tautan.pdf"), "baru");
    EXPECT_FALSE(fs::is_symlink(dir.file("tautan.pdf")));
    EXPECT_EQ(readBytes(dir.file("tautan.pdf")), (std::vector<std::uint8_t>{'b', 'a', 'r', 'u'}));
    EXPECT_EQ(readBytes(dir.file("sasaran.txt")), Lama);
#endif
}

TEST(PenggantiBerkas, NewFilesAreNeverCreatedThroughAnExistingNameOrLink) {
#ifdef _WIN32
    GTEST_SKIP() << "symbolic links need a privilege on Windows";
#else
    TempDir dir;
    writeBytes(dir.file("korban"), Lama);
    fs::create_symlink(dir.file("korban"), dir.file("tanam"));
    fs::create_symlink(dir.file("tidak-ada"), dir.file("tanam-kosong"));
    for (const char* nama : {"tanam", "tanam-kosong", "korban"}) {
        Berkas b;
        EXPECT_FALSE(b.buatBaru(dir.file(nama), 0666)) << nama;
    }
    EXPECT_EQ(readBytes(dir.file("korban")), Lama);
    EXPECT_FALSE(fs::exists(dir.file("tidak-ada")));
#endif
}
