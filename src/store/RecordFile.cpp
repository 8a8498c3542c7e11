#include "store/RecordFile.h"

#include "dasar/Error.h"

#include <cerrno>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

namespace setoran {

namespace {

// Reads up to len bytes at off, retrying short reads; returns how many were read before end of file.
ssize_t preadFull(int fd, std::uint8_t* buf, std::size_t len, off_t off) {
    std::size_t done = 0;
    while (done < len) {
        const ssize_t n = ::pread(fd, buf + done, len - done, off + static_cast<off_t>(done));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return -1;
        }
        if (n == 0)
            break;
        done += static_cast<std::size_t>(n);
    }
    return static_cast<ssize_t>(done);
}

bool pwriteFull(int fd, const std::uint8_t* buf, std::size_t len, off_t off) {
    std::size_t done = 0;
    while (done < len) {
        const ssize_t n = ::pwrite(fd, buf + done, len - done, off + static_cast<off_t>(done));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (n == 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

} // namespace

RecordFile::RecordFile(std::size_t recordSize) : m_recordSize(recordSize) {}

RecordFile::~RecordFile() {
    close();
}

void RecordFile::assign(std::string path) {
    close();
    m_path = std::move(path);
}

void RecordFile::fail(const char* step) const {
    throw IoError(std::string(step) + ": " + m_path);
}

void RecordFile::open(int flags, const char* failure) {
    close();
    int fd;
    do {
        fd = ::open(m_path.c_str(), flags | O_CLOEXEC, 0666);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0)
        fail(failure);
    struct stat st {};
    if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
        ::close(fd);
        fail(failure);
    }
    m_fd = fd;
    m_pos = 0;
}

void RecordFile::create() {
    open(O_RDWR | O_CREAT | O_TRUNC, "File tidak dapat dibuat");
}

void RecordFile::reopen() {
    open(O_RDWR, "File tidak dapat dibuka");
}

void RecordFile::openReadOnly() {
    open(O_RDONLY, "File tidak dapat dibuka");
}

void RecordFile::close() noexcept {
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    m_pos = 0;
}

std::size_t RecordFile::fileSize() const {
    if (m_fd < 0)
        fail("File belum dibuka");
    struct stat st {};
    if (::fstat(m_fd, &st) != 0)
        fail("File tidak dapat dibaca");
    return static_cast<std::size_t>(st.st_size);
}

std::int32_t RecordFile::count() const {
    const std::size_t n = fileSize() / m_recordSize;
    // Record positions are signed 32-bit; a larger file is not one of ours.
    if (n > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
        fail("File terlalu besar");
    return static_cast<std::int32_t>(n);
}

std::size_t RecordFile::trailingBytes() const {
    return fileSize() % m_recordSize;
}

void RecordFile::readNext(std::uint8_t* buf) {
    if (m_pos >= count())
        fail("File tidak dapat dibaca");
    const auto off = static_cast<off_t>(m_pos) * static_cast<off_t>(m_recordSize);
    if (preadFull(m_fd, buf, m_recordSize, off) != static_cast<ssize_t>(m_recordSize))
        fail("File tidak dapat dibaca");
    ++m_pos;
}

void RecordFile::seek(std::int32_t p) {
    if (p < 0 || p > count())
        fail("Posisi rekaman di luar file");
    m_pos = p;
}

std::vector<std::uint8_t> RecordFile::readAll() {
    std::vector<std::uint8_t> data;
    readAll(data);
    return data;
}

void RecordFile::readAll(std::vector<std::uint8_t>& buf) {
    const std::int32_t n = count();
    const std::size_t len = static_cast<std::size_t>(n) * m_recordSize;
    buf.resize(len);
    if (preadFull(m_fd, buf.data(), len, 0) != static_cast<ssize_t>(len))
        fail("File tidak dapat dibaca");
    m_pos = n;
}

void RecordFile::writeAt(std::int32_t p, const std::uint8_t* buf) {
    const std::size_t oldSize = fileSize();
    if (p < 0 || p > count())
        fail("Posisi rekaman di luar file");
    const auto off = static_cast<off_t>(p) * static_cast<off_t>(m_recordSize);

    // Keep what is there (a whole record, or the trailing bytes an append covers) to put back on failure.
    std::vector<std::uint8_t> old(m_recordSize);
    const ssize_t oldLen = preadFull(m_fd, old.data(), m_recordSize, off);
    if (oldLen < 0)
        fail("File tidak dapat dibaca");

    if (pwriteFull(m_fd, buf, m_recordSize, off) && ::fsync(m_fd) == 0) {
        m_pos = p + 1;
        return;
    }
    pwriteFull(m_fd, old.data(), static_cast<std::size_t>(oldLen), off);
    if (static_cast<std::size_t>(off) + m_recordSize > oldSize) {
        int rc;
        do {
            rc = ::ftruncate(m_fd, static_cast<off_t>(oldSize));
        } while (rc != 0 && errno == EINTR);
    }
    ::fsync(m_fd);
    fail("File tidak dapat ditulis");
}

} // namespace setoran
