#include "Command.h"
#include "JsonRekaman.h"
#include "Opsi.h"

#include "store/FixedString.h"
#include "store/RecordFile.h"
#include "store/TDataSSP.h"
#include "store/TKodeSetor.h"
#include "store/TSejarah.h"

#include <algorithm>
#include <cctype>
#include <charconv>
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

// ---- payments written straight into the output, the bulk of a data file ----

// A text as nlohmann's dump writes it: the plain printable ASCII of nearly every field as it stands, anything else
// through the library itself.
void tulisTeks(std::string& keluar, std::string_view tersimpan) {
    const bool polos = std::all_of(tersimpan.begin(), tersimpan.end(),
                                   [](char c) { return c >= 0x20 && c <= 0x7E && c != '"' && c != '\\'; });
    if (polos) {
        keluar += '"';
        keluar.append(tersimpan);
        keluar += '"';
        return;
    }
    keluar += Json(sanitizeUtf8(tersimpan)).dump(-1, ' ', false, Json::error_handler_t::replace);
}

template <typename Bilangan> void tulisBilangan(std::string& keluar, Bilangan n) {
    char buf[24];
    const auto r = std::to_chars(buf, buf + sizeof buf, n);
    keluar.append(buf, static_cast<std::size_t>(r.ptr - buf));
}

// One payment record as dataRecord() and the dump of a record one level deep give it, without building either.
void tulisPembayaran(std::string& keluar, std::int32_t index, const std::uint8_t* p) {
    constexpr std::string_view Baris = ",\n      \"";
    keluar += "{\n      \"index\": ";
    tulisBilangan(keluar, index);
    keluar += ",\n      \"Tipe\": 3,\n      \"Nomor\": ";
    tulisBilangan(keluar, medan::Nomor(p));
    keluar += ",\n      \"Tahun\": ";
    tulisBilangan(keluar, medan::Tahun(p));
    keluar += ",\n      \"Bulan\": [";
    for (unsigned m = 1; m <= 12; ++m) {
        keluar += m == 1 ? "\n        " : ",\n        ";
        tulisBilangan(keluar, static_cast<unsigned>(medan::TandaBulan(p, m)));
    }
    keluar += "\n      ],\n      \"Nilai\": ";
    const double nilai = medan::Nilai(p);
    if (std::isfinite(nilai) && nilai == std::trunc(nilai) && nilai >= -9223372036854775808.0 &&
        nilai < 9223372036854775808.0)
        tulisBilangan(keluar, static_cast<std::int64_t>(nilai));
    else
        keluar += number(nilai).dump();
    const auto medanTeks = [&](const char* nama, std::string_view teks) {
        keluar += Baris;
        keluar += nama;
        keluar += "\": ";
        tulisTeks(keluar, teks);
    };
    medanTeks("KodeAkun", medan::KodeAkun(p));
    medanTeks("KodeJenis", medan::KodeJenis(p));
    medanTeks("Uraian1", medan::Uraian1(p));
    medanTeks("Uraian2", medan::Uraian2(p));
    medanTeks("Uraian3", medan::Uraian3(p));
    medanTeks("NoKetetapan", medan::NoKetetapan(p));
    medanTeks("Tanggal", medan::Tanggal(p));
    medanTeks("TTD", medan::TTD(p));
    medan::BuktiDiRekaman bukti;
    bukti.baca(p);
    medanTeks("KodeBilling", bukti.KodeBilling);
    medanTeks("NTPN", bukti.NTPN);
    medanTeks("NTB", bukti.NTB);
    medanTeks("TanggalBayar", bukti.TanggalBayar());
    keluar += "\n    }";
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
    std::string isi = "{\n  \"format\": " + teks(format.name) + ",\n  \"record_size\": " + std::to_string(format.size) +
                      ",\n  \"record_count\": " + std::to_string(jumlah) +
                      ",\n  \"trailing_bytes\": " + std::to_string(file.trailingBytes()) + ",\n  \"records\": [";
    const bool data = format.record == dataRecord;
    constexpr std::int32_t Blok = 1024;
    std::vector<std::uint8_t> blok(std::min<std::size_t>(static_cast<std::size_t>(std::max(jumlah, 1)), Blok) *
                                   format.size);
    for (std::int32_t awal = 0; awal < jumlah; awal += Blok) {
        const std::int32_t banyak = std::min(Blok, jumlah - awal);
        file.readAt(awal, blok.data(), banyak);
        for (std::int32_t k = 0; k < banyak; ++k) {
            const std::uint8_t* rekaman = blok.data() + static_cast<std::size_t>(k) * format.size;
            isi += awal + k == 0 ? "\n    " : ",\n    ";
            if (data && rekaman[0] == TipeSSP) {
                tulisPembayaran(isi, awal + k, rekaman);
            } else {
                Json rec;
                rec["index"] = awal + k;
                rec.update(format.record(rekaman));
                std::string satu = teks(rec);
                // One level deeper than a record of its own.
                for (std::size_t n = satu.find('\n'); n != std::string::npos; n = satu.find('\n', n + 1))
                    satu.insert(n + 1, "    ");
                isi += satu;
            }
            if (isi.size() >= 64 * 1024) {
                keluar.write(isi.data(), static_cast<std::streamsize>(isi.size()));
                isi.clear();
            }
        }
    }
    keluar.write(isi.data(), static_cast<std::streamsize>(isi.size()));
    keluar << (jumlah == 0 ? "]" : "\n  ]") << "\n}\n";
    file.close();
    return Ok;
}

const Register reg("dump", {"dump FILE", "setiap rekaman file .dssp, .dsj atau .kset sebagai satu dokumen JSON", dump});

} // namespace

} // namespace setoran::cli
