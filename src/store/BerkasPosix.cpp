#include "store/Berkas.h"

#include "store/SebabSistem.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace setoran {

namespace {

int fdDari(std::intptr_t pegangan) {
    return static_cast<int>(pegangan);
}

} // namespace

Berkas::~Berkas() {
    tutup();
}

bool Berkas::gagal() const {
    m_sebab = sebabSistem(errno);
    return false;
}

bool Berkas::buka(const std::string& path, Mode mode) {
    tutup();
    // Non-blocking until the kind is known: opening a pipe without a writer would wait forever.
    int flags = O_CLOEXEC | O_NONBLOCK | O_NOCTTY;
    switch (mode) {
    case Mode::BacaTulis:
        flags |= O_RDWR;
        break;
    case Mode::BacaSaja:
        flags |= O_RDONLY;
        break;
    case Mode::Buat:
        flags |= O_RDWR | O_CREAT;
        break;
    case Mode::BuatBaru:
        flags |= O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW;
        break;
    }
    if (mode != Mode::BacaTulis && mode != Mode::BacaSaja && terganggu())
        return false;
    int fd;
    do {
        fd = ::open(path.c_str(), flags, 0666);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return gagal();
    struct stat st {};
    const bool dikenal = ::fstat(fd, &st) == 0;
    if (!dikenal || !S_ISREG(st.st_mode)) {
        if (dikenal && S_ISDIR(st.st_mode))
            errno = EISDIR;
        gagal();
        if (dikenal && !S_ISDIR(st.st_mode))
            m_sebab = SebabBukanBerkasBiasa;
        ::close(fd);
        return false;
    }
    if (::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
        gagal();
        ::close(fd);
        return false;
    }
    m_pegangan = fd;
    return true;
}

void Berkas::tutup() noexcept {
    if (terbuka())
        ::close(fdDari(m_pegangan));
    m_pegangan = -1;
}

std::int64_t Berkas::baca(void* buf, std::size_t len, std::int64_t off) {
    auto* p = static_cast<unsigned char*>(buf);
    std::size_t done = 0;
    while (done < len) {
        const ssize_t n =
            ::pread(fdDari(m_pegangan), p + done, len - done, static_cast<off_t>(off) + static_cast<off_t>(done));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            gagal();
            return -1;
        }
        if (n == 0)
            break;
        done += static_cast<std::size_t>(n);
    }
    return static_cast<std::int64_t>(done);
}

bool Berkas::tulis(const void* buf, std::size_t len, std::int64_t off) {
    if (terganggu())
        return false;
    const auto* p = static_cast<const unsigned char*>(buf);
    std::size_t done = 0;
    while (done < len) {
        const ssize_t n =
            ::pwrite(fdDari(m_pegangan), p + done, len - done, static_cast<off_t>(off) + static_cast<off_t>(done));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return gagal();
        }
        if (n == 0) {
            errno = ENOSPC;
            return gagal();
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

bool Berkas::sinkron() {
    if (terganggu())
        return false;
    return ::fsync(fdDari(m_pegangan)) == 0 || gagal();
}

bool Berkas::potong(std::int64_t ukuran) {
    if (terganggu())
        return false;
    int rc;
    do {
        rc = ::ftruncate(fdDari(m_pegangan), static_cast<off_t>(ukuran));
    } while (rc != 0 && errno == EINTR);
    return rc == 0 || gagal();
}

bool Berkas::keadaan(Keadaan& k) const {
    struct stat st {};
    if (::fstat(fdDari(m_pegangan), &st) != 0)
        return gagal();
    k.ukuran = static_cast<std::int64_t>(st.st_size);
    k.waktuUbahNs = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    return true;
}

bool Berkas::masihDi(const std::string& path) const {
    struct stat milik {};
    struct stat nama {};
    return ::fstat(fdDari(m_pegangan), &milik) == 0 && ::stat(path.c_str(), &nama) == 0 &&
           milik.st_dev == nama.st_dev && milik.st_ino == nama.st_ino;
}

bool Berkas::identitas(Identitas& id) const {
    struct stat st {};
    if (::fstat(fdDari(m_pegangan), &st) != 0)
        return gagal();
    id.perangkat = static_cast<std::uint64_t>(st.st_dev);
    id.inode = static_cast<std::uint64_t>(st.st_ino);
    return true;
}

bool Berkas::buatBaru(const std::string& path, unsigned izin) {
    tutup();
    if (terganggu())
        return false;
    int fd;
    do {
        fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, static_cast<mode_t>(izin));
    } while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return gagal();
    m_pegangan = fd;
    return true;
}

bool Berkas::tutupDanPeriksa() {
    const int tutupFd = fdDari(m_pegangan);
    m_pegangan = -1;
    return ::close(tutupFd) == 0 || gagal();
}

std::string Berkas::jalurTerbuka() const {
    return "/proc/self/fd/" + std::to_string(fdDari(m_pegangan));
}

bool Berkas::aturIzin(unsigned izin) {
    if (terganggu())
        return false;
    return ::fchmod(fdDari(m_pegangan), static_cast<mode_t>(izin)) == 0 || gagal();
}

bool Berkas::lihat(const std::string& path, Nama& nama) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) {
        nama = Nama{};
        return errno == ENOENT || gagal();
    }
    nama.jenis = S_ISREG(st.st_mode)   ? Nama::Jenis::Biasa
                 : S_ISLNK(st.st_mode) ? Nama::Jenis::Tautan
                                       : Nama::Jenis::Lain;
    nama.izin = static_cast<unsigned>(st.st_mode & 07777);
    nama.identitas.perangkat = static_cast<std::uint64_t>(st.st_dev);
    nama.identitas.inode = static_cast<std::uint64_t>(st.st_ino);
    return true;
}

bool Berkas::bolehDitulis(const std::string& path) {
    return ::access(path.c_str(), W_OK) == 0 || gagal();
}

bool Berkas::gantiNama(const std::string& dari, const std::string& ke) {
    if (terganggu())
        return false;
    return std::rename(dari.c_str(), ke.c_str()) == 0 || gagal();
}

bool Berkas::hapusNama(const std::string& path) {
    if (terganggu())
        return false;
    return ::unlink(path.c_str()) == 0 || gagal();
}

bool Berkas::sinkronFolder(const std::string& folder) {
    if (terganggu())
        return false;
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return gagal();
    const bool ok = ::fsync(fd) == 0 || gagal();
    ::close(fd);
    return ok;
}

Berkas::Kunci Berkas::kunci() {
    // flock belongs to this open file, so another open of the same file in this process does not drop it.
    int rc;
    do {
        rc = ::flock(fdDari(m_pegangan), LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc == 0)
        return Kunci::Dapat;
    if (errno == EWOULDBLOCK) {
        gagal();
        return Kunci::Dipakai;
    }
    gagal();
    return Kunci::Gagal;
}

} // namespace setoran
