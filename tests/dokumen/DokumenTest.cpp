#include "dokumen/Dokumen.h"

#include "dokumen/RuangKerja.h"

#include "store/Jurnal.h"
#include "store/Urut.h"
#include "text/NomorPajak.h"

#include "BukanRoot.h"
#include "FileBytes.h"
#include "FileSizeLimit.h"
#include "Mogok.h"
#include "ReadOnly.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <random>

#ifndef _WIN32
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

using namespace setoran;
using setoran::test::readBytes;
using setoran::test::TempDir;
using setoran::test::writeBytes;

namespace {

// The placement cases were first written as one call per operation; this gives them those calls on the
// document, which notices the test's own writes to the file as it would another program's.
class DataFile {
public:
    void assign(std::string path) { m_path = std::move(path); }
    void create() { m_dok.buat(m_path); }
    std::int32_t count() { return static_cast<std::int32_t>(std::filesystem::file_size(m_path) / TDataSSP::Size); }

    std::vector<TDataSSP> transactions() {
        std::vector<TDataSSP> list;
        dok().untukSetiapPembayaran([&](std::int32_t, const std::uint8_t* r) { list.push_back(TDataSSP::decode(r)); });
        return list;
    }
    std::optional<std::int32_t> findTransaction(std::uint16_t nomor) {
        const auto k = dok().cariPembayaran(nomor);
        return k ? std::optional<std::int32_t>(k->posisi) : std::nullopt;
    }
    void writeTransaction(std::int32_t index, const TDataSSP& t) {
        Konfirmasi k;
        k.posisi = index;
        dok().bacaMentah(index, k.asli);
        ASSERT_TRUE(m_dok.timpaPembayaran(k, t).tersimpan());
    }
    std::int32_t saveNewTransaction(const TDataSSP& t) {
        const Hasil h = dok().simpanPembayaran(t);
        EXPECT_TRUE(h.tersimpan() && h.baru);
        return h.posisi;
    }
    bool freeTransaction(std::uint16_t nomor) {
        const auto k = dok().cariPembayaran(nomor);
        return k && m_dok.hapusPembayaran(*k).tersimpan();
    }
    std::int32_t NomorBaru() { return dok().NomorBaru(); }
    std::optional<TDataSSP> loadTaxpayer() { return dok().wajibPajak(); }
    std::int32_t saveTaxpayer(const TDataSSP& wp) { return dok().simpanWajibPajak(wp).posisi; }
    std::vector<std::string> signers() { return dok().penandaTangan(); }
    bool addSigner(const std::string& name) { return dok().tambahPenandaTangan(name).tersimpan(); }
    bool deleteSigner(const std::string& name) { return dok().hapusPenandaTangan(name).tersimpan(); }

private:
    Dokumen& dok() {
        if (m_dok.jalur() != m_path)
            m_dok.buka(m_path);
        else
            m_dok.segarkan();
        return m_dok;
    }

