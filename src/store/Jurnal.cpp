#include "store/Jurnal.h"

#include "dasar/Error.h"
#include "store/LittleEndian.h"

#include <cstring>
#include <filesystem>
#include <vector>

namespace setoran {

namespace {

using le::getU32;
using le::putU32;

// Layout: "SETORANJ", u32 length of the old bytes, u64 offset, u64 old file size, the old bytes, u32 FNV-1a of all
// before it.
constexpr char Tanda[8] = {'S', 'E', 'T', 'O', 'R', 'A', 'N', 'J'};
constexpr std::size_t Kepala = 28;
constexpr std::size_t PanjangTerbesar = 64 * 1024;

std::uint32_t fnv(const std::uint8_t* p, std::size_t n) {
    std::uint32_t h = 2166136261u;
    for (std::size_t i = 0; i < n; ++i)
        h = (h ^ p[i]) * 16777619u;
    return h;
}

void putU64(std::uint8_t* p, std::int64_t v) {
    putU32(p, static_cast<std::uint32_t>(static_cast<std::uint64_t>(v)));
    putU32(p + 4, static_cast<std::uint32_t>(static_cast<std::uint64_t>(v) >> 32));
}

std::int64_t getI64(const std::uint8_t* p) {
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(getU32(p)) | static_cast<std::uint64_t>(getU32(p + 4))
                                                                                 << 32);
}

} // namespace

Jurnal::Jurnal(const std::string& jalurData) : m_jalurData(jalurData), m_jalur(jalurData + Akhiran) {
    const std::filesystem::path p = std::filesystem::u8path(jalurData);
    m_folder = p.has_parent_path() ? p.parent_path().u8string() : std::string(".");
}

void Jurnal::catat(std::int64_t offset, const std::uint8_t* lama, std::size_t panjang, std::int64_t ukuranLama) {
    std::vector<std::uint8_t> isi(Kepala + panjang + 4);
    std::memcpy(isi.data(), Tanda, sizeof Tanda);
    putU32(isi.data() + 8, static_cast<std::uint32_t>(panjang));
    putU64(isi.data() + 12, offset);
    putU64(isi.data() + 20, ukuranLama);
    if (panjang > 0)
        std::memcpy(isi.data() + Kepala, lama, panjang);
    putU32(isi.data() + Kepala + panjang, fnv(isi.data(), Kepala + panjang));

    // A name already there (left by hand, or a planted link) is removed rather than written through.
    Berkas::Nama ada;
    if (m_berkas.lihat(m_jalur, ada) && ada.jenis != Berkas::Nama::Jenis::TidakAda)
        m_berkas.hapusNama(m_jalur);
    const bool ok = m_berkas.buatBaru(m_jalur, 0600) && m_berkas.tulis(isi.data(), isi.size(), 0) &&
                    m_berkas.sinkron() && m_berkas.tutupDanPeriksa() && m_berkas.sinkronFolder(m_folder);
    if (!ok) {
        const std::string sebab = m_berkas.sebab();
        m_berkas.tutup();
        m_berkas.hapusNama(m_jalur);
        throw IoError("File tidak dapat ditulis: " + m_jalurData + ": " + sebab);
    }
}

bool Jurnal::hapus() {
    return m_berkas.hapusNama(m_jalur) && m_berkas.sinkronFolder(m_folder);
}

bool Jurnal::pulihkan(Berkas& data) {
    Berkas::Nama ada;
    if (!m_berkas.lihat(m_jalur, ada) || ada.jenis == Berkas::Nama::Jenis::TidakAda)
        return false;
    std::vector<std::uint8_t> isi(Kepala + PanjangTerbesar + 4);
    std::int64_t n = -1;
    if (ada.jenis == Berkas::Nama::Jenis::Biasa && m_berkas.buka(m_jalur, Berkas::Mode::BacaSaja))
        n = m_berkas.baca(isi.data(), isi.size(), 0);
    m_berkas.tutup();
    const auto terbaca = static_cast<std::size_t>(n < 0 ? 0 : n);
    const std::size_t panjang = terbaca >= Kepala ? getU32(isi.data() + 8) : 0;
    const bool utuh = terbaca >= Kepala && std::memcmp(isi.data(), Tanda, sizeof Tanda) == 0 &&
                      panjang <= PanjangTerbesar && terbaca == Kepala + panjang + 4 &&
                      getU32(isi.data() + Kepala + panjang) == fnv(isi.data(), Kepala + panjang);
    if (utuh) {
        const std::int64_t offset = getI64(isi.data() + 12);
        const std::int64_t ukuranLama = getI64(isi.data() + 20);
        if (offset < 0 || ukuranLama < 0 || !data.tulis(isi.data() + Kepala, panjang, offset) ||
            !data.potong(ukuranLama) || !data.sinkron())
            throw IoError("File tidak dapat dipulihkan: " + m_jalurData + ": " + data.sebab());
    }
    if (!hapus())
        throw IoError("Jurnal tidak dapat dihapus: " + m_jalur + ": " + m_berkas.sebab());
    return utuh;
}

} // namespace setoran
