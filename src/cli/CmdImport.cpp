#include "Command.h"
#include "DataTempo.h"
#include "Opsi.h"

#include "report/Ekspor.h"
#include "report/Impor.h"

#include <filesystem>
#include <fstream>

namespace setoran::cli {

namespace {

namespace fs = std::filesystem;

int importTable(const std::vector<std::string>& args, std::ostream& keluar, std::ostream& galat) {
    const Opsi opsi({{"FILE", "SUMBER"}, {}, {}, {"--timpa", "--izinkan-ganda"}}, args);
    const bool timpa = opsi.ada("--timpa");
    const std::string& data = opsi.posisi(0);
    const std::string& masuk = opsi.posisi(1);
    if (!FormatDariNama(masuk))
        throw UsageError{"SUMBER harus berakhiran .xlsx atau .csv: " + masuk};
    std::error_code ec;
    if (fs::equivalent(fs::u8path(data), fs::u8path(masuk), ec))
        throw UsageError{"SUMBER tidak boleh file data itu sendiri: " + masuk};

    // A missing data file is made empty once every row passed; one that appears meanwhile keeps its records.
    KerjaFile kerja(data);
    OpsiImpor o;
    o.timpa = [timpa](const std::vector<std::uint16_t>&) { return timpa; };
    o.saranTimpa = "--timpa menimpanya";
    o.izinkanGanda = opsi.ada("--izinkan-ganda");
    o.saranGanda = "--izinkan-ganda mengimpornya juga";
    o.dataAda = fs::exists(fs::u8path(data), ec);
    o.katalog = &muatTempo(kerja.kerja, galat).katalog;
    o.peringatan = [&galat, &masuk](const std::string& pesan) { galat << masuk << ": " << pesan << '\n'; };
    const HasilImpor hasil = ImporDataSSP(
        masuk, [&]() -> Dokumen& { return kerja.pakaiFile(Dokumen::Akses::BacaTulis, true, galat); }, o);
    keluar << "Diimpor " << hasil.nomor.size() << " pembayaran: " << hasil.baru << " baru, " << hasil.ditimpa
           << " ditimpa; " << hasil.penandaTangan << " penanda tangan ditambahkan\n";
    return Ok;
}

const Register impor("import",
                     {"import FILE SUMBER [--timpa] [--izinkan-ganda]",
                      "pembayaran dari SUMBER (.xlsx atau .csv berjudul kolom seperti tulisan export) ke FILE, "
                      "dibuat bila belum ada; nomor yang sudah tersimpan ditolak kecuali dengan --timpa, "
                      "pembayaran yang tampaknya sudah dibayar (masa dan kode atau NTPN yang sama) ditolak "
                      "kecuali dengan --izinkan-ganda",
                      importTable});

} // namespace

} // namespace setoran::cli
