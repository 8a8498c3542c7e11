#include "Command.h"
#include "JsonRekaman.h"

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
    if (args.size() != 1)
        throw UsageError{"usage: dump FILE"};
    const std::string& path = args[0];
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
        throw UsageError{"unknown file kind: " + path + " (expected .dssp, .dsj or .kset)"};

    RecordFile file(format.size);
    file.assign(path);
    file.openReadOnly();
    const std::vector<std::uint8_t> data = file.readAll();
    const std::size_t trailing = file.trailingBytes();
    file.close();

    Json records = Json::array();
    for (std::size_t off = 0, i = 0; off < data.size(); off += format.size, ++i) {
        Json rec;
        rec["index"] = i;
        rec.update(format.record(data.data() + off));
        records.push_back(std::move(rec));
    }
    Json doc;
    doc["format"] = format.name;
    doc["record_size"] = format.size;
    doc["record_count"] = records.size();
    doc["trailing_bytes"] = trailing;
    doc["records"] = std::move(records);
    keluar << doc.dump(2, ' ', false, Json::error_handler_t::replace) << '\n';
    return Ok;
}

const Register reg("dump", {"dump FILE", "every record of a .dssp, .dsj or .kset file as one JSON document", dump});

} // namespace

} // namespace setoran::cli
