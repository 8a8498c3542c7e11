#include "FullFile.h"
#include "dokumen/Dokumen.h"
#include "dokumen/TabelSSP.h"

#include <benchmark/benchmark.h>

using namespace setoran;

namespace {

using bench::Payments;

// A data file with a taxpayer, two signers and 65,535 payments in shuffled number order, no free slot.
bench::FullFile& fullFile() {
    static bench::FullFile file(true);
    return file;
}

// Opening the file: one pass that indexes every record.
void BM_Open(benchmark::State& state) {
    for (auto _ : state) {
        Dokumen d;
        d.buka(fullFile().path(), Dokumen::Akses::BacaSaja);
        benchmark::DoNotOptimize(d.jumlahPembayaran());
    }
    state.SetItemsProcessed(state.iterations() * Payments);
}
BENCHMARK(BM_Open)->Unit(benchmark::kMillisecond);

// What filling the whole payment table costs: its order from the index, then every row read by its position and
// formatted.
void BM_TransactionTable(benchmark::State& state) {
    Dokumen d;
    d.buka(fullFile().path(), Dokumen::Akses::BacaSaja);
    for (auto _ : state) {
        std::size_t cells = 0;
        TDataSSP::Bytes rekaman;
        for (const std::int32_t p : d.urutanNomor()) {
            d.bacaMentah(p, rekaman);
            cells += BarisSSP(rekaman.data()).size();
        }
        benchmark::DoNotOptimize(cells);
    }
    state.SetItemsProcessed(state.iterations() * Payments);
}
BENCHMARK(BM_TransactionTable)->Unit(benchmark::kMillisecond);

// The next number comes from the index; the file is only checked for a change by another program.
void BM_NomorBaru(benchmark::State& state) {
    Dokumen d;
    d.buka(fullFile().path(), Dokumen::Akses::BacaSaja);
    for (auto _ : state)
        benchmark::DoNotOptimize(d.NomorBaru());
}
BENCHMARK(BM_NomorBaru)->Unit(benchmark::kMicrosecond);

// Every number is taken: payment 1 is deleted (not timed), then saved again into the slot it freed, written and
// flushed to disk.
void BM_SaveNewTransactionOnAFullFile(benchmark::State& state) {
    Dokumen d;
    d.buka(fullFile().path());
    const TDataSSP t = bench::contohPembayaran(1);
    for (auto _ : state) {
        state.PauseTiming();
        const auto k = d.cariPembayaran(1);
        if (!k || !d.hapusPembayaran(*k).tersimpan())
            state.SkipWithError("payment 1 could not be deleted");
        state.ResumeTiming();
        const Hasil h = d.simpanPembayaran(t);
        if (!h.tersimpan() || !h.baru)
            state.SkipWithError("payment 1 was not saved anew");
    }
}
BENCHMARK(BM_SaveNewTransactionOnAFullFile)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
