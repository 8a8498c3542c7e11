#include "dokumen/Aturan.h"

#include "store/FixedString.h"
#include "text/NomorPajak.h"

#include <algorithm>
#include <array>
#include <utility>

namespace setoran {

namespace {

// By Isian, in its order; each field's room is the record layout's. A box takes no more characters than its field
// keeps bytes: "Kota" keeps 25 bytes, so its box takes 25 characters, not the 50 a box of its width could show.
constexpr std::array<BatasIsian, 25> Batas{{
    {"", 0, 0},
    {"NPWP", 16, letak::NPWP16.ruang},
    {"NITKU", 22, letak::NITKU.ruang},
    {"Nama WP", 50, letak::NamaWP.ruang},
    {"Alamat", 75, letak::Alamat1.ruang},
    {"Alamat baris 2", 75, letak::Alamat2.ruang},
    {"NOP", 18, letak::NOP.ruang},
    {"Alamat OP baris 1", 75, letak::AlamatOP1.ruang},
    {"Alamat OP baris 2", 50, letak::AlamatOP2.ruang},
    {"Kota", 25, letak::Kota.ruang},
    {"Nama Tanda tangan", 30, letak::TTD.ruang},
    {"No", 5, 0},
    {"Kode Akun Pajak", 6, letak::KodeAkun.ruang},
    {"Kode Jenis Setoran", 3, letak::KodeJenis.ruang},
    {"Uraian Pembayaran baris 1", 50, letak::Uraian1.ruang},
    {"Uraian Pembayaran baris 2", 50, letak::Uraian2.ruang},
    {"Uraian Pembayaran baris 3", 50, letak::Uraian3.ruang},
    {"Nomor Ketetapan", 15, letak::NoKetetapan.ruang},
    {"Tanggal", 25, letak::Tanggal.ruang},
    {"Tanda Tangan", 30, letak::TTD.ruang},
    {"Kode Billing", 15, letak::KodeBilling.ruang},
    {"NTPN", 16, letak::NTPN.ruang},
    {"NTB", 20, letak::NTB.ruang},
    {"Tanggal Bayar", 10, 10},
    {"Jatuh Tempo", 10, 10},
}};

constexpr bool batasMuat() {
    for (const BatasIsian& b : Batas)
        if (b.ruang != 0 && b.huruf > b.ruang)
            return false;
    return true;
}
static_assert(batasMuat(), "a box must take no more characters than its field keeps bytes");

std::size_t jumlahHuruf(std::string_view teks) {
    return static_cast<std::size_t>(
        std::count_if(teks.begin(), teks.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

Temuan temuan(std::string pesan, Isian isian) {
    return {std::move(pesan), isian};
}

Temuan cekTeksSemua(std::initializer_list<std::pair<Isian, const std::string*>> daftar) {
    for (const auto& [isian, teks] : daftar)
        if (std::string salah = cekTeks(isian, *teks); !salah.empty())
            return temuan(std::move(salah), isian);
    return {};
}

} // namespace

const BatasIsian& batasIsian(Isian isian) {
    return Batas[static_cast<std::size_t>(isian)];
}

std::string cekTeks(Isian isian, std::string_view teks) {
    const BatasIsian& b = batasIsian(isian);
    const std::string judul = b.judul;
    if (sanitizeUtf8(teks) != teks)
        return judul + " bukan teks UTF-8 yang benar";
    if (std::any_of(teks.begin(), teks.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }))
        return judul + " harus satu baris tanpa karakter kendali";
    if (jumlahHuruf(teks) > b.huruf)
        return judul + " paling banyak " + std::to_string(b.huruf) + " huruf";
    if (teks.size() > b.ruang)
        return judul + " terlalu panjang untuk disimpan: paling banyak " + std::to_string(b.ruang) + " byte";
    return {};
}

Temuan cekNomor(std::int64_t nomor) {
    if (nomor < 1 || nomor > 65535)
        return temuan(PesanNomor, Isian::Nomor);
    return {};
}

Temuan cekPembayaran(const TDataSSP& t) {
    if (t.TTD.empty())
        return temuan(PesanTTDKosong, Isian::TTD);
    const std::pair<Isian, const char*> bukti[] = {{Isian::KodeBilling, PesanKodeBilling},
                                                   {Isian::NTPN, PesanNTPN},
                                                   {Isian::NTB, PesanNTB},
                                                   {Isian::TanggalBayar, PesanTanggalBayar}};
    if (std::string salah = cekBukti(t.KodeBilling, t.NTPN, t.NTB, t.TanggalBayar); !salah.empty()) {
        for (const auto& [isian, pesan] : bukti)
            if (salah == pesan)
                return temuan(std::move(salah), isian);
        return temuan(std::move(salah), Isian::Tidak);
    }
    if (!t.JatuhTempo.empty() && !tanggalSah(t.JatuhTempo))
        return temuan(PesanJatuhTempo, Isian::JatuhTempo);
    if (Temuan t1 = cekNomor(t.Nomor); t1.ada())
        return t1;
    if (t.KodeAkun.size() != 6 || !semuaAngka(t.KodeAkun))
        return temuan(PesanKodeAkun, Isian::KodeAkun);
    if (t.KodeJenis.size() != 3 || !semuaAngka(t.KodeJenis))
        return temuan(PesanKodeJenis, Isian::KodeJenis);
    return cekTeksSemua({{Isian::Uraian1, &t.Uraian1},
                         {Isian::Uraian2, &t.Uraian2},
                         {Isian::Uraian3, &t.Uraian3},
                         {Isian::NoKetetapan, &t.NoKetetapan},
                         {Isian::Tanggal, &t.Tanggal},
                         {Isian::TTD, &t.TTD}});
}

Temuan cekSimpan(const TDataSSP& wp, const TDataSSP& t) {
    if (!npwpSah(wp.nomorNPWP()))
        return temuan(PesanNPWP, Isian::NPWP);
    return cekPembayaran(t);
}

Temuan cekCetak(const TDataSSP& wp, const TDataSSP& t) {
    if (!npwpSah(wp.nomorNPWP()))
        return temuan(PesanNPWP, Isian::NPWP);
    if (t.TTD.empty())
        return temuan(PesanTTDKosong, Isian::TTD);
    return {};
}

Temuan siapkanWajibPajak(TDataSSP& wp) {
    // The file keeps a NITKU only beside the 16-digit NPWP it starts with.
    if (!wp.NITKU.empty() && wp.NPWP16.empty() && wp.NPWP.size() == 15 && npwpSah(wp.NPWP))
        wp.aturNPWP(npwp16(wp.NPWP));
    if (std::string salah = cekNPWP(wp.nomorNPWP(), wp.NITKU, true); !salah.empty())
        return temuan(salah, salah == PesanNPWP ? Isian::NPWP : Isian::NITKU);
    return cekTeksSemua({{Isian::NamaWP, &wp.NamaWP},
                         {Isian::Alamat1, &wp.Alamat1},
                         {Isian::Alamat2, &wp.Alamat2},
                         {Isian::NOP, &wp.NOP},
                         {Isian::AlamatOP1, &wp.AlamatOP1},
                         {Isian::AlamatOP2, &wp.AlamatOP2},
                         {Isian::Kota, &wp.Kota},
                         {Isian::TTDWP, &wp.TTD}});
}

} // namespace setoran
