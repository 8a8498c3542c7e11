#include "FullFile.h"
#include "dokumen/Dokumen.h"
#include "dokumen/TabelSSP.h"

#include <benchmark/benchmark.h>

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
        for (const std::int32_t p : d.urutanNomor())
            cells += BarisSSP(d.baca(p)).size();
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
    const TDataSSP t = payment(1);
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
