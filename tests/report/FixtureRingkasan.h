#pragma once

// A bookkeeper's folder: taxpayers with a 15-digit NPWP and with a NIK, a file without a taxpayer record, a file cut
// short, a folder named like a data file, a file with a write left half done, and a file that is not a data file;
// and the overview's rows it must give for 2026, shared by the core, command line and window tests.

#include "FixtureLaporan.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace setoran::test {

inline TDataSSP wajibPajak(const std::string& npwp, const std::string& nama) {
    TDataSSP wp;
    wp.Tipe = TipeWP;
    wp.aturNPWP(npwp);
    wp.NamaWP = nama;
    return wp;
}

/// Writes the folder's entries into folder.
inline void BuatFolderRingkasan(const std::filesystem::path& folder) {
    const auto jalur = [&](const char* nama) { return (folder / nama).string(); };
    TDataSSP ttd;
    ttd.Tipe = TipeTTD;
    ttd.NamaTTD = "Budi";

    // Paid with its proof; unpaid, dated by its slip; another year's; a freed slot of this year's.
    TDataSSP lunas = denganBukti(pembayaran(1, 2026, "411121", "100", {1}, 1000000), "123456789012345",
                                 "0A1B2C3D4E5F6G7H", "BRI01", "2026-02-10");
    TDataSSP belum = pembayaran(2, 2026, "411128", "420", {2}, 2500000);
    belum.Tanggal = "20 Maret 2026";
    TDataSSP lalu = pembayaran(3, 2025, "411128", "420", {12}, 9999);
    lalu.Tanggal = "5 Desember 2026";
    TDataSSP bebas = pembayaran(4, 2026, "411128", "420", {4}, 7000000);
    bebas.Tipe = TipeKosong;
    // Paid late, due in a month whose interest rate the table lacks.
    TDataSSP tanpaTarif =
        denganBukti(pembayaran(5, 2026, "411121", "100", {2}, 400000), "", "ZZZZ000011113333", "", "2026-04-20");
    TulisRekaman(jalur("01-satu.dssp"),
                 {wajibPajak("012345678901234", "CV Satu"), ttd, lunas, belum, lalu, bebas, tanpaTarif});

    TDataSSP dua =
        denganBukti(pembayaran(1, 2026, "411128", "420", {3}, 750000), "", "ZZZZ000011112222", "", "2026-04-15");
    // January's, due on 18 February 2026 (the 15th a Sunday, then Chinese New Year), paid two months late at 0.92%.
    TDataSSP terlambat =
        denganBukti(pembayaran(2, 2026, "411121", "100", {1}, 2000000), "", "ZZZZ000011114444", "", "2026-03-20");
    TulisRekaman(jalur("02-dua.dssp"), {wajibPajak("3171234567890123", "Budi Santoso"), dua, terlambat});

    TulisRekaman(jalur("03-tanpa-wp.dssp"), {pembayaran(1, 2026, "411128", "420", {5}, 500000)});

    // Cut short: the last record lost its end.
    TulisRekaman(jalur("04-rusak.dssp"),
                 {wajibPajak("011111111111111", "PT Rusak"), pembayaran(1, 2026, "411128", "420", {1}, 300000)});
    std::filesystem::resize_file(jalur("04-rusak.dssp"), TDataSSP::Size + 100);

    std::filesystem::create_directory(folder / "05-folder.dssp");

    TulisRekaman(jalur("06-dipakai.dssp"), {wajibPajak("098765432109876", "=HYPERLINK(\"http://x\")"),
                                            pembayaran(1, 2026, "411128", "420", {6}, 1250000)});

    // A journal beside it and no writer holding it: a write stopped halfway.
    TulisRekaman(jalur("07-jurnal.dssp"), {wajibPajak("022222222222222", "PT Jurnal")});
    std::ofstream(jalur("07-jurnal.dssp.jurnal")).put('x');

    std::ofstream(jalur("catatan.txt")) << "bukan file data";
}

/// The overview's rows of the folder for 2026, as the window shows them and the CSV writes them.
inline std::vector<std::vector<std::string>> BarisRingkasanFixture() {
    return {
        {"01-satu.dssp", "012345678901234", "CV Satu", "3", "3.900.000", "1", "1", "0", "2026-04-20",
         "Bunga belum dihitung untuk 1 pembayaran: Tarif bunga Maret 2026 belum ada."},
        {"02-dua.dssp", "3171234567890123", "Budi Santoso", "2", "2.750.000", "0", "1", "36.800", "2026-04-15", ""},
        {"03-tanpa-wp.dssp", "", "", "1", "500.000", "1", "0", "0", "2014-03-01", "Tidak ada data wajib pajak."},
        {"04-rusak.dssp", "011111111111111", "PT Rusak", "0", "0", "0", "0", "0", "",
         "File rusak: panjangnya bukan kelipatan 744 byte; 100 byte terakhir dilewati."},
        {"05-folder.dssp", "", "", "", "", "", "", "", "",
         "File tidak dapat dibuka: nama itu adalah folder, bukan file"},
        {"06-dipakai.dssp", "098765432109876", "=HYPERLINK(\"http://x\")", "1", "1.250.000", "1", "0", "0",
         "2014-03-01", ""},
        {"07-jurnal.dssp", "", "", "", "", "", "", "", "",
         "File perlu diperbaiki: penulisan terakhir ke file ini terhenti di tengah jalan; buka file ini untuk "
         "ditulis agar data lamanya dikembalikan."},
    };
}

} // namespace setoran::test
