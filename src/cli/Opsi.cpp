#include "Opsi.h"

#include "Command.h"

#include <algorithm>

namespace setoran::cli {

namespace {

bool dalam(const std::vector<std::string>& daftar, const std::string& nama) {
    return std::find(daftar.begin(), daftar.end(), nama) != daftar.end();
}

} // namespace

Opsi::Opsi(const AturanOpsi& aturan, const std::vector<std::string>& args) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a.size() <= 2 || a.compare(0, 2, "--") != 0) {
            if (m_posisi.size() == aturan.posisi.size())
                throw UsageError{"argumen berlebih: " + a};
            m_posisi.push_back(a);
        } else if (dalam(aturan.bendera, a)) {
            if (!m_bendera.insert(a).second)
                throw UsageError{"opsi " + a + " diberikan dua kali"};
        } else if (dalam(aturan.wajib, a) || dalam(aturan.pilihan, a)) {
            if (i + 1 == args.size())
                throw UsageError{"opsi " + a + " perlu nilai"};
            if (!m_nilai.emplace(a, args[++i]).second)
                throw UsageError{"opsi " + a + " diberikan dua kali"};
        } else {
            throw UsageError{"opsi tidak dikenal: " + a};
        }
    }
    if (m_posisi.size() < aturan.posisi.size())
        throw UsageError{aturan.posisi[m_posisi.size()] + " belum diberikan"};
    for (const std::string& o : aturan.wajib)
        if (m_nilai.count(o) == 0)
            throw UsageError{"opsi " + o + " wajib diberikan"};
}

std::optional<std::string> Opsi::nilai(const std::string& opsi) const {
    const auto it = m_nilai.find(opsi);
    if (it == m_nilai.end())
        return std::nullopt;
    return it->second;
}

} // namespace setoran::cli
