#include "Command.h"

#include "report/Ekspor.h"

namespace setoran::cli {

std::map<std::string, Command>& commands() {
    static std::map<std::string, Command> registry;
    return registry;
}

void KeluaranCsv::baris(const std::vector<std::string_view>& sel) {
    BarisCsv(m_isi, sel);
    if (m_isi.size() >= 64 * 1024)
        kirim();
}

void KeluaranCsv::kirim() {
    m_keluar.write(m_isi.data(), static_cast<std::streamsize>(m_isi.size()));
    m_isi.clear();
}

} // namespace setoran::cli
