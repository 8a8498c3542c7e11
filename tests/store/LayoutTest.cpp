/*
 * Pins the byte layout of the TDataSSP, TSejarah and TKodeSetor records. Each encode writes a kind
 * byte at offset 0 and then only the fields that kind uses, with every other byte zero; texts are
 * a length byte followed by their room. decode reads each field from its fixed offset. The
 * dataTexts table drives the TDataSSP tests through pointers to members, and worked byte arrays
 * fix numbers as little-endian values.
 */
#include "store/TDataSSP.h"
#include "store/TKodeSetor.h"
#include "store/TSejarah.h"

#include "store/FixedString.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <vector>

using namespace setoran;

namespace {

// The text fields of the data record: offset of the length byte, room, and the kinds that use them.
struct TextField {
    const char* name;
    std::size_t offset;
    std::size_t room;
    // Pointer to the TDataSSP string the field holds, so one loop can set and read every text.
    std::string TDataSSP::*member;
    // Kind values whose encode writes this field; TTD is shared by kinds 1 and 3.
    std::set<int> kinds;
};

// Each offset follows the last by room + 1 (the length byte plus its room): Uraian1 at 72 with
// room 50 is followed by Uraian2 at 123.
const std::vector<TextField> dataTexts = {
    {"NPWP", 4, 15, &TDataSSP::NPWP, {1}},
    {"Kota", 20, 25, &TDataSSP::Kota, {1}},
    {"Tanggal", 46, 25, &TDataSSP::Tanggal, {3}},
    {"Uraian1", 72, 50, &TDataSSP::Uraian1, {3}},
    {"Uraian2", 123, 50, &TDataSSP::Uraian2, {3}},
    {"Uraian3", 174, 50, &TDataSSP::Uraian3, {3}},
    {"NamaWP", 225, 75, &TDataSSP::NamaWP, {1}},
    {"Alamat1", 301, 75, &TDataSSP::Alamat1, {1}},
    {"AlamatOP1", 377, 75, &TDataSSP::AlamatOP1, {1}},
    {"Alamat2", 453, 75, &TDataSSP::Alamat2, {1}},
    {"AlamatOP2", 529, 75, &TDataSSP::AlamatOP2, {1}},
    {"TTD", 605, 30, &TDataSSP::TTD, {1, 3}},
    {"NOP", 636, 18, &TDataSSP::NOP, {1}},
    {"KodeAkun", 655, 6, &TDataSSP::KodeAkun, {3}},
    {"KodeJenis", 662, 3, &TDataSSP::KodeJenis, {3}},
    {"NoKetetapan", 684, 15, &TDataSSP::NoKetetapan, {3}},
    {"NamaTTD", 712, 30, &TDataSSP::NamaTTD, {4}},
};

// A record with every field filled, every text longer than its room.
TDataSSP everyFieldFilled(std::uint8_t tipe) {
    TDataSSP t;
    t.Tipe = tipe;
    // Each field gets its own letter, so a field read from the wrong place shows up.
    char letter = 'A';
    for (const auto& f : dataTexts)
        t.*f.member = std::string(100, letter++);
    t.Nomor = 0x1234;
    t.Bulan = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    t.Tahun = 2026;
    t.Nilai = 123.0;
    return t;
}

TEST(TDataSSPLayout, WorkedExampleByteForByte) {
    TDataSSP t;
    t.Tipe = TipeSSP;
    t.Nomor = 7;
    t.Tahun = 2026;
    t.Bulan[2] = 1;
    t.Nilai = 1500000;
    t.KodeAkun = "411128";

    // Starts all zero: every field not set here must encode as zero.
    TDataSSP::Bytes expected{};
    expected[0] = 0x03;
    // Nomor is a little-endian 16-bit value at 2; byte 1 stays zero.
    expected[2] = 0x07;
    // Bulan is 12 bytes from 666, so Bulan[2] lands at 668.
    expected[666 + 2] = 0x01;
    const std::uint8_t tahun[] = {0xEA, 0x07, 0x00, 0x00};
    // Tahun as four little-endian bytes at 680.
    std::copy(std::begin(tahun), std::end(tahun), expected.begin() + 680);
    const std::uint8_t nilai[] = {0x00, 0x00, 0x00, 0x00, 0x60, 0xE3, 0x36, 0x41};
    // Nilai as an eight-byte little-endian double at 704.
    std::copy(std::begin(nilai), std::end(nilai), expected.begin() + 704);
    const std::uint8_t akun[] = {0x06, '4', '1', '1', '1', '2', '8'};
    // KodeAkun: length 6 at 655, text from 656.
    std::copy(std::begin(akun), std::end(akun), expected.begin() + 655);

    EXPECT_EQ(t.encode(), expected);
}

TEST(TDataSSPLayout, EachKindWritesOnlyItsFields) {
    // Kinds 0, 2 and 9 have no fields in the table, so everything but their kind byte must be
    // zero.
    for (const int kind : {0, 1, 2, 3, 4, 9}) {
        SCOPED_TRACE("kind " + std::to_string(kind));
        const TDataSSP t = everyFieldFilled(static_cast<std::uint8_t>(kind));
        const TDataSSP::Bytes b = t.encode();

        std::vector<bool> used(TDataSSP::Size, false);
        used[0] = true;
        for (const auto& f : dataTexts) {
            if (!f.kinds.count(kind))
                continue;
            // The length byte at the offset and the room after it, room + 1 bytes in all.
            for (std::size_t i = f.offset; i <= f.offset + f.room; ++i)
                used[i] = true;
            // Each text is 100 bytes, so it is cut to fill its room exactly.
            EXPECT_EQ(b[f.offset], f.room) << f.name;
            EXPECT_EQ(readPString(b.data() + f.offset, f.room), std::string(f.room, (t.*f.member)[0])) << f.name;
        }
        // Only payments carry numbers: Nomor at 2 and 3, Bulan and Tahun within 666 to 683, Nilai
        // at 704 to 711.
        if (kind == 3) {
            for (std::size_t i = 2; i < 4; ++i)
                used[i] = true;
            for (std::size_t i = 666; i < 684; ++i)
                used[i] = true;
            for (std::size_t i = 704; i < 712; ++i)
                used[i] = true;
            const TDataSSP back = TDataSSP::decode(b.data());
            EXPECT_EQ(back.Nomor, 0x1234);
            EXPECT_EQ(back.Bulan, t.Bulan);
            EXPECT_EQ(back.Tahun, 2026);
            EXPECT_EQ(back.Nilai, 123.0);
        }
        EXPECT_EQ(b[0], kind);
        // Any byte not marked used must be zero, so no kind writes another kind's fields or
        // padding.
        for (std::size_t i = 0; i < TDataSSP::Size; ++i) {
            if (!used[i]) {
                ASSERT_EQ(b[i], 0) << "byte " << i;
            }
        }
    }
}

TEST(TDataSSPLayout, RoundTripsEveryKind) {
    TDataSSP wp;
    wp.Tipe = TipeWP;
    wp.NPWP = "012345678901000";
    wp.Kota = std::string(30, 'k'); // its box takes 50
    wp.NamaWP = "CV Maju";
    wp.Alamat1 = std::string(75, 'a');
    wp.AlamatOP1 = "Jl. Objek";
    wp.Alamat2 = "Kel. Ketabang";
    wp.AlamatOP2 = "Kec. Genteng";
    wp.TTD = "Budi";
    wp.NOP = "351234567890123456";
    const TDataSSP w = TDataSSP::decode(wp.encode().data());
    EXPECT_EQ(w.Tipe, TipeWP);
    EXPECT_EQ(w.NPWP, wp.NPWP);
    // Kota's room is 25, so 30 letters come back as 25.
    EXPECT_EQ(w.Kota, std::string(25, 'k'));
    EXPECT_EQ(w.NamaWP, wp.NamaWP);
    EXPECT_EQ(w.Alamat1, wp.Alamat1);
    EXPECT_EQ(w.AlamatOP1, wp.AlamatOP1);
    EXPECT_EQ(w.Alamat2, wp.Alamat2);
    EXPECT_EQ(w.AlamatOP2, wp.AlamatOP2);
    EXPECT_EQ(w.TTD, wp.TTD);
    EXPECT_EQ(w.NOP, wp.NOP);

    TDataSSP p;
    p.Tipe = TipeSSP;
    // 65535 is the largest 16-bit Nomor, and Tahun -1 shows that Tahun is signed.
    p.Nomor = 65535;
    p.Tanggal = "5 Maret 2026";
    p.Uraian1 = "PPh Final PP46";
    p.Uraian2 = "Pembayaran \xC3\xA9";
    p.Uraian3 = "";
    p.TTD = "Budi";
    p.KodeAkun = "411128";
    p.KodeJenis = "420";
    p.Bulan[11] = 1;
    p.Tahun = -1;
    p.NoKetetapan = "KET";
    p.Nilai = 999999999999999.0; // fifteen nines, exact in a double
    const TDataSSP q = TDataSSP::decode(p.encode().data());
    EXPECT_EQ(q.Nomor, 65535);
    EXPECT_EQ(q.Tanggal, p.Tanggal);
    EXPECT_EQ(q.Uraian1, p.Uraian1);
    EXPECT_EQ(q.Uraian2, p.Uraian2);
    EXPECT_EQ(q.Uraian3, "");
    EXPECT_EQ(q.TTD, p.TTD);
    EXPECT_EQ(q.KodeAkun, p.KodeAkun);
    EXPECT_EQ(q.KodeJenis, p.KodeJenis);
    EXPECT_EQ(q.Bulan, p.Bulan);
    EXPECT_EQ(q.Tahun, -1);
    EXPECT_EQ(q.NoKetetapan, p.NoKetetapan);
    EXPECT_EQ(q.Nilai, 999999999999999.0);
    const TDataSSP::Bytes b = p.encode();
    const std::uint8_t nines[] = {0xF8, 0xFF, 0x33, 0x26, 0xF5, 0x6B, 0x0C, 0x43};
    // The eight bytes at 704 are the stored double of the fifteen nines.
    EXPECT_TRUE(std::equal(std::begin(nines), std::end(nines), b.begin() + 704));

    TDataSSP s;
    s.Tipe = TipeTTD;
    s.NamaTTD = std::string(29, 'x') + "\xC3\xA9"; // 31 bytes: the é does not fit
    // A cut at 30 bytes would split é, so it is dropped whole, leaving 29 bytes.
    EXPECT_EQ(TDataSSP::decode(s.encode().data()).NamaTTD, std::string(29, 'x'));
}

// Records written by other programs carry anything in their padding, in the fields of other kinds and in the
// room after each text: reading takes each field from its own offset and each text's first L bytes only.
TEST(TDataSSPLayout, ReadsFieldsOfARecordFullOfOtherBytes) {
    TDataSSP::Bytes raw;
    // 0xAA in every byte stands for whatever another writer left in padding and unused room.
    raw.fill(0xAA);
    raw[0] = TipeSSP;
    const std::uint8_t nomor[] = {0x07, 0x00};
    std::copy(std::begin(nomor), std::end(nomor), raw.begin() + 2);
    for (std::size_t i = 0; i < 12; ++i)
        raw[666 + i] = i == 2 ? 1 : 0;
    const std::uint8_t tahun[] = {0xEA, 0x07, 0x00, 0x00};
    std::copy(std::begin(tahun), std::end(tahun), raw.begin() + 680);
    const std::uint8_t nilai[] = {0x00, 0x00, 0x00, 0x00, 0x60, 0xE3, 0x36, 0x41};
    std::copy(std::begin(nilai), std::end(nilai), raw.begin() + 704);
    std::size_t n = 0;
    for (const auto& f : dataTexts) {
        // Texts are one digit each, the table position mod 10.
        const std::string text = std::to_string(n++ % 10);
        raw[f.offset] = static_cast<std::uint8_t>(text.size());
        std::copy(text.begin(), text.end(), raw.begin() + static_cast<std::ptrdiff_t>(f.offset) + 1);
    }

    const TDataSSP t = TDataSSP::decode(raw.data());
    EXPECT_EQ(t.Tipe, TipeSSP);
    EXPECT_EQ(t.Nomor, 7);
    EXPECT_EQ(t.Tahun, 2026);
    EXPECT_EQ(t.Nilai, 1500000.0);
    EXPECT_EQ(t.Bulan, (std::array<std::uint8_t, 12>{0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    n = 0;
    for (const auto& f : dataTexts)
        EXPECT_EQ(t.*f.member, std::to_string(n++ % 10)) << f.name;

    // A length byte beyond the room reads the whole room and nothing after it.
    raw[655] = 200;
    std::copy_n("411128", 6, raw.begin() + 656);
    // KodeAkun's length byte says 200, more than its room of 6, so exactly the 6 bytes from 656
    // are read.
    EXPECT_EQ(TDataSSP::decode(raw.data()).KodeAkun, "411128");
}

TEST(AcakTDataSSPLayout, DecodesAnyBytesIntoValidText) {
    std::mt19937 rng(744);
    std::uniform_int_distribution<int> byte(0, 255);
    for (int round = 0; round < 2000; ++round) {
        TDataSSP::Bytes raw;
        for (auto& b : raw)
            b = static_cast<std::uint8_t>(byte(rng));
        const TDataSSP t = TDataSSP::decode(raw.data());
        for (const auto& f : dataTexts) {
            const std::string& text = t.*f.member;
            ASSERT_EQ(sanitizeUtf8(text), text) << f.name;
            // Each invalid byte may grow into a three-byte U+FFFD, so a text of room bytes decodes
            // to at most 3 * room.
            ASSERT_LE(text.size(), 3 * f.room) << f.name;
        }
        // Writing a decoded record back never overflows its fields.
        const TDataSSP again = TDataSSP::decode(t.encode().data());
        EXPECT_EQ(again.Tipe, t.Tipe);
    }
}

TEST(TSejarahLayout, Offsets) {
    TSejarah s;
    s.Waktu = 46086.5;
    s.NamaFile = "/home/budi/maju.dssp";
    const TSejarah::Bytes b = s.encode();

    TSejarah::Bytes expected{};
    // s.Tipe is never set, yet the encoding carries 3 at offset 0.
    expected[0] = 3;
    const std::uint8_t waktu[] = {0x00, 0x00, 0x00, 0x00, 0xD0, 0x80, 0xE6, 0x40};
    // Waktu is a little-endian double at 8; bytes 1 to 7 stay zero.
    std::copy(std::begin(waktu), std::end(waktu), expected.begin() + 8);
    // Name length at 16, name bytes from 17.
    expected[16] = static_cast<std::uint8_t>(s.NamaFile.size());
    std::copy(s.NamaFile.begin(), s.NamaFile.end(), expected.begin() + 17);
    EXPECT_EQ(b, expected);

    const TSejarah back = TSejarah::decode(b.data());
    EXPECT_EQ(back.Tipe, 3);
    EXPECT_EQ(back.Waktu, 46086.5);
    EXPECT_EQ(back.NamaFile, s.NamaFile);

    s.NamaFile = std::string(300, 'n');
    // Names are cut to 250 bytes.
    EXPECT_EQ(TSejarah::decode(s.encode().data()).NamaFile, std::string(250, 'n'));
}

TEST(TKodeSetorLayout, EntryAndThickness) {
    TKodeSetor k;
    k.Tipe = TipeKode;
    k.Uraian1 = "PPh Final PP46";
    k.Uraian2 = "dua";
    k.Uraian3 = "tiga";
    k.KodeAkun = "4111289"; // cut to 6
    k.KodeJenis = "420";
    const TKodeSetor::Bytes b = k.encode();
    EXPECT_EQ(b[0], 3);
    EXPECT_EQ(readPString(b.data() + 1, 50), "PPh Final PP46");
    EXPECT_EQ(readPString(b.data() + 52, 50), "dua");
    EXPECT_EQ(readPString(b.data() + 103, 50), "tiga");
    // The 7-character KodeAkun is stored cut to 6, so its length byte reads 6.
    EXPECT_EQ(b[154], 6);
    EXPECT_EQ(readPString(b.data() + 154, 6), "411128");
    EXPECT_EQ(readPString(b.data() + 161, 3), "420");
    const TKodeSetor back = TKodeSetor::decode(b.data());
    EXPECT_EQ(back.Uraian1, k.Uraian1);
    EXPECT_EQ(back.KodeAkun, "411128");
    EXPECT_EQ(back.KodeJenis, "420");

    // A thickness record keeps only its text; everything else is zero.
    k.Tipe = TipeTebal;
    k.KodeJenis = "10";
    const TKodeSetor::Bytes t = k.encode();
    TKodeSetor::Bytes expected{};
    // Thickness kind 9 keeps only the KodeJenis text at 161, here with length 2.
    expected[0] = 9;
    expected[161] = 2;
    expected[162] = '1';
    expected[163] = '0';
    EXPECT_EQ(t, expected);

    k.Tipe = 0;
    // Kind 0 encodes no field at all, so the whole record is zero.
    EXPECT_EQ(k.encode(), TKodeSetor::Bytes{});
}

} // namespace
