#include "Command.h"
#include "JsonRekaman.h"
#include "Opsi.h"

#include "store/RecordFile.h"
#include "store/TDataSSP.h"
#include "store/TKodeSetor.h"
#include "store/TSejarah.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <iostream>

namespace setoran::cli {

namespace {

// Whole amounts as integers, so they show without a decimal point or exponent; NaN and infinities as null.
Json number(double v) {
    if (!std::isfinite(v))
        return nullptr;
    if (v == std::trunc(v) && v >= -9223372036854775808.0 && v < 9223372036854775808.0)
        return static_cast<std::int64_t>(v);
    return v;
}

Json dataRecord(const std::uint8_t* bytes) {
    const TDataSSP t = TDataSSP::decode(bytes);
    Json j;
    j["Tipe"] = t.Tipe;
    switch (t.Tipe) {
    case TipeWP:
        j.update(JsonWajibPajak(t));
        break;
    case TipeSSP:
        j["Nomor"] = t.Nomor;
        j["Tahun"] = t.Tahun;
        j["Bulan"] = t.Bulan;
        j["Nilai"] = number(t.Nilai);
        j["KodeAkun"] = t.KodeAkun;
        j["KodeJenis"] = t.KodeJenis;
        j["Uraian1"] = t.Uraian1;
        j["Uraian2"] = t.Uraian2;
        j["Uraian3"] = t.Uraian3;
        j["NoKetetapan"] = t.NoKetetapan;
        j["Tanggal"] = t.Tanggal;
        j["TTD"] = t.TTD;
        j["KodeBilling"] = t.KodeBilling;
        j["NTPN"] = t.NTPN;
        j["NTB"] = t.NTB;
        j["TanggalBayar"] = t.TanggalBayar;
        j["JatuhTempo"] = t.JatuhTempo;
        break;
    case TipeTTD:
        j["NamaTTD"] = t.NamaTTD;
        break;
    default:
        break;
    }
    return j;
}

Json historyRecord(const std::uint8_t* bytes) {
    const TSejarah s = TSejarah::decode(bytes);
    Json j;
    j["Tipe"] = s.Tipe;
    j["Waktu"] = std::isfinite(s.Waktu) ? Json(s.Waktu) : Json(nullptr);
    j["NamaFile"] = s.NamaFile;
    return j;
}

Json codeRecord(const std::uint8_t* bytes) {
    const TKodeSetor k = TKodeSetor::decode(bytes);
    Json j;
    j["Tipe"] = k.Tipe;
    if (k.Tipe == TipeKode) {
        j["KodeAkun"] = k.KodeAkun;
        j["KodeJenis"] = k.KodeJenis;
        j["Uraian1"] = k.Uraian1;
        j["Uraian2"] = k.Uraian2;
        j["Uraian3"] = k.Uraian3;
    } else if (k.Tipe == TipeTebal) {
        j["KodeJenis"] = k.KodeJenis;
    }
    return j;
}

struct Format {
    const char* name;
    std::size_t size;
    Json (*record)(const std::uint8_t*);
};

int dump(const std::vector<std::string>& args, std::ostream& keluar, std::ostream&) {
    const Opsi opsi({{"FILE"}}, args);
    const std::string& path = opsi.posisi(0);
    std::string ext = std::filesystem::path(path).extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    Format format{};
    if (ext == ".dssp")
        format = {"dssp", TDataSSP::Size, dataRecord};
    else if (ext == ".dsj")
        format = {"dsj", TSejarah::Size, historyRecord};
    else if (ext == ".kset")
        format = {"kset", TKodeSetor::Size, codeRecord};
    else
        throw UsageError{"jenis file tidak dikenal: " + path + " (harus .dssp, .dsj atau .kset)"};

    RecordFile file(format.size);
    file.assign(path);
    file.openReadOnly();
    const std::int32_t jumlah = file.count();
    const auto teks = [](const Json& j) { return j.dump(2, ' ', false, Json::error_handler_t::replace); };

    // Written record by record, as the whole document would be dumped, so memory stays the same for any size.
    keluar << "{\n  \"format\": " << teks(format.name) << ",\n  \"record_size\": " << format.size
           << ",\n  \"record_count\": " << jumlah << ",\n  \"trailing_bytes\": " << file.trailingBytes()
           << ",\n  \"records\": [";
    constexpr std::int32_t Blok = 1024;
    std::vector<std::uint8_t> blok(std::min<std::size_t>(static_cast<std::size_t>(std::max(jumlah, 1)), Blok) *
                                   format.size);
    for (std::int32_t awal = 0; awal < jumlah; awal += Blok) {
        const std::int32_t banyak = std::min(Blok, jumlah - awal);
        file.readAt(awal, blok.data(), banyak);
        for (std::int32_t k = 0; k < banyak; ++k) {
            Json rec;
            rec["index"] = awal + k;
            rec.update(format.record(blok.data() + static_cast<std::size_t>(k) * format.size));
            std::string isi = teks(rec);
            // One level deeper than a record of its own.
            for (std::size_t n = isi.find('\n'); n != std::string::npos; n = isi.find('\n', n + 1))
                isi.insert(n + 1, "    ");
            keluar << (awal + k == 0 ? "\n    " : ",\n    ") << isi;
        }
    }
    keluar << (jumlah == 0 ? "]" : "\n  ]") << "\n}\n";
    file.close();
    return Ok;
}

const Register reg("dump", {"dump FILE", "setiap rekaman file .dssp, .dsj atau .kset sebagai satu dokumen JSON", dump});

} // namespace

} // namespace setoran::cli
