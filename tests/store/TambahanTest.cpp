#include "store/TDataSSP.h"

#include "store/LittleEndian.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>

using namespace setoran;

namespace {

TDataSSP pembayaran(std::uint16_t nomor, double nilai) {
    TDataSSP t;
    t.Tipe = TipeSSP;
    t.Nomor = nomor;
    t.Tanggal = "5 Maret 2026";
    t.Uraian1 = "PPh Pasal 21 Maret";
    t.TTD = "Budi Santoso";
    t.KodeAkun = "411121";
    t.KodeJenis = "100";
    t.Bulan[2] = 1;
    t.Tahun = 2026;
    t.NoKetetapan = "";
    t.Nilai = nilai;
    return t;
}

TDataSSP denganBukti(TDataSSP t) {
    t.KodeBilling = "012345678901234";
    t.NTPN = "A1B2C3D4E5F6G7H8";
    t.NTB = "BNI-000123456789";
    t.TanggalBayar = "2026-04-10";
    return t;
}

TDataSSP wajibPajak(const std::string& npwp, const std::string& nitku = "") {
    TDataSSP wp;
    wp.Tipe = TipeWP;
    wp.aturNPWP(npwp);
    wp.NITKU = nitku;
    wp.NamaWP = "PT Sinar Harapan Nusantara";
    wp.Kota = "Bandung";
    return wp;
}

// A writer that knows only the documented layout, as older versions write: it sets the kind, the fields of
// the kind (a text's length byte and its bytes, the rest of its room untouched) and leaves every other byte
// of the buffer it is given.
void tulisLama(TDataSSP::Bytes& b, const TDataSSP& t) {
    const auto teks = [&](std::size_t off, const std::string& s) {
        b[off] = static_cast<std::uint8_t>(s.size());
        std::memcpy(b.data() + off + 1, s.data(), s.size());
    };
    b[0] = t.Tipe;
    if (t.Tipe == TipeSSP) {
        le::putU16(b.data() + 2, t.Nomor);
        teks(655, t.KodeAkun);
        teks(662, t.KodeJenis);
        teks(684, t.NoKetetapan);
        teks(72, t.Uraian1);
        teks(123, t.Uraian2);
        teks(174, t.Uraian3);
        for (std::size_t m = 0; m < 12; ++m)
            b[666 + m] = t.Bulan[m];
        le::putI32(b.data() + 680, t.Tahun);
        le::putF64(b.data() + 704, t.Nilai);
        teks(46, t.Tanggal);
        teks(605, t.TTD);
    } else if (t.Tipe == TipeWP) {
        teks(4, t.NPWP);
        teks(225, t.NamaWP);
        teks(301, t.Alamat1);
        teks(453, t.Alamat2);
        teks(636, t.NOP);
        teks(377, t.AlamatOP1);
        teks(529, t.AlamatOP2);
        teks(20, t.Kota);
        teks(605, t.TTD);
    }
}

// The documented fields of a record's kind, all that a reader that knows only those ever looks at.
std::string bidangTerdokumentasi(const TDataSSP& t) {
    std::string s = std::to_string(t.Tipe);
    const auto tambah = [&](std::initializer_list<const std::string*> bidang) {
        for (const std::string* f : bidang)
            s += '|' + *f;
    };
    if (t.Tipe == TipeSSP) {
        s += '|' + std::to_string(t.Nomor);
        tambah({&t.Tanggal, &t.Uraian1, &t.Uraian2, &t.Uraian3, &t.TTD, &t.KodeAkun, &t.KodeJenis, &t.NoKetetapan});
        for (auto m : t.Bulan)
            s += std::to_string(m);
        s += '|' + std::to_string(t.Tahun) + '|' + std::to_string(t.Nilai);
    } else if (t.Tipe == TipeWP) {
        tambah({&t.NPWP, &t.Kota, &t.NamaWP, &t.Alamat1, &t.AlamatOP1, &t.Alamat2, &t.AlamatOP2, &t.TTD, &t.NOP});
    }
    return s;
}

TEST(Tambahan, ProofRoundTripsAtItsOffsets) {
    const TDataSSP t = denganBukti(pembayaran(7, 1500000));
    const auto b = t.encode();
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(b.data() + 225), 4), "SSPB");
    EXPECT_EQ(b[229], 1);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(b.data() + 230), 15), "012345678901234");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(b.data() + 245), 16), "A1B2C3D4E5F6G7H8");
    EXPECT_EQ(b[261], 16);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(b.data() + 262), 16), "BNI-000123456789");
    EXPECT_EQ(le::getU32(b.data() + 282), 20260410U);
    // zlib's crc32 of bytes 225 to 285, Nomor, KodeAkun, KodeJenis, Bulan, Tahun and Nilai of this record.
    EXPECT_EQ(le::getU32(b.data() + 286), 0x60D3298DU);
    for (std::size_t i = 290; i < 301; ++i)
        EXPECT_EQ(b[i], 0) << i;

    const TDataSSP u = TDataSSP::decode(b.data());
    EXPECT_EQ(u.KodeBilling, t.KodeBilling);
    EXPECT_EQ(u.NTPN, t.NTPN);
    EXPECT_EQ(u.NTB, t.NTB);
    EXPECT_EQ(u.TanggalBayar, t.TanggalBayar);

    // Proof in part only: the other fields stay empty.
    TDataSSP sebagian = pembayaran(8, 10);
    sebagian.NTPN = "0000111122223333";
    const TDataSSP v = TDataSSP::decode(sebagian.encode().data());
    EXPECT_EQ(v.NTPN, sebagian.NTPN);
    EXPECT_EQ(v.KodeBilling, "");
    EXPECT_EQ(v.TanggalBayar, "");
}

