#include "FullFile.h"
#include "Proses.h"

#include "report/Ringkasan.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <fstream>
#include <stdexcept>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

using namespace setoran;

// `setoran-cli ringkasan` over a bookkeeper's folder of 500 data files of 200 payments each (about 74 MB), each
// figure a ratio to one raw read of all the files measured in the same benchmark: read() of each whole file into a
// buffer, as `cat *.dssp > /dev/null` does, the page cache warm.
// rasio_waktu: the command's time per raw read (goal: at most 3); memori_MB: the program's peak resident memory
// above that of a bare start (one that only prints its help) (goal: under 64).

namespace {

constexpr int JumlahFile = 500;
constexpr int PembayaranPerFile = 200;
constexpr const char* Tahun = "2026";

using bench::Anak;
using bench::detik;
using bench::jalankanAnak;
using bench::Jam;
using bench::median;

/// The folder, made once: each file a taxpayer, two signers and payments 1 to 200 of the sample (years 2020 to
/// 2026, every other one with its proof), each file written in one go.
class FolderKlien {
public:
    FolderKlien() {
        std::random_device rd;
        m_dir = std::filesystem::temp_directory_path() / ("setoran-bench-ringkasan-" + std::to_string(rd()));
        std::filesystem::create_directory(m_dir);
        std::vector<char> isi;
        for (int f = 0; f < JumlahFile; ++f) {
            isi.clear();
            const auto put = [&isi](const TDataSSP& t) {
                const TDataSSP::Bytes raw = t.encode();
                isi.insert(isi.end(), raw.begin(), raw.end());
            };
            for (const TDataSSP& t : bench::contohAwal())
                put(t);
            for (int n = 1; n <= PembayaranPerFile; ++n)
                put(bench::contohPembayaran(static_cast<std::uint16_t>(n + f)));
            const std::string nama = "klien" + std::to_string(1000 + f) + ".dssp";
            std::ofstream(m_dir / nama, std::ios::binary).write(isi.data(), static_cast<std::streamsize>(isi.size()));
            m_file.push_back((m_dir / nama).string());
            m_ukuran += isi.size();
        }
    }
    ~FolderKlien() {
        std::error_code ec;
        std::filesystem::remove_all(m_dir, ec);
    }
    FolderKlien(const FolderKlien&) = delete;
    FolderKlien& operator=(const FolderKlien&) = delete;

    std::string dir() const { return m_dir.string(); }
    const std::vector<std::string>& file() const { return m_file; }
    double ukuran() const { return static_cast<double>(m_ukuran); }

private:
    std::filesystem::path m_dir;
    std::vector<std::string> m_file;
    std::size_t m_ukuran = 0;
};

FolderKlien& folder() {
    static FolderKlien f;
    return f;
}

// Seconds of one raw read of every file, the median of several.
double bacaMentah(const FolderKlien& folder) {
    std::vector<char> buf(1 << 20);
    return median(15, [&] {
        const auto mulai = Jam::now();
        std::size_t total = 0;
        for (const std::string& path : folder.file()) {
            const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
            for (ssize_t n; (n = ::read(fd, buf.data(), buf.size())) > 0;)
                total += static_cast<std::size_t>(n);
            ::close(fd);
        }
        if (static_cast<double>(total) != folder.ukuran())
            throw std::runtime_error("raw read short");
        return detik(Jam::now() - mulai);
    });
}

// The program itself as a child process.
void BM_RingkasanProgram(benchmark::State& state) {
    const FolderKlien& f = folder();
    const double mentah = bacaMentah(f);
    const bench::Mulai kosong = bench::mulaiKosong();
    const double mulai = kosong.detik;
    const long rssMulai = kosong.rssKb;
    double total = 0;
    long rss = 0;
    for (auto _ : state) {
        const Anak anak = jalankanAnak({"ringkasan", f.dir(), "--tahun", Tahun});
        if (anak.status != 0)
            state.SkipWithError("setoran-cli ringkasan failed");
        total += anak.detik;
        rss = std::max(rss, anak.rssKb);
    }
    const double rata = total / static_cast<double>(state.iterations());
    state.counters["rasio_waktu"] = rata / mentah;
    state.counters["rasio_waktu_tanpa_mulai"] = (rata - mulai) / mentah;
    state.counters["batas_waktu"] = 3;
    state.counters["memori_MB"] = static_cast<double>(rss - rssMulai) / 1024.0;
    state.counters["batas_memori_MB"] = 64;
    state.counters["baca_mentah_ms"] = mentah * 1e3;
    state.counters["mulai_ms"] = mulai * 1e3;
    state.counters["data_MB"] = f.ukuran() / (1024.0 * 1024.0);
}
BENCHMARK(BM_RingkasanProgram)->Unit(benchmark::kMillisecond)->UseRealTime();

// The core in this process on 1 thread and on the machine's cores, against the same raw read.
void BM_RingkasSemua(benchmark::State& state) {
    const FolderKlien& f = folder();
    const double mentah = bacaMentah(f);
    const std::vector<std::string> nama = DaftarFileData(f.dir());
    const DataTempo data = muatDataTempo("", f.dir());
    double total = 0;
    for (auto _ : state) {
        const auto mulai = Jam::now();
        std::size_t baris = 0;
        RingkasSemua(
            f.dir(), nama, 2026, data, [&](std::size_t, RingkasanWP&&) { ++baris; }, nullptr,
            static_cast<unsigned>(state.range(0)));
        total += detik(Jam::now() - mulai);
        if (baris != nama.size())
            state.SkipWithError("rows missing");
    }
    state.SetLabel(state.range(0) == 0 ? "semua inti" : std::to_string(state.range(0)) + " utas");
    state.counters["rasio_waktu"] = benchmark::Counter(total / mentah, benchmark::Counter::kAvgIterations);
    state.counters["baca_mentah_ms"] = mentah * 1e3;
}
BENCHMARK(BM_RingkasSemua)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
