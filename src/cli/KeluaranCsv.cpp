#include "Command.h"

#include "report/Ekspor.h"

namespace setoran::cli {

void KeluaranCsv::baris(const std::vector<std::string_view>& sel) {
    BarisCsv(m_isi, sel);
    if (m_isi.size() >= 64 * 1024)
        kirim();
}

void KeluaranCsv::baris(const SelSSP& sel, const KolomSSP* kolom, std::size_t banyak) {
    BarisCsv(m_isi, sel, kolom, banyak);
    if (m_isi.size() >= 64 * 1024)
        kirim();
}

void KeluaranCsv::kirim() {
    m_keluar.write(m_isi.data(), static_cast<std::streamsize>(m_isi.size()));
    m_isi.clear();
}

} // namespace setoran::cli
