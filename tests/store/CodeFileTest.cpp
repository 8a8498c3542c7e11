#include "store/CodeFile.h"

#include "dasar/Error.h"

#include "FileBytes.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace setoran;
using setoran::test::appendRecord;
using setoran::test::readBytes;
using setoran::test::TempDir;
using setoran::test::writeBytes;

namespace {

TKodeSetor entry(const std::string& akun, const std::string& jenis, const std::string& uraian) {
    TKodeSetor k;
    k.Tipe = TipeKode;
    k.KodeAkun = akun;
    k.KodeJenis = jenis;
    k.Uraian1 = uraian;
    return k;
}

TKodeSetor thickness(const std::string& teks) {
    TKodeSetor k;
    k.Tipe = TipeTebal;
    k.KodeJenis = teks;
    return k;
}

std::vector<std::string> listed(CodeFile& f) {
    std::vector<std::string> out;
    for (const auto& e : f.entries())
        out.push_back(e.KodeAkun + "/" + e.KodeJenis + " " + e.Uraian1);
    return out;
}

std::vector<std::uint8_t> kinds(const std::string& path) {
    const auto bytes = readBytes(path);
    std::vector<std::uint8_t> k;
    for (std::size_t off = 0; off + TKodeSetor::Size <= bytes.size(); off += TKodeSetor::Size)
        k.push_back(bytes[off]);
    return k;
}

class CodeFileTest : public ::testing::Test {
protected:
    void write(const std::vector<TKodeSetor>& records) {
        std::vector<std::uint8_t> bytes;
        for (const auto& r : records)
            appendRecord(bytes, r);
        writeBytes(m_file.path(), bytes);
    }