TEST(Tambahan, AdditionsChangeNothingAnOlderReaderSees) {
    const TDataSSP polos = pembayaran(7, 1500000);
    const auto a = polos.encode();
    const auto b = denganBukti(polos).encode();
    EXPECT_EQ(bidangTerdokumentasi(TDataSSP::decode(a.data())), bidangTerdokumentasi(TDataSSP::decode(b.data())));
    // A payment without proof is written exactly as before.
    for (std::size_t i = 225; i < 301; ++i)
        EXPECT_EQ(a[i], 0);

    // The taxpayer: a 16-digit NPWP starting with "0" keeps its old form in the 15-digit field, a NIK leaves
    // it empty so that older versions refuse to print rather than print a wrong number.
    TDataSSP lama = wajibPajak("0123456789012345", "0123456789012345000001");
    TDataSSP tanpa = lama;
    tanpa.NPWP16.clear();
    tanpa.NITKU.clear();
    EXPECT_EQ(bidangTerdokumentasi(TDataSSP::decode(lama.encode().data())),
              bidangTerdokumentasi(TDataSSP::decode(tanpa.encode().data())));
    EXPECT_EQ(TDataSSP::decode(lama.encode().data()).NPWP, "123456789012345");
    const auto nik = wajibPajak("3171234567890123").encode();
    EXPECT_EQ(nik[4], 0);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(nik.data() + 72), 4), "SSPW");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(nik.data() + 77), 16), "3171234567890123");
    const TDataSSP baca = TDataSSP::decode(nik.data());
    EXPECT_EQ(baca.NPWP, "");
    EXPECT_EQ(baca.NPWP16, "3171234567890123");
    EXPECT_EQ(baca.nomorNPWP(), "3171234567890123");
}

TEST(Tambahan, TypedNpwpGoesToTheRightFields) {
    struct Kasus {
        const char* diketik;
        const char* npwp;
        const char* npwp16;
    };
    for (const Kasus& k :
         {Kasus{"123456789012345", "123456789012345", ""},
          Kasus{"0123456789012345", "123456789012345", "0123456789012345"},
          Kasus{"3171234567890123", "", "3171234567890123"}, Kasus{"12345", "12345", ""}, Kasus{"", "", ""}}) {
        const TDataSSP wp = TDataSSP::decode(wajibPajak(k.diketik).encode().data());
        EXPECT_EQ(wp.NPWP, k.npwp) << k.diketik;
        EXPECT_EQ(wp.NPWP16, k.npwp16) << k.diketik;
        EXPECT_EQ(wp.nomorNPWP(), k.diketik);
    }
}

