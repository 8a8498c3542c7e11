#include "store/TDataSSP.h"

#include "store/FixedString.h"
#include "store/LittleEndian.h"
#include "text/NomorPajak.h"

#include <algorithm>
#include <cstring>

namespace setoran {

namespace {

constexpr std::size_t akhir(const LetakMedan& m) {
    return m.offset + m.ukuran();
}

// Within a kind no two fields share a byte, so that the additions lie in room their kind leaves unused.
constexpr bool tanpaTumpang() {
    for (std::uint8_t tipe = 0; tipe < 8; ++tipe) {
        std::array<bool, TDataSSP::Size> dipakai{};
        for (const LetakMedan& m : TataLetakSSP) {
            if (!m.milikJenis(tipe))
                continue;
            if (akhir(m) > TDataSSP::Size)
                return false;
            for (std::size_t i = m.offset; i < akhir(m); ++i) {
                if (dipakai[i])
                    return false;
                dipakai[i] = true;
            }
        }
    }
    return true;
}
static_assert(tanpaTumpang());

// Each addition is a block: a marker and a version, its fields one after another, then a CRC-32 of the block and
// of the fields it belongs to.
// A payment's proof lies in the taxpayer name's room (its first byte there would be a length above 75).
constexpr std::uint8_t PenandaBukti[4] = {'S', 'S', 'P', 'B'};
constexpr std::size_t OffBukti = letak::NamaWP.offset;
constexpr std::size_t OffBuktiVersi = OffBukti + 4;
constexpr std::size_t OffBuktiCek = akhir(letak::TanggalBayar);
static_assert(letak::KodeBilling.offset == OffBuktiVersi + 1 && akhir(letak::KodeBilling) == letak::NTPN.offset &&
              akhir(letak::NTPN) == letak::NTB.offset && akhir(letak::NTB) == letak::TanggalBayar.offset &&
              OffBuktiCek + 4 <= akhir(letak::NamaWP));
// A payment's typed due date lies in the first address line's room (its first byte there would be a length above 75).
constexpr std::uint8_t PenandaTempo[4] = {'S', 'S', 'P', 'J'};
constexpr std::size_t OffTempo = letak::Alamat1.offset;
constexpr std::size_t OffTempoVersi = OffTempo + 4;
constexpr std::size_t OffTempoCek = akhir(letak::JatuhTempo);
static_assert(letak::JatuhTempo.offset == OffTempoVersi + 1 && OffTempoCek + 4 <= akhir(letak::Alamat1));
// The taxpayer's 16-digit numbers lie in the first description line's room (a length there is at most 50).
constexpr std::uint8_t PenandaNPWP[4] = {'S', 'S', 'P', 'W'};
constexpr std::size_t OffNPWPBaru = letak::Uraian1.offset;
constexpr std::size_t OffNPWPVersi = OffNPWPBaru + 4;
constexpr std::size_t OffNPWPCek = akhir(letak::NITKU);
static_assert(letak::NPWP16.offset == OffNPWPVersi + 1 && akhir(letak::NPWP16) == letak::NITKU.offset &&
              OffNPWPCek + 4 <= akhir(letak::Uraian1));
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
    // A field of the record at p; a text's length byte and the bytes it counts, not the undefined rest of its room.
    void tambah(const std::uint8_t* p, const LetakMedan& m) {
        const std::uint8_t* q = p + m.offset;
        tambah(q, m.bentuk == BentukTeks ? 1 + std::min<std::size_t>(q[0], m.ruang) : m.ruang);
    }
    std::uint32_t nilai() const { return ~m_nilai; }

private:
    std::uint32_t m_nilai = 0xFFFFFFFFU;
};

// A payment's block and the fields it belongs to, so that a block left beside another payment never holds.
std::uint32_t jumlahCekPembayaran(const std::uint8_t* p, std::size_t awal, std::size_t cek) {
    Crc32 crc;
    crc.tambah(p + awal, cek - awal);
    for (const LetakMedan& m :
         {letak::Nomor, letak::KodeAkun, letak::KodeJenis, letak::Bulan, letak::Tahun, letak::Nilai})
        crc.tambah(p, m);
    return crc.nilai();
}

std::uint32_t jumlahCekBukti(const std::uint8_t* p) {
    return jumlahCekPembayaran(p, OffBukti, OffBuktiCek);
}

std::uint32_t jumlahCekTempo(const std::uint8_t* p) {
    return jumlahCekPembayaran(p, OffTempo, OffTempoCek);
}

std::uint32_t jumlahCekNPWP(const std::uint8_t* p) {
    Crc32 crc;
    crc.tambah(p + OffNPWPBaru, OffNPWPCek - OffNPWPBaru);
    crc.tambah(p, letak::NPWP);
    return crc.nilai();
}

// An addition's ASCII text fills its room from the start; the rest of the room stays zero.
void tulisAscii(std::uint8_t* p, const LetakMedan& m, std::string_view teks) {
    std::uint8_t* q = p + m.offset + (m.bentuk == BentukTeksAscii ? 1 : 0);
    if (m.bentuk == BentukTeksAscii)
        q[-1] = static_cast<std::uint8_t>(teks.size());
    std::memcpy(q, teks.data(), std::min(m.ruang, teks.size()));
}

// An addition's ASCII text: its bytes up to the first zero; the rest of the room must be zero too, and a length
// byte before it must count them.
bool bacaAscii(const std::uint8_t* p, const LetakMedan& m, std::string& teks) {
    const std::uint8_t* q = p + m.offset + (m.bentuk == BentukTeksAscii ? 1 : 0);
    const auto* ujung = std::find(q, q + m.ruang, std::uint8_t{0});
    if (std::any_of(ujung, q + m.ruang, [](std::uint8_t b) { return b != 0; }))
        return false;
    if (m.bentuk == BentukTeksAscii && q[-1] != ujung - q)
        return false;
    teks.assign(reinterpret_cast<const char*>(q), static_cast<std::size_t>(ujung - q));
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
    tulisAscii(p, letak::KodeBilling, t.KodeBilling);
    tulisAscii(p, letak::NTPN, t.NTPN);
    tulisAscii(p, letak::NTB, t.NTB);
    le::putU32(p + letak::TanggalBayar.offset, tanggalKeAngka(t.TanggalBayar));
    le::putU32(p + OffBuktiCek, jumlahCekBukti(p));
}

void tulisTempo(std::uint8_t* p, const TDataSSP& t) {
    if (!tanggalSah(t.JatuhTempo))
        return;
    std::copy(PenandaTempo, PenandaTempo + 4, p + OffTempo);
    p[OffTempoVersi] = VersiTambahan;
    le::putU32(p + letak::JatuhTempo.offset, tanggalKeAngka(t.JatuhTempo));
    le::putU32(p + OffTempoCek, jumlahCekTempo(p));
}

void tulisNPWPBaru(std::uint8_t* p, const TDataSSP& t) {
    if (t.NPWP16.empty() && t.NITKU.empty())
        return;
    if (t.NPWP16.size() != 16 || !cekNPWP(t.NPWP16, t.NITKU, false).empty())
        return;
    std::copy(PenandaNPWP, PenandaNPWP + 4, p + OffNPWPBaru);
    p[OffNPWPVersi] = VersiTambahan;
    tulisAscii(p, letak::NPWP16, t.NPWP16);
    tulisAscii(p, letak::NITKU, t.NITKU);
    le::putU32(p + OffNPWPCek, jumlahCekNPWP(p));
}

void bacaNPWPBaru(const std::uint8_t* p, TDataSSP& t) {
    if (!penanda(p + OffNPWPBaru, PenandaNPWP) || le::getU32(p + OffNPWPCek) != jumlahCekNPWP(p))
        return;
    std::string n16, nitku;
    if (!bacaAscii(p, letak::NPWP16, n16) || !bacaAscii(p, letak::NITKU, nitku) || n16.size() != 16 ||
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
    p[letak::Tipe.offset] = Tipe;
    for (const LetakMedan& m : TataLetakSSP)
        if (m.bentuk == BentukTeks && m.milikJenis(Tipe))
            writePString(p + m.offset, m.ruang, this->*m.teks);
    switch (Tipe) {
    case TipeWP:
        tulisNPWPBaru(p, *this);
        break;
    case TipeSSP:
        le::putU16(p + letak::Nomor.offset, Nomor);
        std::copy(Bulan.begin(), Bulan.end(), p + letak::Bulan.offset);
        le::putI32(p + letak::Tahun.offset, Tahun);
        le::putF64(p + letak::Nilai.offset, Nilai);
        tulisBukti(p, *this);
        tulisTempo(p, *this);
        break;
    default:
        break;
    }
    return b;
}

TDataSSP TDataSSP::decode(const std::uint8_t* p) {
    TDataSSP t;
    t.Tipe = p[letak::Tipe.offset];
    for (const LetakMedan& m : TataLetakSSP)
        if (m.bentuk == BentukTeks)
            t.*m.teks = readPString(p + m.offset, m.ruang);
    t.Nomor = medan::Nomor(p);
    for (unsigned m = 1; m <= 12; ++m)
        t.Bulan[m - 1] = medan::TandaBulan(p, m);
    t.Tahun = medan::Tahun(p);
    t.Nilai = medan::Nilai(p);
    if (t.Tipe == TipeSSP) {
        BuktiBayar b = medan::Bukti(p);
        t.KodeBilling = std::move(b.KodeBilling);
        t.NTPN = std::move(b.NTPN);
        t.NTB = std::move(b.NTB);
        t.TanggalBayar = std::move(b.TanggalBayar);
        t.JatuhTempo = medan::JatuhTempo(p);
    } else if (t.Tipe == TipeWP) {
        bacaNPWPBaru(p, t);
    }
    return t;
}

namespace medan {

namespace {
std::string_view teks(const std::uint8_t* p, const LetakMedan& m) {
    return {reinterpret_cast<const char*>(p + m.offset + 1), std::min<std::size_t>(p[m.offset], m.ruang)};
}
} // namespace

std::uint16_t Nomor(const std::uint8_t* bytes) {
    return le::getU16(bytes + letak::Nomor.offset);
}
std::int32_t Tahun(const std::uint8_t* bytes) {
    return le::getI32(bytes + letak::Tahun.offset);
}
double Nilai(const std::uint8_t* bytes) {
    return le::getF64(bytes + letak::Nilai.offset);
}
std::string_view KodeAkun(const std::uint8_t* bytes) {
    return teks(bytes, letak::KodeAkun);
}
std::string_view KodeJenis(const std::uint8_t* bytes) {
    return teks(bytes, letak::KodeJenis);
}
std::string_view NamaTTD(const std::uint8_t* bytes) {
    return teks(bytes, letak::NamaTTD);
}
std::string_view Tanggal(const std::uint8_t* bytes) {
    return teks(bytes, letak::Tanggal);
}
std::string_view Uraian1(const std::uint8_t* bytes) {
    return teks(bytes, letak::Uraian1);
}
std::string_view Uraian2(const std::uint8_t* bytes) {
    return teks(bytes, letak::Uraian2);
}
std::string_view Uraian3(const std::uint8_t* bytes) {
    return teks(bytes, letak::Uraian3);
}
std::string_view TTD(const std::uint8_t* bytes) {
    return teks(bytes, letak::TTD);
}
std::string_view NoKetetapan(const std::uint8_t* bytes) {
    return teks(bytes, letak::NoKetetapan);
}
bool Bulan(const std::uint8_t* bytes, unsigned m) {
    return TandaBulan(bytes, m) == 1;
}
std::uint8_t TandaBulan(const std::uint8_t* bytes, unsigned m) {
    return bytes[letak::Bulan.offset + m - 1];
}

BuktiBayar Bukti(const std::uint8_t* p) {
    BuktiBayar b;
    if (!penanda(p + OffBukti, PenandaBukti) || le::getU32(p + OffBuktiCek) != jumlahCekBukti(p))
        return {};
    if (!bacaAscii(p, letak::KodeBilling, b.KodeBilling) || !bacaAscii(p, letak::NTPN, b.NTPN) ||
        !bacaAscii(p, letak::NTB, b.NTB))
        return {};
    const std::uint32_t tanggal = le::getU32(p + letak::TanggalBayar.offset);
    b.TanggalBayar = angkaKeTanggal(tanggal);
    if (!setoran::cekBukti(b.KodeBilling, b.NTPN, b.NTB, b.TanggalBayar).empty() ||
        (b.TanggalBayar.empty() && tanggal != 0))
        return {};
    return b;
}

std::string JatuhTempo(const std::uint8_t* p) {
    if (!penanda(p + OffTempo, PenandaTempo) || le::getU32(p + OffTempoCek) != jumlahCekTempo(p))
        return {};
    // A date that is no real date, or none (0), means the block does not hold.
    std::string tanggal = angkaKeTanggal(le::getU32(p + letak::JatuhTempo.offset));
    return tanggalSah(tanggal) ? tanggal : std::string();
}

} // namespace medan

} // namespace setoran