    TempDir m_dir;
    CodeFile m_file{m_dir.file(CodeFile::FileName)};
};

TEST_F(CodeFileTest, EnsureExistsCreatesOnlyWhenMissing) {
    m_file.ensureExists();
    ASSERT_TRUE(std::filesystem::exists(m_file.path()));
    EXPECT_EQ(std::filesystem::file_size(m_file.path()), 0u);
    write({entry("411128", "420", "PPh")});
    m_file.ensureExists();
    EXPECT_EQ(listed(m_file).size(), 1u);
}

TEST_F(CodeFileTest, ANewFileStartsWithTheGivenEntriesAndAnExistingOneStaysAsItIs) {
    m_file.ensureExists({entry("411121", "100", "PPh Pasal 21"), entry("411618", "100", "Deposit Pajak")});
    EXPECT_EQ(listed(m_file), (std::vector<std::string>{"411121/100 PPh Pasal 21", "411618/100 Deposit Pajak"}));
    EXPECT_EQ(std::filesystem::file_size(m_file.path()), 2 * TKodeSetor::Size);
    // The user's catalogue, even an emptied one, is never filled again.
    write({});
    m_file.ensureExists({entry("411121", "100", "PPh Pasal 21")});
    EXPECT_EQ(std::filesystem::file_size(m_file.path()), 0u);
}

TEST_F(CodeFileTest, MissingFileThrows) {
    EXPECT_THROW(m_file.entries(), IoError);
    EXPECT_THROW(m_file.saveEntry(entry("411128", "420", "PPh")), IoError);
    EXPECT_THROW(m_file.readThickness(), IoError);
}

TEST_F(CodeFileTest, SavingThePairAgainOverwritesInPlace) {
    m_file.ensureExists();
    EXPECT_EQ(m_file.saveEntry(entry("411128", "420", "Satu")), 0);
    EXPECT_EQ(m_file.saveEntry(entry("411211", "100", "Dua")), 1);
    EXPECT_EQ(m_file.saveEntry(entry("411128", "420", "Baru")), 0);
    EXPECT_EQ(listed(m_file), (std::vector<std::string>{"411128/420 Baru", "411211/100 Dua"}));
    // The same account with another deposit type is another entry.
    EXPECT_EQ(m_file.saveEntry(entry("411128", "421", "Tiga")), 2);
}

TEST_F(CodeFileTest, DeletedSlotIsReusedByTheNextNewPair) {
    m_file.ensureExists();
    m_file.saveEntry(entry("411111", "100", "A"));
    m_file.saveEntry(entry("411112", "100", "B"));
    m_file.saveEntry(entry("411113", "100", "C"));
    const auto before = readBytes(m_file.path());

    EXPECT_TRUE(m_file.freeEntry("411112", "100"));
    EXPECT_FALSE(m_file.freeEntry("411112", "100"));
    EXPECT_FALSE(m_file.freeEntry("", "")); // the empty last row of the table
    auto expected = before;
    expected[TKodeSetor::Size] = 0;
    EXPECT_EQ(readBytes(m_file.path()), expected);

    EXPECT_EQ(m_file.saveEntry(entry("411114", "200", "D")), 1);
    EXPECT_EQ(listed(m_file), (std::vector<std::string>{"411111/100 A", "411114/200 D", "411113/100 C"}));
}

TEST_F(CodeFileTest, ThicknessRecordIsNeverAnEntry) {
    write({thickness("3")});
    EXPECT_TRUE(m_file.entries().empty());
    EXPECT_FALSE(m_file.freeEntry("", "3"));
    EXPECT_EQ(m_file.saveEntry(entry("", "3", "sama pasangan")), 1);
    EXPECT_EQ(kinds(m_file.path()), (std::vector<std::uint8_t>{9, 3}));
    EXPECT_EQ(m_file.readThickness()->nilai, 3);
}

TEST_F(CodeFileTest, ThicknessIsAppendedThenOverwritten) {
    m_file.ensureExists();
    EXPECT_FALSE(m_file.readThickness());
    m_file.saveEntry(entry("411128", "420", "PPh"));
    EXPECT_EQ(m_file.saveThickness("3"), 3);
    EXPECT_EQ(kinds(m_file.path()), (std::vector<std::uint8_t>{3, 9}));
    EXPECT_EQ(m_file.saveThickness("10"), 10);
    EXPECT_EQ(kinds(m_file.path()), (std::vector<std::uint8_t>{3, 9}));
    const auto t = m_file.readThickness();
    ASSERT_TRUE(t);
    EXPECT_EQ(t->teks, "10");
    EXPECT_EQ(t->nilai, 10);
}

TEST_F(CodeFileTest, ThicknessTakesAFreedEntrySlot) {
    write({entry("411111", "100", "A"), entry("411112", "100", "B")});
    m_file.freeEntry("411111", "100");
    m_file.saveThickness("2");
    EXPECT_EQ(kinds(m_file.path()), (std::vector<std::uint8_t>{9, 3}));
}

TEST_F(CodeFileTest, ThicknessValues) {
    write({thickness("abc"), thickness("7")});
    const auto bad = m_file.readThickness();
    ASSERT_TRUE(bad);
    EXPECT_EQ(bad->teks, "1");
    EXPECT_EQ(bad->nilai, 1);

    write({thickness("300")});
    EXPECT_EQ(m_file.readThickness()->nilai, 300 % 256);
    EXPECT_EQ(m_file.saveThickness("-1"), 255);
    EXPECT_EQ(m_file.saveThickness("1000"), 100); // stored cut to three characters
    EXPECT_EQ(m_file.readThickness()->teks, "100");
}

TEST_F(CodeFileTest, NonIntegerThicknessWritesNothing) {
    write({entry("411111", "100", "A"), thickness("4")});
    const auto before = readBytes(m_file.path());
    for (const std::string teks : {"", "abc", "1.5", "   5", "1234x"})
        EXPECT_THROW(m_file.saveThickness(teks), ConversionError) << teks;
    EXPECT_EQ(readBytes(m_file.path()), before);
}

} // namespace
