#include "Command.h"

#include "dokumen/TabelSSP.h"
#include "report/Ekspor.h"
#include "store/DataFile.h"
#include "store/Urut.h"

#include <iostream>

namespace setoran::cli {

namespace {

int list(const std::vector<std::string>& args) {
    if (args.size() != 1)
        throw UsageError{"usage: list FILE"};
    DataFile file;
    file.assign(args[0]);
    std::vector<TDataSSP> pembayaran = file.transactions();
    UrutSSP(pembayaran);

    std::cout << BarisCsv({JudulSSP.begin(), JudulSSP.end()});
    for (const TDataSSP& t : pembayaran) {
        const std::array<std::string, 25> baris = BarisSSP(t);
        std::cout << BarisCsv({baris.begin(), baris.end()});
    }
    return Ok;
}

const Register daftar("list",
                      {"list FILE", "the transaction table of a .dssp file as CSV, highest number first", list});

} // namespace

} // namespace setoran::cli
