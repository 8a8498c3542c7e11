// setoran-cli print against LibreOffice converting a spreadsheet of the same sheets to PDF, measured in the same
// run: the five copies of one payment, and of 100 payments in one command against 100 spreadsheets in one call.
// rasio: LibreOffice's wall time per setoran-cli's (goals: at least 30 for one payment, 10 for 100). The
// spreadsheet of a payment is a flat OpenDocument file (.fods) with one table per copy, a cell for every text the
// sheet draws, in the rows and columns of its place on the page. Without soffice the program's times alone are
// given, and the label says the comparison was skipped.
#include "FullFile.h"
#include "Proses.h"

#include "print/DariRekaman.h"
#include "print/Lembar.h"
#include "text/Skala.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <random>
#include <sstream>

using namespace setoran;

namespace {

constexpr int Seratus = 100;

// The texts of a sheet with their places, as it draws them.
class KanvasTeks : public Canvas {
public:
    std::map<std::int32_t, std::map<std::int32_t, std::string>> sel; // row (y) to column (x) to text

    void line(std::int32_t, std::int32_t, std::int32_t, std::int32_t) override {}
    void text(std::int32_t x, std::int32_t y, const std::string& s) override { sel[y][x] += s; }
    std::int32_t textWidth(const std::string& s) override { return static_cast<std::int32_t>(s.size()) * 20; }
    void font(const std::string&, int, bool, bool) override {}
    void pen(int) override {}
    bool picture(Gambar, int, int, const Kotak&) override { return true; }
};

std::string xml(const std::string& s) {
    std::string hasil;
    for (const char c : s) {
        switch (c) {
        case '&':
            hasil += "&amp;";
            break;
        case '<':
            hasil += "&lt;";
            break;
        case '>':
            hasil += "&gt;";
            break;
        default:
            hasil += c;
        }
    }
    return hasil;
}

// Five tables, one per copy of payment t: each text the sheet draws in the column of its eighth of the page's width
// (at 300 dpi) and a row of its own height.
std::string spreadsheet(const TDataSSP& wp, const TDataSSP& t) {
    std::ostringstream o;
    o << R"(<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" )"
      << R"(xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0" )"
      << R"(xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0" office:version="1.2" )"
      << R"(office:mimetype="application/vnd.oasis.opendocument.spreadsheet"><office:body><office:spreadsheet>)";
    for (int lembar = 1; lembar <= 5; ++lembar) {
        IsiLembar isi = isiLembar(wp, t);
        setelLembar(isi, lembar);
        KanvasTeks kanvas;
        gambarLembar(kanvas, isi, GayaLembar{FaktorCetak(300), 2});
        o << "<table:table table:name=\"Lembar " << lembar << "\">";
        for (const auto& [y, baris] : kanvas.sel) {
            std::map<int, std::string> kolom;
            for (const auto& [x, teks] : baris)
                kolom[std::min(7, x / 310)] += (kolom[std::min(7, x / 310)].empty() ? "" : " ") + teks;
            o << "<table:table-row>";
            int berikut = 0;
            for (const auto& [k, teks] : kolom) {
                if (k > berikut)
                    o << "<table:table-cell table:number-columns-repeated=\"" << k - berikut << "\"/>";
                o << R"(<table:table-cell office:value-type="string"><text:p>)" << xml(teks)
                  << "</text:p></table:table-cell>";
                berikut = k + 1;
            }
            o << "</table:table-row>";
        }
        o << "</table:table>";
    }
    o << "</office:spreadsheet></office:body></office:document>\n";
    return o.str();
}

