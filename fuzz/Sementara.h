#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace setoran::fuzz {

/// A folder of the fuzzing process's own under the system's temporary folder, removed when the process ends;
/// every file a fuzzer writes lies in it.
class FolderSementara {
public:
    FolderSementara() {
        std::string pola = (std::filesystem::temp_directory_path() / "setoran-fuzz-XXXXXX").string();
        if (!mkdtemp(pola.data()))
            std::abort();
        m_jalur = pola;
    }
    ~FolderSementara() {
        std::error_code ec;
        std::filesystem::remove_all(m_jalur, ec);
    }
    FolderSementara(const FolderSementara&) = delete;
    FolderSementara& operator=(const FolderSementara&) = delete;

    const std::filesystem::path& jalur() const { return m_jalur; }
    std::string file(const std::string& nama) const { return (m_jalur / nama).string(); }

    /// Puts the fuzzer's input in the file nama, replacing what it held.
    std::string tulis(const std::string& nama, const std::uint8_t* data, std::size_t size) const {
        const std::string jalur = file(nama);
        std::ofstream out(jalur, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
        out.close();
        if (!out)
            std::abort();
        return jalur;
    }

private:
    std::filesystem::path m_jalur;
};

} // namespace setoran::fuzz
