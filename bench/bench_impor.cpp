#include "FullFile.h"
#include "Proses.h"
#include "report/TulisXlsx.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

using namespace setoran;

// setoran-cli's import as the program, each figure measured in the same run as one raw read of the source file:
// rasio_waktu is the import's time per raw read; memori_MB the program's peak resident memory above that of a
// bare start. The import of a full table (65,535 payments, as export writes them) into a new data file and over a
// full one; then workbooks of at most 1 MB made to cost much, each to be refused or imported within batas_detik
// and batas_MB (rasio_batas_waktu and rasio_batas_memori are the run's share of them).

namespace {

namespace fs = std::filesystem;
using bench::Anak;
using bench::jalankanAnak;

struct Sumber {
    bench::FullFile penuh{false};
    std::string csv = (penuh.dir() / "tabel.csv").string();
    std::string xlsx = (penuh.dir() / "tabel.xlsx").string();

    Sumber() {
        if (jalankanAnak({"export", penuh.path(), csv}).status != 0 ||
            jalankanAnak({"export", penuh.path(), xlsx}).status != 0)
            throw std::runtime_error("export failed");
    }
};

Sumber& sumber() {
    static Sumber s;
    return s;
}

long mulaiKb() {
    long rss = 0;
    for (int i = 0; i < 5; ++i)
        rss = std::max(rss, jalankanAnak({"--help"}).rssKb);
    return rss;
}

// The import of the full table: 0 from .csv into a new data file, 1 the same with --timpa over the full file,
// 2 from .xlsx into a new data file.
void BM_ImporPenuh(benchmark::State& state) {
    Sumber& s = sumber();
    const int jenis = static_cast<int>(state.range(0));
    const std::string& masuk = jenis == 2 ? s.xlsx : s.csv;
    const std::string data = (s.penuh.dir() / "baru.dssp").string();
    const double mentah = bench::bacaMentah(masuk);
    const long rssMulai = mulaiKb();
    double total = 0;
    long rss = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::error_code ec;
        if (jenis == 1)
            fs::copy_file(s.penuh.path(), data, fs::copy_options::overwrite_existing);
        else
            fs::remove(data, ec);
        state.ResumeTiming();
        std::vector<std::string> args = {"import", data, masuk};
        if (jenis == 1)
            args.push_back("--timpa");
        const Anak anak = jalankanAnak(args);
        if (anak.status != 0)
            state.SkipWithError("import failed");
        total += anak.detik;
        rss = std::max(rss, anak.rssKb);
    }
    static const char* const nama[] = {".csv ke file baru", ".csv --timpa ke file penuh", ".xlsx ke file baru"};
    state.SetLabel(nama[jenis]);
    state.counters["rasio_waktu"] = total / static_cast<double>(state.iterations()) / mentah;
    state.counters["memori_MB"] = static_cast<double>(rss - rssMulai) / 1024.0;
    state.counters["baris"] = bench::Payments;
}
BENCHMARK(BM_ImporPenuh)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

const std::string Ns = "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"";

// A workbook whose first sheet's sheetData is written by baris piece by piece, with the given shared texts.
void bukuBesar(const std::string& jalur, const test::TulisBagian& baris, const std::string& teksBersama) {
    const std::string rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
    test::TulisZip(jalur,
                   {{"xl/workbook.xml",
                     test::Isi("<workbook " + Ns + " xmlns:r=\"" + rel.substr(0, rel.size() - 1) +
                               "\"><sheets><sheet name=\"Data\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>")},
                    {"xl/_rels/workbook.xml.rels",
                     test::Isi("<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                               "<Relationship Id=\"rId1\" Type=\"" +
                               rel + "worksheet\" Target=\"worksheets/sheet1.xml\"/><Relationship Id=\"rId2\" Type=\"" +
                               rel + "sharedStrings\" Target=\"sharedStrings.xml\"/></Relationships>")},
                    {"xl/sharedStrings.xml", test::Isi("<sst " + Ns + ">" + teksBersama + "</sst>")},
                    {"xl/worksheets/sheet1.xml", [&baris](const std::function<void(const std::string&)>& tulis) {
                         tulis("<worksheet " + Ns + "><sheetData>");
                         baris(tulis);
                         tulis("</sheetData></worksheet>");
                     }}});
}

