#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace setoran {

/// The operating system's file calls the core needs, in one place; BerkasPosix.cpp and BerkasWin32.cpp implement
/// them. Paths are UTF-8 on every system. Every call reports failure by its result and keeps the cause for
/// sebab(); none throws.
class Berkas {
public:
    enum class Mode {
        BacaTulis, // an existing file, for reading and writing
        BacaSaja,  // an existing file, for reading
        Buat,      // created when missing, for reading and writing; an existing file keeps its bytes
        BuatBaru   // created, for reading and writing; fails on any existing name (EEXIST), a link included
    };

    /// What the file system says of the open file; two equal states mean nobody wrote in between.
    struct Keadaan {
        std::int64_t ukuran = 0;
        std::int64_t waktuUbahNs = 0;
        bool operator==(const Keadaan& o) const { return ukuran == o.ukuran && waktuUbahNs == o.waktuUbahNs; }
        bool operator!=(const Keadaan& o) const { return !(*this == o); }
    };

    enum class Kunci { Dapat, Dipakai, Gagal };

    /// Which file an open file is, whatever names it has.
    struct Identitas {
        std::uint64_t perangkat = 0;
        std::uint64_t inode = 0;
        bool operator==(const Identitas& o) const { return perangkat == o.perangkat && inode == o.inode; }
    };

    Berkas() = default;
    ~Berkas();
    Berkas(const Berkas&) = delete;
    Berkas& operator=(const Berkas&) = delete;

    /// Opens path; false when it cannot, or when it names anything but a regular file (a folder, pipe, device
    /// or socket, which is never waited on).
    bool buka(const std::string& path, Mode mode);
    void tutup() noexcept;
    bool terbuka() const { return m_pegangan != -1; }

    /// Reads up to len bytes at off, retrying short reads; the count read before the end, or -1.
    std::int64_t baca(void* buf, std::size_t len, std::int64_t off);
    /// Writes all len bytes at off.
    bool tulis(const void* buf, std::size_t len, std::int64_t off);
    /// Flushes what was written to the disk.
    bool sinkron();
    bool potong(std::int64_t ukuran);
    bool keadaan(Keadaan& k) const;
    /// Whether path still names this open file (not removed, not replaced by another).
    bool masihDi(const std::string& path) const;
    bool identitas(Identitas& id) const;
    /// An advisory lock that only one open file holds at a time; it ends with the file's closing.
    Kunci kunci();

    /// Creates path as a new file with the permission bits izin (less the umask) and opens it for writing; fails
    /// on any existing name, a link included, so nothing is ever written through one.
    bool buatBaru(const std::string& path, unsigned izin);
    /// Closes the file and says whether the system reported no error on closing it.
    bool tutupDanPeriksa();
    /// A name by which another writer opens this same open file, whatever happens to its own name.
    std::string jalurTerbuka() const;
    /// Sets the open file's permission bits.
    bool aturIzin(unsigned izin);

    /// What a name is, without following a link.
    struct Nama {
        enum class Jenis { TidakAda, Biasa, Tautan, Lain };
        Jenis jenis = Jenis::TidakAda;
        unsigned izin = 0; // permission bits
        Identitas identitas;
    };
    bool lihat(const std::string& path, Nama& nama);
    /// Whether this process may write to the existing file path.
    bool bolehDitulis(const std::string& path);
    /// Puts the file dari under the name ke, replacing what ke names (a link itself, not its target).
    bool gantiNama(const std::string& dari, const std::string& ke);
    bool hapusNama(const std::string& path);
    /// Flushes a folder's entries (a new, renamed or removed name) to the disk.
    bool sinkronFolder(const std::string& folder);

    /// The cause of the last failure, in words.
    const std::string& sebab() const { return m_sebab; }

    /// A seam for tests of failures and crashes: when set, it is asked before every call of any Berkas that changes
    /// a file or a name (a write, flush, cut, creation, rename, removal, permission); true fails that call as a
    /// full disk does. An empty function lets every call through.
    static void aturGangguan(std::function<bool()> gangguan);

private:
    bool gagal() const;
    /// Whether the test seam fails this call; the cause is then set.
    bool terganggu() const;

    std::intptr_t m_pegangan = -1; // the descriptor, or the HANDLE on Windows; -1 when closed
    mutable std::string m_sebab;
};

} // namespace setoran
