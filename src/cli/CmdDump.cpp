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
#include <cstring>
#include <filesystem>
#include <iostream>
#include <memory>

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

// ---- payments written straight into the output, the bulk of a data file ----

// The output gathered in a buffer of its own and handed to the stream some 64 KiB at a time; a payment is written
// into the room it is sure to have.
class Keluaran {
public:
    explicit Keluaran(std::ostream& keluar) : m_keluar(keluar), m_isi(new char[Ukuran]) {}

    static constexpr std::size_t Ukuran = 128 * 1024;
    static constexpr std::size_t RuangPembayaran = 8 * 1024; // the most a payment takes, each text escaped whole

    char* ruang(std::size_t perlu) {
        if (Ukuran - m_ujung < perlu)
            kirim();
        return m_isi.get() + m_ujung;
    }
    void maju(char* sampai) { m_ujung = static_cast<std::size_t>(sampai - m_isi.get()); }
    void tambah(std::string_view teks) {
        if (teks.size() > Ukuran - m_ujung) {
            kirim();
            m_keluar.write(teks.data(), static_cast<std::streamsize>(teks.size()));
            return;
        }
        std::memcpy(m_isi.get() + m_ujung, teks.data(), teks.size());
        m_ujung += teks.size();
    }
    void kirim() {
        m_keluar.write(m_isi.get(), static_cast<std::streamsize>(m_ujung));
        m_ujung = 0;
    }

private:
    std::ostream& m_keluar;
    std::unique_ptr<char[]> m_isi;
    std::size_t m_ujung = 0;
};

char* salin(char* ke, std::string_view teks) {
    std::memcpy(ke, teks.data(), teks.size());
    return ke + teks.size();
}

// A text as nlohmann's dump writes it: ASCII, nearly every field, escaped here as the library escapes it (its
// short escapes, other control characters as \u00xx in small letters); anything else through the library itself.
char* tulisTeks(char* ke, std::string_view tersimpan) {
    if (!std::all_of(tersimpan.begin(), tersimpan.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
        return salin(ke, Json(sanitizeUtf8(tersimpan)).dump(-1, ' ', false, Json::error_handler_t::replace));
    *ke++ = '"';
    for (const char c : tersimpan) {
        switch (c) {
        case '"':
            ke = salin(ke, "\\\"");
            break;
        case '\\':
            ke = salin(ke, "\\\\");
            break;
        case '\b':
            ke = salin(ke, "\\b");
            break;
        case '\t':
            ke = salin(ke, "\\t");
            break;
        case '\n':
            ke = salin(ke, "\\n");
            break;
        case '\f':
            ke = salin(ke, "\\f");
            break;
        case '\r':
            ke = salin(ke, "\\r");
            break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                static constexpr char Heks[] = "0123456789abcdef";
                ke = salin(ke, "\\u00");
                *ke++ = Heks[static_cast<unsigned char>(c) >> 4];
                *ke++ = Heks[static_cast<unsigned char>(c) & 0xF];
            } else {
                *ke++ = c;
            }
        }
    }
    *ke++ = '"';
    return ke;
}

template <typename Bilangan> char* tulisBilangan(char* ke, Bilangan n) {
    return std::to_chars(ke, ke + 24, n).ptr;
}

// One payment record as dataRecord() and the dump of a record one level deep give it, without building either.
char* tulisPembayaran(char* ke, std::int32_t index, const std::uint8_t* p) {
    ke = salin(ke, "{\n      \"index\": ");
    ke = tulisBilangan(ke, index);
    ke = salin(ke, ",\n      \"Tipe\": 3,\n      \"Nomor\": ");
    ke = tulisBilangan(ke, medan::Nomor(p));
    ke = salin(ke, ",\n      \"Tahun\": ");
    ke = tulisBilangan(ke, medan::Tahun(p));
    ke = salin(ke, ",\n      \"Bulan\": [");
    for (unsigned m = 1; m <= 12; ++m) {
        ke = salin(ke, m == 1 ? "\n        " : ",\n        ");
        ke = tulisBilangan(ke, static_cast<unsigned>(medan::TandaBulan(p, m)));
    }
    ke = salin(ke, "\n      ],\n      \"Nilai\": ");
    const double nilai = medan::Nilai(p);
    if (std::isfinite(nilai) && nilai == std::trunc(nilai) && nilai >= -9223372036854775808.0 &&
        nilai < 9223372036854775808.0)
        ke = tulisBilangan(ke, static_cast<std::int64_t>(nilai));
    else
        ke = salin(ke, number(nilai).dump());
    const auto medanTeks = [&ke](std::string_view nama, std::string_view teks) {
        ke = salin(ke, ",\n      \"");
        ke = salin(ke, nama);
        ke = salin(ke, "\": ");
        ke = tulisTeks(ke, teks);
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
    medanTeks("JatuhTempo", medan::JatuhTempo(p));
    return salin(ke, "\n    }");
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
    Keluaran isi(keluar);
    isi.tambah("{\n  \"format\": " + teks(format.name) + ",\n  \"record_size\": " + std::to_string(format.size) +
               ",\n  \"record_count\": " + std::to_string(jumlah) +
               ",\n  \"trailing_bytes\": " + std::to_string(file.trailingBytes()) + ",\n  \"records\": [");
    const bool data = format.record == dataRecord;
    constexpr std::int32_t Blok = 1024;
    std::vector<std::uint8_t> blok(std::min<std::size_t>(static_cast<std::size_t>(std::max(jumlah, 1)), Blok) *
                                   format.size);
    for (std::int32_t awal = 0; awal < jumlah; awal += Blok) {
        const std::int32_t banyak = std::min(Blok, jumlah - awal);
        file.readAt(awal, blok.data(), banyak);
        for (std::int32_t k = 0; k < banyak; ++k) {
            const std::uint8_t* rekaman = blok.data() + static_cast<std::size_t>(k) * format.size;
            isi.tambah(awal + k == 0 ? "\n    " : ",\n    ");
            if (data && rekaman[0] == TipeSSP) {
                isi.maju(tulisPembayaran(isi.ruang(Keluaran::RuangPembayaran), awal + k, rekaman));
                continue;
            }
            Json rec;
            rec["index"] = awal + k;
            rec.update(format.record(rekaman));
            std::string satu = teks(rec);
            // One level deeper than a record of its own.
            for (std::size_t n = satu.find('\n'); n != std::string::npos; n = satu.find('\n', n + 1))
                satu.insert(n + 1, "    ");
            isi.tambah(satu);
        }
    }
    isi.kirim();
    keluar << (jumlah == 0 ? "]" : "\n  ]") << "\n}\n";
    file.close();
    return Ok;
}

const Register reg("dump", {"dump FILE", "setiap rekaman file .dssp, .dsj atau .kset sebagai satu dokumen JSON", dump});

} // namespace

} // namespace setoran::cli
