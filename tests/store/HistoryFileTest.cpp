/*
 * Tests HistoryFile, the list of recently opened data files kept in sejarah.dsj inside a folder.
 * Tampil1 creates the file if missing, lists kind-3 entries newest first, and rewrites the file
 * with the 15 newest once 16 are listed. simpanhis needs that file to exist; it updates or revives
 * an entry with the same name in place, and otherwise appends. Tests compare the listing with the
 * raw records read back by stored(), and cover non-UTF-8 names, planted links, full disks and
 * pipes.
 */
#include "store/HistoryFile.h"

#include "dasar/Error.h"

#include "DiskKecil.h"
#include "FileBytes.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#ifndef _WIN32
#include <sys/stat.h>
#endif

using namespace setoran;
using setoran::test::appendRecord;
using setoran::test::readBytes;
using setoran::test::TempDir;
using setoran::test::writeBytes;

namespace {

// Decodes every whole record in file order, without the filtering and sorting of Tampil1.
std::vector<TSejarah> stored(const std::string& path) {
    const auto bytes = readBytes(path);
    std::vector<TSejarah> list;
    for (std::size_t off = 0; off + TSejarah::Size <= bytes.size(); off += TSejarah::Size)
        list.push_back(TSejarah::decode(bytes.data() + off));
    return list;
}

std::vector<std::string> names(const std::vector<TSejarah>& list) {
    std::vector<std::string> n;
    for (const auto& s : list)
        n.push_back(s.NamaFile);
    return n;
}

TEST(HistoryFile, FreshFolderGetsAnEmptyFile) {
    TempDir dir;
    HistoryFile h(dir.path().string());
    EXPECT_EQ(h.path(), dir.file("sejarah.dsj"));
    EXPECT_TRUE(h.Tampil1().empty());
    ASSERT_TRUE(std::filesystem::exists(h.path()));
    EXPECT_EQ(std::filesystem::file_size(h.path()), 0u);
}

TEST(HistoryFile, RecordingNeedsTheFile) {
    TempDir dir;
    HistoryFile h(dir.path().string());
    // No Tampil1 has run, so the file is missing; recording throws and does not create it.
    EXPECT_THROW(h.simpanhis("/a.dssp", 1.0), IoError);
    EXPECT_FALSE(std::filesystem::exists(h.path()));
}

TEST(HistoryFile, SameNameKeepsOneEntryWithTheLatestTime) {
    TempDir dir;
    HistoryFile h(dir.path().string());
    h.Tampil1();
    h.simpanhis("/data/a.dssp", 100.25);
    h.simpanhis("/data/b.dssp", 101.0);
    // Same name as the first entry, so record 0 takes the new time and nothing is appended.
    h.simpanhis("/data/a.dssp", 102.5);
    h.simpanhis("/data/A.dssp", 103.0); // letter case counts

    const auto entries = stored(h.path());
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].NamaFile, "/data/a.dssp");
    EXPECT_EQ(entries[0].Waktu, 102.5);
    // Listed newest first by time: 103, 102.5, 101.
    EXPECT_EQ(names(h.Tampil1()), (std::vector<std::string>{"/data/A.dssp", "/data/a.dssp", "/data/b.dssp"}));
}

TEST(HistoryFile, SixteenEntriesAreListedAndTheOldestIsDropped) {
    TempDir dir;
    HistoryFile h(dir.path().string());
    h.Tampil1();
    // File order is not time order; file 3 is the oldest.
    for (int i = 0; i < 16; ++i) {
        // 7 and 16 share no factor, so k visits each of 0 to 15 once, in a scrambled order.
        const int k = (i * 7) % 16;
        h.TambahH("/f" + std::to_string(k) + ".dssp", k == 3 ? 1.0 : 1000.0 + k);
    }

    const auto listed = h.Tampil1();
    ASSERT_EQ(listed.size(), 16u);
    // f15 has the highest time, 1015, and f3 with 1.0 comes last.
    EXPECT_EQ(listed.front().NamaFile, "/f15.dssp");
    EXPECT_EQ(listed.back().NamaFile, "/f3.dssp");

    const auto kept = stored(h.path());
    // The listing still has 16 entries, but the file keeps the 15 newest in listed order, which
    // drops f3.
    ASSERT_EQ(kept.size(), 15u);
    const auto listedNames = names(listed);
    EXPECT_EQ(names(kept), std::vector<std::string>(listedNames.begin(), listedNames.begin() + 15));
    for (const auto& e : kept)
        EXPECT_EQ(e.Tipe, 3);
    // The rewrite leaves no temporary file behind.
    EXPECT_FALSE(std::filesystem::exists(h.path() + ".tmp"));

    // Fifteen entries are not trimmed again.
    EXPECT_EQ(h.Tampil1().size(), 15u);
    EXPECT_EQ(stored(h.path()).size(), 15u);
}

