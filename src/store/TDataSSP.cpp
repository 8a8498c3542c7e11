#include "store/TDataSSP.h"

#include "store/FixedString.h"
#include "store/LittleEndian.h"

#include <algorithm>

namespace setoran {

namespace {

// Offsets of the 744-byte layout; each text's room follows its length byte.
enum Offset : std::size_t {
    OffTipe = 0,
    OffNomor = 2,
    OffNPWP = 4,
    OffKota = 20,
    OffTanggal = 46,
    OffUraian1 = 72,
    OffUraian2 = 123,
    OffUraian3 = 174,
    OffNamaWP = 225,
    OffAlamat1 = 301,
    OffAlamatOP1 = 377,
    OffAlamat2 = 453,
    OffAlamatOP2 = 529,
    OffTTD = 605,
    OffNOP = 636,
    OffKodeAkun = 655,
    OffKodeJenis = 662,
    OffBulan = 666,
    OffTahun = 680,
    OffNoKetetapan = 684,
    OffNilai = 704,
    OffNamaTTD = 712,
};

} // namespace

TDataSSP::Bytes TDataSSP::encode() const {
    Bytes b{};
    std::uint8_t* p = b.data();
    p[OffTipe] = Tipe;
    switch (Tipe) {
    case TipeWP:
        writePString(p + OffNPWP, 15, NPWP);
        writePString(p + OffKota, 25, Kota);
        writePString(p + OffNamaWP, 75, NamaWP);
        writePString(p + OffAlamat1, 75, Alamat1);
        writePString(p + OffAlamatOP1, 75, AlamatOP1);
        writePString(p + OffAlamat2, 75, Alamat2);
        writePString(p + OffAlamatOP2, 75, AlamatOP2);
        writePString(p + OffTTD, 30, TTD);
        writePString(p + OffNOP, 18, NOP);
        break;
    case TipeSSP:
        le::putU16(p + OffNomor, Nomor);
        writePString(p + OffTanggal, 25, Tanggal);
        writePString(p + OffUraian1, 50, Uraian1);
        writePString(p + OffUraian2, 50, Uraian2);
        writePString(p + OffUraian3, 50, Uraian3);
        writePString(p + OffTTD, 30, TTD);
        writePString(p + OffKodeAkun, 6, KodeAkun);
        writePString(p + OffKodeJenis, 3, KodeJenis);
        for (std::size_t i = 0; i < Bulan.size(); ++i)
            p[OffBulan + i] = Bulan[i];
        le::putI32(p + OffTahun, Tahun);
        writePString(p + OffNoKetetapan, 15, NoKetetapan);
        le::putF64(p + OffNilai, Nilai);
        break;
    case TipeTTD:
        writePString(p + OffNamaTTD, 30, NamaTTD);
        break;
    default:
        break;
    }
    return b;
}

TDataSSP TDataSSP::decode(const std::uint8_t* p) {
    TDataSSP t;
    t.Tipe = p[OffTipe];
    t.Nomor = le::getU16(p + OffNomor);
    t.NPWP = readPString(p + OffNPWP, 15);
    t.Kota = readPString(p + OffKota, 25);
    t.Tanggal = readPString(p + OffTanggal, 25);
    t.Uraian1 = readPString(p + OffUraian1, 50);
    t.Uraian2 = readPString(p + OffUraian2, 50);
    t.Uraian3 = readPString(p + OffUraian3, 50);
    t.NamaWP = readPString(p + OffNamaWP, 75);
    t.Alamat1 = readPString(p + OffAlamat1, 75);
    t.AlamatOP1 = readPString(p + OffAlamatOP1, 75);
    t.Alamat2 = readPString(p + OffAlamat2, 75);
    t.AlamatOP2 = readPString(p + OffAlamatOP2, 75);
    t.TTD = readPString(p + OffTTD, 30);
    t.NOP = readPString(p + OffNOP, 18);
    t.KodeAkun = readPString(p + OffKodeAkun, 6);
    t.KodeJenis = readPString(p + OffKodeJenis, 3);
    for (std::size_t i = 0; i < t.Bulan.size(); ++i)
        t.Bulan[i] = p[OffBulan + i];
    t.Tahun = le::getI32(p + OffTahun);
    t.NoKetetapan = readPString(p + OffNoKetetapan, 15);
    t.Nilai = le::getF64(p + OffNilai);
    t.NamaTTD = readPString(p + OffNamaTTD, 30);
    return t;
}

namespace medan {

namespace {
std::string_view teks(const std::uint8_t* p, std::size_t room) {
    return {reinterpret_cast<const char*>(p + 1), std::min<std::size_t>(p[0], room)};
}
} // namespace

std::uint16_t Nomor(const std::uint8_t* bytes) {
    return le::getU16(bytes + OffNomor);
}
std::int32_t Tahun(const std::uint8_t* bytes) {
    return le::getI32(bytes + OffTahun);
}
double Nilai(const std::uint8_t* bytes) {
    return le::getF64(bytes + OffNilai);
}
std::string_view KodeAkun(const std::uint8_t* bytes) {
    return teks(bytes + OffKodeAkun, 6);
}
std::string_view KodeJenis(const std::uint8_t* bytes) {
    return teks(bytes + OffKodeJenis, 3);
}
std::string_view NamaTTD(const std::uint8_t* bytes) {
    return teks(bytes + OffNamaTTD, 30);
}
std::string_view Tanggal(const std::uint8_t* bytes) {
    return teks(bytes + OffTanggal, 25);
}
std::string_view Uraian1(const std::uint8_t* bytes) {
    return teks(bytes + OffUraian1, 50);
}
std::string_view Uraian2(const std::uint8_t* bytes) {
    return teks(bytes + OffUraian2, 50);
}
std::string_view Uraian3(const std::uint8_t* bytes) {
    return teks(bytes + OffUraian3, 50);
}
std::string_view TTD(const std::uint8_t* bytes) {
    return teks(bytes + OffTTD, 30);
}
std::string_view NoKetetapan(const std::uint8_t* bytes) {
    return teks(bytes + OffNoKetetapan, 15);
}
bool Bulan(const std::uint8_t* bytes, unsigned m) {
    return TandaBulan(bytes, m) == 1;
}
std::uint8_t TandaBulan(const std::uint8_t* bytes, unsigned m) {
    return bytes[OffBulan + m - 1];
}

} // namespace medan

} // namespace setoran
