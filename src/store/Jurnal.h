#pragma once

#include "store/Berkas.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace setoran {

/// The rollback journal of a record file, the file's name followed by ".jurnal" beside it. Before a record is
/// written, its offset, the bytes there and the file's size are written to the journal and flushed; after the
/// write the journal goes. A journal still there when the file is opened again means a write may have stopped
/// halfway: the old bytes are put back. Programs that do not know the journal never look at it.
class Jurnal {
public:
    static constexpr const char* Akhiran = ".jurnal";

    explicit Jurnal(const std::string& jalurData);
    const std::string& jalur() const { return m_jalur; }

    /// Records what a write at offset will cover; throws IoError naming the data file when it cannot.
    void catat(std::int64_t offset, const std::uint8_t* lama, std::size_t panjang, std::int64_t ukuranLama);
    /// Removes the journal once the write it guards is on disk; false when it cannot.
    bool hapus();
    /// Puts back into data (open for writing) what a journal left over from a stopped write holds, then removes
    /// the journal; true when there was a whole entry to put back. A journal cut short or damaged was never
    /// followed by its write and is only removed. Throws IoError when the file cannot be restored.
    bool pulihkan(Berkas& data);

private:
    std::string m_jalurData;
    std::string m_jalur;
    std::string m_folder;
    Berkas m_berkas;
};

} // namespace setoran
