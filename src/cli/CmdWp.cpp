#include "Command.h"
#include "JsonRekaman.h"
#include "Opsi.h"

#include "dokumen/Aturan.h"
#include "dokumen/Dokumen.h"

#include <filesystem>
#include <iostream>
#include <map>
#include <optional>

namespace setoran::cli {

namespace {

const std::string Aturan = "wp FILE [--npwp N [--nitku N] [--nama T] [--alamat1 T] [--alamat2 T] [--nop T] "
                           "[--alamat-op1 T] [--alamat-op2 T] [--kota T] [--ttd T]]";

// The taxpayer window's text boxes by their options.
struct Kotak {
    const char* opsi;
    Isian isian;
    std::string TDataSSP::*medan;
};

const Kotak DaftarKotak[] = {
    {"--nama", Isian::NamaWP, &TDataSSP::NamaWP},
    {"--alamat1", Isian::Alamat1, &TDataSSP::Alamat1},
    {"--alamat2", Isian::Alamat2, &TDataSSP::Alamat2},
    {"--nop", Isian::NOP, &TDataSSP::NOP},
    {"--alamat-op1", Isian::AlamatOP1, &TDataSSP::AlamatOP1},
    {"--alamat-op2", Isian::AlamatOP2, &TDataSSP::AlamatOP2},
    {"--kota", Isian::Kota, &TDataSSP::Kota},
    {"--ttd", Isian::TTDWP, &TDataSSP::TTD},
};

// The option of a box the rule names.
const char* opsiIsian(Isian isian) {
    if (isian == Isian::NPWP)
        return "--npwp";
    if (isian == Isian::NITKU)
        return "--nitku";
    for (const Kotak& k : DaftarKotak)
        if (k.isian == isian)
            return k.opsi;
    return nullptr;
}

std::map<std::string, std::string> bacaOpsi(const std::vector<std::string>& args, std::string& file) {
    AturanOpsi aturan{{"FILE"}, {}, {"--npwp", "--nitku"}, {}};
    for (const Kotak& k : DaftarKotak)
        aturan.pilihan.push_back(k.opsi);
    const Opsi opsi(aturan, args);
    if (!opsi.semuaNilai().empty() && !opsi.nilai("--npwp"))
        throw UsageError{"data wajib pajak diubah hanya bersama --npwp"};
    file = opsi.posisi(0);
    return opsi.semuaNilai();
}

// A number as written on paper ("01.234.567.8-901.234"): its dots, hyphens and blanks go, anything else stays
// for the check to refuse.
std::string tanpaPemisah(const std::string& nomor) {
    std::string hasil;
    for (const char c : nomor)
        if (c != '.' && c != '-' && c != ' ')
            hasil += c;
    return hasil;
}

int tampilkan(const std::string& file, std::ostream& keluar, std::ostream& galat) {
    KerjaFile kerja(file);
    const Dokumen& dokumen = kerja.pakaiFile(Dokumen::Akses::BacaSaja, false, galat);
    if (!dokumen.wajibPajak()) {
        galat << "File belum berisi data wajib pajak: " << file << '\n';
        return DataProblem;
    }
    keluar << JsonWajibPajak(*dokumen.wajibPajak()).dump(2, ' ', false, Json::error_handler_t::replace) << '\n';
    return Ok;
}

// The stored taxpayer (or an empty one) with the given fields, checked in whole by the taxpayer save rule; the
// rule's message on galat, naming the option, when it fails.
bool isiWajibPajak(const std::optional<TDataSSP>& tersimpan, const std::map<std::string, std::string>& opsi,
                   TDataSSP& wp, std::ostream& galat) {
    if (tersimpan) {
        wp = *tersimpan;
    } else {
        wp = TDataSSP();
        wp.Tipe = TipeWP;
    }
    wp.aturNPWP(tanpaPemisah(opsi.at("--npwp")));
    if (const auto it = opsi.find("--nitku"); it != opsi.end())
        wp.NITKU = tanpaPemisah(it->second);
    for (const Kotak& k : DaftarKotak)
        if (const auto it = opsi.find(k.opsi); it != opsi.end())
            wp.*k.medan = it->second;
    const Temuan salah = siapkanWajibPajak(wp);
    if (!salah.ada())
        return true;
    galat << salah.pesan;
    if (const char* o = opsiIsian(salah.isian))
        galat << " (" << o << ')';
    galat << '\n';
    return false;
}

// The taxpayer window's "Simpan", checked before anything is written; a missing file is made only then.
int simpan(const std::string& file, const std::map<std::string, std::string>& opsi, std::ostream& galat) {
    std::error_code ec;
    const bool ada = std::filesystem::exists(std::filesystem::u8path(file), ec);
    KerjaFile kerja(file);
    std::optional<TDataSSP> tersimpan;
    if (ada)
        tersimpan = kerja.pakaiFile(Dokumen::Akses::BacaTulis, false, galat).wajibPajak();
    TDataSSP wp;
    if (!isiWajibPajak(tersimpan, opsi, wp, galat))
        return DataProblem;
    if (!ada) {
        const Dokumen& dibuka = kerja.pakaiFile(Dokumen::Akses::BacaTulis, true, galat);
        // Made by another program meanwhile: the fields go into its taxpayer, as into any stored one.
        if (!dibuka.dibuat() && dibuka.wajibPajak() && !isiWajibPajak(dibuka.wajibPajak(), opsi, wp, galat))
            return DataProblem;
    }
    const Hasil hasil = kerja.kerja.dokumen().simpanWajibPajak(wp);
    if (!hasil.tersimpan()) {
        galat << hasil.pesan << '\n';
        return DataProblem;
    }
    return Ok;
}

int wajibPajak(const std::vector<std::string>& args, std::ostream& keluar, std::ostream& galat) {
    std::string file;
    const std::map<std::string, std::string> opsi = bacaOpsi(args, file);
    return opsi.empty() ? tampilkan(file, keluar, galat) : simpan(file, opsi, galat);
}

const Register reg("wp", {Aturan,
                          "data wajib pajak file .dssp sebagai JSON; dengan --npwp, data itu diisi seperti jendela "
                          "\"Data WP\" menyimpannya, FILE dibuat bila belum ada",
                          wajibPajak});

} // namespace

} // namespace setoran::cli
