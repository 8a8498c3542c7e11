#include "Command.h"
#include "Opsi.h"

#include "report/Baris.h"
#include "report/Ekspor.h"

#include <iostream>

namespace setoran::cli {

namespace {

int list(const std::vector<std::string>& args, std::ostream& keluar, std::ostream& galat) {
    const Opsi opsi({{"FILE"}}, args);
    // The rows are kept as the file is indexed: one read of it.
    KerjaFile kerja(opsi.posisi(0));
    KumpulanBarisSSP kumpulan(perkiraanPembayaran(opsi.posisi(0)), &kerja.tempo(galat));
    Dokumen& dokumen =
        kerja.pakaiFile(Dokumen::Akses::BacaSaja, false, galat,
                        [&](std::int32_t posisi, const std::uint8_t* rekaman) { kumpulan.simpan(posisi, rekaman); });

    std::array<KolomSSP, JumlahKolomSSP> kolom;
    for (int k = 1; k <= JumlahKolomSSP; ++k)
        kolom[static_cast<std::size_t>(k - 1)] = static_cast<KolomSSP>(k);
    KeluaranCsv csv(keluar);
    csv.baris({JudulSSP.begin(), JudulSSP.end()});
    kumpulan.untukSetiapBaris(
        dokumen, [&](const PandanganSSP&, const SelSSP& sel) { csv.baris(sel, kolom.data(), kolom.size()); });
    csv.kirim();
    return Ok;
}

const Register daftar("list",
                      {"list FILE", "tabel transaksi file .dssp sebagai CSV, nomor tertinggi lebih dulu", list});

} // namespace

} // namespace setoran::cli
