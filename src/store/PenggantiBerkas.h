#pragma once

#include "store/Berkas.h"

#include <cstddef>
#include <string>

namespace setoran {

/// Marks an open file as one no output may replace (the data file a document holds), for the object's life.
class LindungiBerkas {
public:
    explicit LindungiBerkas(const Berkas::Identitas& identitas);
    ~LindungiBerkas();
    LindungiBerkas(const LindungiBerkas&) = delete;
    LindungiBerkas& operator=(const LindungiBerkas&) = delete;

private:
    Berkas::Identitas m_identitas;
};

/// Replaces a file whole or not at all. The content goes to a new file in the target's folder, created under a
/// fresh name that no existing name or link can stand in for; every write and the close are checked, the file is
/// flushed to disk, takes the target's permission bits and is renamed over the target by selesai(). Until then,
/// and after any failure, the target is as it was, and the new file is removed when the object goes.
/// Every failure throws IoError with a message naming the target and the cause.
class PenggantiBerkas {
public:
    enum class Jenis {
        // A file the user named for an output (a PDF, an export): never one of the program's own files (".dssp",
        // ".dsj", ".kset", or a data file open in a document), never a read-only file, only a regular file or a
        // link, which is replaced itself.
        Keluaran,
        // One of the program's own files (a copy of a data file, the trimmed history).
        MilikProgram
    };

    /// Checks the target and creates the new file.
    PenggantiBerkas(std::string tujuan, Jenis jenis);
    ~PenggantiBerkas();
    PenggantiBerkas(const PenggantiBerkas&) = delete;
    PenggantiBerkas& operator=(const PenggantiBerkas&) = delete;

    const std::string& tujuan() const { return m_tujuan; }
    /// Appends to the new file.
    void tulis(const void* data, std::size_t panjang);
    /// A name another writer can open to fill the new file itself; it stays this very file.
    std::string jalurPenulis() const { return m_berkas.jalurTerbuka(); }
    /// Flushes, keeps the target's permission bits and puts the new file under the target's name, then flushes the
    /// folder's entries unless the caller does that once for many files (sinkronFolder false).
    void selesai(bool sinkronFolder = true);
    /// Throws IoError for a failure seen elsewhere (another writer's), with the same message as the object's own.
    [[noreturn]] void gagal(const std::string& sebab) const;

private:
    void kirim();

    std::string m_tujuan;
    std::string m_folder;
    std::string m_sementara;
    Berkas m_berkas;
    std::int64_t m_posisi = 0;
    std::string m_tampung;
    bool m_pakaiIzin = false;
    unsigned m_izin = 0;
    bool m_selesai = false;
};

/// Copies the file sumber over tujuan ("Simpan Sebagai"), through a PenggantiBerkas of the program's own kind.
void salinBerkas(const std::string& sumber, const std::string& tujuan);

} // namespace setoran
