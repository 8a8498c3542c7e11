#include "Command.h"
#include "Opsi.h"

#include "report/Ekspor.h"

#include <filesystem>

namespace setoran::cli {

namespace {

int exportTable(const std::vector<std::string>& args, std::ostream&, std::ostream&) {
    const Opsi opsi({{"FILE", "TUJUAN"}}, args);
    const std::string& data = opsi.posisi(0);
    const std::string& out = opsi.posisi(1);
    if (!FormatDariNama(out))
        throw UsageError{"TUJUAN harus berakhiran .xlsx atau .csv: " + out};
    // The export replaces its target, which must never be the data file itself.
    std::error_code ec;
    if (std::filesystem::equivalent(data, out, ec))
        throw UsageError{"TUJUAN tidak boleh file data itu sendiri: " + out};

    Dokumen dokumen;
    dokumen.buka(data, Dokumen::Akses::BacaSaja);
    EksporDataSSP(dokumen, out);
    return Ok;
}

const Register ekspor("export",
                      {"export FILE TUJUAN",
                       "seluruh tabel transaksi file .dssp ke TUJUAN, .xlsx atau .csv menurut akhiran namanya",
                       exportTable});

} // namespace

} // namespace setoran::cli
