#include "store/TDataSSP.h"

#include "store/FixedString.h"
#include "store/LittleEndian.h"
#include "text/NomorPajak.h"

#include <algorithm>
#include <cstring>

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

// The additions, in room a record's kind leaves unused. Each block starts with a marker and a version;
// ASCII texts fill their room from the start and the rest of it is zero; a block ends in a CRC-32.
// A payment's proof lies in the taxpayer name's room (its first byte there would be a length above 75).
constexpr std::uint8_t PenandaBukti[4] = {'S', 'S', 'P', 'B'};
enum OffsetBukti : std::size_t {
    OffBukti = OffNamaWP,        // 225, marker
    OffBuktiVersi = 229,         // 1
    OffKodeBilling = 230,        // 15 digits
    OffNTPN = 245,               // 16 characters
    OffNTB = 261,                // length byte, 20 characters
    OffTanggalBayar = 282,       // uint32 YYYYMMDD, 0 for none
    OffBuktiCek = 286,           // CRC-32 of 225 to 285 and of the payment's number, codes, months, year, amount
    AkhirBukti = OffBuktiCek + 4 // 290
};
// The taxpayer's 16-digit numbers lie in the first description line's room (a length there is at most 50).
constexpr std::uint8_t PenandaNPWP[4] = {'S', 'S', 'P', 'W'};
enum OffsetNPWP : std::size_t {
    OffNPWPBaru = OffUraian1,  // 72, marker
    OffNPWPVersi = 76,         // 1
    OffNPWP16 = 77,            // 16 digits
    OffNITKU = 93,             // 22 digits
    OffNPWPCek = 115,          // CRC-32 of 72 to 114 and of the NPWP field (length byte and text)
    AkhirNPWP = OffNPWPCek + 4 // 119
};
constexpr std::uint8_t VersiTambahan = 1;

// CRC-32 of zlib and PNG, a byte at a time through a table made at compile time.
struct TabelCrc {
    std::uint32_t nilai[256]{};
    constexpr TabelCrc() {
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t c = i;
            for (int k = 0; k < 8; ++k)
                c = (c >> 1) ^ (0xEDB88320U & (0U - (c & 1U)));
            nilai[i] = c;
        }
    }
};
constexpr TabelCrc Crc{};

class Crc32 {
public:
    void tambah(const std::uint8_t* p, std::size_t n) {
        for (std::size_t i = 0; i < n; ++i)
            m_nilai = Crc.nilai[(m_nilai ^ p[i]) & 0xFFU] ^ (m_nilai >> 8);
    }
    // A text field: its length byte and the bytes it counts, not the undefined rest of its room.
    void tambahTeks(const std::uint8_t* p, std::size_t room) { tambah(p, 1 + std::min<std::size_t>(p[0], room)); }
    std::uint32_t nilai() const { return ~m_nilai; }

private:
    std::uint32_t m_nilai = 0xFFFFFFFFU;
};

std::uint32_t jumlahCekBukti(const std::uint8_t* p) {
    Crc32 crc;
    crc.tambah(p + OffBukti, OffBuktiCek - OffBukti);
    crc.tambah(p + OffNomor, 2);
    crc.tambahTeks(p + OffKodeAkun, 6);
    crc.tambahTeks(p + OffKodeJenis, 3);
    crc.tambah(p + OffBulan, 12);
    crc.tambah(p + OffTahun, 4);
    crc.tambah(p + OffNilai, 8);
    return crc.nilai();
}

std::uint32_t jumlahCekNPWP(const std::uint8_t* p) {
    Crc32 crc;
    crc.tambah(p + OffNPWPBaru, OffNPWPCek - OffNPWPBaru);
    crc.tambahTeks(p + OffNPWP, 15);
    return crc.nilai();
}

void tulisAscii(std::uint8_t* p, std::size_t room, std::string_view teks) {
    std::memcpy(p, teks.data(), std::min(room, teks.size()));
}

// An ASCII field: its bytes up to the first zero; the rest of the room must be zero too.
bool bacaAscii(const std::uint8_t* p, std::size_t room, std::string& teks) {
    const auto* akhir = std::find(p, p + room, std::uint8_t{0});
    if (std::any_of(akhir, p + room, [](std::uint8_t b) { return b != 0; }))
        return false;
    teks.assign(reinterpret_cast<const char*>(p), static_cast<std::size_t>(akhir - p));
    return true;
}

std::uint32_t tanggalKeAngka(const std::string& tanggal) {
    if (!tanggalSah(tanggal))
        return 0;
    return static_cast<std::uint32_t>(std::stoul(tanggal.substr(0, 4)) * 10000 +
                                      std::stoul(tanggal.substr(5, 2)) * 100 + std::stoul(tanggal.substr(8, 2)));
}

