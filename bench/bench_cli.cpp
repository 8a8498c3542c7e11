#include "Command.h"
#include "FullFile.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <stdexcept>
#include <sys/resource.h>
#include <sys/wait.h>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

using namespace setoran;

// setoran-cli's list, report, export and dump on a full data file, each figure a ratio to one raw read of the same file
// measured in the same benchmark: read() of the whole file into a buffer, as `cat FILE > /dev/null` does.
// rasio_waktu: the command's time per raw read; the program's run also without its start (that of a run that only
// prints its help); rasio_memori: the program's peak resident memory above that of a bare start, per byte of the
// file.

namespace {

using bench::Payments;
using Jam = std::chrono::steady_clock;

// Payments saved one after another, as the program numbers them; or in shuffled number order.
bench::FullFile& fullFile(bool shuffled) {
    static bench::FullFile urut(false);
    static bench::FullFile acak(true);
    return shuffled ? acak : urut;
}

double detik(Jam::duration d) {
    return std::chrono::duration<double>(d).count();
}

template <typename F> double median(int kali, F f) {
    std::vector<double> waktu;
    for (int i = 0; i < kali; ++i)
        waktu.push_back(f());
    std::nth_element(waktu.begin(), waktu.begin() + kali / 2, waktu.end());
    return waktu[static_cast<std::size_t>(kali / 2)];
}

// Seconds of one raw read of the file, the median of several.
double bacaMentah(const std::string& path) {
    std::vector<char> buf(static_cast<std::size_t>(std::filesystem::file_size(path)));
    return median(15, [&] {
        const auto mulai = Jam::now();
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        std::size_t total = 0;
        for (ssize_t n; (n = ::read(fd, buf.data() + total, buf.size() - total)) > 0;)
            total += static_cast<std::size_t>(n);
        ::close(fd);
        if (total != buf.size())
            throw std::runtime_error("raw read short");
        return detik(Jam::now() - mulai);
    });
}

struct Anak {
    double detik = 0;
    long rssKb = 0;
    int status = -1;
};

// Runs setoran-cli with stdout on /dev/null and returns its wall time and peak resident memory. A forked child
// starts with the resident pages this process has then (a vfork would bring this process's peak), so the
// programs run before the benchmarks in this process take memory.
Anak jalankanAnak(const std::vector<std::string>& args) {
    std::vector<std::string> semua = {SETORAN_CLI};
    semua.insert(semua.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : semua)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    const auto mulai = Jam::now();
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int nol = ::open("/dev/null", O_WRONLY);
        ::dup2(nol, 1);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    if (pid < 0)
        throw std::runtime_error("cannot start setoran-cli");
    int status = 0;
    rusage pakai{};
    ::wait4(pid, &status, 0, &pakai);
    Anak anak;
    anak.detik = detik(Jam::now() - mulai);
    anak.rssKb = pakai.ru_maxrss;
    anak.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return anak;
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
    long rssMulai = 0;
    const double mulai = median(9, [&] {
        const Anak anak = jalankanAnak({"--help"});
        rssMulai = std::max(rssMulai, anak.rssKb);
        return anak.detik;
    });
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