// What older versions leave behind never shows as a payment's proof.
TEST(Tambahan, LeftoverBytesNeverShowAsProof) {
    const TDataSSP lunas = denganBukti(pembayaran(5, 250000));
    const TDataSSP lain = pembayaran(9, 250000);

    // A freed slot reused: the freed payment's bytes stay under the new payment.
    TDataSSP::Bytes b = lunas.encode();
    b[0] = TipeKosong;
    tulisLama(b, lain);
    EXPECT_FALSE(TDataSSP::decode(b.data()).adaBukti());

    // An append copies the last record read, here a payment with proof.
    b = lunas.encode();
    tulisLama(b, lain);
    EXPECT_FALSE(TDataSSP::decode(b.data()).adaBukti());

    // An edit keeps the payment's own old bytes: a change of what the proof proves drops it.
    struct Ubah {
        const char* apa;
        void (*ubah)(TDataSSP&);
    };
    for (const Ubah& u :
         {Ubah{"Nilai", [](TDataSSP& t) { t.Nilai = 260000; }},
          Ubah{"KodeAkun", [](TDataSSP& t) { t.KodeAkun = "411128"; }},
          Ubah{"KodeJenis", [](TDataSSP& t) { t.KodeJenis = "420"; }},
          Ubah{"Bulan", [](TDataSSP& t) { t.Bulan[3] = 1; }}, Ubah{"Tahun", [](TDataSSP& t) { t.Tahun = 2025; }},
          Ubah{"Nomor", [](TDataSSP& t) { t.Nomor = 6; }}}) {
        b = lunas.encode();
        TDataSSP t = lunas;
        u.ubah(t);
        tulisLama(b, t);
        EXPECT_FALSE(TDataSSP::decode(b.data()).adaBukti()) << u.apa;
    }
    // A new description of the same payment keeps its proof.
    b = lunas.encode();
    TDataSSP t = lunas;
    t.Uraian1 = "PPh 21 Maret, dibetulkan";
    tulisLama(b, t);
    EXPECT_EQ(TDataSSP::decode(b.data()).NTPN, lunas.NTPN);
}

TEST(Tambahan, LeftoverBytesNeverShowAsTheTaxpayersNumbers) {
    const TDataSSP wp = wajibPajak("0123456789012345", "0123456789012345000001");

    // An older version edits the taxpayer and types another 15-digit NPWP: the 16-digit one goes.
    TDataSSP::Bytes b = wp.encode();
    TDataSSP lama = TDataSSP::decode(b.data());
    lama.NPWP = "987654321098765";
    tulisLama(b, lama);
    const TDataSSP baca = TDataSSP::decode(b.data());
    EXPECT_EQ(baca.NPWP16, "");
    EXPECT_EQ(baca.NITKU, "");
    EXPECT_EQ(baca.nomorNPWP(), "987654321098765");

    // A new address of the same taxpayer keeps them.
    b = wp.encode();
    lama = TDataSSP::decode(b.data());
    lama.Alamat1 = "Jl. Asia Afrika No. 8";
    tulisLama(b, lama);
    EXPECT_EQ(TDataSSP::decode(b.data()).NITKU, "0123456789012345000001");

    // A taxpayer record appended after a payment with proof, by an older version, has none of it.
    b = denganBukti(pembayaran(3, 10)).encode();
    TDataSSP baru;
    baru.Tipe = TipeWP;
    baru.NPWP = "123456789012345";
    tulisLama(b, baru);
    EXPECT_EQ(TDataSSP::decode(b.data()).NPWP16, "");
}

