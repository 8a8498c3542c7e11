#include "report/Baris.h"

#include "store/FixedString.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

namespace setoran {

std::string_view teksBersih(std::string_view tersimpan, std::string& tempat) {
    // ASCII, the usual case, needs no check as UTF-8; eight bytes are looked at at once.
    std::uint64_t atas = 0;
    std::size_t i = 0;
    for (; i + 8 <= tersimpan.size(); i += 8) {
        std::uint64_t kata = 0;
        std::memcpy(&kata, tersimpan.data() + i, 8);
        atas |= kata;
    }
    for (; i < tersimpan.size(); ++i)
        atas |= static_cast<unsigned char>(tersimpan[i]);
    if ((atas & 0x8080808080808080ULL) == 0)
        return tersimpan;
    tempat = sanitizeUtf8(tersimpan);
    return tempat;
}

namespace {

constexpr std::size_t TidakAda = std::numeric_limits<std::size_t>::max();

} // namespace

KumpulanBarisSSP::KumpulanBarisSSP(std::size_t banyak, const DataTempo* tempo) : m_simpanan(banyak), m_tempo(tempo) {}

void KumpulanBarisSSP::simpan(std::int32_t posisi, const std::uint8_t* rekaman) {
    const auto i = static_cast<std::size_t>(posisi);
    if (i >= m_tanda.size())
        m_tanda.resize(std::max(i + 1, m_tanda.size() * 2), TidakAda);
    m_tanda[i] = m_simpanan.simpan(rekaman);
}

void KumpulanBarisSSP::untukSetiapBaris(const Dokumen& dokumen, const TiapBarisSSP& f) const {
    SelSSP sel(m_tempo);
    for (const std::int32_t posisi : dokumen.urutanNomor()) {
        const auto i = static_cast<std::size_t>(posisi);
        if (i >= m_tanda.size() || m_tanda[i] == TidakAda)
            continue;
        const PandanganSSP p = m_simpanan.lihat(m_tanda[i]);
        sel.isi(p);
        f(p, sel);
    }
}

void untukSetiapBarisSSP(Dokumen& dokumen, const TiapBarisSSP& f, const DataTempo* tempo) {
    KumpulanBarisSSP kumpulan(static_cast<std::size_t>(dokumen.jumlahPembayaran()), tempo);
    dokumen.untukSetiapPembayaran(
        [&kumpulan](std::int32_t posisi, const std::uint8_t* rekaman) { kumpulan.simpan(posisi, rekaman); });
    kumpulan.untukSetiapBaris(dokumen, f);
}

} // namespace setoran
