#include "Command.h"

#include "report/Baris.h"
#include "report/Ekspor.h"

#include <iostream>

namespace setoran::cli {

namespace {

int list(const std::vector<std::string>& args, std::ostream& keluar, std::ostream&) {
    if (args.size() != 1)
        throw UsageError{"usage: list FILE"};
    Dokumen dokumen;
    dokumen.buka(args[0], Dokumen::Akses::BacaSaja);

    KeluaranCsv csv(keluar);
    std::vector<std::string_view> sel(JudulSSP.begin(), JudulSSP.end());
    csv.baris(sel);
    untukSetiapBarisSSP(dokumen, [&](const PandanganSSP&, const SelSSP& s) {
        for (int k = static_cast<int>(KolomSSP::No); k <= static_cast<int>(KolomSSP::Tanggal); ++k)
            sel[static_cast<std::size_t>(k - 1)] = s[static_cast<KolomSSP>(k)];
        csv.baris(sel);
    });
    csv.kirim();
    return Ok;
}

const Register daftar("list",
                      {"list FILE", "the transaction table of a .dssp file as CSV, highest number first", list});

} // namespace

} // namespace setoran::cli
