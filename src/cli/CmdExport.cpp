#include "Command.h"

#include "report/Ekspor.h"

#include <filesystem>

namespace setoran::cli {

namespace {

int exportTable(const std::vector<std::string>& args, std::ostream&, std::ostream&) {
    if (args.size() != 2)
        throw UsageError{"usage: export FILE OUT"};
    const std::string& data = args[0];
    const std::string& out = args[1];
    if (!FormatDariNama(out))
        throw UsageError{"OUT must end in .xlsx or .csv: " + out};
    // The export replaces OUT, so OUT must never be the data file itself.
    std::error_code ec;
    if (std::filesystem::equivalent(data, out, ec))
        throw UsageError{"OUT must not be the data file: " + out};

    Dokumen dokumen;
    dokumen.buka(data, Dokumen::Akses::BacaSaja);
    EksporDataSSP(dokumen, out);
    return Ok;
}

const Register ekspor("export", {"export FILE OUT",
                                 "the whole transaction table of a .dssp file to OUT, .xlsx or .csv by its extension",
                                 exportTable});

} // namespace

} // namespace setoran::cli
