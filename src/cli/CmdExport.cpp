#include "Command.h"
#include "DataTempo.h"
#include "Opsi.h"

#include "report/Ekspor.h"

#include <filesystem>

namespace setoran::cli {

namespace {

int exportTable(const std::vector<std::string>& args, std::ostream&, std::ostream& galat) {
    const Opsi opsi({{"FILE", "TUJUAN"}}, args);
    const std::string& data = opsi.posisi(0);
    const std::string& out = opsi.posisi(1);
    if (!FormatDariNama(out))
        throw UsageError{"TUJUAN harus berakhiran .xlsx atau .csv: " + out};
    // The export replaces its target, which must never be the data file itself.
    std::error_code ec;
    if (std::filesystem::equivalent(data, out, ec))
        throw UsageError{"TUJUAN tidak boleh file data itu sendiri: " + out};

    // The rows are kept as the file is indexed, a .csv file's already as its records: one read of it.
    KerjaFile kerja(data);
    const DataTempo& tempo = muatTempo(kerja.kerja, galat);
    if (FormatDariNama(out) == FormatEkspor::Csv) {
        KumpulanCsvSSP kumpulan(KolomDataSSP.data(), KolomDataSSP.size(), &tempo);
        const Dokumen& dokumen = kerja.pakaiFile(
            Dokumen::Akses::BacaSaja, false, galat,
            [&](std::int32_t posisi, const std::uint8_t* rekaman) { kumpulan.simpan(posisi, rekaman); });
        EksporDataSSP(dokumen, kumpulan, out);
        return Ok;
    }
    KumpulanBarisSSP kumpulan(perkiraanPembayaran(data), &tempo);
    const Dokumen& dokumen =
        kerja.pakaiFile(Dokumen::Akses::BacaSaja, false, galat,
                        [&](std::int32_t posisi, const std::uint8_t* rekaman) { kumpulan.simpan(posisi, rekaman); });
    EksporDataSSP(dokumen, kumpulan, out);
    return Ok;
}

const Register ekspor("export",
                      {"export FILE TUJUAN",
                       "seluruh tabel transaksi file .dssp ke TUJUAN, .xlsx atau .csv menurut akhiran namanya",
                       exportTable});

} // namespace

} // namespace setoran::cli