// Writes banyak copies of potongan, a megabyte or so at a time.
void ulangi(const std::function<void(const std::string&)>& tulis, const std::string& potongan, std::size_t banyak) {
    std::string blok;
    for (std::size_t i = 0; i < banyak; ++i) {
        blok += potongan;
        if (blok.size() >= (1U << 20)) {
            tulis(blok);
            blok.clear();
        }
    }
    tulis(blok);
}

// Workbooks of at most 1 MB that cost much to read: 0 elements nested 100,000 deep; 1 two and a half million rows
// that each name column XFD empty; 2 the most payments a file numbers, each row naming a 60 KB shared text fifteen
// times in a column the table does not know; 3 two million shared texts.
void bukuMahal(int jenis, const std::string& jalur) {
    const std::string judul = "<row><c t=\"inlineStr\"><is><t>No</t></is></c></row>";
    switch (jenis) {
    case 0:
        bukuBesar(
            jalur,
            [](const auto& tulis) {
                tulis(std::string("<row><c><is>"));
                ulangi(tulis, "<t>", 100000);
            },
            "");
        break;
    case 1:
        bukuBesar(
            jalur,
            [&](const auto& tulis) {
                tulis(judul);
                ulangi(tulis, "<row><c r=\"XFD1\" t=\"inlineStr\"><is><t></t></is></c></row>", 2500000);
            },
            "");
        break;
    case 2:
        // Rows that are whole payments, so none is refused before the long text has been named many times.
        bukuBesar(
            jalur,
            [&](const auto& tulis) {
                tulis("<row><c t=\"s\"><v>1</v></c><c t=\"s\"><v>2</v></c><c t=\"s\"><v>3</v></c>"
                      "<c t=\"s\"><v>4</v></c></row>");
                std::string sel;
                for (int i = 0; i < 15; ++i)
                    sel += "<c t=\"s\"><v>0</v></c>";
                std::string blok;
                for (int n = 1; n <= bench::Payments; ++n)
                    blok += "<row><c><v>" + std::to_string(n) +
                            "</v></c><c><v>411128</v></c><c><v>420</v></c><c t=\"s\"><v>5</v></c>" + sel + "</row>";
                tulis(blok);
            },
            "<si><t>" + std::string(60000, 'a') +
                "</t></si><si><t>No</t></si><si><t>Kode Akun Pajak</t></si><si><t>Kode Jenis Setoran</t></si>"
                "<si><t>TTD</t></si><si><t>Budi</t></si>");
        break;
    default: {
        std::string teks;
        for (int i = 0; i < 2000000; ++i)
            teks += "<si><t>ab</t></si>";
        bukuBesar(
            jalur, [&](const auto& tulis) { tulis(judul); }, teks);
        break;
    }
    }
}

void BM_BukuMahal(benchmark::State& state) {
    const int jenis = static_cast<int>(state.range(0));
    Sumber& s = sumber();
    const std::string masuk = (s.penuh.dir() / ("mahal" + std::to_string(jenis) + ".xlsx")).string();
    bukuMahal(jenis, masuk);
    const std::string data = (s.penuh.dir() / "mahal.dssp").string();
    const double mentah = bench::bacaMentah(masuk);
    const long rssMulai = mulaiKb();
    double total = 0;
    long rss = 0;
    int status = -1;
    for (auto _ : state) {
        state.PauseTiming();
        std::error_code ec;
        fs::remove(data, ec);
        state.ResumeTiming();
        const Anak anak = jalankanAnak({"import", data, masuk});
        status = anak.status;
        total += anak.detik;
        rss = std::max(rss, anak.rssKb);
    }
    if (status != 0 && status != 1)
        state.SkipWithError("import neither finished nor refused");
    static const char* const nama[] = {"bersarang", "XFD kosong", "teks bersama berulang", "teks bersama banyak"};
    const double detik = total / static_cast<double>(state.iterations());
    const double mb = static_cast<double>(rss - rssMulai) / 1024.0;
    state.SetLabel(std::string(nama[jenis]) + (status == 0 ? ", diimpor" : ", ditolak"));
    state.counters["ukuran_KB"] = static_cast<double>(fs::file_size(masuk)) / 1024.0;
    state.counters["rasio_waktu"] = detik / mentah;
    state.counters["rasio_batas_waktu"] = detik / 10.0;
    state.counters["rasio_batas_memori"] = mb / 256.0;
    state.counters["memori_MB"] = mb;
    state.counters["batas_detik"] = 10;
    state.counters["batas_MB"] = 256;
}
BENCHMARK(BM_BukuMahal)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

} // namespace

BENCHMARK_MAIN();
