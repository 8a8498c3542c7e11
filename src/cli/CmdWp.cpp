#include "Command.h"
#include "JsonRekaman.h"
#include "Opsi.h"

#include "dokumen/Dokumen.h"
#include "store/FixedString.h"
#include "text/NomorPajak.h"

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <map>

namespace setoran::cli {

namespace {

const std::string Aturan = "wp FILE [--npwp N [--nitku N] [--nama T] [--alamat1 T] [--alamat2 T] [--nop T] "
                           "[--alamat-op1 T] [--alamat-op2 T] [--kota T] [--ttd T]]";

// A text box of the taxpayer window: the most characters it takes, and the room of the field that keeps it (a
// box may take more than its field keeps, which the window then cuts; here such a text is refused).
struct Kotak {
    const char* opsi;
    const char* judul;
    std::size_t huruf;
    std::size_t ruang;
    std::string TDataSSP::*medan;
};

const Kotak DaftarKotak[] = {
    {"--nama", "Nama WP", 50, 75, &TDataSSP::NamaWP},
    {"--alamat1", "Alamat", 75, 75, &TDataSSP::Alamat1},
    {"--alamat2", "Alamat baris 2", 75, 75, &TDataSSP::Alamat2},
    {"--nop", "NOP", 18, 18, &TDataSSP::NOP},
    {"--alamat-op1", "Alamat OP baris 1", 75, 75, &TDataSSP::AlamatOP1},
    {"--alamat-op2", "Alamat OP baris 2", 50, 75, &TDataSSP::AlamatOP2},
    {"--kota", "Kota", 50, 25, &TDataSSP::Kota},
    {"--ttd", "Nama Tanda tangan", 50, 30, &TDataSSP::TTD},
};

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

// Why the text cannot go into the box, or empty when it can.
std::string periksaTeks(const Kotak& k, const std::string& teks) {
    const std::string nama = std::string(k.judul) + " (" + k.opsi + ")";
    if (sanitizeUtf8(teks) != teks)
        return nama + " bukan teks UTF-8 yang benar";
    if (std::any_of(teks.begin(), teks.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }))
        return nama + " harus satu baris tanpa karakter kendali";
    const auto huruf = static_cast<std::size_t>(
        std::count_if(teks.begin(), teks.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
    if (huruf > k.huruf)
        return nama + " paling banyak " + std::to_string(k.huruf) + " huruf";
    if (teks.size() > k.ruang)
        return nama + " terlalu panjang untuk disimpan: paling banyak " + std::to_string(k.ruang) + " byte";
    return {};
}

int tampilkan(const std::string& file, std::ostream& keluar, std::ostream& galat) {
    Dokumen dokumen;
    dokumen.buka(file, Dokumen::Akses::BacaSaja);
    if (!dokumen.wajibPajak()) {
        galat << "File belum berisi data wajib pajak: " << file << '\n';
        return DataProblem;
    }
    keluar << JsonWajibPajak(*dokumen.wajibPajak()).dump(2, ' ', false, Json::error_handler_t::replace) << '\n';
    return Ok;
}

// The taxpayer window's "Simpan": the stored taxpayer (or an empty one) with the given fields, checked in whole
// before anything is written; a missing file is made only then.
int simpan(const std::string& file, const std::map<std::string, std::string>& opsi, std::ostream& galat) {
    std::error_code ec;
    const bool ada = std::filesystem::exists(std::filesystem::u8path(file), ec);
    Dokumen dokumen;
    TDataSSP wp;
    wp.Tipe = TipeWP;
    if (ada) {
        dokumen.buka(file);
        if (dokumen.dipulihkan())
            galat << PesanDipulihkan << '\n';
        if (dokumen.wajibPajak())
            wp = *dokumen.wajibPajak();
    }

    wp.aturNPWP(tanpaPemisah(opsi.at("--npwp")));
    if (const auto it = opsi.find("--nitku"); it != opsi.end())
        wp.NITKU = tanpaPemisah(it->second);
    // The file keeps a NITKU only beside the 16-digit NPWP it starts with; the window saves it so too.
    if (!wp.NITKU.empty() && wp.NPWP16.empty() && wp.NPWP.size() == 15 && npwpSah(wp.NPWP))
        wp.aturNPWP(npwp16(wp.NPWP));
    std::string pesan = cekNPWP(wp.nomorNPWP(), wp.NITKU, false);
    for (const Kotak& k : DaftarKotak) {
        const auto it = opsi.find(k.opsi);
        if (it == opsi.end())
            continue;
        if (pesan.empty()) // the first refusal is the one told
            pesan = periksaTeks(k, it->second);
        wp.*k.medan = it->second;
    }
    if (!pesan.empty()) {
        galat << pesan << '\n';
        return DataProblem;
    }

    if (!ada)
        dokumen.buat(file);
    const Hasil hasil = dokumen.simpanWajibPajak(wp);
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
