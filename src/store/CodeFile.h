#pragma once

#include "store/RecordFile.h"
#include "store/TKodeSetor.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace setoran {

/// The code file "Setor.kset": catalogue entries and the print line thickness. Kind-9 records are never
/// listed, matched or freed as entries.
class CodeFile {
public:
    static constexpr const char* FileName = "Setor.kset";

    explicit CodeFile(std::string path);
    const std::string& path() const { return m_file.path(); }

    /// Creates the file when it does not exist, holding awal as its entries (kind 3) in that order; an existing file
    /// is left as it is, even an empty one.
    void ensureExists(const std::vector<TKodeSetor>& awal = {});

    /// Catalogue entries (kind 3) in file order.
    std::vector<TKodeSetor> entries();
    /// Overwrites the entry with the same (KodeAkun, KodeJenis), else the first free record, else appends.
    std::int32_t saveEntry(const TKodeSetor& entry);
    /// Frees the first entry with that pair; false when there is none.
    bool freeEntry(const std::string& kodeAkun, const std::string& kodeJenis);

    struct Tebal {
        std::string teks;   // as stored, or "1" when it is not an integer
        std::uint8_t nilai; // the text as an integer, low 8 bits
    };
    /// The first thickness record (kind 9).
    std::optional<Tebal> readThickness();
    /// Overwrites the first thickness record, else the first free record, else appends teks cut to 3 bytes;
    /// returns the stored text's value (low 8 bits). Throws ConversionError, writing nothing, when teks or its
    /// cut is not an integer.
    std::uint8_t saveThickness(const std::string& teks);

private:
    RecordFile m_file;
};

} // namespace setoran
