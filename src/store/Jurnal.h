#pragma once

#include "store/Berkas.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace setoran {

/// The rollback journal of a record file: the file's real name (links resolved) followed by ".jurnal", beside it.
/// Before a write, the journal takes down which file it is, its size before and after, and for each piece of the
/// write its offset, the bytes there before and the bytes written; it is flushed before the write starts and goes
/// once the write is on disk. A journal still there at the next opening for writing means a write may have
/// stopped halfway: the old bytes are put back, but only into the same file while every byte the write covered is
/// its old byte or its new one (a write stops anywhere); a file changed otherwise since (by a program that does not
/// know the journal, or a file made anew under the name) keeps its bytes, and the journal is set aside under
/// another name, never removed. Programs that do not know the journal never look at it.
class Jurnal {
public:
    static constexpr const char* Akhiran = ".jurnal";
    /// Added to the journal's name when it is set aside, followed by a number when that name is taken.
    static constexpr const char* AkhiranSisih = ".disisihkan";

    /// One piece of a write: panjangBaru bytes put at offset, over the panjangLama bytes the file had there (fewer
    /// where the file ended).
    struct Bagian {
        std::int64_t offset = 0;
        const std::uint8_t* lama = nullptr;
        std::size_t panjangLama = 0;
        const std::uint8_t* baru = nullptr;
        std::size_t panjangBaru = 0;
    };

    /// What pulihkan() found.
    struct Pemulihan {
        enum class Jenis {
            Tidak,      // no journal, or one cut short before its write began (removed)
            Dipulihkan, // the old bytes are back
            Disisihkan  // the file no longer matches the journal: nothing changed, the journal renamed to tempat
        };
        Jenis jenis = Jenis::Tidak;
        std::string tempat;
    };

    explicit Jurnal(const std::string& jalurData);
    const std::string& jalur() const { return m_jalur; }

    /// Records a write of pieces (in file order, none overlapping) to the file data, of size ukuranLama before and
    /// ukuranBaru after; throws IoError naming the data file when it cannot.
    void catat(const Berkas& data, std::int64_t ukuranLama, std::int64_t ukuranBaru, const std::vector<Bagian>& bagian);
    /// Removes the journal once the write it guards is on disk; false when it cannot.
    bool hapus();
    /// Whether a journal, or anything under its name, is there.
    bool ada();
    /// Settles a journal left over from a stopped write into data (open for writing, locked). Throws IoError when
    /// the file cannot be restored or the journal neither removed nor set aside.
    Pemulihan pulihkan(Berkas& data);

private:
    Pemulihan sisihkan();

    std::string m_jalurData;
    std::string m_jalur;
    std::string m_folder;
    Berkas m_berkas;
};

} // namespace setoran
