#include "ModelSSP.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <vector>

using namespace setoran;

namespace {

constexpr int Payments = 65535;

// The payments of a full data file, highest number first as the table shows them.
std::vector<TDataSSP> fullTable() {
    std::vector<TDataSSP> list;
    list.reserve(Payments);
    std::mt19937 random(65535);
    for (int n = Payments; n >= 1; --n) {
        TDataSSP t;
        t.Tipe = TipeSSP;
        t.Nomor = static_cast<std::uint16_t>(n);
        t.Tahun = 2020 + n % 7;
        t.Bulan[static_cast<std::size_t>(n % 12)] = 1;
        t.KodeAkun = "411128";
        t.KodeJenis = "420";
        t.Nilai = 1000.0 * static_cast<double>(random() % 1000000);
        t.Uraian1 = "Pembayaran " + std::to_string(random() % 5000);
        t.TTD = "Budi";
        t.Tanggal = "15 Maret 2026";
        list.push_back(t);
    }
    return list;
}

// Rebuilding the payment table's model from the payments of a full file.
void TableRebuild(benchmark::State& state) {
    const std::vector<TDataSSP> list = fullTable();
    ModelSSP model;
    for (auto _ : state) {
        model.isi(list);
        benchmark::DoNotOptimize(model.rowCount());
    }
}
BENCHMARK(TableRebuild)->Unit(benchmark::kMillisecond);

// Sorting the full table by a column title, as a click on "Uraian" does.
void TableSortByTitle(benchmark::State& state) {
    ModelSSP model;
    model.isi(fullTable());
    UrutanSSP sorted(&model);
    for (auto _ : state) {
        sorted.sort(7, Qt::AscendingOrder);
        sorted.sort(-1);
    }
}
BENCHMARK(TableSortByTitle)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
