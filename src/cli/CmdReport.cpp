#include "Command.h"

#include "report/Ekspor.h"
#include "report/Laporan.h"
#include "store/DataFile.h"

#include <algorithm>
#include <iostream>
#include <iterator>
#include <map>
#include <optional>

namespace setoran::cli {

namespace {

const char* const Usage = "usage: report FILE (--dari Y1 --sampai Y2 | --bulan M --tahun Y) [--akun A] [--jenis J]";

// The option values as given, each at most once; the texts go to the totals as the window's boxes would hold them.
struct Pilihan {
    std::string file;
    std::map<std::string, std::string> nilai;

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
        if (a.size() > 2 && a.compare(0, 2, "--") == 0) {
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

int report(const std::vector<std::string>& args) {
    const Pilihan p = bacaArgumen(args);
    const auto dari = p.ambil("--dari");
    const auto sampai = p.ambil("--sampai");
    const auto bulan = p.ambil("--bulan");
    const auto tahun = p.ambil("--tahun");
    const bool tahunan = dari || sampai;
    const bool bulanan = bulan || tahun;
    if (tahunan == bulanan || (tahunan && !(dari && sampai)) || (bulanan && !(bulan && tahun)))
        throw UsageError{"give either --dari and --sampai, or --bulan and --tahun\n" + std::string(Usage)};
    const std::string akun = p.ambil("--akun").value_or(Semua);
    const std::string jenis = p.ambil("--jenis").value_or(Semua);

    DataFile file;
    file.assign(p.file);
    const Laporan laporan =
        tahunan ? TotalTahunan(file, *dari, *sampai, akun, jenis) : TotalBulanan(file, *bulan, *tahun, akun, jenis);
    if (!laporan.berhasil()) {
        std::cerr << laporan.pesan << '\n';
        return DataProblem;
    }

    std::cout << "Total: " << laporan.teksTotal << '\n';
    std::cout << BarisCsv({JudulLaporan.begin(), JudulLaporan.end()});
    for (const TDataSSP& t : laporan.pembayaran) {
        const std::array<std::string, 11> baris = BarisLaporan(t);
        std::cout << BarisCsv({baris.begin(), baris.end()});
    }
    return Ok;
}

const Register laporan("report", {"report FILE (--dari Y1 --sampai Y2 | --bulan M --tahun Y) [--akun A] [--jenis J]",
                                  "the yearly or monthly total of the payments, then the payments as CSV", report});

} // namespace

} // namespace setoran::cli