// A trim keeps each kept name's bytes as they were, even bytes that are not UTF-8, so the same name still
// finds its entry afterwards.
TEST(HistoryFile, TrimKeepsNameBytesAsStored) {
    TempDir dir;
    HistoryFile h(dir.path().string());
    h.Tampil1();
    const std::string latin = "/data/caf\xE9.dssp";
    for (int i = 0; i < 15; ++i)
        h.TambahH("/f" + std::to_string(i) + ".dssp", 100.0 + i);
    h.TambahH(latin, 500.0);

    const auto listed = h.Tampil1();
    ASSERT_EQ(listed.size(), 16u);
    EXPECT_EQ(listed.front().NamaFile, "/data/caf\xEF\xBF\xBD.dssp"); // shown with a replacement character
    const auto bytes = readBytes(h.path());
    // Byte 16 of the first record is the name length and the name starts at 17; the trim wrote
    // back the raw bytes, not the listed text.
    ASSERT_EQ(bytes.size(), 15 * TSejarah::Size);
    EXPECT_EQ(std::string(bytes.begin() + 17, bytes.begin() + 17 + bytes[16]), latin);

    // Matches the stored raw name, so the time updates in place without a new record.
    h.simpanhis(latin, 600.0);
    EXPECT_EQ(readBytes(h.path()).size(), 15 * TSejarah::Size);
    EXPECT_EQ(stored(h.path()).front().Waktu, 600.0);
}

TEST(HistoryFile, FreedEntryIsHiddenRevivedInPlaceAndDroppedByATrim) {
    TempDir dir;
    HistoryFile h(dir.path().string());
    std::vector<std::uint8_t> bytes;
    appendRecord(bytes, TSejarah{3, 10.0, "/a.dssp"});
    appendRecord(bytes, TSejarah{0, 20.0, "/lama.dssp"});
    appendRecord(bytes, TSejarah{3, 30.0, "/c.dssp"});
    writeBytes(h.path(), bytes);

    // The freed kind-0 record is not listed.
    EXPECT_EQ(names(h.Tampil1()), (std::vector<std::string>{"/c.dssp", "/a.dssp"}));
    // The freed entry with this name becomes kind 3 again in its own slot.
    h.simpanhis("/lama.dssp", 40.0);
    const auto entries = stored(h.path());
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[1].Tipe, 3);
    EXPECT_EQ(entries[1].Waktu, 40.0);
    EXPECT_EQ(names(h.Tampil1()), (std::vector<std::string>{"/lama.dssp", "/c.dssp", "/a.dssp"}));

    // An entry of another kind does not survive a trim.
    bytes.clear();
    // Kind 7 with the newest time, 500, followed by 16 valid entries.
    appendRecord(bytes, TSejarah{7, 500.0, "/rusak.dssp"});
    for (int i = 0; i < 16; ++i)
        appendRecord(bytes, TSejarah{3, 100.0 + i, "/f" + std::to_string(i)});
    writeBytes(h.path(), bytes);
    // All 16 valid entries are listed; the kind-7 record is neither listed nor kept.
    EXPECT_EQ(h.Tampil1().size(), 16u);
    const auto kept = names(stored(h.path()));
    EXPECT_EQ(kept.size(), 15u);
    EXPECT_EQ(kept.front(), "/f15");
    EXPECT_EQ(std::count(kept.begin(), kept.end(), "/rusak.dssp"), 0);
}

TEST(HistoryFile, EqualTimesKeepFileOrder) {
    TempDir dir;
    HistoryFile h(dir.path().string());
    h.Tampil1();
    h.TambahH("/x", 5.0);
    h.TambahH("/y", 5.0);
    h.TambahH("/z", 6.0);
    // x and y tie at 5.0 and stay in file order after z.
    EXPECT_EQ(names(h.Tampil1()), (std::vector<std::string>{"/z", "/x", "/y"}));
}

TEST(HistoryFile, OverlongNameNeverMatchesAgain) {
    TempDir dir;
    HistoryFile h(dir.path().string());
    h.Tampil1();
    const std::string longName = "/" + std::string(260, 'p') + ".dssp";
    // The name is stored cut to 250 bytes, so the second call no longer matches it and appends a
    // second record.
    h.simpanhis(longName, 1.0);
    h.simpanhis(longName, 2.0);
    const auto entries = stored(h.path());
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].NamaFile, longName.substr(0, 250));
    EXPECT_EQ(entries[1].Waktu, 2.0);
}

} // namespace

namespace {

// Sixteen valid entries with times 100 to 115, one more than a trim keeps.
[[maybe_unused]] std::vector<std::uint8_t> sixteenEntries() {
    std::vector<std::uint8_t> bytes;
    for (int i = 0; i < 16; ++i)
        appendRecord(bytes, TSejarah{3, 100.0 + i, "/f" + std::to_string(i)});
    return bytes;
}

} // namespace

