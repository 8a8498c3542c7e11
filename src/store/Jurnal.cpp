#include "store/Jurnal.h"

#include "dasar/Error.h"
#include "store/LittleEndian.h"

#include <algorithm>
#include <cstring>
#include <filesystem>

namespace setoran {

namespace {

namespace fs = std::filesystem;

using le::getU32;
using le::putU32;

// Layout: "SETORJR2", u64 device and u64 file number of the data file, u64 its size before and u64 after, u32 the
// count of pieces; each piece: u64 offset, u32 length of the old bytes, u32 length of the new bytes, the old bytes,
// the new bytes; last, u32 FNV-1a of everything before it.
constexpr char Tanda[8] = {'S', 'E', 'T', 'O', 'R', 'J', 'R', '2'};
constexpr std::size_t Kepala = 44;
constexpr std::size_t KepalaBagian = 16;
// The earlier layout, one piece without the file's identity or its new bytes: "SETORANJ", u32 length of the old
// bytes, u64 offset, u64 old size, the old bytes, u32 FNV-1a of all before it.
constexpr char TandaLama[8] = {'S', 'E', 'T', 'O', 'R', 'A', 'N', 'J'};
constexpr std::size_t KepalaLama = 28;
constexpr std::size_t PanjangLamaTerbesar = 64 * 1024;

constexpr std::size_t Blok = 64 * 1024;
// No data file comes near this; a size beyond it is no journal of ours.
constexpr std::uint64_t UkuranTerbesar = std::uint64_t{1} << 46;

class Fnv {
public:
    void tambah(const std::uint8_t* p, std::size_t n) {
        for (std::size_t i = 0; i < n; ++i)
            m_h = (m_h ^ p[i]) * 16777619u;
    }
    std::uint32_t nilai() const { return m_h; }

private:
    std::uint32_t m_h = 2166136261u;
};

void putU64(std::uint8_t* p, std::uint64_t v) {
    putU32(p, static_cast<std::uint32_t>(v));
    putU32(p + 4, static_cast<std::uint32_t>(v >> 32));
}

std::uint64_t getU64(const std::uint8_t* p) {
    return static_cast<std::uint64_t>(getU32(p)) | static_cast<std::uint64_t>(getU32(p + 4)) << 32;
}

// The journal's bytes written in order through a buffer, its checksum taken on the way.
class Penulis {
public:
    explicit Penulis(Berkas& berkas) : m_berkas(berkas) {}
    bool tulis(const std::uint8_t* p, std::size_t n) {
        m_fnv.tambah(p, n);
        if (m_tampung.size() + n > Blok && !kirim())
            return false;
        if (n >= Blok) {
            const bool ok = m_berkas.tulis(p, n, m_posisi);
            m_posisi += static_cast<std::int64_t>(n);
            return ok;
        }
        m_tampung.insert(m_tampung.end(), p, p + n);
        return true;
    }
    bool selesai() {
        std::uint8_t cek[4];
        putU32(cek, m_fnv.nilai());
        m_tampung.insert(m_tampung.end(), cek, cek + 4);
        return kirim();
    }

private:
    bool kirim() {
        const bool ok = m_tampung.empty() || m_berkas.tulis(m_tampung.data(), m_tampung.size(), m_posisi);
        m_posisi += static_cast<std::int64_t>(m_tampung.size());
        m_tampung.clear();
        return ok;
    }

