#include "Command.h"
#include "Opsi.h"

#include "report/Ekspor.h"
#include "report/Impor.h"

#include <filesystem>
#include <fstream>

namespace setoran::cli {

namespace {

namespace fs = std::filesystem;

int importTable(const std::vector<std::string>& args, std::ostream& keluar, std::ostream& galat) {
    const Opsi opsi({{"FILE", "SUMBER"}, {}, {}, {"--timpa"}}, args);
    const bool timpa = opsi.ada("--timpa");
    const std::string& data = opsi.posisi(0);
    const std::string& masuk = opsi.posisi(1);
    if (!FormatDariNama(masuk))
        throw UsageError{"SUMBER harus berakhiran .xlsx atau .csv: " + masuk};
    std::error_code ec;
    if (fs::equivalent(fs::u8path(data), fs::u8path(masuk), ec))
        throw UsageError{"SUMBER tidak boleh file data itu sendiri: " + masuk};

    // Every row is read and checked before the data file is touched.
    KelompokImpor pembayaran;
    try {
        pembayaran = BacaImpor(masuk);
    } catch (const GalatImpor& e) {
        throw Error(masuk + ": " + e.what());
    }

    // A missing data file is made empty; one that appears meanwhile keeps its records.
    KerjaFile kerja(data);
    Dokumen& dokumen = kerja.pakaiFile(Dokumen::Akses::BacaTulis, true, galat);
    HasilImpor hasil;
    try {
        hasil = SimpanImpor(dokumen, pembayaran, timpa);
    } catch (const GalatImpor& e) {
        throw Error(masuk + ": " + e.what());
    }
    keluar << "Diimpor " << pembayaran.size() << " pembayaran: " << hasil.baru << " baru, " << hasil.ditimpa
           << " ditimpa; " << hasil.penandaTangan << " penanda tangan ditambahkan\n";
    return Ok;
}

const Register impor("import",
                     {"import FILE SUMBER [--timpa]",
                      "pembayaran dari SUMBER (.xlsx atau .csv berjudul kolom seperti tulisan export) ke FILE, "
                      "dibuat bila belum ada; nomor yang sudah tersimpan ditolak kecuali dengan --timpa",
                      importTable});

} // namespace

} // namespace setoran::cli
