/*
 * Tests DataFile, a file of fixed-size TDataSSP records with no header, each tagged by a kind byte
 * at offset 0. The kinds are payments (3), the taxpayer (1), signers (4) and freed slots (0), and
 * any other kind is skipped. The fixture points m_file at a path in a fresh temp folder without
 * creating it, so each test first calls create() or writes raw records with writeRecords. Checks
 * go through the public calls and through the raw bytes (kinds(), readBytes) to pin where each
 * save lands. Later tests feed garbage, missing, read-only and size-limited files, and require an
 * IoError with the bytes unchanged.
 */
#include "store/DataFile.h"

#include "dasar/Error.h"

#include "FileBytes.h"
#include "FileSizeLimit.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <random>
#include <sys/stat.h>
#include <unistd.h>

using namespace setoran;
using setoran::test::FileSizeLimit;
using setoran::test::readBytes;
using setoran::test::TempDir;
using setoran::test::writeBytes;

namespace {

// Builds a payment record in which only Nomor and Nilai vary, so tests can tell records apart by
// number and amount.
TDataSSP payment(std::uint16_t nomor, double nilai = 1000) {
    TDataSSP t;
    t.Tipe = TipeSSP;
    t.Nomor = nomor;
    t.Tahun = 2026;
    t.Nilai = nilai;
    t.KodeAkun = "411128";
    t.KodeJenis = "420";
    t.Uraian1 = "Bayar " + std::to_string(nomor);
    return t;
}

TDataSSP taxpayer(const std::string& nama) {
    TDataSSP t;
    t.Tipe = TipeWP;
    t.NPWP = "012345678901000";
    t.NamaWP = nama;
    return t;
}

TDataSSP signer(const std::string& nama) {
    TDataSSP t;
    t.Tipe = TipeTTD;
    t.NamaTTD = nama;
    return t;
}

// The bytes of t as written under its own kind, then marked with another kind byte (a freed record keeps
// its bytes; an unknown kind carries whatever it carries).
TDataSSP::Bytes as(const TDataSSP& t, std::uint8_t kind) {
    TDataSSP::Bytes raw = t.encode();
    raw[0] = kind;
    return raw;
}

// Nomor of each listed transaction, in the order transactions() returns them; the tests below show
// this is file order.
std::vector<std::uint16_t> numbers(DataFile& f) {
    std::vector<std::uint16_t> n;
    for (const auto& t : f.transactions())
        n.push_back(t.Nomor);
    return n;
}

// Kind byte of each whole record in the raw file; a trailing partial record is left out.
std::vector<std::uint8_t> kinds(const std::string& path) {
    const auto bytes = readBytes(path);
    std::vector<std::uint8_t> k;
    for (std::size_t off = 0; off + TDataSSP::Size <= bytes.size(); off += TDataSSP::Size)
        k.push_back(bytes[off]);
    return k;
}

class DataFileTest : public ::testing::Test {
protected:
    // Only assigns the path, so the file does not exist until a test creates or writes it, which
    // MissingFileThrowsOnEveryOperation relies on.
    void SetUp() override {
        m_path = m_dir.file("wp.dssp");
        m_file.assign(m_path);
    }
    // Writes the records as they are, bypassing the placement rules.
    void writeRecords(const std::vector<TDataSSP::Bytes>& records, const std::vector<std::uint8_t>& tail = {}) {
        std::vector<std::uint8_t> bytes;
        for (const auto& r : records)
            bytes.insert(bytes.end(), r.begin(), r.end());
        bytes.insert(bytes.end(), tail.begin(), tail.end());
        writeBytes(m_path, bytes);
    }