TEST(Tambahan, DamagedOrInvalidBlocksReadAsMissing) {
    const auto asli = denganBukti(pembayaran(5, 250000)).encode();
    for (std::size_t i = 225; i < 290; ++i) {
        auto b = asli;
        b[i] ^= 0x01;
        EXPECT_FALSE(TDataSSP::decode(b.data()).adaBukti()) << "byte " << i;
    }
    // An invalid proof is never written.
    TDataSSP salah = pembayaran(5, 1);
    salah.NTPN = "a1b2";
    EXPECT_FALSE(TDataSSP::decode(salah.encode().data()).adaBukti());
    TDataSSP::Bytes kosong{};
    kosong[0] = TipeSSP;
    EXPECT_FALSE(TDataSSP::decode(kosong.data()).adaBukti());
}

TEST(Tambahan, TypedDueDateRoundTripsBesideTheProofAndAlone) {
    for (const TDataSSP& asal : {pembayaran(4, 900000), denganBukti(pembayaran(4, 900000))}) {
        TDataSSP t = asal;
        t.KodeJenis = "300";
        t.JatuhTempo = "2026-03-31";
        const auto b = t.encode();
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(b.data() + 301), 4), "SSPJ");
        EXPECT_EQ(b[305], 1);
        EXPECT_EQ(le::getU32(b.data() + 306), 20260331U);
        for (std::size_t i = 314; i < 377; ++i)
            EXPECT_EQ(b[i], 0) << i;
        const TDataSSP u = TDataSSP::decode(b.data());
        EXPECT_EQ(u.JatuhTempo, "2026-03-31");
        EXPECT_EQ(u.NTPN, t.NTPN);
        // An older reader sees the same payment: the block lies in room a payment never uses.
        TDataSSP tanpa = t;
        tanpa.JatuhTempo.clear();
        EXPECT_EQ(bidangTerdokumentasi(u), bidangTerdokumentasi(TDataSSP::decode(tanpa.encode().data())));
    }
    // No date, or one that is not a real date, writes no block.
    for (const char* salah : {"", "2026-02-30", "31-03-2026"}) {
        TDataSSP t = pembayaran(4, 1);
        t.JatuhTempo = salah;
        const auto b = t.encode();
        EXPECT_EQ(b[301], 0) << salah;
        EXPECT_EQ(TDataSSP::decode(b.data()).JatuhTempo, "") << salah;
    }
}

TEST(Tambahan, DamagedOrStrayDueDateBlocksReadAsMissing) {
    TDataSSP t = pembayaran(5, 250000);
    t.JatuhTempo = "2026-04-30";
    const auto asli = t.encode();
    for (std::size_t i = 301; i < 314; ++i) {
        auto b = asli;
        b[i] ^= 0x01;
        EXPECT_EQ(TDataSSP::decode(b.data()).JatuhTempo, "") << "byte " << i;
    }
    // Left beside another payment by an older version's reuse of the slot, or after an edit of what it belongs to.
    auto b = asli;
    b[0] = TipeKosong;
    tulisLama(b, pembayaran(9, 250000));
    EXPECT_EQ(TDataSSP::decode(b.data()).JatuhTempo, "");
    b = asli;
    TDataSSP ubah = t;
    ubah.Tahun = 2025;
    tulisLama(b, ubah);
    EXPECT_EQ(TDataSSP::decode(b.data()).JatuhTempo, "");
    // A taxpayer record never has one, whatever its address holds.
    b = asli;
    b[0] = TipeWP;
    EXPECT_EQ(TDataSSP::decode(b.data()).JatuhTempo, "");
}

TEST(AcakTambahan, RandomRecordsNeverYieldInvalidAdditions) {
    std::mt19937 acak(11);
    TDataSSP::Bytes b{};
    for (int n = 0; n < 20000; ++n) {
        for (auto& x : b)
            x = static_cast<std::uint8_t>(acak());
        b[0] = n % 2 ? TipeSSP : TipeWP;
        const TDataSSP t = TDataSSP::decode(b.data());
        EXPECT_FALSE(t.adaBukti());
        EXPECT_EQ(t.NPWP16, "");
        EXPECT_EQ(t.JatuhTempo, "");
    }
}

} // namespace
