#include "store/Berkas.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace setoran {

Berkas::~Berkas() {
    tutup();
}

bool Berkas::gagal() const {
    m_sebab = std::strerror(errno);
    return false;
}

bool Berkas::buka(const std::string& path, Mode mode) {
    tutup();
    int flags = O_CLOEXEC;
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
    }
    int fd;
    do {
        fd = ::open(path.c_str(), flags, 0666);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return gagal();
    struct stat st {};
    if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
        if (S_ISDIR(st.st_mode))
            errno = EISDIR;
        gagal();
        ::close(fd);
        return false;
    }
    m_fd = fd;
    return true;
}

void Berkas::tutup() noexcept {
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

std::int64_t Berkas::baca(void* buf, std::size_t len, std::int64_t off) {
    auto* p = static_cast<unsigned char*>(buf);
    std::size_t done = 0;
    while (done < len) {
        const ssize_t n = ::pread(m_fd, p + done, len - done, static_cast<off_t>(off) + static_cast<off_t>(done));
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
    const auto* p = static_cast<const unsigned char*>(buf);
    std::size_t done = 0;
    while (done < len) {
        const ssize_t n = ::pwrite(m_fd, p + done, len - done, static_cast<off_t>(off) + static_cast<off_t>(done));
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
    return ::fsync(m_fd) == 0 || gagal();
}

bool Berkas::potong(std::int64_t ukuran) {
    int rc;
    do {
        rc = ::ftruncate(m_fd, static_cast<off_t>(ukuran));
    } while (rc != 0 && errno == EINTR);
    return rc == 0 || gagal();
}

bool Berkas::keadaan(Keadaan& k) const {
    struct stat st {};
    if (::fstat(m_fd, &st) != 0)
        return gagal();
    k.ukuran = static_cast<std::int64_t>(st.st_size);
    k.waktuUbahNs = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    return true;
}

bool Berkas::masihDi(const std::string& path) const {
    struct stat milik {};
    struct stat nama {};
    return ::fstat(m_fd, &milik) == 0 && ::stat(path.c_str(), &nama) == 0 && milik.st_dev == nama.st_dev &&
           milik.st_ino == nama.st_ino;
}

Berkas::Kunci Berkas::kunci() {
    // flock belongs to this open file, so another open of the same file in this process does not drop it.
    int rc;
    do {
        rc = ::flock(m_fd, LOCK_EX | LOCK_NB);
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
