#include "store/DataFile.h"

#include "store/FixedString.h"
#include "store/LittleEndian.h"

#include <algorithm>
#include <cstring>

namespace setoran {

namespace {

constexpr std::size_t Size = TDataSSP::Size;
constexpr std::size_t OffNomor = 2;
constexpr std::size_t OffNamaTTD = 712;
constexpr std::size_t RoomNamaTTD = 30;

// All records of the file, read in one go; each operation starts from a fresh read.
struct Records {
    const std::vector<std::uint8_t>& bytes;

    std::int32_t count() const { return static_cast<std::int32_t>(bytes.size() / Size); }
    const std::uint8_t* at(std::int32_t i) const { return bytes.data() + static_cast<std::size_t>(i) * Size; }
    std::uint8_t tipe(std::int32_t i) const { return at(i)[0]; }
    std::uint16_t nomor(std::int32_t i) const { return le::getU16(at(i) + OffNomor); }
    // NamaTTD as stored: min(L, 30) raw bytes.
    std::string_view namaTTD(std::int32_t i) const {
        const std::uint8_t* p = at(i) + OffNamaTTD;
        return {reinterpret_cast<const char*>(p + 1), std::min<std::size_t>(p[0], RoomNamaTTD)};
    }
    std::optional<std::int32_t> first(std::uint8_t kind) const {
        for (std::int32_t i = 0; i < count(); ++i)
            if (tipe(i) == kind)
                return i;
        return std::nullopt;
    }
};

Records scan(RecordFile& file, std::vector<std::uint8_t>& buffer) {
    file.reopen();
    file.readAll(buffer);
    return Records{buffer};
}

// Sets the kind byte of record i to free and writes the record back with its other bytes as they were.
void freeRecord(RecordFile& file, const Records& records, std::int32_t i) {
    TDataSSP::Bytes raw;
    std::memcpy(raw.data(), records.at(i), Size);
    raw[0] = TipeKosong;
    file.writeAt(i, raw.data());
}

} // namespace

DataFile::DataFile() : m_file(TDataSSP::Size) {}

void DataFile::assign(std::string path) {
    m_file.assign(std::move(path));
}

void DataFile::create() {
    m_file.create();
}

void DataFile::reopen() {
    m_file.reopen();
}

std::int32_t DataFile::count() {
    m_file.reopen();
    return m_file.count();
}

std::vector<TDataSSP> DataFile::transactions() {
    const Records r = scan(m_file, m_buffer);
    std::vector<TDataSSP> list;
    list.reserve(static_cast<std::size_t>(r.count()));
    for (std::int32_t i = 0; i < r.count(); ++i)
        if (r.tipe(i) == TipeSSP)
            list.push_back(TDataSSP::decode(r.at(i)));
    return list;
}

std::optional<std::int32_t> DataFile::findTransaction(std::uint16_t nomor) {
    const Records r = scan(m_file, m_buffer);
    for (std::int32_t i = 0; i < r.count(); ++i)
        if (r.tipe(i) == TipeSSP && r.nomor(i) == nomor)
            return i;
    return std::nullopt;
}

void DataFile::writeTransaction(std::int32_t index, const TDataSSP& t) {
    TDataSSP rec = t;
    rec.Tipe = TipeSSP;
    const TDataSSP::Bytes raw = rec.encode();
    m_file.reopen();
    m_file.writeAt(index, raw.data());
}

std::int32_t DataFile::saveNewTransaction(const TDataSSP& t) {
    TDataSSP rec = t;
    rec.Tipe = TipeSSP;
    const TDataSSP::Bytes raw = rec.encode();
    const Records r = scan(m_file, m_buffer);
    const std::int32_t index = r.first(TipeKosong).value_or(r.count());
    m_file.writeAt(index, raw.data());
    return index;
}

bool DataFile::freeTransaction(std::uint16_t nomor) {
    const Records r = scan(m_file, m_buffer);
    for (std::int32_t i = 0; i < r.count(); ++i) {
        if (r.tipe(i) == TipeSSP && r.nomor(i) == nomor) {
            freeRecord(m_file, r, i);
            return true;
        }
    }
    return false;
}

std::int32_t DataFile::NomorBaru() {
    const Records r = scan(m_file, m_buffer);
    std::int32_t highest = 0;
    for (std::int32_t i = 0; i < r.count(); ++i)
        if (r.tipe(i) == TipeSSP)
            highest = std::max<std::int32_t>(highest, r.nomor(i));
    return highest + 1;
}

std::optional<TDataSSP> DataFile::loadTaxpayer() {
    const Records r = scan(m_file, m_buffer);
    if (const auto i = r.first(TipeWP))
        return TDataSSP::decode(r.at(*i));
    return std::nullopt;
}

std::int32_t DataFile::saveTaxpayer(const TDataSSP& wp) {
    TDataSSP rec = wp;
    rec.Tipe = TipeWP;
    const TDataSSP::Bytes raw = rec.encode();
    const Records r = scan(m_file, m_buffer);
    const std::int32_t index = r.first(TipeWP).value_or(r.count());
    m_file.writeAt(index, raw.data());
    return index;
}

std::vector<std::string> DataFile::signers() {
    const Records r = scan(m_file, m_buffer);
    std::vector<std::string> names;
    for (std::int32_t i = 0; i < r.count(); ++i)
        if (r.tipe(i) == TipeTTD)
            names.push_back(sanitizeUtf8(r.namaTTD(i)));
    return names;
}

bool DataFile::addSigner(const std::string& name) {
    const std::string cut = cutUtf8(name, RoomNamaTTD);
    // Files written elsewhere hold names cut at the 30th byte, even inside a character: that cut counts too.
    const std::string_view byteCut = std::string_view(name).substr(0, RoomNamaTTD);
    const Records r = scan(m_file, m_buffer);
    for (std::int32_t i = 0; i < r.count(); ++i)
        if (r.tipe(i) == TipeTTD && (r.namaTTD(i) == cut || r.namaTTD(i) == byteCut))
            return false;
    TDataSSP rec;
    rec.Tipe = TipeTTD;
    rec.NamaTTD = cut;
    const TDataSSP::Bytes raw = rec.encode();
    m_file.writeAt(r.count(), raw.data());
    return true;
}

bool DataFile::deleteSigner(const std::string& name) {
    // The name comes from a signer list, which shows stored names sanitized; a sanitized name may be longer
    // than the room, so it is compared whole as well as cut.
    const std::string cut = cutUtf8(name, RoomNamaTTD);
    const Records r = scan(m_file, m_buffer);
    for (std::int32_t i = 0; i < r.count(); ++i) {
        if (r.tipe(i) != TipeTTD)
            continue;
        const std::string shown = sanitizeUtf8(r.namaTTD(i));
        if (shown == cut || shown == name) {
            freeRecord(m_file, r, i);
            return true;
        }
    }
    return false;
}

} // namespace setoran