    TempDir m_dir;
    std::string m_path;
    DataFile m_file;
};

TEST_F(DataFileTest, NewFileIsEmptyAndFirstPaymentGoesToIndexZero) {
    m_file.create();
    EXPECT_EQ(m_file.count(), 0);
    EXPECT_TRUE(m_file.transactions().empty());
    EXPECT_TRUE(m_file.signers().empty());
    EXPECT_FALSE(m_file.loadTaxpayer());
    EXPECT_EQ(m_file.NomorBaru(), 1);
    // saveNewTransaction returns the record index it wrote, not the payment number.
    EXPECT_EQ(m_file.saveNewTransaction(payment(1)), 0);
    EXPECT_EQ(m_file.count(), 1);
}

TEST_F(DataFileTest, StoredPaymentIsTheEncodedRecord) {
    m_file.create();
    TDataSSP t = payment(7, 1500000);
    t.Tipe = TipeKosong; // the writer sets the kind
    t.NPWP = "not a payment field";
    m_file.saveNewTransaction(t);
    // Expected bytes are the same record with the payment kind and no NPWP, a taxpayer field; the
    // file holds exactly this one record.
    t.Tipe = TipeSSP;
    t.NPWP.clear();
    const TDataSSP::Bytes expected = t.encode();
    EXPECT_EQ(readBytes(m_path), std::vector<std::uint8_t>(expected.begin(), expected.end()));
}

TEST_F(DataFileTest, DeletedPaymentSlotIsReusedAndNumbersFollowTheHighest) {
    m_file.create();
    for (std::uint16_t n = 1; n <= 9; ++n)
        EXPECT_EQ(m_file.saveNewTransaction(payment(n)), n - 1);
    const auto before = readBytes(m_path);

    EXPECT_TRUE(m_file.freeTransaction(5));
    EXPECT_FALSE(m_file.freeTransaction(5));
    // Freeing changes the kind byte and nothing else.
    auto expected = before;
    // Number 5 sits at index 4, so its kind byte is at offset 4 * Size.
    expected[4 * TDataSSP::Size] = TipeKosong;
    EXPECT_EQ(readBytes(m_path), expected);
    // NomorBaru is the highest live number plus one: 9 + 1 = 10, because the freed 5 was not the
    // highest.
    EXPECT_EQ(m_file.NomorBaru(), 10);

    // The new payment fills the first free slot, index 4, instead of appending at 9.
    EXPECT_EQ(m_file.saveNewTransaction(payment(10)), 4);
    EXPECT_EQ(numbers(m_file), (std::vector<std::uint16_t>{1, 2, 3, 4, 10, 6, 7, 8, 9}));
    EXPECT_EQ(m_file.findTransaction(10), 4);
    EXPECT_EQ(m_file.findTransaction(5), std::nullopt);

    // Deleting the highest number gives that number out again.
    EXPECT_TRUE(m_file.freeTransaction(10));
    EXPECT_EQ(m_file.NomorBaru(), 10);
    EXPECT_TRUE(m_file.freeTransaction(9));
    // Freeing 9 leaves 8 as the highest live number, so 8 + 1 = 9.
    EXPECT_EQ(m_file.NomorBaru(), 9);
}

TEST_F(DataFileTest, EditOverwritesTheFoundPayment) {
    m_file.create();
    m_file.saveNewTransaction(payment(1));
    m_file.saveNewTransaction(payment(2));
    const auto index = m_file.findTransaction(2);
    ASSERT_EQ(index, 1);
    m_file.writeTransaction(*index, payment(2, 5000));
    EXPECT_EQ(m_file.count(), 2);
    EXPECT_EQ(m_file.transactions().at(1).Nilai, 5000);
    // Only two records exist, so index 3 lies past the end and the write fails with IoError.
    EXPECT_THROW(m_file.writeTransaction(3, payment(3)), IoError);
}

TEST_F(DataFileTest, DuplicateNumbersFindTheFirst) {
    writeRecords({payment(4, 1).encode(), payment(4, 2).encode()});
    // Both records carry number 4; lookup and freeing stop at index 0, leaving the record with
    // Nilai 2.
    EXPECT_EQ(m_file.findTransaction(4), 0);
    EXPECT_TRUE(m_file.freeTransaction(4));
    ASSERT_EQ(m_file.transactions().size(), 1u);
    EXPECT_EQ(m_file.transactions()[0].Nilai, 2);
}

TEST_F(DataFileTest, UnknownKindsAreSkippedAndNeverReused) {
    writeRecords({as(payment(50), 2), payment(1).encode(), as(payment(60), 9)});
    // Kinds 2 and 9 are neither payments nor free slots, so they are not listed.
    EXPECT_EQ(numbers(m_file), std::vector<std::uint16_t>{1});
    EXPECT_EQ(m_file.NomorBaru(), 2); // 50 and 60 do not count
    EXPECT_EQ(m_file.findTransaction(50), std::nullopt);
    EXPECT_FALSE(m_file.freeTransaction(60));
    // Index 3 is past all three records: neither unknown slot is taken by the new payment.
    EXPECT_EQ(m_file.saveNewTransaction(payment(2)), 3);
    // With no taxpayer yet it is appended at 4, and the signer follows at 5.
    EXPECT_EQ(m_file.saveTaxpayer(taxpayer("CV A")), 4);
    EXPECT_TRUE(m_file.addSigner("Budi"));
    EXPECT_EQ(kinds(m_path), (std::vector<std::uint8_t>{2, 3, 9, 3, 1, 4}));
    EXPECT_FALSE(m_file.loadTaxpayer()->NamaWP.empty());
}

TEST_F(DataFileTest, TrailingBytesAreOverwrittenByTheNextAppend) {
    // A record reaches at least offset 742 (NamaTTD at 712 with 30 bytes), so 300 bytes of 0x03
    // are only a partial record and are not read as a payment.
    writeRecords({payment(1).encode(), payment(2).encode()}, std::vector<std::uint8_t>(300, 0x03));
    EXPECT_EQ(m_file.count(), 2);
    EXPECT_EQ(numbers(m_file), (std::vector<std::uint16_t>{1, 2}));
    // The append starts at 2 * Size and the file ends at 3 * Size, so the tail is overwritten, not
    // kept after the new record.
    EXPECT_EQ(m_file.saveNewTransaction(payment(3)), 2);
    EXPECT_EQ(readBytes(m_path).size(), 3 * TDataSSP::Size);
    EXPECT_EQ(numbers(m_file), (std::vector<std::uint16_t>{1, 2, 3}));
}

TEST_F(DataFileTest, TaxpayerIsOverwrittenInPlaceAndFreeSlotsAreNotUsed) {
    writeRecords({as(payment(1), TipeKosong), payment(2).encode()});
    EXPECT_EQ(m_file.saveTaxpayer(taxpayer("CV Lama")), 2); // appended, the free slot stays free
    // A taxpayer record now exists at index 2, so the second save overwrites it instead of
    // appending.
    EXPECT_EQ(m_file.saveTaxpayer(taxpayer("CV Baru")), 2);
    EXPECT_EQ(kinds(m_path), (std::vector<std::uint8_t>{0, 3, 1}));
    EXPECT_EQ(m_file.loadTaxpayer()->NamaWP, "CV Baru");

    // With two taxpayer records only the first is read and overwritten.
    writeRecords({payment(1).encode(), taxpayer("Pertama").encode(), taxpayer("Kedua").encode()});
    EXPECT_EQ(m_file.loadTaxpayer()->NamaWP, "Pertama");
    // Only the first taxpayer, at index 1, is overwritten; the second at index 2 stays as written.
    EXPECT_EQ(m_file.saveTaxpayer(taxpayer("Baru")), 1);
    EXPECT_EQ(m_file.loadTaxpayer()->NamaWP, "Baru");
}

TEST_F(DataFileTest, TaxpayerFieldsAreCutToTheirRoom) {
    m_file.create();
    TDataSSP wp = taxpayer("CV");
    wp.Alamat1 = std::string(75, 'a');
    wp.Kota = std::string(30, 'k');
    wp.TTD = std::string(50, 't');
    m_file.saveTaxpayer(wp);
    const TDataSSP back = *m_file.loadTaxpayer();
    // Alamat1's 75 bytes fit its room exactly, Kota is cut from 30 to 25 bytes and TTD from 50 to
    // 30.
    EXPECT_EQ(back.Alamat1, std::string(75, 'a'));
    EXPECT_EQ(back.Kota, std::string(25, 'k'));
    EXPECT_EQ(back.TTD, std::string(30, 't'));
}

TEST_F(DataFileTest, SignersAreAppendedOnceComparedAfterTheCut) {
    // Slot 0 is a freed signer; the kinds check below shows new signers never reuse it.
    writeRecords({as(signer("Lama"), TipeKosong)});
    // 32 bytes, which are stored cut to the 30 leading S.
    const std::string longName = std::string(30, 'S') + "ri";
    EXPECT_TRUE(m_file.addSigner("Budi"));
    EXPECT_FALSE(m_file.addSigner("Budi"));
    EXPECT_TRUE(m_file.addSigner("budi")); // letter case counts
    EXPECT_TRUE(m_file.addSigner(longName));
    EXPECT_FALSE(m_file.addSigner(std::string(30, 'S') + "uwarno")); // same after the cut
    // Listed in file order, with the long name as stored after the cut.
    EXPECT_EQ(m_file.signers(), (std::vector<std::string>{"Budi", "budi", std::string(30, 'S')}));
    EXPECT_EQ(kinds(m_path), (std::vector<std::uint8_t>{0, 4, 4, 4}));

    // Deleting frees the slot in place, so index 2 becomes kind 0.
    EXPECT_TRUE(m_file.deleteSigner("budi"));
    EXPECT_FALSE(m_file.deleteSigner("budi"));
    EXPECT_FALSE(m_file.deleteSigner("Tidak Ada"));
    EXPECT_EQ(m_file.signers(), (std::vector<std::string>{"Budi", std::string(30, 'S')}));
    // A deleted signer's slot is not reused by a new signer.
    EXPECT_TRUE(m_file.addSigner("Sri"));
    EXPECT_EQ(kinds(m_path), (std::vector<std::uint8_t>{0, 4, 0, 4, 4}));
}

TEST_F(DataFileTest, DeleteSignerRemovesOnlyTheFirstMatch) {
    writeRecords({signer("Budi").encode(), payment(1).encode(), signer("Budi").encode()});
    EXPECT_TRUE(m_file.deleteSigner("Budi"));
    // Only index 0 is freed; the payment and the second Budi stay.
    EXPECT_EQ(kinds(m_path), (std::vector<std::uint8_t>{0, 3, 4}));
    EXPECT_EQ(m_file.signers(), std::vector<std::string>{"Budi"});
}

// A name stored cut inside a character (as files written elsewhere hold them) is listed with a replacement
// character; that listed name deletes it, and the full name it was cut from counts as already there.
TEST_F(DataFileTest, SignerStoredCutInsideACharacter) {
    // 32 bytes: 29 ASCII letters, the two bytes of é, then z, so the first 30 bytes end inside é.
    const std::string full = std::string(29, 'a') + "\xC3\xA9" + "z";
    TDataSSP::Bytes raw = signer("").encode();
    // NamaTTD's length byte is at 712 and its text starts at 713; the bytes are written raw
    // because the encoder would not split é.
    raw[712] = 30;
    std::copy(full.begin(), full.begin() + 30, raw.begin() + 713);
    writeRecords({raw});

    const std::vector<std::string> listed = m_file.signers();
    ASSERT_EQ(listed, std::vector<std::string>{std::string(29, 'a') + "\xEF\xBF\xBD"});
    // The full name counts as already there, so nothing is appended and the file keeps one record.
    EXPECT_FALSE(m_file.addSigner(full));
    EXPECT_EQ(kinds(m_path), std::vector<std::uint8_t>{4});
    // Deleting by the listed name, replacement character included, frees the stored record.
    EXPECT_TRUE(m_file.deleteSigner(listed[0]));
    EXPECT_EQ(kinds(m_path), std::vector<std::uint8_t>{0});
}

TEST_F(DataFileTest, RandomBytesNeverCrash) {
    std::mt19937 rng(2026);
    std::uniform_int_distribution<int> byte(0, 255);
    for (int round = 0; round < 20; ++round) {
        // Five whole records plus round * 37 bytes, so most rounds also end in a partial record.
        std::vector<std::uint8_t> bytes(TDataSSP::Size * 5 + static_cast<std::size_t>(round) * 37);
        for (auto& b : bytes)
            b = static_cast<std::uint8_t>(byte(rng));
        // Mix in the known kinds so that their readers see garbage too.
        for (std::size_t r = 0; r < 5; ++r)
            bytes[r * TDataSSP::Size] = static_cast<std::uint8_t>(std::vector<int>{0, 1, 3, 4, 2}[(r + round) % 5]);
        writeBytes(m_path, bytes);
        // Only the absence of exceptions is checked; the two writes also run against the garbage.
        EXPECT_NO_THROW({
            m_file.transactions();
            m_file.signers();
            m_file.loadTaxpayer();
            m_file.NomorBaru();
            m_file.saveNewTransaction(payment(1));
            m_file.addSigner("Budi");
        });
    }
}

TEST_F(DataFileTest, MissingFileThrowsOnEveryOperation) {
    // Reads and writes alike throw IoError when the file is missing.
    EXPECT_THROW(m_file.transactions(), IoError);
    EXPECT_THROW(m_file.NomorBaru(), IoError);
    EXPECT_THROW(m_file.saveNewTransaction(payment(1)), IoError);
    EXPECT_THROW(m_file.addSigner("Budi"), IoError);
    EXPECT_FALSE(std::filesystem::exists(m_path)); // nothing creates it on the way
}

TEST_F(DataFileTest, ReadOnlyFileFailsWithoutChangingARecord) {
    if (::geteuid() == 0)
        GTEST_SKIP() << "permissions do not stop root";
    writeRecords({payment(1).encode(), signer("Budi").encode()});
    const auto before = readBytes(m_path);
    // 0444 removes write permission for everyone.
    ASSERT_EQ(::chmod(m_path.c_str(), 0444), 0);
    EXPECT_THROW(m_file.saveNewTransaction(payment(2)), IoError);
    EXPECT_THROW(m_file.freeTransaction(1), IoError);
    EXPECT_THROW(m_file.saveTaxpayer(taxpayer("CV")), IoError);
    // None of the three failed writes changes a byte.
    EXPECT_EQ(readBytes(m_path), before);
}

TEST_F(DataFileTest, FailedWriteLeavesEveryRecordAsItWas) {
    // Two records plus a 100-byte partial tail; each of the three saves below appends at 2 * Size.
    writeRecords({payment(1).encode(), signer("Budi").encode()}, std::vector<std::uint8_t>(100, 0x03));
    const auto before = readBytes(m_path);
    {
        FileSizeLimit limit(before.size() + 10); // a disk that fills up in the middle of a record
        ASSERT_TRUE(limit.ok());
        // The append needs bytes up to 3 * Size, past the limit of 2 * Size + 110, so it fails
        // partway; the file must still match before, tail included.
        EXPECT_THROW(m_file.saveNewTransaction(payment(2)), IoError);
        EXPECT_THROW(m_file.addSigner("Sri"), IoError);
        EXPECT_THROW(m_file.saveTaxpayer(taxpayer("CV")), IoError);
    }
    // Read back after the limit's scope has ended.
    EXPECT_EQ(readBytes(m_path), before);
    EXPECT_EQ(numbers(m_file), std::vector<std::uint16_t>{1});
}

} // namespace
