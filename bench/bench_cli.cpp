#include "Command.h"
#include "FullFile.h"
#include "Proses.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <vector>

using namespace setoran;

// setoran-cli's list, report, export and dump on a full data file, each figure a ratio to one raw read of the same file
// measured in the same benchmark: read() of the whole file into a buffer, as `cat FILE > /dev/null` does.
// rasio_waktu: the command's time per raw read; the program's run also without its start (that of a run that only
// prints its help); rasio_memori: the program's peak resident memory above that of a bare start, per byte of the
// file.

namespace {

using bench::Anak;
using bench::bacaMentah;
using bench::detik;
using bench::jalankanAnak;
using bench::Jam;
using bench::Payments;

// Payments saved one after another, as the program numbers them; or in shuffled number order.
bench::FullFile& fullFile(bool shuffled) {
    static bench::FullFile urut(false);
    static bench::FullFile acak(true);
    return shuffled ? acak : urut;
}

std::vector<std::string> perintah(int jenis, const std::string& data, const std::string& folder) {
    switch (jenis) {
    case 0:
        return {"list", data};
    case 1:
        return {"report", data, "--dari", "2021", "--sampai", "2021"};
    case 2:
        return {"export", data, folder + "/ekspor.csv"};
    default:
        return {"dump", data};
    }
}

const char* const Nama[] = {"list", "report 2021", "export .csv", "dump"};
const double BatasWaktu[] = {4, 3, 6, 10};

// The program itself as a child process.
void BM_Program(benchmark::State& state) {
    const int jenis = static_cast<int>(state.range(0));
    const bench::FullFile& file = fullFile(state.range(1) != 0);
    const std::vector<std::string> args = perintah(jenis, file.path(), file.dir().string());
    const double mentah = bacaMentah(file.path());
    const bench::Mulai kosong = bench::mulaiKosong();
    const double mulai = kosong.detik;
    const long rssMulai = kosong.rssKb;
    double total = 0;
    long rss = 0;
    for (auto _ : state) {
        const Anak anak = jalankanAnak(args);
        if (anak.status != 0)
            state.SkipWithError("setoran-cli failed");
        total += anak.detik;
        rss = std::max(rss, anak.rssKb);
    }
    const double ukuran = static_cast<double>(std::filesystem::file_size(file.path()));
    const double rata = total / static_cast<double>(state.iterations());
    state.SetLabel(std::string(Nama[jenis]) + (state.range(1) ? ", shuffled" : ""));
    state.counters["rasio_waktu"] = rata / mentah;
    state.counters["rasio_waktu_tanpa_mulai"] = (rata - mulai) / mentah;
    state.counters["batas_waktu"] = BatasWaktu[jenis];
    state.counters["rasio_memori"] = static_cast<double>(rss - rssMulai) * 1024.0 / ukuran;
    state.counters["batas_memori"] = 0.5;
    state.counters["memori_MB"] = static_cast<double>(rss - rssMulai) / 1024.0;
    state.counters["mulai_ms"] = mulai * 1e3;
}
BENCHMARK(BM_Program)
    ->ArgsProduct({{0, 1, 2, 3}, {0}})
    ->Args({0, 1})
    ->Args({2, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The library call in this process, the output going to /dev/null as the program's would.
void BM_Perintah(benchmark::State& state) {
    const int jenis = static_cast<int>(state.range(0));
    const bench::FullFile& file = fullFile(state.range(1) != 0);
    const std::vector<std::string> args = perintah(jenis, file.path(), file.dir().string());
    const double mentah = bacaMentah(file.path());
    std::ofstream nol("/dev/null");
    std::ostringstream galat;
    double total = 0;
    for (auto _ : state) {
        const auto mulai = Jam::now();
        if (cli::jalankan(args, nol, galat) != 0)
            state.SkipWithError(galat.str().c_str());
        total += detik(Jam::now() - mulai);
    }
    state.SetLabel(std::string(Nama[jenis]) + (state.range(1) ? ", shuffled" : ""));
    state.counters["rasio_waktu"] = benchmark::Counter(total / mentah, benchmark::Counter::kAvgIterations);
    state.counters["batas_waktu"] = BatasWaktu[jenis];
    state.counters["baca_mentah_ms"] = mentah * 1e3;
}
BENCHMARK(BM_Perintah)
    ->ArgsProduct({{0, 1, 2, 3}, {0}})
    ->Args({0, 1})
    ->Args({2, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace

BENCHMARK_MAIN();
