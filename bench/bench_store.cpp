#include "FullFile.h"
#include "dokumen/TabelSSP.h"
#include "store/DataFile.h"
#include "store/Urut.h"

#include <benchmark/benchmark.h>

#include <filesystem>

using namespace setoran;

namespace {

using bench::Payments;

TDataSSP payment(std::uint16_t n) {
    TDataSSP t;
    t.Tipe = TipeSSP;
    t.Nomor = n;
    t.Tahun = 2020 + n % 7;
    t.Bulan[n % 12] = 1;
    t.Nilai = 1000.0 * n;
    t.KodeAkun = "411128";
    t.KodeJenis = "420";
    t.Uraian1 = "PPh Final PP46 masa " + std::to_string(n);
    t.Uraian2 = "Peredaran bruto";
    t.TTD = "Budi";
    t.Tanggal = "5 Maret 2026";
    t.NoKetetapan = "KET-" + std::to_string(n);
    return t;
}

// A taxpayer and two signers ahead of the payments, as a real file starts.
std::vector<TDataSSP> leadingRecords() {
    TDataSSP wp;
    wp.Tipe = TipeWP;
    wp.NPWP = "012345678901000";
    wp.NamaWP = "CV Maju Jaya";
    std::vector<TDataSSP> records{wp};
    for (const char* name : {"Budi", "Sri Wahyuni"}) {
        TDataSSP s;
        s.Tipe = TipeTTD;
        s.NamaTTD = name;
        records.push_back(s);
    }
    return records;
}

// A data file with a taxpayer, two signers and 65,535 payments in shuffled number order, no free slot.
bench::FullFile& fullFile() {
    static bench::FullFile file(payment, true, leadingRecords());
    return file;
}

// What rebuilding the payment table costs: read, sort and format every row.
void BM_TransactionTable(benchmark::State& state) {
    DataFile f;
    f.assign(fullFile().path());
    for (auto _ : state) {
        std::vector<TDataSSP> list = f.transactions();
        UrutSSP(list);
        std::size_t cells = 0;
        for (const auto& t : list)
            cells += BarisSSP(t).size();
        benchmark::DoNotOptimize(cells);
    }
    state.SetItemsProcessed(state.iterations() * Payments);
}
BENCHMARK(BM_TransactionTable)->Unit(benchmark::kMillisecond);

void BM_NomorBaru(benchmark::State& state) {
    DataFile f;
    f.assign(fullFile().path());
    for (auto _ : state)
        benchmark::DoNotOptimize(f.NomorBaru());
    state.SetItemsProcessed(state.iterations() * Payments);
}
BENCHMARK(BM_NomorBaru)->Unit(benchmark::kMillisecond);

// No free slot: the whole file is scanned and the payment appended (and flushed to disk).
void BM_SaveNewTransactionOnAFullFile(benchmark::State& state) {
    const std::uintmax_t size = std::filesystem::file_size(fullFile().path());
    DataFile f;
    f.assign(fullFile().path());
    const TDataSSP t = payment(1);
    for (auto _ : state) {
        benchmark::DoNotOptimize(f.saveNewTransaction(t));
        state.PauseTiming();
        f.close();
        std::filesystem::resize_file(fullFile().path(), size);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SaveNewTransactionOnAFullFile)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
