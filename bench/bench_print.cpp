// Drawing one SSP sheet: the geometry, the comb fields and the amount in words, on a canvas that only counts.
#include "print/Lembar.h"
#include "text/Skala.h"

#include <benchmark/benchmark.h>

namespace {

class KanvasHitung : public setoran::Canvas {
public:
    long panggilan = 0;
    void line(std::int32_t, std::int32_t, std::int32_t, std::int32_t) override { ++panggilan; }
    void text(std::int32_t, std::int32_t, const std::string& s) override { panggilan += static_cast<long>(s.size()); }
    // Roughly 20 dots a character, so the words wrap as on paper.
    std::int32_t textWidth(const std::string& s) override { return static_cast<std::int32_t>(s.size()) * 20; }
    void font(const std::string&, int, bool, bool) override { ++panggilan; }
    void pen(int) override { ++panggilan; }
    bool picture(setoran::Gambar, int, int, const setoran::Kotak&) override { return true; }
};

setoran::IsiLembar isi() {
    setoran::IsiLembar i;
    i.npwp = "012345678901234";
    i.namaWP = "CV Maju Bersama";
    i.alamat1 = "Jl. Merdeka 10";
    i.nop = "123456789012345678";
    i.kodeAkun = "411128";
    i.kodeJenis = "420";
    i.uraian1 = "PPh Final PP46";
    i.bulan.fill("X");
    i.tahun = "2026";
    i.noKetetapan = "123456789012345";
    i.nilai = "987654321987654"; // the longest amount in words
    i.tanggal = "15 Juni 2026";
    i.ttd = "Budi Santoso";
    setoran::setelLembar(i, 5);
    return i;
}

void BM_GambarLembar(benchmark::State& state) {
    const setoran::IsiLembar data = isi();
    const setoran::GayaLembar gaya{setoran::FaktorCetak(static_cast<int>(state.range(0))), 2};
    KanvasHitung c;
    for (auto _ : state) {
        setoran::gambarLembar(c, data, gaya);
        benchmark::DoNotOptimize(c.panggilan);
    }
}
BENCHMARK(BM_GambarLembar)->Arg(300)->Arg(600);

} // namespace

BENCHMARK_MAIN();
