#include "Command.h"
#include "DataTempo.h"
#include "JsonRekaman.h"
#include "Opsi.h"

#include "dasar/Error.h"
#include "dokumen/Tempo.h"
#include "text/NomorPajak.h"

#include <filesystem>
#include <iostream>

namespace setoran::cli {

namespace {

// The working folder of a command without a data file: the current one, whose data files extend the shipped ones.
RuangKerja kerjaSini() {
    return RuangKerja(std::filesystem::current_path().u8string());
}

std::string kode(const Opsi& opsi, const std::string& nama, std::size_t panjang, const char* judul) {
    const std::string nilai = *opsi.nilai(nama);
    if (nilai.size() != panjang || !semuaAngka(nilai))
        throw UsageError{nama + " salah: " + nilai + " (" + judul + ", " + std::to_string(panjang) + " angka)"};
    return nilai;
}

int bilangan(const Opsi& opsi, const std::string& nama, int dari, int sampai, const char* judul) {
    const std::string nilai = *opsi.nilai(nama);
    if (nilai.empty() || nilai.size() > 4 || !semuaAngka(nilai) || std::stoi(nilai) < dari || std::stoi(nilai) > sampai)
        throw UsageError{nama + " salah: " + nilai + " (" + judul + " " + std::to_string(dari) + " sampai " +
                         std::to_string(sampai) + ")"};
    return std::stoi(nilai);
}

Hari tanggal(const Opsi& opsi, const std::string& nama) {
    const std::string nilai = *opsi.nilai(nama);
    const auto h = bacaHari(nilai);
    if (!h)
        throw UsageError{nama + " salah: " + nilai + " (tanggal TTTT-BB-HH)"};
    return *h;
}

int jatuhTempo(const std::vector<std::string>& args, std::ostream& keluar, std::ostream& galat) {
    const Opsi opsi({{}, {"--akun", "--jenis", "--masa", "--tahun"}}, args);
    const std::string akun = kode(opsi, "--akun", 6, "Kode Akun Pajak");
    const std::string jenis = kode(opsi, "--jenis", 3, "Kode Jenis Setoran");
    const int masa = bilangan(opsi, "--masa", 1, 12, "bulan");
    const int tahun = bilangan(opsi, "--tahun", 1, 9998, "tahun");
    RuangKerja kerja = kerjaSini();
    const JatuhTempo j = hitungJatuhTempo(akun, jenis, masa, tahun, muatTempo(kerja, galat));
    if (!j.tanggal)
        throw Error(j.sebab);
    keluar << teksHari(*j.tanggal) << '\n';
    return Ok;
}

int bunga(const std::vector<std::string>& args, std::ostream& keluar, std::ostream& galat) {
    const Opsi opsi({{}, {"--pokok", "--jatuh-tempo", "--bayar"}, {"--tarif"}}, args);
    const std::string pokok = *opsi.nilai("--pokok");
    if (pokok.empty() || pokok.size() > 15 || !semuaAngka(pokok))
        throw UsageError{"--pokok salah: " + pokok + " (rupiah, paling banyak 15 angka tanpa titik)"};
    const Hari jatuhTempo = tanggal(opsi, "--jatuh-tempo");
    const Hari bayar = tanggal(opsi, "--bayar");
    std::optional<double> diketik;
    if (const auto t = opsi.nilai("--tarif")) {
        diketik = bacaPersen(*t);
        if (!diketik)
            throw UsageError{"--tarif salah: " + *t + " (persen per bulan, misalnya 0,61)"};
    }
    RuangKerja kerja = kerjaSini();
    const TabelTarif& tabel = muatTempo(kerja, galat).tarif;
    const Bunga b = hitungBunga(std::stod(pokok), jatuhTempo, bayar, tabel, diketik);
    if (!b.sebab.empty())
        throw Error(b.sebab);
    Json j;
    j["bulan"] = b.bulan;
    // On time a rate the table lacks is not needed, and none is shown.
    if (diketik || tabel.tarif(jatuhTempo.tahun, jatuhTempo.bulan))
        j["tarif"] = b.tarif;
    else
        j["tarif"] = nullptr;
    j["bunga"] = b.bunga;
    keluar << j.dump(2) << '\n';
    return Ok;
}

int daftarKode(const std::vector<std::string>& args, std::ostream& keluar, std::ostream& galat) {
    const Opsi opsi({}, args);
    RuangKerja kerja = kerjaSini();
    const KatalogPajak& katalog = muatTempo(kerja, galat).katalog;
    KeluaranCsv csv(keluar);
    csv.baris({"Kode Akun Pajak", "Kode Jenis Setoran", "Uraian"});
    for (const KatalogPajak::Pasangan& p : katalog.kini())
        csv.baris({p.akun, p.jenis, p.uraian});
    csv.kirim();
    return Ok;
}

const Register regJatuhTempo("jatuhtempo", {"jatuhtempo --akun KAP --jenis KJS --masa BULAN --tahun TAHUN",
                                            "jatuh tempo pembayaran (TTTT-BB-HH), atau sebab tidak ada", jatuhTempo});
const Register regBunga("bunga",
                        {"bunga --pokok RUPIAH --jatuh-tempo TTTT-BB-HH --bayar TTTT-BB-HH [--tarif PERSEN]",
                         "bunga keterlambatan sebagai JSON (\"bulan\", \"tarif\", \"bunga\"); tanpa --tarif tarif "
                         "bulan jatuh tempo dari tabel",
                         bunga});
const Register regKode("kode", {"kode", "daftar kode pajak yang berlaku sebagai CSV", daftarKode});

} // namespace

} // namespace setoran::cli