// A data file of the taxpayer, its signers and payments 1 to 100, and the spreadsheet of each payment; removed
// with its folder at the end.
class Folder {
public:
    Folder() {
        std::random_device rd;
        m_dir = std::filesystem::temp_directory_path() / ("setoran-bench-cetak-" + std::to_string(rd()));
        std::filesystem::create_directories(m_dir / "lembar");
        std::vector<TDataSSP> rekaman = bench::contohAwal();
        std::ofstream data(data_(), std::ios::binary);
        for (int n = 1; n <= Seratus; ++n)
            rekaman.push_back(bench::contohPembayaran(static_cast<std::uint16_t>(n)));
        for (const TDataSSP& t : rekaman) {
            const TDataSSP::Bytes raw = t.encode();
            data.write(reinterpret_cast<const char*>(raw.data()), static_cast<std::streamsize>(raw.size()));
        }
        for (int n = 1; n <= Seratus; ++n) {
            m_lembar.push_back((m_dir / "lembar" / ("ssp-" + std::to_string(n) + ".fods")).string());
            std::ofstream(m_lembar.back(), std::ios::binary) << spreadsheet(rekaman[0], rekaman[2 + n]);
        }
    }
    ~Folder() {
        std::error_code ec;
        std::filesystem::remove_all(m_dir, ec);
    }
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;

    std::string data_() const { return (m_dir / "cetak.dssp").string(); }
    std::string file(const std::string& nama) const { return (m_dir / nama).string(); }
    const std::vector<std::string>& lembar() const { return m_lembar; }

private:
    std::filesystem::path m_dir;
    std::vector<std::string> m_lembar;
};

const Folder& folder() {
    static const Folder f;
    return f;
}

bool adaSoffice() {
    const char* path = std::getenv("PATH");
    std::istringstream daftar(path ? path : "");
    for (std::string dir; std::getline(daftar, dir, ':');)
        if (!dir.empty() && ::access((std::filesystem::path(dir) / "soffice").c_str(), X_OK) == 0)
            return true;
    return false;
}

// LibreOffice converting the spreadsheets of the first n payments in one call, with a profile of its own made
// before the timing.
double libreOffice(int n) {
    const Folder& f = folder();
    std::vector<std::string> args = {"soffice",    "-env:UserInstallation=file://" + f.file("profil"),
                                     "--headless", "--convert-to",
                                     "pdf",        "--outdir",
                                     f.file("lo")};
    args.insert(args.end(), f.lembar().begin(), f.lembar().begin() + n);
    const bench::Anak anak = bench::jalankanProgram(args, true);
    if (anak.status != 0 || !std::filesystem::exists(f.file("lo/ssp-" + std::to_string(n) + ".pdf")))
        throw std::runtime_error("soffice failed");
    return anak.detik;
}

// setoran-cli printing the five copies of payments 1 to n, into one PDF or, for more, a folder of them.
double setoranCli(int n) {
    const Folder& f = folder();
    const bench::Anak anak =
        bench::jalankanAnak({"print", f.data_(), "--nomor", n == 1 ? "1" : "1-" + std::to_string(n), "--lembar", "1-5",
                             "--pdf", f.file(n == 1 ? "satu.pdf" : "seratus")});
    if (anak.status != 0)
        throw std::runtime_error("setoran-cli print failed");
    return anak.detik;
}

// Each iteration: LibreOffice once, setoran-cli several times for one payment (its runs are short and vary more).
void BM_Cetak(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const bool lo = adaSoffice();
    if (!lo)
        std::cerr << "soffice (LibreOffice) tidak ada: perbandingan dengan LibreOffice dilewati\n";
    setoranCli(n);
    if (lo)
        libreOffice(n);
    double waktuLo = 0;
    double waktuKami = 0;
    for (auto _ : state) {
        if (lo)
            waktuLo += libreOffice(n);
        waktuKami += bench::median(n == 1 ? 9 : 1, [&] { return setoranCli(n); });
    }
    const double kali = static_cast<double>(state.iterations());
    state.SetLabel(std::to_string(n) + " pembayaran x 5 lembar" +
                   (lo ? "" : ", tanpa LibreOffice (soffice tidak ada)"));
    state.counters["setoran_ms"] = waktuKami / kali * 1e3;
    if (lo) {
        state.counters["libreoffice_ms"] = waktuLo / kali * 1e3;
        state.counters["rasio"] = waktuLo / waktuKami;
    }
    state.counters["batas_rasio"] = n == 1 ? 30 : 10;
}
BENCHMARK(BM_Cetak)->Arg(1)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Cetak)->Arg(Seratus)->Iterations(2)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
