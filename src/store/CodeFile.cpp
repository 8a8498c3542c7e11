#include "store/CodeFile.h"

#include "dasar/Error.h"
#include "store/FixedString.h"
#include "text/Angka.h"

#include <cstring>

namespace setoran {

namespace {

constexpr std::size_t Size = TKodeSetor::Size;

// The file is open only for the length of one operation.
struct CloseAtEnd {
    RecordFile& file;
    ~CloseAtEnd() { file.close(); }
};

struct Records {
    std::vector<std::uint8_t> bytes;

    std::int32_t count() const { return static_cast<std::int32_t>(bytes.size() / Size); }
    const std::uint8_t* at(std::int32_t i) const { return bytes.data() + static_cast<std::size_t>(i) * Size; }
    std::uint8_t tipe(std::int32_t i) const { return at(i)[0]; }
    std::optional<std::int32_t> first(std::uint8_t kind) const {
        for (std::int32_t i = 0; i < count(); ++i)
            if (tipe(i) == kind)
                return i;
        return std::nullopt;
    }
    std::optional<std::int32_t> findEntry(const std::string& kodeAkun, const std::string& kodeJenis) const {
        for (std::int32_t i = 0; i < count(); ++i) {
            if (tipe(i) != TipeKode)
                continue;
            const TKodeSetor k = TKodeSetor::decode(at(i));
            if (k.KodeAkun == kodeAkun && k.KodeJenis == kodeJenis)
                return i;
        }
        return std::nullopt;
    }
};

Records scan(RecordFile& file) {
    file.reopen();
    return Records{file.readAll()};
}

// For reading only, so a read-only file or folder still gives its catalogue and thickness.
Records scanBaca(RecordFile& file) {
    file.openReadOnly();
    return Records{file.readAll()};
}

} // namespace

CodeFile::CodeFile(std::string path) : m_file(TKodeSetor::Size) {
    m_file.assign(std::move(path));
}

void CodeFile::ensureExists(const std::vector<TKodeSetor>& awal) {
    Berkas::Nama nama;
    if (Berkas().lihat(m_file.path(), nama) && nama.jenis != Berkas::Nama::Jenis::TidakAda)
        return;
    std::vector<std::uint8_t> isi;
    isi.reserve(awal.size() * Size);
    for (TKodeSetor k : awal) {
        k.Tipe = TipeKode;
        const TKodeSetor::Bytes b = k.encode();
        isi.insert(isi.end(), b.begin(), b.end());
    }
    CloseAtEnd guard{m_file};
    m_file.create();
    // One write, so the catalogue is there whole or the file is empty.
    if (!awal.empty())
        m_file.writeAt(0, isi.data(), static_cast<std::int32_t>(awal.size()));
}

std::vector<TKodeSetor> CodeFile::entries() {
    CloseAtEnd guard{m_file};
    const Records r = scanBaca(m_file);
    std::vector<TKodeSetor> list;
    for (std::int32_t i = 0; i < r.count(); ++i)
        if (r.tipe(i) == TipeKode)
            list.push_back(TKodeSetor::decode(r.at(i)));
    return list;
}

std::int32_t CodeFile::saveEntry(const TKodeSetor& entry) {
    TKodeSetor rec = entry;
    rec.Tipe = TipeKode;
    const TKodeSetor::Bytes raw = rec.encode();
    // Compare with the codes as they will be stored.
    const TKodeSetor stored = TKodeSetor::decode(raw.data());

    CloseAtEnd guard{m_file};
    const Records r = scan(m_file);
    std::int32_t index = r.count();
    if (const auto same = r.findEntry(stored.KodeAkun, stored.KodeJenis))
        index = *same;
    else if (const auto free = r.first(0))
        index = *free;
    m_file.writeAt(index, raw.data());
    return index;
}

bool CodeFile::freeEntry(const std::string& kodeAkun, const std::string& kodeJenis) {
    CloseAtEnd guard{m_file};
    const Records r = scan(m_file);
    const auto i = r.findEntry(kodeAkun, kodeJenis);
    if (!i)
        return false;
    TKodeSetor::Bytes raw;
    std::memcpy(raw.data(), r.at(*i), Size);
    raw[0] = 0;
    m_file.writeAt(*i, raw.data());
    return true;
}

std::optional<CodeFile::Tebal> CodeFile::readThickness() {
    CloseAtEnd guard{m_file};
    const Records r = scanBaca(m_file);
    const auto i = r.first(TipeTebal);
    if (!i)
        return std::nullopt;
    const std::string teks = TKodeSetor::decode(r.at(*i)).KodeJenis;
    try {
        return Tebal{teks, static_cast<std::uint8_t>(KeBilanganBulat(teks))};
    } catch (const ConversionError&) {
        return Tebal{"1", 1};
    }
}

std::uint8_t CodeFile::saveThickness(const std::string& teks) {
    TKodeSetor rec;
    rec.Tipe = TipeTebal;
    rec.KodeJenis = cutUtf8(teks, 3);
    // The typed text must be an integer, and so must the stored cut of it ("   5" is not), whose value is
    // the one read back later.
    std::int32_t nilai = KeBilanganBulat(teks);
    try {
        nilai = KeBilanganBulat(rec.KodeJenis);
    } catch (const ConversionError&) {
        throw ConversionError("Bukan bilangan bulat: " + teks);
    }
    const TKodeSetor::Bytes raw = rec.encode();

    CloseAtEnd guard{m_file};
    const Records r = scan(m_file);
    std::int32_t index = r.count();
    if (const auto same = r.first(TipeTebal))
        index = *same;
    else if (const auto free = r.first(0))
        index = *free;
    m_file.writeAt(index, raw.data());
    return static_cast<std::uint8_t>(nilai);
}

} // namespace setoran
