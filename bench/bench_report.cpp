#include "FullFile.h"
#include "report/Ekspor.h"
#include "report/Laporan.h"
#include "store/DataFile.h"

#include <benchmark/benchmark.h>

#include <filesystem>

using namespace setoran;

namespace {

using bench::Payments;

TDataSSP payment(std::uint16_t n) {
    static const char* const akun[] = {"411121", "411128", "411211", "411411"};
    static const char* const jenis[] = {"100", "420", "402"};
    TDataSSP t;
    t.Tipe = TipeSSP;
    t.Nomor = n;
    t.Tahun = 2020 + n % 7;
    t.Bulan[n % 12] = 1;
    t.KodeAkun = akun[n % 4];
    t.KodeJenis = jenis[n % 3];
    t.Nilai = 1000.0 * (n % 997 + 1);
    t.Uraian1 = "Pembayaran masa " + std::to_string(n % 12 + 1);
    t.TTD = "Budi";
    t.Tanggal = "15 Maret 2026";
    return t;
}

bench::FullFile& fullFile() {
    static bench::FullFile file(payment, false);
    return file;
}

// The yearly total on payments already in memory: the filter and the sum alone.
void BM_TotalTahunanDaftar(benchmark::State& state) {
    DataFile file;
    file.assign(fullFile().path());
    const std::vector<TDataSSP> semua = file.transactions();
    for (auto _ : state) {
        Laporan laporan = TotalTahunan(semua, "2020", "2026", "Semua", "Semua");
        benchmark::DoNotOptimize(laporan.total.rupiah);
    }
    state.SetItemsProcessed(state.iterations() * Payments);
}
BENCHMARK(BM_TotalTahunanDaftar)->Unit(benchmark::kMillisecond);

// The yearly total as the window runs it: read the file, filter, sum, then the table rows.
void BM_TotalTahunanBerkas(benchmark::State& state) {
    DataFile file;
    file.assign(fullFile().path());
    for (auto _ : state) {
        Laporan laporan = TotalTahunan(file, "2020", "2026", "411128", "Semua");
        std::size_t panjang = 0;
        for (const TDataSSP& t : laporan.pembayaran)
            panjang += BarisLaporan(t)[3].size();
        benchmark::DoNotOptimize(panjang);
    }
    state.SetItemsProcessed(state.iterations() * Payments);
}
BENCHMARK(BM_TotalTahunanBerkas)->Unit(benchmark::kMillisecond);

// The whole transaction table exported, as "Ekspor Data SSP" does.
void BM_EksporDataSSP(benchmark::State& state) {
    DataFile file;
    file.assign(fullFile().path());
    const std::string out = (fullFile().dir() / (state.range(0) ? "data.xlsx" : "data.csv")).string();
    for (auto _ : state)
        Ekspor(TabelDataSSP(file.transactions()), out);
    state.SetItemsProcessed(state.iterations() * Payments);
}
BENCHMARK(BM_EksporDataSSP)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