std::string angkaKeTanggal(std::uint32_t n) {
    if (n == 0 || n > 99991231)
        return {};
    std::string t = std::to_string(n);
    t.insert(0, 8 - t.size(), '0');
    return t.substr(0, 4) + '-' + t.substr(4, 2) + '-' + t.substr(6, 2);
}

bool penanda(const std::uint8_t* p, const std::uint8_t (&tanda)[4]) {
    return std::equal(tanda, tanda + 4, p) && p[4] == VersiTambahan;
}

void tulisBukti(std::uint8_t* p, const TDataSSP& t) {
    if (!setoran::cekBukti(t.KodeBilling, t.NTPN, t.NTB, t.TanggalBayar).empty() || !t.adaBukti())
        return;
    std::copy(PenandaBukti, PenandaBukti + 4, p + OffBukti);
    p[OffBuktiVersi] = VersiTambahan;
    tulisAscii(p + OffKodeBilling, 15, t.KodeBilling);
    tulisAscii(p + OffNTPN, 16, t.NTPN);
    p[OffNTB] = static_cast<std::uint8_t>(t.NTB.size());
    tulisAscii(p + OffNTB + 1, 20, t.NTB);
    le::putU32(p + OffTanggalBayar, tanggalKeAngka(t.TanggalBayar));
    le::putU32(p + OffBuktiCek, jumlahCekBukti(p));
}

void tulisNPWPBaru(std::uint8_t* p, const TDataSSP& t) {
    if (t.NPWP16.empty() && t.NITKU.empty())
        return;
    if (t.NPWP16.size() != 16 || !cekNPWP(t.NPWP16, t.NITKU, false).empty())
        return;
    std::copy(PenandaNPWP, PenandaNPWP + 4, p + OffNPWPBaru);
    p[OffNPWPVersi] = VersiTambahan;
    tulisAscii(p + OffNPWP16, 16, t.NPWP16);
    tulisAscii(p + OffNITKU, 22, t.NITKU);
    le::putU32(p + OffNPWPCek, jumlahCekNPWP(p));
}

void bacaNPWPBaru(const std::uint8_t* p, TDataSSP& t) {
    if (!penanda(p + OffNPWPBaru, PenandaNPWP) || le::getU32(p + OffNPWPCek) != jumlahCekNPWP(p))
        return;
    std::string n16, nitku;
    if (!bacaAscii(p + OffNPWP16, 16, n16) || !bacaAscii(p + OffNITKU, 22, nitku) || n16.size() != 16 ||
        !cekNPWP(n16, nitku, false).empty())
        return;
    // The 15-digit field must still be this number's old form, so an older version's change of it wins.
    if (npwp15(n16) != t.NPWP)
        return;
    t.NPWP16 = n16;
    t.NITKU = nitku;
}

} // namespace

std::string TDataSSP::nomorNPWP() const {
    return NPWP16.empty() ? NPWP : NPWP16;
}

void TDataSSP::aturNPWP(std::string_view npwp) {
    if (npwp.size() == 16 && semuaAngka(npwp)) {
        NPWP16 = std::string(npwp);
        NPWP = npwp15(npwp);
    } else {
        NPWP16.clear();
        NPWP = std::string(npwp);
    }
}

bool TDataSSP::adaBukti() const {
    return !KodeBilling.empty() || !NTPN.empty() || !NTB.empty() || !TanggalBayar.empty();
}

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
        tulisNPWPBaru(p, *this);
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
        tulisBukti(p, *this);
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
    if (t.Tipe == TipeSSP) {
        BuktiBayar b = medan::Bukti(p);
        t.KodeBilling = std::move(b.KodeBilling);
        t.NTPN = std::move(b.NTPN);
        t.NTB = std::move(b.NTB);
        t.TanggalBayar = std::move(b.TanggalBayar);
    } else if (t.Tipe == TipeWP) {
        bacaNPWPBaru(p, t);
    }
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

BuktiBayar Bukti(const std::uint8_t* p) {
    BuktiBayar b;
    if (!penanda(p + OffBukti, PenandaBukti) || le::getU32(p + OffBuktiCek) != jumlahCekBukti(p) || p[OffNTB] > 20)
        return {};
    if (!bacaAscii(p + OffKodeBilling, 15, b.KodeBilling) || !bacaAscii(p + OffNTPN, 16, b.NTPN) ||
        !bacaAscii(p + OffNTB + 1, 20, b.NTB) || b.NTB.size() != p[OffNTB])
        return {};
    b.TanggalBayar = angkaKeTanggal(le::getU32(p + OffTanggalBayar));
    if (!setoran::cekBukti(b.KodeBilling, b.NTPN, b.NTB, b.TanggalBayar).empty() ||
        (b.TanggalBayar.empty() && le::getU32(p + OffTanggalBayar) != 0))
        return {};
    return b;
}

} // namespace medan

} // namespace setoran
