#include "store/HistoryFile.h"

#include "dasar/Error.h"
#include "store/FixedString.h"
#include "store/PenggantiBerkas.h"
#include "store/RecordFile.h"
#include "store/Urut.h"

#include <algorithm>
#include <filesystem>

namespace setoran {

namespace {

constexpr std::size_t OffNamaFile = 16;
constexpr std::size_t RoomNamaFile = 250;

// NamaFile as stored: min(L, 250) raw bytes.
std::string_view storedName(const std::uint8_t* rec) {
    const std::uint8_t* p = rec + OffNamaFile;
    return {reinterpret_cast<const char*>(p + 1), std::min<std::size_t>(p[0], RoomNamaFile)};
}

} // namespace

HistoryFile::HistoryFile(std::string folder) : m_folder(std::move(folder)) {}

std::string HistoryFile::path() const {
    return (std::filesystem::u8path(m_folder) / FileName).u8string();
}

void HistoryFile::simpanhis(const std::string& name, double now) {
    RecordFile file(TSejarah::Size);
    file.assign(path());
    file.reopen();
    const std::vector<std::uint8_t> data = file.readAll();
    const auto n = static_cast<std::int32_t>(data.size() / TSejarah::Size);
    for (std::int32_t i = 0; i < n; ++i) {
        // A name longer than the room is stored cut and so never matches the full name again.
        if (storedName(data.data() + static_cast<std::size_t>(i) * TSejarah::Size) == name) {
            const TSejarah::Bytes raw = TSejarah{TipeSejarah, now, name}.encode();
            file.writeAt(i, raw.data());
            return;
        }
    }
    file.close();
    TambahH(name, now);
}

void HistoryFile::TambahH(const std::string& name, double now) {
    RecordFile file(TSejarah::Size);
    file.assign(path());
    file.reopen();
    const TSejarah::Bytes raw = TSejarah{TipeSejarah, now, name}.encode();
    file.writeAt(file.count(), raw.data());
}

std::vector<TSejarah> HistoryFile::Tampil1() {
    m_pesanTulis.clear();
    const auto catatGagal = [this](const IoError& e) {
        m_pesanTulis = "Riwayat file di folder " + m_folder + " tidak dapat ditulis: " + e.what();
    };
    RecordFile file(TSejarah::Size);
    file.assign(path());
    Berkas::Nama nama;
    if (!Berkas().lihat(path(), nama) || nama.jenis == Berkas::Nama::Jenis::TidakAda) {
        try {
            file.create();
        } catch (const IoError& e) {
            catatGagal(e);
            return {};
        }
    }
    file.openReadOnly();
    const std::vector<std::uint8_t> data = file.readAll();
    file.close();

    // Names keep their stored bytes until the trim has written them back; only the returned list is sanitized.
    std::vector<TSejarah> list;
    for (std::size_t off = 0; off < data.size(); off += TSejarah::Size) {
        if (data[off] == TipeSejarah) {
            TSejarah s = TSejarah::decode(data.data() + off);
            s.NamaFile = std::string(storedName(data.data() + off));
            list.push_back(std::move(s));
        }
    }
    UrutSejarah(list);

    if (list.size() > Keep) {
        try {
            PenggantiBerkas trimmed(path(), PenggantiBerkas::Jenis::MilikProgram);
            for (std::size_t i = 0; i < Keep; ++i) {
                const TSejarah::Bytes raw = TSejarah{TipeSejarah, list[i].Waktu, list[i].NamaFile}.encode();
                trimmed.tulis(raw.data(), raw.size());
            }
            trimmed.selesai();
        } catch (const IoError& e) {
            catatGagal(e);
        }
    }
    for (auto& s : list)
        s.NamaFile = sanitizeUtf8(s.NamaFile);
    return list;
}

} // namespace setoran