    Berkas& m_berkas;
    std::int64_t m_posisi = 0;
    std::vector<std::uint8_t> m_tampung;
    Fnv m_fnv;
};

struct BagianTercatat {
    std::uint64_t offset;
    std::uint64_t panjangLama;
    std::uint64_t panjangBaru;
    std::int64_t posisiLama; // where the old bytes lie in the journal; the new ones follow
};

// A whole journal as read back.
struct Isi {
    bool lama = false; // the earlier layout
    Berkas::Identitas identitas;
    std::uint64_t ukuranLama = 0;
    std::uint64_t ukuranBaru = 0;
    std::vector<BagianTercatat> bagian;
};

bool bacaTepat(Berkas& b, std::uint8_t* p, std::size_t n, std::int64_t off) {
    return b.baca(p, n, off) == static_cast<std::int64_t>(n);
}

// Whether the n bytes from off hash to the checksum stored right after them.
bool cekUtuh(Berkas& b, std::uint64_t n) {
    std::vector<std::uint8_t> blok(Blok);
    Fnv fnv;
    for (std::uint64_t posisi = 0; posisi < n;) {
        const auto k = static_cast<std::size_t>(std::min<std::uint64_t>(Blok, n - posisi));
        if (!bacaTepat(b, blok.data(), k, static_cast<std::int64_t>(posisi)))
            return false;
        fnv.tambah(blok.data(), k);
        posisi += k;
    }
    std::uint8_t cek[4];
    return bacaTepat(b, cek, 4, static_cast<std::int64_t>(n)) && getU32(cek) == fnv.nilai();
}

enum class Bacaan {
    Rusak, // cut short or damaged: its checksum fails
    Asing, // whole, but no journal the writer makes
    Utuh
};

// Reads the journal open in b, of size ukuran.
Bacaan baca(Berkas& b, std::uint64_t ukuran, Isi& isi) {
    if (ukuran < 4 || !cekUtuh(b, ukuran - 4))
        return Bacaan::Rusak;
    std::uint8_t kepala[Kepala];
    if (ukuran < KepalaLama + 4 || !bacaTepat(b, kepala, std::min<std::size_t>(Kepala, ukuran), 0))
        return Bacaan::Asing;
    if (std::memcmp(kepala, TandaLama, sizeof TandaLama) == 0) {
        const std::uint64_t panjang = getU32(kepala + 8);
        const std::uint64_t offset = getU64(kepala + 12);
        isi.lama = true;
        isi.ukuranLama = getU64(kepala + 20);
        isi.bagian = {{offset, panjang, panjang, KepalaLama}};
        const bool sah = panjang <= PanjangLamaTerbesar && ukuran == KepalaLama + panjang + 4 &&
                         offset < UkuranTerbesar && isi.ukuranLama < UkuranTerbesar;
        return sah ? Bacaan::Utuh : Bacaan::Asing;
    }
    if (ukuran < Kepala + 4 || std::memcmp(kepala, Tanda, sizeof Tanda) != 0)
        return Bacaan::Asing;
    isi.identitas.perangkat = getU64(kepala + 8);
    isi.identitas.inode = getU64(kepala + 16);
    isi.ukuranLama = getU64(kepala + 24);
    isi.ukuranBaru = getU64(kepala + 32);
    const std::uint64_t banyak = getU32(kepala + 40);
    if (isi.ukuranLama > isi.ukuranBaru || isi.ukuranBaru > UkuranTerbesar || banyak > (ukuran - Kepala) / KepalaBagian)
        return Bacaan::Asing;
    // Pieces in file order within the new size, each holding exactly the old bytes the file had there; what the
    // file grew by, the pieces cover without a gap.
    std::uint64_t posisi = Kepala;
    std::uint64_t ujung = 0;
    std::uint64_t cakup = isi.ukuranLama;
    for (std::uint64_t i = 0; i < banyak; ++i) {
        std::uint8_t k[KepalaBagian];
        if (posisi + KepalaBagian > ukuran || !bacaTepat(b, k, KepalaBagian, static_cast<std::int64_t>(posisi)))
            return Bacaan::Asing;
        const BagianTercatat g{getU64(k), getU32(k + 8), getU32(k + 12),
                               static_cast<std::int64_t>(posisi + KepalaBagian)};
        const std::uint64_t adaLama = isi.ukuranLama > g.offset ? isi.ukuranLama - g.offset : 0;
        if (g.offset < ujung || g.offset > isi.ukuranBaru || g.panjangBaru == 0 ||
            g.panjangBaru > isi.ukuranBaru - g.offset || g.panjangLama != std::min(adaLama, g.panjangBaru))
            return Bacaan::Asing;
        ujung = g.offset + g.panjangBaru;
        if (ujung > isi.ukuranLama) {
            if (g.offset > cakup)
                return Bacaan::Asing;
            cakup = ujung;
        }
        posisi += KepalaBagian + g.panjangLama + g.panjangBaru;
        if (posisi > ukuran)
            return Bacaan::Asing;
        isi.bagian.push_back(g);
    }
    return posisi + 4 == ukuran && cakup == isi.ukuranBaru ? Bacaan::Utuh : Bacaan::Asing;
}

// Whether the file data, now of size ukuran, holds in every byte the pieces cover its old byte or its new one (or
// nothing yet, or zeros a system gave an append it never filled): a write stopped anywhere, and nothing else.
bool cocok(Berkas& data, Berkas& jurnal, const Isi& isi, std::uint64_t ukuran) {
    std::vector<std::uint8_t> sekarang(Blok);
    std::vector<std::uint8_t> lama(Blok);
    std::vector<std::uint8_t> baru(Blok);
    for (const BagianTercatat& g : isi.bagian) {
        for (std::uint64_t i = 0; i < g.panjangBaru && g.offset + i < ukuran;) {
            const auto k =
                static_cast<std::size_t>(std::min<std::uint64_t>({Blok, g.panjangBaru - i, ukuran - g.offset - i}));
            const auto kLama =
                static_cast<std::size_t>(g.panjangLama > i ? std::min<std::uint64_t>(k, g.panjangLama - i) : 0);
            if (!bacaTepat(data, sekarang.data(), k, static_cast<std::int64_t>(g.offset + i)) ||
                !bacaTepat(jurnal, lama.data(), kLama, g.posisiLama + static_cast<std::int64_t>(i)) ||
                !bacaTepat(jurnal, baru.data(), k, g.posisiLama + static_cast<std::int64_t>(g.panjangLama + i)))
                return false;
            for (std::size_t j = 0; j < k; ++j) {
                const std::uint8_t c = sekarang[j];
                if (c != baru[j] && (j < kLama ? c != lama[j] : c != 0))
                    return false;
            }
            i += k;
        }
    }
    return true;
}

} // namespace

Jurnal::Jurnal(const std::string& jalurData) : m_jalurData(jalurData) {
    // Named after the real file, whatever link it is opened through.
    std::error_code ec;
    fs::path nyata = fs::weakly_canonical(fs::u8path(jalurData), ec);
    if (ec || nyata.empty())
        nyata = fs::u8path(jalurData);
    m_jalur = nyata.u8string() + Akhiran;
    m_folder = nyata.has_parent_path() ? nyata.parent_path().u8string() : std::string(".");
}

void Jurnal::catat(const Berkas& data, std::int64_t ukuranLama, std::int64_t ukuranBaru,
                   const std::vector<Bagian>& bagian) {
    Berkas::Identitas id;
    if (!data.identitas(id))
        throw IoError("File tidak dapat ditulis: " + m_jalurData + ": " + data.sebab());
    std::uint8_t kepala[Kepala];
    std::memcpy(kepala, Tanda, sizeof Tanda);
    putU64(kepala + 8, id.perangkat);
    putU64(kepala + 16, id.inode);
    putU64(kepala + 24, static_cast<std::uint64_t>(ukuranLama));
    putU64(kepala + 32, static_cast<std::uint64_t>(ukuranBaru));
    putU32(kepala + 40, static_cast<std::uint32_t>(bagian.size()));

    // A name already there (left by hand, or a planted link) is removed rather than written through.
    Berkas::Nama ada;
    if (m_berkas.lihat(m_jalur, ada) && ada.jenis != Berkas::Nama::Jenis::TidakAda)
        m_berkas.hapusNama(m_jalur);
    bool ok = m_berkas.buatBaru(m_jalur, 0600);
    if (ok) {
        Penulis penulis(m_berkas);
        ok = penulis.tulis(kepala, Kepala);
        for (const Bagian& b : bagian) {
            std::uint8_t k[KepalaBagian];
            putU64(k, static_cast<std::uint64_t>(b.offset));
            putU32(k + 8, static_cast<std::uint32_t>(b.panjangLama));
            putU32(k + 12, static_cast<std::uint32_t>(b.panjangBaru));
            ok = ok && penulis.tulis(k, KepalaBagian) && penulis.tulis(b.lama, b.panjangLama) &&
                 penulis.tulis(b.baru, b.panjangBaru);
        }
        ok = ok && penulis.selesai() && m_berkas.sinkron() && m_berkas.tutupDanPeriksa() &&
             m_berkas.sinkronFolder(m_folder);
    }
    if (!ok) {
        const std::string sebab = m_berkas.sebab();
        m_berkas.tutup();
        m_berkas.hapusNama(m_jalur);
        throw IoError("File tidak dapat ditulis: " + m_jalurData + ": " + sebab);
    }
}

bool Jurnal::hapus() {
    if (!m_berkas.hapusNama(m_jalur))
        return false;
    // The write is on disk already; a folder that cannot be flushed leaves the removal to the system's own time.
    m_berkas.sinkronFolder(m_folder);
    return true;
}

bool Jurnal::ada() {
    Berkas::Nama nama;
    return !m_berkas.lihat(m_jalur, nama) || nama.jenis != Berkas::Nama::Jenis::TidakAda;
}

Jurnal::Pemulihan Jurnal::sisihkan() {
    for (int n = 1; n <= 1000; ++n) {
        const std::string tempat = m_jalur + AkhiranSisih + (n > 1 ? std::to_string(n) : std::string());
        Berkas::Nama nama;
        if (!m_berkas.lihat(tempat, nama) || nama.jenis != Berkas::Nama::Jenis::TidakAda)
            continue;
        if (!m_berkas.gantiNama(m_jalur, tempat))
            break;
        m_berkas.sinkronFolder(m_folder);
        return {Pemulihan::Jenis::Disisihkan, tempat};
    }
    throw IoError("Jurnal tidak dapat disisihkan: " + m_jalur + ": " + m_berkas.sebab());
}

Jurnal::Pemulihan Jurnal::pulihkan(Berkas& data) {
    Berkas::Nama nama;
    if (!m_berkas.lihat(m_jalur, nama))
        throw IoError("Jurnal tidak dapat dibaca: " + m_jalur + ": " + m_berkas.sebab());
    if (nama.jenis == Berkas::Nama::Jenis::TidakAda)
        return {};
    // Anything but a regular file under the name was put there by someone else.
    if (nama.jenis != Berkas::Nama::Jenis::Biasa || !m_berkas.buka(m_jalur, Berkas::Mode::BacaSaja))
        return sisihkan();
    Berkas::Keadaan k;
    Isi isi;
    const Bacaan bacaan =
        m_berkas.keadaan(k) ? baca(m_berkas, static_cast<std::uint64_t>(k.ukuran), isi) : Bacaan::Rusak;
    if (bacaan == Bacaan::Asing) {
        m_berkas.tutup();
        return sisihkan();
    }
    if (bacaan == Bacaan::Rusak) {
        // Cut short or damaged: the write waits for its journal to be whole on disk, so it never began.
        m_berkas.tutup();
        if (!hapus())
            throw IoError("Jurnal tidak dapat dihapus: " + m_jalur + ": " + m_berkas.sebab());
        return {};
    }

    Berkas::Identitas id;
    Berkas::Keadaan kData;
    if (!data.identitas(id) || !data.keadaan(kData))
        throw IoError("File tidak dapat dibaca: " + m_jalurData + ": " + data.sebab());
    const auto ukuran = static_cast<std::uint64_t>(kData.ukuran);
    bool berlaku;
    if (isi.lama) {
        // The earlier layout knows neither the file nor its new bytes: only a write that left the size as it was
        // is put back (a stopped append leaves trailing bytes, which readers skip and the next append covers).
        berlaku = ukuran == isi.ukuranLama && isi.bagian[0].offset + isi.bagian[0].panjangLama <= ukuran;
        isi.bagian[0].panjangBaru = isi.bagian[0].panjangLama;
    } else {
        berlaku = id == isi.identitas && ukuran >= isi.ukuranLama && ukuran <= isi.ukuranBaru &&
                  cocok(data, m_berkas, isi, ukuran);
    }
    if (!berlaku) {
        m_berkas.tutup();
        return sisihkan();
    }

    std::vector<std::uint8_t> blok(Blok);
    for (const BagianTercatat& g : isi.bagian) {
        for (std::uint64_t i = 0; i < g.panjangLama;) {
            const auto n = static_cast<std::size_t>(std::min<std::uint64_t>(Blok, g.panjangLama - i));
            if (!bacaTepat(m_berkas, blok.data(), n, g.posisiLama + static_cast<std::int64_t>(i)))
                throw IoError("Jurnal tidak dapat dibaca: " + m_jalur + ": " + m_berkas.sebab());
            if (!data.tulis(blok.data(), n, static_cast<std::int64_t>(g.offset + i)))
                throw IoError("File tidak dapat dipulihkan: " + m_jalurData + ": " + data.sebab());
            i += n;
        }
    }
    if (!data.potong(static_cast<std::int64_t>(isi.ukuranLama)) || !data.sinkron())
        throw IoError("File tidak dapat dipulihkan: " + m_jalurData + ": " + data.sebab());
    m_berkas.tutup();
    if (!hapus())
        throw IoError("Jurnal tidak dapat dihapus: " + m_jalur + ": " + m_berkas.sebab());
    return {Pemulihan::Jenis::Dipulihkan, {}};
}

} // namespace setoran
