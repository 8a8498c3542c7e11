#include "Command.h"

#include "report/Baris.h"
#include "report/Laporan.h"

#include <algorithm>
#include <iostream>
#include <iterator>
#include <map>
#include <optional>

namespace setoran::cli {

namespace {

const std::string Aturan =
    "report FILE (--dari Y1 --sampai Y2 | --bulan M --tahun Y) [--akun A] [--jenis J] [--tanpa-ntpn]";
const std::string Usage = "usage: " + Aturan;

// The option values as given, each at most once; the texts go to the totals as the window's boxes would hold them.
struct Pilihan {
    std::string file;
    std::map<std::string, std::string> nilai;
    bool tanpaNTPN = false;

    std::optional<std::string> ambil(const std::string& nama) const {
        const auto it = nilai.find(nama);
        if (it == nilai.end())
            return std::nullopt;
        return it->second;
    }
};

Pilihan bacaArgumen(const std::vector<std::string>& args) {
    static const char* const dikenal[] = {"--dari", "--sampai", "--bulan", "--tahun", "--akun", "--jenis"};
    Pilihan p;
    bool adaFile = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--tanpa-ntpn") {
            if (p.tanpaNTPN)
                throw UsageError{"option " + a + " given twice\n" + Usage};
            p.tanpaNTPN = true;
        } else if (a.size() > 2 && a.compare(0, 2, "--") == 0) {
            if (std::find(std::begin(dikenal), std::end(dikenal), a) == std::end(dikenal))
                throw UsageError{"unknown option " + a + "\n" + Usage};
            if (i + 1 == args.size())
                throw UsageError{"option " + a + " needs a value\n" + Usage};
            if (!p.nilai.emplace(a, args[++i]).second)
                throw UsageError{"option " + a + " given twice\n" + Usage};
        } else if (!adaFile) {
            p.file = a;
            adaFile = true;
        } else {
            throw UsageError{Usage};
        }
    }
    if (!adaFile)
        throw UsageError{Usage};
    return p;
}

int report(const std::vector<std::string>& args, std::ostream& keluar, std::ostream& galat) {
    const Pilihan p = bacaArgumen(args);
    const auto dari = p.ambil("--dari");
    const auto sampai = p.ambil("--sampai");
    const auto bulan = p.ambil("--bulan");
    const auto tahun = p.ambil("--tahun");
    const bool tahunan = dari || sampai;
    const bool bulanan = bulan || tahun;
    if (tahunan == bulanan || (tahunan && !(dari && sampai)) || (bulanan && !(bulan && tahun)))
        throw UsageError{"give either --dari and --sampai, or --bulan and --tahun\n" + Usage};
    const std::string akun = p.ambil("--akun").value_or(Semua);
    const std::string jenis = p.ambil("--jenis").value_or(Semua);

    // The window's checks come before the file is read.
    const std::string pesan =
        tahunan ? PeriksaTahunan(*dari, *sampai, akun, jenis) : PeriksaBulanan(*bulan, *tahun, akun, jenis);
    if (!pesan.empty()) {
        galat << pesan << '\n';
        return DataProblem;
    }

    Dokumen dokumen;
    dokumen.buka(p.file, Dokumen::Akses::BacaSaja);
    const SaringNTPN ntpn = p.tanpaNTPN ? SaringNTPN::TanpaNTPN : SaringNTPN::SemuaPembayaran;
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
                       {Aturan,
                        "the yearly or monthly total of the payments (with --tanpa-ntpn only those without an "
                        "NTPN), then the payments as CSV",
                        report});

} // namespace

} // namespace setoran::cli
