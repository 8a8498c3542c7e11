#include "Command.h"
#include "DataTempo.h"
#include "Opsi.h"

#include "report/Baris.h"
#include "report/Ekspor.h"

#include <iostream>

namespace setoran::cli {

namespace {

int list(const std::vector<std::string>& args, std::ostream& keluar, std::ostream& galat) {
    const Opsi opsi({{"FILE"}}, args);
    // The rows are formatted as the file is indexed, and written in the table's order afterwards: one read of it.
    static const std::array<KolomSSP, JumlahKolomSSP> kolom = [] {
        std::array<KolomSSP, JumlahKolomSSP> k{};
        for (int i = 1; i <= JumlahKolomSSP; ++i)
            k[static_cast<std::size_t>(i - 1)] = static_cast<KolomSSP>(i);
        return k;
    }();
    KerjaFile kerja(opsi.posisi(0));
    KumpulanCsvSSP kumpulan(kolom.data(), kolom.size(), &muatTempo(kerja.kerja, galat));
    const Dokumen& dokumen =
        kerja.pakaiFile(Dokumen::Akses::BacaSaja, false, galat,
                        [&](std::int32_t posisi, const std::uint8_t* rekaman) { kumpulan.simpan(posisi, rekaman); });

    KeluaranCsv csv(keluar);
    csv.baris({JudulSSP.begin(), JudulSSP.end()});
    csv.kirim();
    kumpulan.tulis(dokumen, [&keluar](std::string_view rekaman) {
        keluar.write(rekaman.data(), static_cast<std::streamsize>(rekaman.size()));
    });
    return Ok;
}

const Register daftar("list",
                      {"list FILE", "tabel transaksi file .dssp sebagai CSV, nomor tertinggi lebih dulu", list});

} // namespace

} // namespace setoran::cli
