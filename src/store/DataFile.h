#pragma once

#include "store/RecordFile.h"
#include "store/TDataSSP.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace setoran {

/// A taxpayer's data file. Every operation reopens the file and scans it from record 0, as the placement
/// rules need; nothing is cached between operations. Records of unknown kinds are skipped and never reused.
class DataFile {
public:
    DataFile();

    void assign(std::string path);
    const std::string& path() const { return m_file.path(); }
    /// Creates (or empties) the file and keeps it open.
    void create();
    /// Opens the existing file again; throws IoError when it cannot.
    void reopen();
    void close() noexcept { m_file.close(); }
    bool isOpen() const { return m_file.isOpen(); }
    std::int32_t count();

    /// Payments (kind 3) in file order.
    std::vector<TDataSSP> transactions();
    /// Index of the first payment numbered nomor.
    std::optional<std::int32_t> findTransaction(std::uint16_t nomor);
    /// Writes t as a payment (kind 3) at index (0 <= index <= count); the caller found the index.
    void writeTransaction(std::int32_t index, const TDataSSP& t);
    /// Writes a new payment into the first free record, else appends; returns the index used.
    std::int32_t saveNewTransaction(const TDataSSP& t);
    /// Frees the first payment numbered nomor (only its kind byte changes); false when there is none.
    bool freeTransaction(std::uint16_t nomor);
    /// One more than the highest payment number, 1 without payments.
    std::int32_t NomorBaru();

    /// The first taxpayer record (kind 1).
    std::optional<TDataSSP> loadTaxpayer();
    /// Overwrites the first taxpayer record, else appends; free slots are not reused. Returns the index.
    std::int32_t saveTaxpayer(const TDataSSP& wp);

    /// Signer names (kind 4) in file order.
    std::vector<std::string> signers();
    /// Appends a signer unless one has the same name, byte for byte, after cutting to 30 bytes (at a whole
    /// character, or at the 30th byte as other writers cut); false when already there. Free slots are not
    /// reused.
    bool addSigner(const std::string& name);
    /// Frees the first signer whose name, as signers() shows it, equals name or name cut to 30 bytes; false
    /// when there is none.
    bool deleteSigner(const std::string& name);

private:
    RecordFile m_file;
    std::vector<std::uint8_t> m_buffer; // the bytes of the last scan, kept only to reuse the storage
};

} // namespace setoran
