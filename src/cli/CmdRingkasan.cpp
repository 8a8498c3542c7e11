#include "Command.h"
#include "DataTempo.h"
#include "Opsi.h"

#include "dasar/Error.h"
#include "report/Ekspor.h"
#include "report/Ringkasan.h"
#include "text/Angka.h"

#include <iostream>

namespace setoran::cli {

namespace {

int ringkasan(const std::vector<std::string>& args, std::ostream& keluar, std::ostream& galat) {
    const Opsi opsi({{"FOLDER"}, {}, {"--tahun"}}, args);
    int tahun = hariIni().tahun;
    if (const auto teks = opsi.nilai("--tahun")) {
        try {
            tahun = KeBilanganBulat(*teks);
        } catch (const ConversionError&) {
            tahun = 0;
        }
        if (tahun < 1 || tahun > 9999)
            throw UsageError{"--tahun harus tahun 1-9999: " + *teks};
    }
    const std::string& folder = opsi.posisi(0);
    const std::vector<std::string> nama = DaftarFileData(folder);
    // The rules' data as the program in that folder reads it: the shipped files, then the folder's own.
    RuangKerja kerja(folder);
    const DataTempo& data = muatTempo(kerja, galat);

    KeluaranCsv csv(keluar);
    csv.baris({JudulRingkasan.begin(), JudulRingkasan.end()});
    std::size_t gagal = 0;
    RingkasSemua(folder, nama, tahun, data, [&](std::size_t, RingkasanWP&& r) {
        if (!r.terbaca)
            ++gagal;
        const std::array<std::string, JumlahKolomRingkasan> sel = r.sel();
        csv.baris({sel.begin(), sel.end()});
    });
    csv.kirim();
    if (gagal == 0)
        return Ok;
    galat << gagal << " file tidak dapat dibaca; sebabnya di kolom Keterangan.\n";
    return DataProblem;
}

const Register daftar("ringkasan",
                      {"ringkasan FOLDER [--tahun TAHUN]",
                       "ringkasan setiap file .dssp di FOLDER untuk satu tahun pajak (tahun ini bila tanpa --tahun) "
                       "sebagai CSV, urut nama file",
                       ringkasan});

} // namespace

} // namespace setoran::cli