    std::string m_path;
    Dokumen m_dok;
};

TDataSSP payment(std::uint16_t nomor, double nilai = 1000) {
    TDataSSP t;
    t.Tipe = TipeSSP;
    t.Nomor = nomor;
    t.Tahun = 2026;
    t.Nilai = nilai;
    t.KodeAkun = "411128";
    t.KodeJenis = "420";
    t.Uraian1 = "Bayar " + std::to_string(nomor);
    t.TTD = "Ani";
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

std::vector<std::uint16_t> numbers(DataFile& f) {
    std::vector<std::uint16_t> n;
    for (const auto& t : f.transactions())
        n.push_back(t.Nomor);
    return n;
}

std::vector<std::uint8_t> kinds(const std::string& path) {
    const auto bytes = readBytes(path);
    std::vector<std::uint8_t> k;
    for (std::size_t off = 0; off + TDataSSP::Size <= bytes.size(); off += TDataSSP::Size)
        k.push_back(bytes[off]);
    return k;
}

class DataFileTest : public ::testing::Test {
protected:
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
    EXPECT_EQ(m_file.saveNewTransaction(payment(1)), 0);
    EXPECT_EQ(m_file.count(), 1);
}

TEST_F(DataFileTest, StoredPaymentIsTheEncodedRecord) {
    m_file.create();
    TDataSSP t = payment(7, 1500000);
    t.Tipe = TipeKosong; // the writer sets the kind
    t.NPWP = "not a payment field";
    m_file.saveNewTransaction(t);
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
    expected[4 * TDataSSP::Size] = TipeKosong;
    EXPECT_EQ(readBytes(m_path), expected);
    EXPECT_EQ(m_file.NomorBaru(), 10);

    EXPECT_EQ(m_file.saveNewTransaction(payment(10)), 4);
    EXPECT_EQ(numbers(m_file), (std::vector<std::uint16_t>{1, 2, 3, 4, 10, 6, 7, 8, 9}));
    EXPECT_EQ(m_file.findTransaction(10), 4);
    EXPECT_EQ(m_file.findTransaction(5), std::nullopt);

    // Deleting the highest number gives that number out again.
    EXPECT_TRUE(m_file.freeTransaction(10));
    EXPECT_EQ(m_file.NomorBaru(), 10);
    EXPECT_TRUE(m_file.freeTransaction(9));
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
    EXPECT_THROW(m_file.writeTransaction(3, payment(3)), IoError);
}

TEST_F(DataFileTest, DuplicateNumbersFindTheFirst) {
    writeRecords({payment(4, 1).encode(), payment(4, 2).encode()});
    EXPECT_EQ(m_file.findTransaction(4), 0);
    EXPECT_TRUE(m_file.freeTransaction(4));
    ASSERT_EQ(m_file.transactions().size(), 1u);
    EXPECT_EQ(m_file.transactions()[0].Nilai, 2);
}

TEST_F(DataFileTest, UnknownKindsAreSkippedAndNeverReused) {
    writeRecords({as(payment(50), 2), payment(1).encode(), as(payment(60), 9)});
    EXPECT_EQ(numbers(m_file), std::vector<std::uint16_t>{1});
    EXPECT_EQ(m_file.NomorBaru(), 2); // 50 and 60 do not count
    EXPECT_EQ(m_file.findTransaction(50), std::nullopt);
    EXPECT_FALSE(m_file.freeTransaction(60));
    EXPECT_EQ(m_file.saveNewTransaction(payment(2)), 3);
    EXPECT_EQ(m_file.saveTaxpayer(taxpayer("CV A")), 4);
    EXPECT_TRUE(m_file.addSigner("Budi"));
    EXPECT_EQ(kinds(m_path), (std::vector<std::uint8_t>{2, 3, 9, 3, 1, 4}));
    EXPECT_FALSE(m_file.loadTaxpayer()->NamaWP.empty());
}

TEST_F(DataFileTest, TrailingBytesAreOverwrittenByTheNextAppend) {
    writeRecords({payment(1).encode(), payment(2).encode()}, std::vector<std::uint8_t>(300, 0x03));
    EXPECT_EQ(m_file.count(), 2);
    EXPECT_EQ(numbers(m_file), (std::vector<std::uint16_t>{1, 2}));
    EXPECT_EQ(m_file.saveNewTransaction(payment(3)), 2);
    EXPECT_EQ(readBytes(m_path).size(), 3 * TDataSSP::Size);
    EXPECT_EQ(numbers(m_file), (std::vector<std::uint16_t>{1, 2, 3}));
}

TEST_F(DataFileTest, TaxpayerIsOverwrittenInPlaceAndFreeSlotsAreNotUsed) {
    writeRecords({as(payment(1), TipeKosong), payment(2).encode()});
    EXPECT_EQ(m_file.saveTaxpayer(taxpayer("CV Lama")), 2); // appended, the free slot stays free
    EXPECT_EQ(m_file.saveTaxpayer(taxpayer("CV Baru")), 2);
    EXPECT_EQ(kinds(m_path), (std::vector<std::uint8_t>{0, 3, 1}));
    EXPECT_EQ(m_file.loadTaxpayer()->NamaWP, "CV Baru");

    // With two taxpayer records only the first is read and overwritten.
    writeRecords({payment(1).encode(), taxpayer("Pertama").encode(), taxpayer("Kedua").encode()});
    EXPECT_EQ(m_file.loadTaxpayer()->NamaWP, "Pertama");
    EXPECT_EQ(m_file.saveTaxpayer(taxpayer("Baru")), 1);
    EXPECT_EQ(m_file.loadTaxpayer()->NamaWP, "Baru");
}

TEST_F(DataFileTest, TaxpayerTextsAreStoredWholeOrRefusedNeverCut) {
    m_file.create();
    TDataSSP wp = taxpayer("CV");
    wp.Alamat1 = std::string(75, 'a');
    wp.Kota = std::string(25, 'k');
    wp.TTD = std::string(30, 't');
    m_file.saveTaxpayer(wp);
    const TDataSSP back = *m_file.loadTaxpayer();
    EXPECT_EQ(back.Alamat1, std::string(75, 'a'));
    EXPECT_EQ(back.Kota, std::string(25, 'k'));
    EXPECT_EQ(back.TTD, std::string(30, 't'));

    wp.Kota = std::string(26, 'k');
    EXPECT_EQ(m_file.saveTaxpayer(wp), -1);
    EXPECT_EQ(m_file.loadTaxpayer()->Kota, std::string(25, 'k'));
}

TEST_F(DataFileTest, SignersAreAppendedOnceComparedAfterTheCut) {
    writeRecords({as(signer("Lama"), TipeKosong)});
    EXPECT_TRUE(m_file.addSigner("Budi"));
    EXPECT_FALSE(m_file.addSigner("Budi"));
    EXPECT_TRUE(m_file.addSigner("budi")); // letter case counts
    EXPECT_TRUE(m_file.addSigner(std::string(30, 'S')));
    EXPECT_FALSE(m_file.addSigner(std::string(30, 'S') + "uwarno")); // longer than its box: refused, not cut
    EXPECT_EQ(m_file.signers(), (std::vector<std::string>{"Budi", "budi", std::string(30, 'S')}));
    EXPECT_EQ(kinds(m_path), (std::vector<std::uint8_t>{0, 4, 4, 4}));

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
    EXPECT_EQ(kinds(m_path), (std::vector<std::uint8_t>{0, 3, 4}));
    EXPECT_EQ(m_file.signers(), std::vector<std::string>{"Budi"});
}

// A name stored cut inside a character (as files written elsewhere hold them) is listed with a replacement
// character; that listed name deletes it, and the full name it was cut from counts as already there.
TEST_F(DataFileTest, SignerStoredCutInsideACharacter) {
    const std::string full = std::string(29, 'a') + "\xC3\xA9" + "z";
    TDataSSP::Bytes raw = signer("").encode();
    raw[712] = 30;
    std::copy(full.begin(), full.begin() + 30, raw.begin() + 713);
    writeRecords({raw});

    const std::vector<std::string> listed = m_file.signers();
    ASSERT_EQ(listed, std::vector<std::string>{std::string(29, 'a') + "\xEF\xBF\xBD"});
    EXPECT_FALSE(m_file.addSigner(full));
    EXPECT_EQ(kinds(m_path), std::vector<std::uint8_t>{4});
    EXPECT_TRUE(m_file.deleteSigner(listed[0]));
    EXPECT_EQ(kinds(m_path), std::vector<std::uint8_t>{0});
}

// A suite of its own, so that it runs with the random-input loops (tests/CMakeLists.txt).
using AcakDataFileTest = DataFileTest;

TEST_F(AcakDataFileTest, RandomBytesNeverCrash) {
    std::mt19937 rng(2026);
    std::uniform_int_distribution<int> byte(0, 255);
    for (int round = 0; round < 20; ++round) {
        std::vector<std::uint8_t> bytes(TDataSSP::Size * 5 + static_cast<std::size_t>(round) * 37);
        for (auto& b : bytes)
            b = static_cast<std::uint8_t>(byte(rng));
        // Mix in the known kinds so that their readers see garbage too.
        for (std::size_t r = 0; r < 5; ++r)
            bytes[r * TDataSSP::Size] = static_cast<std::uint8_t>(std::vector<int>{0, 1, 3, 4, 2}[(r + round) % 5]);
        writeBytes(m_path, bytes);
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
    EXPECT_THROW(m_file.transactions(), IoError);
    EXPECT_THROW(m_file.NomorBaru(), IoError);
    EXPECT_THROW(m_file.saveNewTransaction(payment(1)), IoError);
    EXPECT_THROW(m_file.addSigner("Budi"), IoError);
    EXPECT_FALSE(std::filesystem::exists(m_path)); // nothing creates it on the way
}

TEST_F(DataFileTest, ReadOnlyFileFailsWithoutChangingARecord) {
    if (!test::readOnlyStopsWrites(m_dir.path()))
        GTEST_SKIP() << "read-only files do not stop this user";
    writeRecords({payment(1).encode(), signer("Budi").encode()});
    const auto before = readBytes(m_path);
    test::makeReadOnly(m_path);
    EXPECT_THROW(m_file.saveNewTransaction(payment(2)), IoError);
    EXPECT_THROW(m_file.freeTransaction(1), IoError);
    EXPECT_THROW(m_file.saveTaxpayer(taxpayer("CV")), IoError);
    EXPECT_EQ(readBytes(m_path), before);
}

TEST_F(DataFileTest, FailedWriteLeavesEveryRecordAsItWas) {
#ifdef _WIN32
    GTEST_SKIP() << "no file size limit to fill the disk with";
#else
    writeRecords({payment(1).encode(), signer("Budi").encode()}, std::vector<std::uint8_t>(100, 0x03));
    const auto before = readBytes(m_path);
    {
        test::FileSizeLimit limit(before.size() + 10); // a disk that fills up in the middle of a record
        ASSERT_TRUE(limit.ok());
        EXPECT_THROW(m_file.saveNewTransaction(payment(2)), IoError);
        EXPECT_THROW(m_file.addSigner("Sri"), IoError);
        EXPECT_THROW(m_file.saveTaxpayer(taxpayer("CV")), IoError);
    }
    EXPECT_EQ(readBytes(m_path), before);
    EXPECT_EQ(numbers(m_file), std::vector<std::uint16_t>{1});
#endif
}

std::vector<std::uint8_t> rekamanKelompok(const std::vector<TDataSSP>& daftar) {
    std::vector<std::uint8_t> r;
    for (const TDataSSP& t : daftar) {
        const auto b = t.encode();
        r.insert(r.end(), b.begin(), b.end());
    }
    return r;
}

Hasil simpanKelompok(Dokumen& d, const std::vector<TDataSSP>& daftar, bool timpa = false,
                     const std::vector<std::string>& ttd = {}) {
    auto r = rekamanKelompok(daftar);
    Dokumen::JumlahKelompok jumlah;
    return d.simpanKelompok(r, timpa, ttd, jumlah);
}

// New payments stored together land byte for byte where saving them one by one puts them: the free slots in
// file order, then appended over the trailing bytes of a cut record.
TEST_F(DataFileTest, NewPaymentsTogetherLandWhereOneByOneWould) {
    TDataSSP kosong = payment(3);
    kosong.Tipe = TipeKosong;
    writeRecords({payment(1).encode(), kosong.encode(), signer("Budi").encode(), kosong.encode()},
                 std::vector<std::uint8_t>(100, 0x03));
    const auto awal = readBytes(m_path);
    std::vector<TDataSSP> baru;
    for (const int n : {9, 4, 12, 5})
        baru.push_back(payment(static_cast<std::uint16_t>(n), n * 10.0));
    baru[1].NTPN = "A1B2C3D4E5F6G7H8";

    const std::string satu = m_dir.file("satu.dssp");
    writeBytes(satu, awal);
    {
        Dokumen d;
        d.buka(satu);
        for (const TDataSSP& t : baru)
            ASSERT_TRUE(d.simpanPembayaran(t).tersimpan());
    }
    Dokumen d;
    d.buka(m_path);
    const Hasil h = simpanKelompok(d, baru);
    ASSERT_TRUE(h.tersimpan());
    EXPECT_EQ(readBytes(m_path), readBytes(satu));
    EXPECT_EQ(d.NomorBaru(), 13);
    EXPECT_EQ(d.jumlahPembayaran(), 5);
    EXPECT_EQ(d.baca(d.cariPembayaran(4)->posisi).NTPN, "A1B2C3D4E5F6G7H8");
    EXPECT_FALSE(std::filesystem::exists(m_path + ".jurnal"));
}

TEST_F(DataFileTest, PaymentsAndSignersTogetherRefusedWholeOrFailedWhole) {
    TDataSSP kosong = payment(7);
    kosong.Tipe = TipeKosong;
    writeRecords({payment(1).encode(), kosong.encode(), signer("Budi").encode()});
    const auto awal = readBytes(m_path);
    Dokumen d;
    d.buka(m_path);
    TDataSSP salah = payment(3);
    salah.KodeAkun = "41112";
    struct Kasus {
        const char* apa;
        std::vector<TDataSSP> daftar;
    };
    for (const Kasus& k :
         {Kasus{"stored number", {payment(2), payment(1)}}, Kasus{"number twice", {payment(2), payment(2)}},
          Kasus{"wrong account code", {payment(2), salah}}}) {
        EXPECT_EQ(simpanKelompok(d, k.daftar).jenis, Hasil::Jenis::Ditolak) << k.apa;
        EXPECT_EQ(readBytes(m_path), awal) << k.apa;
    }
    EXPECT_EQ(simpanKelompok(d, {payment(2)}, false, {"Sri\nAni"}).jenis, Hasil::Jenis::Ditolak);
    EXPECT_EQ(readBytes(m_path), awal);

    // An overwrite, a free slot, an append and a signer, stopped at every step that changes a file (the restore
    // included, as in a crash): once opened again the file is as it was, unless the store was done.
    for (int langkah = 1;; ++langkah) {
        bool selesai = false;
        {
            test::Mogok mogok(langkah);
            try {
                simpanKelompok(d, {payment(1, 5), payment(2), payment(3)}, true, {"Sri"});
                selesai = true;
            } catch (const IoError&) {
            }
            EXPECT_TRUE(mogok.terjadi() || selesai) << langkah;
        }
        if (selesai)
            break;
        d.buka(m_path);
        EXPECT_TRUE(d.jurnalDisisihkan().empty()) << langkah;
        EXPECT_EQ(readBytes(m_path), awal) << langkah;
        EXPECT_EQ(d.jumlahPembayaran(), 1) << langkah;
        EXPECT_EQ(d.penandaTangan(), std::vector<std::string>{"Budi"}) << langkah;
        EXPECT_FALSE(std::filesystem::exists(m_path + ".jurnal")) << langkah;
    }
    EXPECT_EQ(d.jumlahPembayaran(), 3);
    EXPECT_EQ(d.penandaTangan(), (std::vector<std::string>{"Budi", "Sri"}));
    EXPECT_EQ(d.baca(1).Nomor, 2); // the free slot
}

// ---- questions, other writers, the lock, the index ----

class DokumenTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_path = m_dir.file("wp.dssp");
        m_dok.buat(m_path);
        for (std::uint16_t n = 1; n <= 5; ++n)
            ASSERT_TRUE(m_dok.simpanPembayaran(payment(n)).tersimpan());
    }
    std::vector<std::uint16_t> nomor(Dokumen& d) {
        std::vector<std::uint16_t> n;
        d.untukSetiapPembayaran([&](std::int32_t, const std::uint8_t* r) { n.push_back(medan::Nomor(r)); });
        return n;
    }

    TempDir m_dir;
    std::string m_path;
    Dokumen m_dok;
};

// Payment 3 is asked about, then deleted, and new payment 6 takes its slot: the late answer must not
// bring 3 back over 6.
TEST_F(DokumenTest, LateAnswerWritesNothingWhenTheRecordChanged) {
    const Hasil edit = m_dok.simpanPembayaran(payment(3, 7777));
    ASSERT_EQ(edit.jenis, Hasil::Jenis::PerluKonfirmasi);
    EXPECT_EQ(edit.konfirmasi.posisi, 2);
    const auto hapus = m_dok.cariPembayaran(3);
    ASSERT_TRUE(hapus);

    ASSERT_TRUE(m_dok.hapusPembayaran(*hapus).tersimpan());
    const Hasil enam = m_dok.simpanPembayaran(payment(6));
    ASSERT_TRUE(enam.tersimpan());
    EXPECT_EQ(enam.posisi, 2);
    const auto sebelum = readBytes(m_path);

    for (const Hasil& jawaban :
         {m_dok.timpaPembayaran(edit.konfirmasi, payment(3, 7777)), m_dok.hapusPembayaran(*hapus)}) {
        EXPECT_EQ(jawaban.jenis, Hasil::Jenis::Ditolak);
        EXPECT_EQ(jawaban.pesan, PesanBerubah);
    }
    EXPECT_EQ(readBytes(m_path), sebelum);
    EXPECT_EQ(nomor(m_dok), (std::vector<std::uint16_t>{1, 2, 6, 4, 5}));

    // A question still answered in time writes.
    const Hasil lagi = m_dok.simpanPembayaran(payment(6, 1234));
    ASSERT_EQ(lagi.jenis, Hasil::Jenis::PerluKonfirmasi);
    EXPECT_TRUE(m_dok.timpaPembayaran(lagi.konfirmasi, payment(6, 1234)).tersimpan());
    EXPECT_EQ(m_dok.baca(2).Nilai, 1234);
}

TEST_F(DokumenTest, DeleteQuestionRefusedWhenThePaymentWasEditedMeanwhile) {
    const auto hapus = m_dok.cariPembayaran(4);
    ASSERT_TRUE(hapus);
    const Hasil edit = m_dok.simpanPembayaran(payment(4, 99));
    ASSERT_TRUE(m_dok.timpaPembayaran(edit.konfirmasi, payment(4, 99)).tersimpan());
    EXPECT_EQ(m_dok.hapusPembayaran(*hapus).jenis, Hasil::Jenis::Ditolak);
    EXPECT_EQ(nomor(m_dok), (std::vector<std::uint16_t>{1, 2, 3, 4, 5}));
}

// A wrong proof or taxpayer number is refused before anything is written; a right one is kept.
TEST_F(DokumenTest, ProofAndNumbersAreCheckedBeforeWriting) {
    const auto sebelum = readBytes(m_path);
    TDataSSP salah = payment(6);
    salah.KodeBilling = "12345";
    EXPECT_EQ(m_dok.simpanPembayaran(salah).pesan, PesanKodeBilling);
    const Hasil edit = m_dok.simpanPembayaran(payment(2));
    TDataSSP tanggal = payment(2);
    tanggal.TanggalBayar = "2026-02-30";
    EXPECT_EQ(m_dok.timpaPembayaran(edit.konfirmasi, tanggal).pesan, PesanTanggalBayar);
    TDataSSP wp;
    wp.aturNPWP("3171234567890123");
    wp.NITKU = "3171234567890999000000";
    EXPECT_EQ(m_dok.simpanWajibPajak(wp).pesan, PesanNITKU);
    EXPECT_EQ(readBytes(m_path), sebelum);

    TDataSSP benar = payment(2);
    benar.NTPN = "A1B2C3D4E5F6G7H8";
    ASSERT_TRUE(m_dok.timpaPembayaran(edit.konfirmasi, benar).tersimpan());
    wp.NITKU = "3171234567890123000000";
    ASSERT_TRUE(m_dok.simpanWajibPajak(wp).tersimpan());
    Dokumen lagi;
    lagi.buka(m_path, Dokumen::Akses::BacaSaja);
    EXPECT_EQ(lagi.baca(edit.konfirmasi.posisi).NTPN, "A1B2C3D4E5F6G7H8");
    EXPECT_EQ(lagi.wajibPajak()->nomorNPWP(), "3171234567890123");
    EXPECT_EQ(lagi.wajibPajak()->NITKU, "3171234567890123000000");
}

TEST_F(DokumenTest, OneWriterAtATimeOthersMayRead) {
    Dokumen kedua;
    EXPECT_THROW(kedua.buka(m_path), FileDipakai);
    EXPECT_THROW(kedua.buat(m_path), FileDipakai);
    EXPECT_EQ(nomor(m_dok), (std::vector<std::uint16_t>{1, 2, 3, 4, 5})); // not emptied by the refused create

    kedua.buka(m_path, Dokumen::Akses::BacaSaja);
    EXPECT_TRUE(kedua.hanyaBaca());
    EXPECT_EQ(kedua.NomorBaru(), 6);
    const auto sebelum = readBytes(m_path);
    const auto k = kedua.cariPembayaran(1);
    ASSERT_TRUE(k);
    for (const Hasil& h : {kedua.simpanPembayaran(payment(9)), kedua.hapusPembayaran(*k),
                           kedua.simpanWajibPajak(taxpayer("CV")), kedua.tambahPenandaTangan("Budi")}) {
        EXPECT_EQ(h.jenis, Hasil::Jenis::Ditolak);
        EXPECT_EQ(h.pesan, PesanHanyaBaca);
    }
    EXPECT_EQ(readBytes(m_path), sebelum);

    // The lock ends with the holder.
    m_dok.tutup();
    Dokumen ketiga;
    EXPECT_NO_THROW(ketiga.buka(m_path));
}

// A document that lives until the program ends lets go of its file cleanly at exit (the test program would
// fail at its end otherwise).
TEST(DokumenNama, DocumentKeptUntilTheProgramEnds) {
    static TempDir dir;
    static Dokumen dok;
    dok.buat(dir.file("statis.dssp"));
    EXPECT_TRUE(dok.terbuka());
}

TEST(DokumenNama, UnicodeNameIsCreatedLockedAndRead) {
    TempDir dir;
    const std::string path = dir.file("Pembayaran Bu Siti Nurhaliza Rahmawati — Çağrı \xF0\x9F\xA7\xBE.dssp");
    Dokumen dok;
    dok.buat(path);
    ASSERT_TRUE(dok.simpanPembayaran(payment(1)).tersimpan());
    const TDataSSP::Bytes rekaman = payment(1).encode();
    EXPECT_EQ(readBytes(path), std::vector<std::uint8_t>(rekaman.begin(), rekaman.end()));

    Dokumen kedua;
    EXPECT_THROW(kedua.buka(path), FileDipakai);
    kedua.buka(path, Dokumen::Akses::BacaSaja);
    EXPECT_EQ(kedua.jumlahPembayaran(), 1);
}

// A name from another system's history (C:\Data\pajak.dssp read on Linux, a POSIX path read on Windows) names
// no file here: opening it fails with the usual message and creates nothing.
TEST(DokumenNama, NameFromAnotherSystemIsNotOpened) {
    for (const std::string nama : {"C:\\Data\\pajak.dssp", "/home/budi/pajak.dssp"}) {
        Dokumen dok;
        try {
            dok.buka(nama);
            ADD_FAILURE() << nama;
        } catch (const FileDipakai& e) {
            ADD_FAILURE() << e.what();
        } catch (const IoError& e) {
            EXPECT_EQ(std::string(e.what()), "File tidak dapat dibuka: " + nama + ": file atau folder tidak ada");
        }
        EXPECT_FALSE(dok.terbuka());
        Berkas::Nama ada;
        EXPECT_TRUE(Berkas().lihat(nama, ada));
        EXPECT_EQ(ada.jenis, Berkas::Nama::Jenis::TidakAda) << nama;
    }
}

TEST_F(DokumenTest, ReadOnlyOpeningReadsAFileWithoutWritePermission) {
    test::makeReadOnly(m_path);
    Dokumen baca;
    baca.buka(m_path, Dokumen::Akses::BacaSaja);
    EXPECT_EQ(baca.jumlahPembayaran(), 5);
}

// Another program (here the test itself) changes the file between two operations: the next write goes by
// the file as it is now, not by the index of before.
TEST_F(DokumenTest, ChangeByAnotherWriterIsIndexedBeforeTheNextWrite) {
    const std::uint64_t generasi = m_dok.generasi();
    auto bytes = readBytes(m_path);
    bytes[1 * TDataSSP::Size] = TipeKosong; // payment 2 freed elsewhere
    const auto sembilan = payment(9).encode();
    bytes.insert(bytes.end(), sembilan.begin(), sembilan.end());
    writeBytes(m_path, bytes);

    EXPECT_EQ(m_dok.NomorBaru(), 10);
    EXPECT_GT(m_dok.generasi(), generasi);
    const Hasil baru = m_dok.simpanPembayaran(payment(10));
    EXPECT_EQ(baru.posisi, 1);
    EXPECT_EQ(nomor(m_dok), (std::vector<std::uint16_t>{1, 10, 3, 4, 5, 9}));

    // Appended by another writer after the last index: the next append goes after it.
    auto lagi = readBytes(m_path);
    const auto sebelas = payment(11).encode();
    lagi.insert(lagi.end(), sebelas.begin(), sebelas.end());
    writeBytes(m_path, lagi);
    EXPECT_EQ(m_dok.simpanPembayaran(payment(12)).posisi, 7);
    EXPECT_EQ(nomor(m_dok), (std::vector<std::uint16_t>{1, 10, 3, 4, 5, 9, 11, 12}));
}

// After any run of writes the index is the one a fresh opening builds, and the number order is the one a
// full decode and sort gives.
TEST(DokumenIndeks, StaysCurrentAndOrdersLikeAFullDecode) {
    TempDir dir;
    const std::string path = dir.file("acak.dssp");
    std::mt19937 rng(8);
    std::vector<std::uint8_t> bytes;
    for (int i = 0; i < 300; ++i) {
        const int jenis = std::uniform_int_distribution<int>(0, 9)(rng);
        const auto n = static_cast<std::uint16_t>(std::uniform_int_distribution<int>(0, 40)(rng));
        const TDataSSP::Bytes r = jenis < 6 ? payment(n).encode()
                                            : as(jenis == 6 ? signer("TTD " + std::to_string(n)) : payment(n),
                                                 static_cast<std::uint8_t>(jenis == 7   ? 0
                                                                           : jenis == 8 ? 2
                                                                                        : 4));
        bytes.insert(bytes.end(), r.begin(), r.end());
    }
    writeBytes(path, bytes);

    Dokumen dok;
    dok.buka(path);
    for (int langkah = 0; langkah < 400; ++langkah) {
        const auto n = static_cast<std::uint16_t>(std::uniform_int_distribution<int>(0, 45)(rng));
        switch (std::uniform_int_distribution<int>(0, 4)(rng)) {
        case 0:
        case 1: {
            const Hasil h = dok.simpanPembayaran(payment(n, langkah));
            if (h.jenis == Hasil::Jenis::PerluKonfirmasi) {
                ASSERT_TRUE(dok.timpaPembayaran(h.konfirmasi, payment(n, langkah)).tersimpan());
            }
            break;
        }
        case 2:
            if (const auto k = dok.cariPembayaran(n)) {
                ASSERT_TRUE(dok.hapusPembayaran(*k).tersimpan());
            }
            break;
        case 3:
            dok.tambahPenandaTangan("TTD " + std::to_string(n));
            break;
        default:
            dok.hapusPenandaTangan("TTD " + std::to_string(n));
            break;
        }
    }

    std::vector<TDataSSP> semua;
    std::vector<std::int32_t> posisi;
    const auto isi = readBytes(path);
    for (std::size_t off = 0; off + TDataSSP::Size <= isi.size(); off += TDataSSP::Size) {
        if (isi[off] == TipeSSP) {
            TDataSSP t = TDataSSP::decode(isi.data() + off);
            t.Nilai = static_cast<double>(off / TDataSSP::Size); // carries the position through the sort
            semua.push_back(t);
        }
    }
    UrutSSP(semua);
    for (const TDataSSP& t : semua)
        posisi.push_back(static_cast<std::int32_t>(t.Nilai));

    Dokumen segar;
    segar.buka(path, Dokumen::Akses::BacaSaja);
    EXPECT_EQ(dok.urutanNomor(), posisi);
    EXPECT_EQ(segar.urutanNomor(), posisi);
    EXPECT_EQ(dok.jumlahPembayaran(), segar.jumlahPembayaran());
    EXPECT_EQ(dok.NomorBaru(), segar.NomorBaru());
    EXPECT_EQ(dok.penandaTangan(), segar.penandaTangan());
}

} // namespace

