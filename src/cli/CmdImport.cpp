#include "Command.h"

#include "report/Ekspor.h"
#include "report/Impor.h"

#include <filesystem>
#include <fstream>

namespace setoran::cli {

namespace {

namespace fs = std::filesystem;

int importTable(const std::vector<std::string>& args, std::ostream& keluar, std::ostream&) {
    std::vector<std::string> berkas;
    bool timpa = false;
    for (const std::string& a : args) {
        if (a == "--timpa")
            timpa = true;
        else if (a.rfind("--", 0) == 0)
            throw UsageError{"unknown option: " + a};
        else
            berkas.push_back(a);
    }
    if (berkas.size() != 2)
        throw UsageError{"usage: import FILE IN [--timpa]"};
    const std::string& data = berkas[0];
    const std::string& masuk = berkas[1];
    if (!FormatDariNama(masuk))
        throw UsageError{"IN must end in .xlsx or .csv: " + masuk};
    std::error_code ec;
    if (fs::equivalent(fs::u8path(data), fs::u8path(masuk), ec))
        throw UsageError{"IN must not be the data file: " + masuk};

    // Every row is read and checked before the data file is touched.
    std::vector<PembayaranImpor> pembayaran;
    try {
        pembayaran = BacaImpor(masuk);
    } catch (const GalatImpor& e) {
        throw Error(masuk + ": " + e.what());
    }

    // A missing data file is made empty; one that appears meanwhile keeps its records.
    if (!fs::exists(fs::u8path(data), ec))
        std::ofstream(fs::u8path(data), std::ios::binary | std::ios::app);
    Dokumen dokumen;
    dokumen.buka(data);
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

const Register impor("import", {"import FILE IN [--timpa]",
                                "the payments of IN (.xlsx or .csv with the titles export writes) into FILE, made when "
                                "missing; a stored number is refused unless --timpa",
                                importTable});

} // namespace

} // namespace setoran::cli