TEST(HistoryFile, TrimNeverWritesThroughALinkPlantedAtATemporaryName) {
#ifdef _WIN32
    GTEST_SKIP() << "symbolic links need a privilege on Windows";
#else
    TempDir dir;
    HistoryFile h(dir.path().string());
    writeBytes(h.path(), sixteenEntries());
    const std::vector<std::uint8_t> victim{'v', 'i', 'c'};
    writeBytes(dir.file("korban"), victim);
    // A link at the temporary name, pointing at another file.
    std::filesystem::create_symlink(dir.file("korban"), h.path() + ".tmp");
    EXPECT_EQ(h.Tampil1().size(), 16u);
    // An empty message means the trim wrote without error.
    EXPECT_EQ(h.pesanTulis(), "");
    EXPECT_EQ(stored(h.path()).size(), 15u);
    // The link's target keeps its bytes, so the trim did not write through the link.
    EXPECT_EQ(readBytes(dir.file("korban")), victim);
#endif
}

TEST(HistoryFile, ATrimThatCannotWriteStillGivesTheListAndSaysWhy) {
#ifdef _WIN32
    GTEST_SKIP() << "no small filesystem to fill";
#else
    // A small filesystem that penuhi fills, so the trim's rewrite cannot be written.
    test::DiskKecil disk(64);
    if (!disk.ok())
        GTEST_SKIP() << "no privilege to mount a small filesystem";
    HistoryFile h(disk.path().string());
    writeBytes(h.path(), sixteenEntries());
    disk.penuhi();
    const auto list = h.Tampil1();
    // The listing is still given in full, newest first, while the file keeps its 16 entries.
    EXPECT_EQ(list.size(), 16u);
    EXPECT_EQ(list.front().NamaFile, "/f15");
    EXPECT_EQ(h.pesanTulis(), "Riwayat file di folder " + disk.path().string() +
                                  " tidak dapat ditulis: Gagal menulis berkas " + h.path() +
                                  ": ruang disk sudah penuh");
    EXPECT_EQ(readBytes(h.path()), sixteenEntries());

    // No file and no room for one: an empty list, and the cause.
    HistoryFile kosong((disk.path() / "tidak-ada").string());
    // The folder does not exist, so the file cannot be created; the list is empty and pesanTulis
    // names the cause.
    EXPECT_TRUE(kosong.Tampil1().empty());
    EXPECT_NE(kosong.pesanTulis().find("file atau folder tidak ada"), std::string::npos) << kosong.pesanTulis();
#endif
}

TEST(HistoryFile, APipeAsHistoryIsRefusedAtOnce) {
#ifdef _WIN32
    GTEST_SKIP() << "POSIX pipes";
#else
    TempDir dir;
    HistoryFile h(dir.path().string());
    // A FIFO stands in place of sejarah.dsj; Tampil1 must throw instead of opening it for reading,
    // which can block waiting for a writer.
    ASSERT_EQ(::mkfifo(h.path().c_str(), 0644), 0);
    try {
        h.Tampil1();
        ADD_FAILURE() << "no error";
    } catch (const IoError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "File tidak dapat dibuka: " + h.path() + ": bukan file biasa (folder, pipa, perangkat atau soket)");
    }
#endif
}

// A history written by the program on another system: its names are that system's paths, listed and matched
// byte for byte like any other.
TEST(HistoryFile, NamesFromAnotherSystemAreKeptAsStored) {
    const std::string windows = "C:\\Data\\pajak.dssp";
    const std::string unc = "\\\\kantor\\bersama\\Pajak Bu Siti.dssp";
    const std::string posix = "/home/budi/pajak.dssp";
    TempDir dir;
    HistoryFile h(dir.path().string());
    std::vector<std::uint8_t> bytes;
    appendRecord(bytes, TSejarah{3, 10.0, windows});
    appendRecord(bytes, TSejarah{3, 30.0, unc});
    appendRecord(bytes, TSejarah{3, 20.0, posix});
    writeBytes(h.path(), bytes);

    // Listed newest first by time, whatever the path syntax: 30, 20, 10.
    EXPECT_EQ(names(h.Tampil1()), (std::vector<std::string>{unc, posix, windows}));
    h.simpanhis(windows, 40.0);
    h.simpanhis("c:\\data\\pajak.dssp", 50.0); // letter case counts here as everywhere
    const auto entries = stored(h.path());
    // The exact Windows path updates record 0 in place; the lower-case one differs, so it is
    // appended, giving 4.
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[0].NamaFile, windows);
    EXPECT_EQ(entries[0].Waktu, 40.0);
}

// The working folder may have any name; the history lives in it, trims and all.
TEST(HistoryFile, FolderWithAUnicodeName) {
    TempDir dir;
    const std::string folder = dir.file("Data Bu Siti — Çağrı \xF0\x9F\xA7\xBE");
    // u8path makes the filesystem read the folder name as UTF-8.
    std::filesystem::create_directory(std::filesystem::u8path(folder));
    HistoryFile h(folder);
    EXPECT_TRUE(h.Tampil1().empty());
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::u8path(folder) / "sejarah.dsj"));
    for (int i = 0; i < 16; ++i)
        h.simpanhis(folder + "/f" + std::to_string(i) + ".dssp", 100.0 + i);
    EXPECT_EQ(h.Tampil1().size(), 16u);
    // Sixteen records are trimmed to 15 in this folder as well.
    EXPECT_EQ(stored(h.path()).size(), 15u);
    EXPECT_EQ(h.Tampil1().front().NamaFile, folder + "/f15.dssp");
}
