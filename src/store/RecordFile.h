#pragma once

#include "store/Berkas.h"
#include "store/Jurnal.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace setoran {

/// A headerless file of fixed-size records. Every failure throws IoError naming the file and the step.
class RecordFile {
public:
    explicit RecordFile(std::size_t recordSize);
    ~RecordFile();
    RecordFile(const RecordFile&) = delete;
    RecordFile& operator=(const RecordFile&) = delete;

    /// Binds a file name; no file access.
    void assign(std::string path);
    const std::string& path() const { return m_path; }
    std::size_t recordSize() const { return m_recordSize; }

    /// Creates the file, or empties an existing one, and opens it for reading and writing.
    void create();
    /// Closes if open and opens the existing file for reading and writing at record 0.
    void reopen();
    /// Closes if open and opens the existing file for reading only at record 0; writes then fail. A journal left by
    /// a write that stopped halfway (while no writer holds the file) is refused with IoError: a record may be torn
    /// until an opening for writing puts the old bytes back.
    void openReadOnly();
    /// Closes the handle; never throws.
    void close() noexcept;
    bool isOpen() const { return m_berkas.terbuka(); }

    /// File size divided by the record size, rounded down.
    std::int32_t count() const;
    /// Bytes of an incomplete last record, ignored by readers.
    std::size_t trailingBytes() const;

    /// Reads the record at the current position into buf (recordSize bytes) and advances.
    void readNext(std::uint8_t* buf);
    /// Moves the current position to record p (0 <= p <= count).
    void seek(std::int32_t p);
    std::int32_t position() const { return m_pos; }
    /// Reads n records from record p on into buf (n * recordSize bytes); they must lie within count.
    void readAt(std::int32_t p, std::uint8_t* buf, std::int32_t n = 1);
    /// Reads records 0 to count-1 in one go (count * recordSize bytes).
    std::vector<std::uint8_t> readAll();
    /// The same into buf, reusing its storage (a large file is read again and again).
    void readAll(std::vector<std::uint8_t>& buf);
    /// A run of records for tulisSemua(): banyak records from rekaman, put at record posisi.
    struct Tulisan {
        std::int32_t posisi;
        const std::uint8_t* rekaman;
        std::int32_t banyak = 1;
    };
    /// Writes runs of records as one step and flushes to disk: in record order, none overlapping, each within the
    /// file, at its end, or right after the run before it. Under the journal one entry covers them all. On
    /// failure every old byte is put back and an append cut off before IoError is thrown; a restore that fails too
    /// leaves the journal to the next opening for writing.
    void tulisSemua(const std::vector<Tulisan>& daftar);
    /// Writes n records at p (0 <= p <= count; p == count appends), as tulisSemua() does.
    void writeAt(std::int32_t p, const std::uint8_t* buf, std::int32_t n = 1);

    /// From now on every write goes through the file's rollback journal, so a write that stops halfway and cannot
    /// be undone at once is undone by pulihkanJurnal() on the next open.
    void pakaiJurnal();
    /// Settles a journal a stopped write left (Jurnal::pulihkan). Needs the file open for writing and locked;
    /// throws IoError when it cannot restore.
    Jurnal::Pemulihan pulihkanJurnal();

    /// The open file, for its lock and its state.
    Berkas& berkas() { return m_berkas; }

private:
    void open(Berkas::Mode mode, const char* failure);
    [[noreturn]] void fail(const char* step) const;
    [[noreturn]] void fail(const char* step, const std::string& sebab) const;
    std::size_t fileSize() const;

    std::size_t m_recordSize;
    std::string m_path;
    Berkas m_berkas;
    std::int32_t m_pos = 0;
    std::unique_ptr<Jurnal> m_jurnal;
};

} // namespace setoran
