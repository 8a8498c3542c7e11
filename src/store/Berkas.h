#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace setoran {

/// The operating system's file calls the store needs, in one place; BerkasPosix.cpp implements them. Every
/// call reports failure by its result and keeps the cause for sebab(); none throws.
class Berkas {
public:
    enum class Mode {
        BacaTulis, // an existing file, for reading and writing
        BacaSaja,  // an existing file, for reading
        Buat       // created when missing, for reading and writing; an existing file keeps its bytes
    };

    /// What the file system says of the open file; two equal states mean nobody wrote in between.
    struct Keadaan {
        std::int64_t ukuran = 0;
        std::int64_t waktuUbahNs = 0;
        bool operator==(const Keadaan& o) const { return ukuran == o.ukuran && waktuUbahNs == o.waktuUbahNs; }
        bool operator!=(const Keadaan& o) const { return !(*this == o); }
    };

    enum class Kunci { Dapat, Dipakai, Gagal };

    Berkas() = default;
    ~Berkas();
    Berkas(const Berkas&) = delete;
    Berkas& operator=(const Berkas&) = delete;

    /// Opens path; false when it cannot, or when it names a folder.
    bool buka(const std::string& path, Mode mode);
    void tutup() noexcept;
    bool terbuka() const { return m_fd >= 0; }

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
    /// An advisory lock that only one open file holds at a time; it ends with the file's closing.
    Kunci kunci();

    /// The cause of the last failure, in words.
    const std::string& sebab() const { return m_sebab; }

private:
    bool gagal() const;

    int m_fd = -1;
    mutable std::string m_sebab;
};

} // namespace setoran
