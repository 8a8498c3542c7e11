#include "Command.h"
#include "DataTempo.h"
#include "Opsi.h"

#include "report/Baris.h"
#include "report/Ekspor.h"
#include "report/Laporan.h"
#include "text/Angka.h"

#include <algorithm>
#include <iostream>
#include <optional>
#include <vector>

namespace setoran::cli {

namespace {

// Rows of the report kept in memory at most: every payment of a file of distinct numbers.
constexpr std::size_t BarisSimpan = 65536;

int report(const std::vector<std::string>& args, std::ostream& keluar, std::ostream& galat) {
    // The option values go to the totals as the window's boxes would hold them.
    const Opsi p({{"FILE"},
                  {},
                  {"--dari", "--sampai", "--bulan", "--tahun", "--akun", "--jenis", "--tarif"},
                  {"--tanpa-ntpn", "--terlambat", "--belum-bayar"}},
                 args);
    const auto dari = p.nilai("--dari");
    const auto sampai = p.nilai("--sampai");
    const auto bulan = p.nilai("--bulan");
    const auto tahun = p.nilai("--tahun");
    const bool tahunan = dari || sampai;
    const bool bulanan = bulan || tahun;
    if (tahunan == bulanan || (tahunan && !(dari && sampai)) || (bulanan && !(bulan && tahun)))
        throw UsageError{"berikan --dari dan --sampai, atau --bulan dan --tahun"};
    if (p.ada("--terlambat") && p.ada("--belum-bayar"))
        throw UsageError{"berikan --terlambat atau --belum-bayar, tidak keduanya"};
    AturanTempo aturan;
    aturan.status = p.ada("--terlambat")     ? SaringStatus::Terlambat
                    : p.ada("--belum-bayar") ? SaringStatus::BelumBayar
                                             : SaringStatus::SemuaPembayaran;
    if (const auto tarif = p.nilai("--tarif")) {
        aturan.tarif = bacaPersen(*tarif);
        if (!aturan.tarif)
            throw UsageError{"--tarif harus persen per bulan, misalnya 0,61: " + *tarif};
    }
    const std::string akun = p.nilai("--akun").value_or(Semua);
    const std::string jenis = p.nilai("--jenis").value_or(Semua);

    // The window's checks come before the file is read.
    const SaringNTPN ntpn = p.ada("--tanpa-ntpn") ? SaringNTPN::TanpaNTPN : SaringNTPN::SemuaPembayaran;
    HitungLaporan hitung = tahunan ? HitungLaporan::Tahunan(*dari, *sampai, akun, jenis, ntpn)
                                   : HitungLaporan::Bulanan(*bulan, *tahun, akun, jenis, ntpn);
    if (!hitung.pesan().empty()) {
        galat << hitung.pesan() << '\n';
        return DataProblem;
    }

    // The total comes first, so the rows are formatted as the file is indexed and written after it: one read of
    // the file. Past BarisSimpan rows (only a damaged file has so many payments) the rest come from a second pass,
    // so memory stays as it is however many payments match. A payment taken more than once is written as often.
    KerjaFile kerja(p.posisi(0));
    aturan.tempo = &muatTempo(kerja.kerja, galat);
    hitung.aturTempo(aturan);
    SelSSP sel(aturan.tempo);
    std::string simpanan;
    simpanan.reserve(std::min(perkiraanPembayaran(p.posisi(0)), BarisSimpan) * 256);
    std::size_t tersimpan = 0;
    Dokumen& dokumen =
        kerja.pakaiFile(Dokumen::Akses::BacaSaja, false, galat, [&](std::int32_t posisi, const std::uint8_t* rekaman) {
            const int n = hitung.tambah(posisi, rekaman);
            if (n <= 0 || tersimpan >= BarisSimpan)
                return;
            sel.isi(PandanganSSP::dari(rekaman));
            for (int i = 0; i < n; ++i)
                BarisCsv(simpanan, sel, KolomLaporan.data(), KolomLaporan.size());
            tersimpan += static_cast<std::size_t>(n);
        });
    const Laporan laporan = hitung.selesai();

    keluar << "Total: " << laporan.teksTotal << '\n';
    keluar << "Bunga: " << Ribuan(std::to_string(laporan.bunga)) << '\n';
    // The interest of a month without a rate is left out of it, and said.
    for (const std::string& sebab : laporan.tanpaTarif)
        galat << sebab << "; berikan --tarif PERSEN\n";
    KeluaranCsv csv(keluar);
    csv.baris({JudulLaporan.begin(), JudulLaporan.end()});
    csv.kirim();
    keluar.write(simpanan.data(), static_cast<std::streamsize>(simpanan.size()));
    const std::vector<std::int32_t>& posisi = laporan.posisi;
    if (tersimpan < posisi.size()) {
        // The rows of the last payment kept are all kept, so the second pass starts past it.
        std::size_t i = tersimpan;
        dokumen.untukSetiapPembayaran([&](std::int32_t di, const std::uint8_t* rekaman) {
            while (i < posisi.size() && posisi[i] < di)
                ++i;
            if (i == posisi.size() || posisi[i] != di)
                return;
            sel.isi(PandanganSSP::dari(rekaman));
            for (; i < posisi.size() && posisi[i] == di; ++i)
                csv.baris(sel, KolomLaporan.data(), KolomLaporan.size());
        });
    }
    csv.kirim();
    return Ok;
}

const Register laporan("report",
                       {"report FILE (--dari TAHUN --sampai TAHUN | --bulan BULAN --tahun TAHUN) [--akun KODE] "
                        "[--jenis KODE] [--tanpa-ntpn] [--terlambat | --belum-bayar] [--tarif PERSEN]",
                        "total tahunan atau bulanan pembayaran (dengan --tanpa-ntpn hanya yang belum ber-NTPN, "
                        "dengan --terlambat hanya yang Terlambat, dengan --belum-bayar hanya yang Belum Bayar) dan "
                        "bunga keterlambatannya (--tarif: persen per bulan untuk bulan yang tidak ada di tabel "
                        "tarif), lalu pembayaran itu sebagai CSV",
                        report});

} // namespace

} // namespace setoran::cli
