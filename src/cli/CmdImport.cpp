#include "Command.h"
#include "Opsi.h"

#include "report/Ekspor.h"
#include "report/Impor.h"

#include <filesystem>
#include <fstream>

namespace setoran::cli {

namespace {

namespace fs = std::filesystem;

// Rows that look paid already are listed, and nothing is imported.
void tolakGanda(const std::string& masuk, const std::vector<std::string>& ganda) {
    if (ganda.empty())
        return;
    std::string pesan = masuk + ": pembayaran yang tampaknya sudah dibayar:";
    for (const std::string& g : ganda)
        pesan += "\n  " + g;
    throw Error(pesan + "\ntidak ada pembayaran yang diimpor; --izinkan-ganda mengimpornya juga.");
}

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

    // Every row is read and checked before the data file is touched.
    std::vector<PembayaranImpor> pembayaran;
    try {
        pembayaran = BacaImpor(masuk);
    } catch (const GalatImpor& e) {
        throw Error(masuk + ": " + e.what());
    }

    KerjaFile kerja(data);
    const KatalogPajak& katalog = kerja.tempo(galat).katalog;
    SisakanJatuhTempoDokumen(pembayaran, katalog);
    for (const std::string& lama : KodeLamaImpor(pembayaran, katalog))
        galat << masuk << ": " << lama << '\n';
    // Rows that repeat each other are refused before a missing data file is made.
    const bool ganda = opsi.ada("--izinkan-ganda");
    if (!ganda && !fs::exists(fs::u8path(data), ec))
        tolakGanda(masuk, GandaImpor({}, pembayaran, timpa));

    // A missing data file is made empty; one that appears meanwhile keeps its records.
    Dokumen& dokumen = kerja.pakaiFile(Dokumen::Akses::BacaTulis, true, galat);
    HasilImpor hasil;
    try {
        // A number stored already is told before payments that only look paid twice.
        CekNomorImpor(dokumen, pembayaran, timpa);
        if (!ganda) {
            std::vector<TDataSSP> tersimpan;
            dokumen.untukSetiapPembayaran([&tersimpan](std::int32_t, const std::uint8_t* rekaman) {
                tersimpan.push_back(TDataSSP::decode(rekaman));
            });
            tolakGanda(masuk, GandaImpor(tersimpan, pembayaran, timpa));
        }
        hasil = SimpanImpor(dokumen, pembayaran, timpa);
    } catch (const GalatImpor& e) {
        throw Error(masuk + ": " + e.what());
    }
    keluar << "Diimpor " << pembayaran.size() << " pembayaran: " << hasil.baru << " baru, " << hasil.ditimpa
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
