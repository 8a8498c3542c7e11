#include "dokumen/Aturan.h"
#include "text/NomorPajak.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace setoran;

namespace {

TDataSSP wajibPajak(const std::string& npwp) {
    TDataSSP wp;
    wp.Tipe = TipeWP;
    wp.aturNPWP(npwp);
    return wp;
}

TDataSSP pembayaran() {
    TDataSSP t;
    t.Tipe = TipeSSP;
    t.Nomor = 7;
    t.KodeAkun = "411128";
    t.KodeJenis = "420";
    t.Uraian1 = "PPh Final";
    t.Tahun = 2026;
    t.TTD = "Ani";
    return t;
}

struct KasusBayar {
    const char* nama;
    std::function<void(TDataSSP&)> ubah;
    const char* pesan; // empty: the payment passes
    Isian isian;
};

class CekPembayaranTest : public ::testing::TestWithParam<KasusBayar> {};

TEST_P(CekPembayaranTest, NamesTheFirstBoxAtFault) {
    TDataSSP t = pembayaran();
    GetParam().ubah(t);
    const Temuan hasil = cekSimpan(wajibPajak("012345678901234"), t);
    EXPECT_EQ(hasil.pesan, GetParam().pesan);
    EXPECT_EQ(hasil.isian, GetParam().isian);
    // What the document refuses is what the window refuses, less the taxpayer's number.
    EXPECT_EQ(cekPembayaran(t).pesan, hasil.pesan);
}

const KasusBayar SemuaKasusBayar[] = {
    KasusBayar{"Baik", [](TDataSSP&) {}, "", Isian::Tidak},
    KasusBayar{"TanpaTTD", [](TDataSSP& t) { t.TTD.clear(); }, PesanTTDKosong, Isian::TTD},
    KasusBayar{"BuktiSalah", [](TDataSSP& t) { t.NTPN = "abc"; }, PesanNTPN, Isian::NTPN},
    KasusBayar{"TanggalBayarSalah", [](TDataSSP& t) { t.TanggalBayar = "2026-02-30"; }, PesanTanggalBayar,
               Isian::TanggalBayar},
    KasusBayar{"JatuhTempoDiketik", [](TDataSSP& t) { t.JatuhTempo = "2026-03-31"; }, "", Isian::Tidak},
    KasusBayar{"JatuhTempoSalah", [](TDataSSP& t) { t.JatuhTempo = "31-03-2026"; }, PesanJatuhTempo, Isian::JatuhTempo},
    KasusBayar{"NomorNol", [](TDataSSP& t) { t.Nomor = 0; }, PesanNomor, Isian::Nomor},
    KasusBayar{"AkunBerhuruf", [](TDataSSP& t) { t.KodeAkun = "41a12b"; }, PesanKodeAkun, Isian::KodeAkun},
    KasusBayar{"AkunPendek", [](TDataSSP& t) { t.KodeAkun = "41112"; }, PesanKodeAkun, Isian::KodeAkun},
    KasusBayar{"JenisBerhuruf", [](TDataSSP& t) { t.KodeJenis = "x1y"; }, PesanKodeJenis, Isian::KodeJenis},
    KasusBayar{"JenisKosong", [](TDataSSP& t) { t.KodeJenis.clear(); }, PesanKodeJenis, Isian::KodeJenis},
    KasusBayar{"UraianPanjang", [](TDataSSP& t) { t.Uraian2 = std::string(51, 'u'); },
               "Uraian Pembayaran baris 2 paling banyak 50 huruf", Isian::Uraian2},
    // 26 letters of two bytes each fit the box's 50 characters but not the field's 50 bytes.
    KasusBayar{"UraianMultibyte",
               [](TDataSSP& t) {
                   t.Uraian1.clear();
                   for (int i = 0; i < 26; ++i)
                       t.Uraian1 += "\xC3\xA9";
               },
               "Uraian Pembayaran baris 1 terlalu panjang untuk disimpan: paling banyak 50 byte", Isian::Uraian1},
    KasusBayar{"TTDPanjang", [](TDataSSP& t) { t.TTD = std::string(31, 't'); }, "Tanda Tangan paling banyak 30 huruf",
               Isian::TTD},
    KasusBayar{"TanggalBerbaris", [](TDataSSP& t) { t.Tanggal = "1 Maret\n2026"; },
               "Tanggal harus satu baris tanpa karakter kendali", Isian::Tanggal}};

std::string namaKasus(const ::testing::TestParamInfo<KasusBayar>& i) {
    return i.param.nama;
}

INSTANTIATE_TEST_SUITE_P(Kasus, CekPembayaranTest, ::testing::ValuesIn(SemuaKasusBayar), namaKasus);

TEST(Aturan, SaveAndPrintNeedTheTaxpayersNumberFirst) {
    for (const char* npwp : {"", "01234567890123", "0123456789012345678"}) {
        SCOPED_TRACE(npwp);
        EXPECT_EQ(cekSimpan(wajibPajak(npwp), pembayaran()).isian, Isian::NPWP);
        EXPECT_EQ(cekCetak(wajibPajak(npwp), pembayaran()).pesan, PesanNPWP);
    }
    for (const char* npwp : {"012345678901234", "3201234567890001"}) {
        SCOPED_TRACE(npwp);
        EXPECT_FALSE(cekSimpan(wajibPajak(npwp), pembayaran()).ada());
        EXPECT_FALSE(cekCetak(wajibPajak(npwp), pembayaran()).ada());
    }
    TDataSSP tanpaTTD = pembayaran();
    tanpaTTD.TTD.clear();
    EXPECT_EQ(cekCetak(wajibPajak("012345678901234"), tanpaTTD).pesan, PesanTTDKosong);
}

TEST(Aturan, PaymentNumbersRunFrom1To65535) {
    EXPECT_TRUE(cekNomor(0).ada());
    EXPECT_FALSE(cekNomor(1).ada());
    EXPECT_FALSE(cekNomor(65535).ada());
    EXPECT_EQ(cekNomor(65536).pesan, PesanNomor);
    EXPECT_TRUE(cekNomor(-1).ada());
}

struct KasusWP {
    const char* nama;
    std::function<void(TDataSSP&)> ubah;
    const char* pesan;
    Isian isian;
};

class SiapkanWajibPajakTest : public ::testing::TestWithParam<KasusWP> {};

TEST_P(SiapkanWajibPajakTest, NamesTheFirstBoxAtFault) {
    TDataSSP wp = wajibPajak("012345678901234");
    wp.NamaWP = "CV Maju";
    GetParam().ubah(wp);
    const Temuan hasil = siapkanWajibPajak(wp);
    EXPECT_EQ(hasil.pesan, GetParam().pesan);
    EXPECT_EQ(hasil.isian, GetParam().isian);
}

const KasusWP SemuaKasusWP[] = {
    KasusWP{"Baik", [](TDataSSP&) {}, "", Isian::Tidak},
    KasusWP{"NPWPKosongBoleh", [](TDataSSP& wp) { wp.aturNPWP(""); }, "", Isian::Tidak},
    KasusWP{"NPWPPendek", [](TDataSSP& wp) { wp.aturNPWP("1234"); }, PesanNPWP, Isian::NPWP},
    KasusWP{"NITKULain", [](TDataSSP& wp) { wp.NITKU = "1234567890123456000000"; }, PesanNITKU, Isian::NITKU},
    KasusWP{"KotaPanjang", [](TDataSSP& wp) { wp.Kota = std::string(33, 'k'); }, "Kota paling banyak 25 huruf",
            Isian::Kota},
    KasusWP{"TTDPanjang", [](TDataSSP& wp) { wp.TTD = std::string(42, 't'); },
            "Nama Tanda tangan paling banyak 30 huruf", Isian::TTDWP},
    KasusWP{"NamaMultibyte",
            [](TDataSSP& wp) {
                wp.NamaWP.clear();
                for (int i = 0; i < 38; ++i)
                    wp.NamaWP += "\xC3\xA9";
            },
            "Nama WP terlalu panjang untuk disimpan: paling banyak 75 byte", Isian::NamaWP}};

std::string namaKasusWP(const ::testing::TestParamInfo<KasusWP>& i) {
    return i.param.nama;
}

INSTANTIATE_TEST_SUITE_P(Kasus, SiapkanWajibPajakTest, ::testing::ValuesIn(SemuaKasusWP), namaKasusWP);

TEST(Aturan, ANitkuMakesA15DigitNpwpSixteen) {
    TDataSSP wp = wajibPajak("012345678901234");
    wp.NITKU = "0012345678901234000001";
    EXPECT_FALSE(siapkanWajibPajak(wp).ada());
    EXPECT_EQ(wp.nomorNPWP(), "0012345678901234");
    EXPECT_EQ(wp.NPWP, "012345678901234");
}

} // namespace