namespace {

TDataSSP pembayaran(std::uint16_t nomor) {
    TDataSSP t;
    t.Tipe = TipeSSP;
    t.Nomor = nomor;
    t.Tahun = 2024;
    t.Nilai = 1000.0 * nomor;
    t.KodeAkun = "411128";
    t.KodeJenis = "420";
    t.TTD = "Ani";
    return t;
}

} // namespace

TEST(DokumenJurnal, AWriteStoppedHalfwayIsUndoneOnTheNextOpen) {
#ifdef _WIN32
    GTEST_SKIP() << "no fork to stop a process halfway";
#else
    TempDir dir;
    const std::string jalur = dir.file("data.dssp");
    {
        Dokumen d;
        d.buat(jalur);
        ASSERT_TRUE(d.simpanPembayaran(pembayaran(1)).tersimpan());
        ASSERT_TRUE(d.simpanPembayaran(pembayaran(2)).tersimpan());
    }
    const auto sebelum = readBytes(jalur);

    // The process dies in the middle of an append, after its journal is on disk: the file size limit's signal
    // ends it as a power cut would.
    const pid_t anak = ::fork();
    if (anak == 0) {
        Dokumen d;
        d.buka(jalur);
        rlimit batas{static_cast<rlim_t>(sebelum.size() + TDataSSP::Size / 2), RLIM_INFINITY};
        ::setrlimit(RLIMIT_FSIZE, &batas);
        d.simpanPembayaran(pembayaran(3));
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(anak, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << status;
    ASSERT_EQ(readBytes(jalur).size(), sebelum.size() + TDataSSP::Size / 2); // a torn record
    ASSERT_TRUE(std::filesystem::exists(jalur + ".jurnal"));

    // Reading alone would show the torn record: it is refused, and the journal left to the one who writes.
    Dokumen baca;
    EXPECT_THROW(baca.buka(jalur, Dokumen::Akses::BacaSaja), IoError);
    ASSERT_TRUE(std::filesystem::exists(jalur + ".jurnal"));

    Dokumen d;
    d.buka(jalur);
    EXPECT_TRUE(d.dipulihkan());
    EXPECT_EQ(readBytes(jalur), sebelum);
    EXPECT_FALSE(std::filesystem::exists(jalur + ".jurnal"));
    EXPECT_EQ(d.jumlahPembayaran(), 2);
    d.tutup();
    d.buka(jalur);
    EXPECT_FALSE(d.dipulihkan());
#endif
}

// The steps that change a file before a single-record write reaches the data file: the journal is created,
// written, flushed and its folder flushed.
constexpr int LangkahTulisData = 5;

// Stops op at its langkah-th step that changes a file, as a crash there would; true when it got that far.
bool hentikan(int langkah, const std::function<void()>& op) {
    test::Mogok mogok(langkah);
    try {
        op();
    } catch (const IoError&) {
    }
    return mogok.terjadi();
}

// The first potong bytes of sesudah over sebelum: a write that stopped there.
std::vector<std::uint8_t> robek(const std::vector<std::uint8_t>& sebelum, const std::vector<std::uint8_t>& sesudah,
                                std::size_t potong) {
    std::vector<std::uint8_t> hasil(sesudah.begin(), sesudah.begin() + static_cast<std::ptrdiff_t>(potong));
    if (potong < sebelum.size())
        hasil.insert(hasil.end(), sebelum.begin() + static_cast<std::ptrdiff_t>(potong), sebelum.end());
    return hasil;
}

struct Tulisan {
    const char* apa;
    std::vector<std::uint8_t> sebelum;
    std::function<void(Dokumen&)> op;
};

std::vector<Tulisan> tulisanContoh() {
    std::vector<std::uint8_t> dua;
    test::appendRecord(dua, pembayaran(1));
    test::appendRecord(dua, pembayaran(2));
    std::vector<std::uint8_t> sisa = dua;
    sisa.resize(sisa.size() + 100, 0x03); // a cut record after them
    return {
        {"overwrite", dua,
         [](Dokumen& d) {
             TDataSSP t = pembayaran(2);
             t.Nilai = 777;
             ASSERT_TRUE(d.timpaPembayaran(*d.cariPembayaran(2), t).tersimpan());
         }},
        {"append over trailing bytes", sisa,
         [](Dokumen& d) { ASSERT_TRUE(d.simpanPembayaran(pembayaran(3)).tersimpan()); }},
        {"delete", dua, [](Dokumen& d) { ASSERT_TRUE(d.hapusPembayaran(*d.cariPembayaran(1)).tersimpan()); }},
    };
}

TEST(DokumenJurnal, EveryStopLeavesTheOldOrTheNewFileOnceOpenedAgain) {
    TempDir dir;
    const std::string jalur = dir.file("data.dssp");
    for (const Tulisan& t : tulisanContoh()) {
        writeBytes(jalur, t.sebelum);
        {
            Dokumen d;
            d.buka(jalur);
            t.op(d);
        }
        const auto sesudah = readBytes(jalur);
        for (int langkah = 1;; ++langkah) {
            writeBytes(jalur, t.sebelum);
            {
                Dokumen d;
                d.buka(jalur);
                if (!hentikan(langkah, [&] { t.op(d); }))
                    break;
            }
            Dokumen d;
            d.buka(jalur);
            const auto isi = readBytes(jalur);
            EXPECT_TRUE(isi == t.sebelum || isi == sesudah) << t.apa << ", step " << langkah;
            EXPECT_FALSE(std::filesystem::exists(jalur + ".jurnal")) << t.apa << ", step " << langkah;
            EXPECT_TRUE(d.jurnalDisisihkan().empty()) << t.apa << ", step " << langkah;
        }

        // Stopped in the middle of the data write: torn anywhere, or an append the system never filled.
        std::size_t beda = 0;
        while (beda < t.sebelum.size() && t.sebelum[beda] == sesudah[beda])
            ++beda;
        std::vector<std::vector<std::uint8_t>> keadaan;
        for (const std::size_t potong : {beda + 1, (beda + sesudah.size()) / 2, sesudah.size() - 1})
            keadaan.push_back(robek(t.sebelum, sesudah, potong));
        if (sesudah.size() > t.sebelum.size()) {
            keadaan.push_back(t.sebelum);
            keadaan.back().resize(sesudah.size(), 0);
        }
        for (const auto& k : keadaan) {
            writeBytes(jalur, t.sebelum);
            {
                Dokumen d;
                d.buka(jalur);
                ASSERT_TRUE(hentikan(LangkahTulisData, [&] { t.op(d); })) << t.apa;
            }
            writeBytes(jalur, k);
            Dokumen d;
            d.buka(jalur);
            EXPECT_TRUE(d.dipulihkan()) << t.apa;
            EXPECT_EQ(readBytes(jalur), t.sebelum) << t.apa << ", torn at " << k.size();
        }
    }
}

TEST(DokumenJurnal, AFileChangedSinceTheStopKeepsItsBytesAndTheJournalIsSetAside) {
    TempDir dir;
    const std::string jalur = dir.file("data.dssp");
    const Tulisan timpa = tulisanContoh()[0];
    std::vector<std::uint8_t> tigaLagi = timpa.sebelum;
    for (std::uint16_t n = 7; n <= 9; ++n)
        test::appendRecord(tigaLagi, pembayaran(n));
    std::vector<std::uint8_t> lain = timpa.sebelum;
    lain[TDataSSP::Size + 300] ^= 0x5A;
    struct Kasus {
        const char* apa;
        std::function<void()> ubah;
        std::vector<std::uint8_t> isi;
    };
    const Kasus daftar[] = {
        // a program that does not know the journal appended three payments
        {"appended", [&] { writeBytes(jalur, tigaLagi); }, tigaLagi},
        // and wrote a byte the stopped write covers, neither its old nor its new one
        {"changed", [&] { writeBytes(jalur, lain); }, lain},
        // the file was removed and made again under its name
        {"made anew",
         [&] {
             writeBytes(dir.file("baru"), timpa.sebelum);
             std::filesystem::rename(dir.file("baru"), jalur);
         },
         timpa.sebelum},
    };
    int ke = 0;
    for (const Kasus& k : daftar) {
        writeBytes(jalur, timpa.sebelum);
        {
            Dokumen d;
            d.buka(jalur);
            ASSERT_TRUE(hentikan(LangkahTulisData, [&] { timpa.op(d); })) << k.apa;
        }
        const auto jurnal = readBytes(jalur + ".jurnal");
        k.ubah();
        RuangKerja kerja(dir.path().u8string());
        const HasilBuka h = kerja.buka("data.dssp");
        ASSERT_TRUE(h.terbuka()) << k.apa << ": " << h.pesan;
        const std::string tempat = jalur + ".jurnal.disisihkan" + (++ke > 1 ? std::to_string(ke) : "");
        EXPECT_EQ(kerja.dokumen().jurnalDisisihkan(), tempat) << k.apa;
        EXPECT_NE(h.pesan.find(tempat), std::string::npos) << k.apa << ": " << h.pesan;
        EXPECT_EQ(readBytes(jalur), k.isi) << k.apa;
        EXPECT_EQ(readBytes(tempat), jurnal) << k.apa;
        EXPECT_FALSE(std::filesystem::exists(jalur + ".jurnal")) << k.apa;
    }
}

#ifndef _WIN32
TEST(DokumenJurnal, TheJournalIsNamedAfterTheRealFileWhateverLinkOpensIt) {
    TempDir dir;
    const std::string jalur = dir.file("data.dssp");
    const Tulisan timpa = tulisanContoh()[0];
    writeBytes(jalur, timpa.sebelum);
    std::filesystem::create_symlink("data.dssp", dir.file("tautan.dssp"));
    {
        Dokumen d;
        d.buka(dir.file("tautan.dssp"));
        ASSERT_TRUE(hentikan(LangkahTulisData, [&] { timpa.op(d); }));
    }
    EXPECT_FALSE(std::filesystem::exists(dir.file("tautan.dssp.jurnal")));
    ASSERT_TRUE(std::filesystem::exists(jalur + ".jurnal"));
    // Half of the new record reached the disk.
    TDataSSP baru = pembayaran(2);
    baru.Nilai = 777;
    const auto b = baru.encode();
    auto robekan = timpa.sebelum;
    std::copy(b.begin(), b.begin() + TDataSSP::Size / 2, robekan.begin() + TDataSSP::Size);
    writeBytes(jalur, robekan);
    Dokumen d;
    d.buka(jalur);
    EXPECT_TRUE(d.dipulihkan());
    EXPECT_EQ(readBytes(jalur), timpa.sebelum);
}
#endif

// A journal of the earlier layout (one piece, the old bytes and size only) is put back only while the file has its
// old size; a journal cut short was never followed by its write and is only removed.
TEST(DokumenJurnal, EarlierLayoutAndJournalsCutShort) {
    TempDir dir;
    const std::string jalur = dir.file("data.dssp");
    const Tulisan timpa = tulisanContoh()[0];
    const auto& sebelum = timpa.sebelum;
    const auto lama = [&](std::uint64_t offset, std::uint32_t panjang) {
        std::vector<std::uint8_t> j = {'S', 'E', 'T', 'O', 'R', 'A', 'N', 'J'};
        const auto angka = [&j](std::uint64_t v, int n) {
            for (int i = 0; i < n; ++i)
                j.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
        };
        angka(panjang, 4);
        angka(offset, 8);
        angka(sebelum.size(), 8);
        j.insert(j.end(), sebelum.begin() + static_cast<std::ptrdiff_t>(offset),
                 sebelum.begin() + static_cast<std::ptrdiff_t>(offset + panjang));
        std::uint32_t h = 2166136261u;
        for (const std::uint8_t c : j)
            h = (h ^ c) * 16777619u;
        angka(h, 4);
        return j;
    };
    auto robekan = sebelum;
    std::fill(robekan.begin() + TDataSSP::Size, robekan.begin() + TDataSSP::Size * 3 / 2, 0xEE);
    writeBytes(jalur, robekan);
    writeBytes(jalur + ".jurnal", lama(TDataSSP::Size, TDataSSP::Size));
    {
        Dokumen d;
        d.buka(jalur);
        EXPECT_TRUE(d.dipulihkan());
    }
    EXPECT_EQ(readBytes(jalur), sebelum);

    auto panjang = sebelum;
    test::appendRecord(panjang, pembayaran(9));
    writeBytes(jalur, panjang);
    writeBytes(jalur + ".jurnal", lama(TDataSSP::Size, TDataSSP::Size));
    {
        Dokumen d;
        d.buka(jalur);
        EXPECT_EQ(d.jurnalDisisihkan(), jalur + ".jurnal.disisihkan");
    }
    EXPECT_EQ(readBytes(jalur), panjang);

    writeBytes(jalur, sebelum);
    {
        Dokumen d;
        d.buka(jalur);
        ASSERT_TRUE(hentikan(LangkahTulisData, [&] { timpa.op(d); }));
    }
    auto jurnal = readBytes(jalur + ".jurnal");
    jurnal.resize(jurnal.size() - 10);
    writeBytes(jalur + ".jurnal", jurnal);
    Dokumen d;
    d.buka(jalur);
    EXPECT_FALSE(d.dipulihkan());
    EXPECT_TRUE(d.jurnalDisisihkan().empty());
    EXPECT_EQ(readBytes(jalur), sebelum);
    EXPECT_FALSE(std::filesystem::exists(jalur + ".jurnal"));
}

// With a journal left over a reader would show a torn record: it is refused, naming the cure. A journal while a
// writer holds the file is that writer's own, of the write it is making.
TEST(DokumenJurnal, ReadersRefuseAFileWithAJournalLeftOver) {
    TempDir dir;
    const std::string jalur = dir.file("data.dssp");
    const Tulisan timpa = tulisanContoh()[0];
    writeBytes(jalur, timpa.sebelum);
    {
        Dokumen d;
        d.buka(jalur);
        ASSERT_TRUE(hentikan(LangkahTulisData, [&] { timpa.op(d); }));
    }
    try {
        Dokumen baca;
        baca.buka(jalur, Dokumen::Akses::BacaSaja);
        ADD_FAILURE() << "opened";
    } catch (const IoError& e) {
        EXPECT_NE(std::string(e.what()).find("perlu diperbaiki: " + jalur), std::string::npos) << e.what();
    }
    {
        Berkas penulis;
        ASSERT_TRUE(penulis.buka(jalur, Berkas::Mode::BacaTulis));
        ASSERT_EQ(penulis.kunci(), Berkas::Kunci::Dapat);
        Dokumen baca;
        EXPECT_NO_THROW(baca.buka(jalur, Dokumen::Akses::BacaSaja));
    }
    Dokumen d;
    d.buka(jalur);
    d.tutup();
    Dokumen baca;
    EXPECT_NO_THROW(baca.buka(jalur, Dokumen::Akses::BacaSaja));
}

TEST(Dokumen, SpecialFilesAreRefusedAtOnceAndReadOnlyFilesOpenForReading) {
    TempDir dir;
#ifdef _WIN32
    const std::vector<std::string> khusus = {"NUL", dir.path().u8string()};
#else
    ASSERT_EQ(::mkfifo(dir.file("pipa.dssp").c_str(), 0644), 0);
    const std::vector<std::string> khusus = {dir.file("pipa.dssp"), "/dev/zero", dir.path().string()};
#endif
    for (const std::string& jalur : khusus) {
        for (const auto akses : {Dokumen::Akses::BacaSaja, Dokumen::Akses::BacaTulis}) {
            Dokumen d;
            EXPECT_THROW(d.buka(jalur, akses), IoError) << jalur;
            EXPECT_FALSE(d.terbuka());
        }
    }

    const std::string jalur = dir.file("ro.dssp");
    {
        Dokumen d;
        d.buat(jalur);
        ASSERT_TRUE(d.simpanPembayaran(pembayaran(1)).tersimpan());
    }
    test::makeReadOnly(jalur);
    const auto periksa = [&] {
        Dokumen d;
        try {
            d.buka(jalur);
            return false;
        } catch (const FileHanyaBaca& e) {
            if (std::string(e.what()) != "File hanya dapat dibaca: File tidak dapat dibuka: " + jalur +
                                             ": tidak ada izin untuk membuka file atau folder ini")
                return false;
        }
        d.buka(jalur, Dokumen::Akses::BacaSaja);
        return d.jumlahPembayaran() == 1 && d.hanyaBaca();
    };
#ifdef _WIN32
    if (!test::readOnlyStopsWrites(dir.path()))
        GTEST_SKIP() << "read-only files do not stop this user";
    EXPECT_TRUE(periksa());
#else
    const auto hasil = test::JalankanBukanRoot(periksa);
    if (hasil == test::HasilBukanRoot::TidakBisa)
        GTEST_SKIP() << "cannot give up root";
    EXPECT_EQ(hasil, test::HasilBukanRoot::Lulus);
#endif
}
