/*
 * Gives record-level access to a file of fixed-size records through a Berkas handle and a current
 * record position. Reads check that every requested record lies whole within the file, and the
 * count ignores a trailing partial record. Every write goes through tulisSemua. It validates the
 * runs, saves the bytes they cover and, with a journal, records them first. It then writes and
 * flushes, and on failure writes the saved bytes back and cuts the file to its old size. assign
 * drops any journal, so pakaiJurnal applies to the path bound when it is called.
 */
#include "store/RecordFile.h"

#include "dasar/Error.h"

#include <algorithm>
#include <limits>

namespace setoran {

RecordFile::RecordFile(std::size_t recordSize) : m_recordSize(recordSize) {}

RecordFile::~RecordFile() {
    close();
}

void RecordFile::assign(std::string path) {
    // The journal is dropped because it was built for the old name.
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
    // Cutting to zero is what empties an existing file; the cause is saved before close() so the
    // error reports the truncation's failure.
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
    if (!Jurnal(m_path).ada())
        return;
    // A writer holding the file is in the middle of the write its journal guards; without one, the journal is
    // left over.
    Berkas penguji;
    if (penguji.buka(m_path, Berkas::Mode::BacaSaja) && penguji.kunci() == Berkas::Kunci::Dipakai)
        return;
    close();
    throw IoError("File perlu diperbaiki: " + m_path +
                  ": penulisan terakhir ke file ini terhenti di tengah jalan; buka file ini untuk ditulis agar data "
                  "lamanya dikembalikan.");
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
    // Example: a 1000-byte file of 64-byte records has 15 records and 40 trailing bytes.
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
    // count() reads the file's size on each call, so records appended since the last call become
    // readable.
    if (m_pos >= count())
        fail("File tidak dapat dibaca");
    readAt(m_pos, buf);
    ++m_pos;
}

void RecordFile::seek(std::int32_t p) {
    // p == count is allowed: it is the append position.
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
    tulisSemua({{p, buf, n}});
}

void RecordFile::tulisSemua(const std::vector<Tulisan>& daftar) {
    const std::size_t oldSize = fileSize();
    const std::int32_t jumlah = count();
    const auto ukuran = static_cast<std::int64_t>(m_recordSize);
    std::int32_t ujung = 0;
    for (const Tulisan& t : daftar) {
        // All runs are validated before anything is read or written. Each run needs at least one
        // record and must start at or after the previous run's end. It may start past the current
        // count only directly after the previous run, and its end must fit in int32. With count
        // 10, runs at 10 (1 record) then 11 pass, but a first run at 11 fails.
        if (t.banyak < 1 || t.posisi < ujung || (t.posisi > jumlah && t.posisi != ujung) ||
            t.banyak > std::numeric_limits<std::int32_t>::max() - t.posisi)
            fail("Posisi rekaman di luar file");
        ujung = t.posisi + t.banyak;
    }
    // An empty list writes nothing and leaves the position as it was.
    if (daftar.empty())
        return;
    // Writes inside the file keep its size; an append grows it to the last run's end.
    const std::size_t newSize = std::max(oldSize, static_cast<std::size_t>(ujung) * m_recordSize);

    // What the runs cover now (whole records, or the trailing bytes an append covers), to put back on failure.
    std::vector<std::size_t> mulaiLama;
    std::vector<std::uint8_t> old;
    for (const Tulisan& t : daftar) {
        const auto off = static_cast<std::size_t>(t.posisi) * m_recordSize;
        const std::size_t size = static_cast<std::size_t>(t.banyak) * m_recordSize;
        // Only bytes that exist are saved: with oldSize 1000 and 64-byte records, a run at record
        // 15 (offset 960) saves 40 bytes, and a run past the end saves none.
        const std::size_t ada = off < oldSize ? std::min(size, oldSize - off) : 0;
        mulaiLama.push_back(old.size());
        old.resize(old.size() + ada);
        if (ada > 0 && m_berkas.baca(old.data() + mulaiLama.back(), ada, static_cast<std::int64_t>(off)) !=
                           static_cast<std::int64_t>(ada))
            fail("File tidak dapat dibaca", m_berkas.sebab());
    }
    const auto panjangLama = [&](std::size_t i) {
        return (i + 1 < mulaiLama.size() ? mulaiLama[i + 1] : old.size()) - mulaiLama[i];
    };
    if (m_jurnal) {
        std::vector<Jurnal::Bagian> bagian;
        for (std::size_t i = 0; i < daftar.size(); ++i)
            bagian.push_back({daftar[i].posisi * ukuran, old.data() + mulaiLama[i], panjangLama(i), daftar[i].rekaman,
                              static_cast<std::size_t>(daftar[i].banyak) * m_recordSize});
        // The journal is written before any data byte, so a stop during the writes below leaves
        // what is needed to restore.
        m_jurnal->catat(m_berkas, static_cast<std::int64_t>(oldSize), static_cast<std::int64_t>(newSize), bagian);
    }

    // Runs that follow one another go to the disk together, a megabyte or so at a time.
    constexpr std::size_t Tampung = 1 << 20;
    std::vector<std::uint8_t> tampung;
    std::int64_t mulaiTampung = 0;
    const auto kirim = [&] {
        const bool ok = tampung.empty() || m_berkas.tulis(tampung.data(), tampung.size(), mulaiTampung);
        tampung.clear();
        return ok;
    };
    bool ok = true;
    for (const Tulisan& t : daftar) {
        const std::int64_t off = t.posisi * ukuran;
        const std::size_t size = static_cast<std::size_t>(t.banyak) * m_recordSize;
        // A run that does not continue the gathered bytes, or would overflow the buffer, flushes
        // them first; once ok is false, no further write is attempted.
        if (!tampung.empty() &&
            (off != mulaiTampung + static_cast<std::int64_t>(tampung.size()) || tampung.size() + size > Tampung))
            ok = ok && kirim();
        // A run of a megabyte or more is written straight from the caller's memory without
        // copying.
        if (size >= Tampung) {
            ok = ok && m_berkas.tulis(t.rekaman, size, off);
            continue;
        }
        if (tampung.empty())
            mulaiTampung = off;
        tampung.insert(tampung.end(), t.rekaman, t.rekaman + size);
    }
    // Success needs every write, the flush and the journal's removal; a journal that cannot be
    // removed is handled like a failed write and undone.
    if (ok && kirim() && m_berkas.sinkron() && (!m_jurnal || m_jurnal->hapus())) {
        m_pos = ujung;
        return;
    }
    // The cause is taken now, before the restore writes below can replace it.
    const std::string sebab = m_berkas.sebab();
    bool restored = true;
    for (std::size_t i = 0; i < daftar.size(); ++i)
        restored = restored && m_berkas.tulis(old.data() + mulaiLama[i], panjangLama(i), daftar[i].posisi * ukuran);
    restored = restored && m_berkas.potong(static_cast<std::int64_t>(oldSize)) && m_berkas.sinkron();
    // A restore that failed too leaves the journal for the next open to finish.
    if (restored && m_jurnal)
        m_jurnal->hapus();
    fail("File tidak dapat ditulis", sebab);
}

void RecordFile::pakaiJurnal() {
    m_jurnal = std::make_unique<Jurnal>(m_path);
}

Jurnal::Pemulihan RecordFile::pulihkanJurnal() {
    return Jurnal(m_path).pulihkan(m_berkas);
}

} // namespace setoran
