#include "store/RecordFile.h"

#include "dasar/Error.h"

#include <limits>

namespace setoran {

RecordFile::RecordFile(std::size_t recordSize) : m_recordSize(recordSize) {}

RecordFile::~RecordFile() {
    close();
}

void RecordFile::assign(std::string path) {
    close();
    m_path = std::move(path);
    m_jurnal.reset();
}

void RecordFile::fail(const char* step) const {
    throw IoError(std::string(step) + ": " + m_path);
}

void RecordFile::fail(const char* step, const std::string& sebab) const {
    throw IoError(std::string(step) + ": " + m_path + ": " + sebab);
}

void RecordFile::open(Berkas::Mode mode, const char* failure) {
    close();
    if (!m_berkas.buka(m_path, mode))
        fail(failure, m_berkas.sebab());
    m_pos = 0;
}

void RecordFile::create() {
    open(Berkas::Mode::Buat, "File tidak dapat dibuat");
    if (!m_berkas.potong(0)) {
        const std::string sebab = m_berkas.sebab();
        close();
        fail("File tidak dapat dibuat", sebab);
    }
}

void RecordFile::reopen() {
    open(Berkas::Mode::BacaTulis, "File tidak dapat dibuka");
}

void RecordFile::openReadOnly() {
    open(Berkas::Mode::BacaSaja, "File tidak dapat dibuka");
}

void RecordFile::close() noexcept {
    m_berkas.tutup();
    m_pos = 0;
}

std::size_t RecordFile::fileSize() const {
    if (!m_berkas.terbuka())
        fail("File belum dibuka");
    Berkas::Keadaan k;
    if (!m_berkas.keadaan(k))
        fail("File tidak dapat dibaca", m_berkas.sebab());
    return static_cast<std::size_t>(k.ukuran);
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

void RecordFile::readAt(std::int32_t p, std::uint8_t* buf, std::int32_t n) {
    const auto len = static_cast<std::size_t>(n) * m_recordSize;
    if (p < 0 || n < 0)
        fail("File tidak dapat dibaca");
    const std::int64_t got =
        m_berkas.baca(buf, len, static_cast<std::int64_t>(p) * static_cast<std::int64_t>(m_recordSize));
    if (got < 0)
        fail("File tidak dapat dibaca", m_berkas.sebab());
    if (got != static_cast<std::int64_t>(len))
        fail("File tidak dapat dibaca");
}

void RecordFile::readNext(std::uint8_t* buf) {
    if (m_pos >= count())
        fail("File tidak dapat dibaca");
    readAt(m_pos, buf);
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
    buf.resize(static_cast<std::size_t>(n) * m_recordSize);
    readAt(0, buf.data(), n);
    m_pos = n;
}

void RecordFile::writeAt(std::int32_t p, const std::uint8_t* buf, std::int32_t n) {
    const std::size_t oldSize = fileSize();
    // Several records only as an append, so the journal keeps at most the trailing bytes of a record.
    if (p < 0 || p > count() || n < 1 || (n > 1 && p != count()) || n > std::numeric_limits<std::int32_t>::max() - p)
        fail("Posisi rekaman di luar file");
    const auto off = static_cast<std::int64_t>(p) * static_cast<std::int64_t>(m_recordSize);
    const std::size_t size = static_cast<std::size_t>(n) * m_recordSize;

    // Keep what is there (whole records, or the trailing bytes an append covers) to put back on failure.
    std::vector<std::uint8_t> old(std::min(size, oldSize - static_cast<std::size_t>(off)));
    const std::int64_t oldLen = m_berkas.baca(old.data(), old.size(), off);
    if (oldLen < 0)
        fail("File tidak dapat dibaca", m_berkas.sebab());
    if (m_jurnal)
        m_jurnal->catat(off, old.data(), static_cast<std::size_t>(oldLen), static_cast<std::int64_t>(oldSize));

    if (m_berkas.tulis(buf, size, off) && m_berkas.sinkron() && (!m_jurnal || m_jurnal->hapus())) {
        m_pos = p + n;
        return;
    }
    const std::string sebab = m_berkas.sebab();
    const bool restored = m_berkas.tulis(old.data(), static_cast<std::size_t>(oldLen), off) &&
                          m_berkas.potong(static_cast<std::int64_t>(oldSize)) && m_berkas.sinkron();
    // A restore that failed too leaves the journal for the next open to finish.
    if (restored && m_jurnal)
        m_jurnal->hapus();
    fail("File tidak dapat ditulis", sebab);
}

void RecordFile::pakaiJurnal() {
    m_jurnal = std::make_unique<Jurnal>(m_path);
}

bool RecordFile::pulihkanJurnal() {
    return Jurnal(m_path).pulihkan(m_berkas);
}

} // namespace setoran
