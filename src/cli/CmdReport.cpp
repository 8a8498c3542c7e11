#include "Command.h"
#include "Opsi.h"

#include "report/Baris.h"
#include "report/Laporan.h"

#include <iostream>
#include <optional>

namespace setoran::cli {

namespace {

int report(const std::vector<std::string>& args, std::ostream& keluar, std::ostream& galat) {
    // The option values go to the totals as the window's boxes would hold them.
    const Opsi p({{"FILE"}, {}, {"--dari", "--sampai", "--bulan", "--tahun", "--akun", "--jenis"}, {"--tanpa-ntpn"}},
                 args);
    const auto dari = p.nilai("--dari");
    const auto sampai = p.nilai("--sampai");
    const auto bulan = p.nilai("--bulan");
    const auto tahun = p.nilai("--tahun");
    const bool tahunan = dari || sampai;
    const bool bulanan = bulan || tahun;
    if (tahunan == bulanan || (tahunan && !(dari && sampai)) || (bulanan && !(bulan && tahun)))
        throw UsageError{"berikan --dari dan --sampai, atau --bulan dan --tahun"};
    const std::string akun = p.nilai("--akun").value_or(Semua);
    const std::string jenis = p.nilai("--jenis").value_or(Semua);

    // The window's checks come before the file is read.
    const std::string pesan =
        tahunan ? PeriksaTahunan(*dari, *sampai, akun, jenis) : PeriksaBulanan(*bulan, *tahun, akun, jenis);
    if (!pesan.empty()) {
        galat << pesan << '\n';
        return DataProblem;
    }

    Dokumen dokumen;
    dokumen.buka(p.posisi(0), Dokumen::Akses::BacaSaja);
    const SaringNTPN ntpn = p.ada("--tanpa-ntpn") ? SaringNTPN::TanpaNTPN : SaringNTPN::SemuaPembayaran;
    const Laporan laporan = tahunan ? TotalTahunan(dokumen, *dari, *sampai, akun, jenis, ntpn)
                                    : TotalBulanan(dokumen, *bulan, *tahun, akun, jenis, ntpn);

    keluar << "Total: " << laporan.teksTotal << '\n';
    KeluaranCsv csv(keluar);
    csv.baris({JudulLaporan.begin(), JudulLaporan.end()});
    // The total comes first, so the rows come from a second pass over the file rather than being kept: memory
    // stays the same however many payments match. A payment taken more than once is written as often.
    const std::vector<std::int32_t>& posisi = laporan.posisi;
    std::size_t i = 0;
    SelSSP sel;
    dokumen.untukSetiapPembayaran([&](std::int32_t di, const std::uint8_t* rekaman) {
        while (i < posisi.size() && posisi[i] < di)
            ++i;
        if (i == posisi.size() || posisi[i] != di)
            return;
        sel.isi(PandanganSSP::dari(rekaman));
        for (; i < posisi.size() && posisi[i] == di; ++i)
            csv.baris(sel, KolomLaporan.data(), KolomLaporan.size());
    });
    csv.kirim();
    return Ok;
}

const Register laporan("report",
                       {"report FILE (--dari TAHUN --sampai TAHUN | --bulan BULAN --tahun TAHUN) [--akun KODE] "
                        "[--jenis KODE] [--tanpa-ntpn]",
                        "total tahunan atau bulanan pembayaran (dengan --tanpa-ntpn hanya yang belum ber-NTPN), "
                        "lalu pembayaran itu sebagai CSV",
                        report});

} // namespace

} // namespace setoran::cli
