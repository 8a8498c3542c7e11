#include "FullFile.h"
#include "report/Ekspor.h"
#include "report/Laporan.h"

#include <benchmark/benchmark.h>

#include <filesystem>

using namespace setoran;

namespace {

using bench::Payments;

bench::FullFile& fullFile() {
    static bench::FullFile file(false, {});
    return file;
}

Dokumen& dokumen() {
    static Dokumen d;
    if (!d.terbuka())
        d.buka(fullFile().path(), Dokumen::Akses::BacaSaja);
    return d;
}

// The yearly total of an open document: one pass over the file, deciding from each record's bytes.
void BM_TotalTahunan(benchmark::State& state) {
    for (auto _ : state) {
        Laporan laporan = TotalTahunan(dokumen(), "2020", "2026", "Semua", "Semua");
        benchmark::DoNotOptimize(laporan.total.rupiah);
    }
    state.SetItemsProcessed(state.iterations() * Payments);
}
BENCHMARK(BM_TotalTahunan)->Unit(benchmark::kMillisecond);

// The yearly total as the window runs it after opening the file: the total, then each row of it read by
// position and formatted, as scrolling through the whole table would.
void BM_TotalTahunanBerkas(benchmark::State& state) {
    for (auto _ : state) {
        Dokumen d;
        d.buka(fullFile().path(), Dokumen::Akses::BacaSaja);
        Laporan laporan = TotalTahunan(d, "2020", "2026", "411128", "Semua");
        std::size_t panjang = 0;
        TDataSSP::Bytes rekaman;
        for (const std::int32_t p : laporan.posisi) {
            d.bacaMentah(p, rekaman);
            panjang += BarisLaporan(rekaman.data())[3].size();
        }
        benchmark::DoNotOptimize(panjang);
    }
    state.SetItemsProcessed(state.iterations() * Payments);
}
BENCHMARK(BM_TotalTahunanBerkas)->Unit(benchmark::kMillisecond);

// The choice lists the "Laporan" menu builds.
void BM_BuatPilihan(benchmark::State& state) {
    for (auto _ : state) {
        PilihanLaporan p = BuatPilihan(dokumen());
        benchmark::DoNotOptimize(p.tahun.data());
    }
    state.SetItemsProcessed(state.iterations() * Payments);
}
BENCHMARK(BM_BuatPilihan)->Unit(benchmark::kMillisecond);

// The whole transaction table exported, as "Ekspor Data SSP" does.
void BM_EksporDataSSP(benchmark::State& state) {
    const std::string out = (fullFile().dir() / (state.range(0) ? "data.xlsx" : "data.csv")).string();
    // The shipped payment book, so each row's due date and status are reckoned as the program does.
    const DataTempo tempo = muatDataTempo("", fullFile().dir().string());
    for (auto _ : state)
        EksporDataSSP(dokumen(), out, tempo);
    state.SetItemsProcessed(state.iterations() * Payments);
}
BENCHMARK(BM_EksporDataSSP)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
