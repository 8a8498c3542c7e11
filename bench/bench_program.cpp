// The program with a full data file: starting with it until the table shows, the memory it takes, and the
// commands that write one payment, each against one raw read of the same file in the same run.

#include "FullFile.h"

#include "Bersama.h"
#include "ModelSSP.h"
#include "Pertanyaan.h"
#include "Program.h"
#include "Unit1.h"
#include "Unit2.h"
#include "Unit9.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <vector>

using namespace setoran;

namespace {

using Jam = std::chrono::steady_clock;

double detik(Jam::duration d) {
    return std::chrono::duration<double>(d).count();
}

// One read of the whole file from the page cache, as "cat FILE > /dev/null" does.
double bacaMentah(const std::string& path) {
    static std::vector<char> buffer(1 << 20);
    const auto mulai = Jam::now();
    const int fd = ::open(path.c_str(), O_RDONLY);
    while (::read(fd, buffer.data(), buffer.size()) > 0) {
    }
    ::close(fd);
    return detik(Jam::now() - mulai);
}

// A "/proc/self/status" figure in bytes.
long statusKB(const char* nama) {
    std::ifstream in("/proc/self/status");
    std::string kata;
    while (in >> kata) {
        if (kata == nama) {
            long kb = 0;
            in >> kb;
            return kb * 1024;
        }
    }
    return 0;
}

// The scripted seam: every question answered "Ya", nothing else asked.
class DialogDiam : public Dialog {
public:
    void message(const QString&, JenisPesan) override {}
    bool question(const QString&) override { return true; }
    QString openFileName(const QString&, const QString&) override { return {}; }
    QString folderName(const QString&, const QString&) override { return {}; }
    PilihanSimpan saveFileName(const QString&, const QString&, const QString&) override { return {}; }
    bool printDialog(QPrinter&) override { return false; }
    void printPreview(QPrinter&, const std::function<void(QPrinter*)>&) override {}
    void printed(const QPrinter&) override {}
    void openUrl(const QUrl&) override {}
};

// A folder whose default data file is a full file (or an empty one), and the program started in it.
struct Folder {
    explicit Folder(bool penuh) : file(true) {
        const auto tujuan = file.dir() / "tanpajudul1.dssp";
        if (penuh)
            std::filesystem::rename(file.path(), tujuan);
        else
            std::ofstream(tujuan, std::ios::binary);
        jalurData = tujuan.string();
    }
    QString folder() const { return QString::fromStdString(file.dir().string()); }

    bench::FullFile file;
    std::string jalurData;
};

int barisTabel(Program& p) {
    return p.form1()->findChild<QTableView*>(QStringLiteral("StringGrid2"))->model()->rowCount();
}

// Start with the full file until the table shows its rows, less a start with an empty file.
void MulaiDenganFilePenuh(benchmark::State& state) {
    Folder penuh(true);
    Folder kosong(false);
    DialogDiam dialog;
    double mentah = 0;
    double selisih = 0;
    for (auto _ : state) {
        mentah += bacaMentah(penuh.jalurData);
        auto t0 = Jam::now();
        {
            Program p(dialog, kosong.folder());
            p.mulai();
            benchmark::DoNotOptimize(barisTabel(p));
        }
        const double waktuKosong = detik(Jam::now() - t0);
        t0 = Jam::now();
        {
            Program p(dialog, penuh.folder());
            p.mulai();
            // The rows the first screen draws.
            QTableView* tabel = p.form1()->findChild<QTableView*>(QStringLiteral("StringGrid2"));
            for (int r = 0; r < 30 && r < tabel->model()->rowCount(); ++r)
                for (int k = 1; k <= 7; ++k)
                    benchmark::DoNotOptimize(tabel->model()->index(r, k).data());
            if (barisTabel(p) != bench::Payments)
                state.SkipWithError("the table does not show the whole file");
        }
        selisih += detik(Jam::now() - t0) - waktuKosong;
    }
    state.counters["kali_baca_mentah"] = selisih / mentah;
    state.counters["baca_mentah_ms"] = 1000 * mentah / static_cast<double>(state.iterations());
}
BENCHMARK(MulaiDenganFilePenuh)->Unit(benchmark::kMillisecond)->Iterations(5);

// The peak memory of the program with the full file open, above the program started with an empty file. It is
// measured in a fresh process (this program started again), since memory freed here stays with the process.
double ukurMemori(const QString& kosong, const std::string& penuh) {
    DialogDiam dialog;
    Program p(dialog, kosong);
    p.mulai();
    // The peak so far is forgotten: from here on it counts what opening the file takes.
    std::ofstream("/proc/self/clear_refs") << "5";
    const long awal = statusKB("VmRSS:");
    p.form1()->bukaData(QString::fromStdString(penuh), false);
    QTableView* tabel = p.form1()->findChild<QTableView*>(QStringLiteral("StringGrid2"));
    for (int r = 0; r < 30; ++r)
        benchmark::DoNotOptimize(tabel->model()->index(r, 1).data());
    return static_cast<double>(statusKB("VmHWM:") - awal) / static_cast<double>(std::filesystem::file_size(penuh));
}

void MemoriFilePenuh(benchmark::State& state) {
    Folder penuh(true);
    Folder kosong(false);
    double kali = 0;
    for (auto _ : state) {
        const std::string perintah = "'" + std::filesystem::read_symlink("/proc/self/exe").string() +
                                     "' --ukur-memori '" + kosong.file.dir().string() + "' '" + penuh.jalurData +
                                     "' 2>/dev/null";
        FILE* anak = ::popen(perintah.c_str(), "r");
        if (!anak || std::fscanf(anak, "%lf", &kali) != 1)
            state.SkipWithError("the measuring process gave no figure");
        if (anak)
            ::pclose(anak);
    }
    state.counters["kali_ukuran_file"] = kali;
}
BENCHMARK(MemoriFilePenuh)->Unit(benchmark::kMillisecond)->Iterations(1);

// The three commands that write one payment, with the table's update: the delete question's "Ya", a new
// payment's save into the freed slot, and "Ya" of the edit question.
void TulisSatuPembayaran(benchmark::State& state) {
    Folder penuh(true);
    DialogDiam dialog;
    Program p(dialog, penuh.folder());
    p.mulai();
    Bersama& b = p.bersama();
    b.form9->close();
    b.form2->findChild<QLineEdit*>(QStringLiteral("Edit1"))->setText(QStringLiteral("012345678901234"));
    QTableView* tabel = p.form1()->findChild<QTableView*>(QStringLiteral("StringGrid2"));
    QPushButton* simpan = p.form1()->findChild<QPushButton*>(QStringLiteral("Button1"));
    auto* combo = p.form1()->findChild<QComboBox*>(QStringLiteral("ComboBox3"));
    combo->setEditText(QStringLiteral("Budi Santoso"));
    QLabel* nomor = p.form1()->findChild<QLabel*>(QStringLiteral("Label1"));

    double mentah = 0;
    double hapus = 0;
    double baru = 0;
    double edit = 0;
    for (auto _ : state) {
        mentah += bacaMentah(penuh.jalurData);
        // The highest payment: the first row.
        tabel->setCurrentIndex(tabel->model()->index(0, 1));
        auto t0 = Jam::now();
        p.form1()->MenuItem2Click();
        b.form8->Button1Click();
        hapus += detik(Jam::now() - t0);

        p.form1()->Button3Click();
        t0 = Jam::now();
        simpan->click();
        baru += detik(Jam::now() - t0);

        t0 = Jam::now();
        simpan->click();
        b.form5->Button1Click();
        edit += detik(Jam::now() - t0);
        if (nomor->text() != QString::number(bench::Payments) || barisTabel(p) != bench::Payments)
            state.SkipWithError("the commands did not do what they should");
    }
    state.counters["hapus_kali_baca_mentah"] = hapus / mentah;
    state.counters["simpan_baru_kali_baca_mentah"] = baru / mentah;
    state.counters["ya_edit_kali_baca_mentah"] = edit / mentah;
}
BENCHMARK(TulisSatuPembayaran)->Unit(benchmark::kMillisecond)->Iterations(20);

// Sorting the full table by a column title, as a click on "Uraian" or "Nilai" does, and back.
void UrutkanTabel(benchmark::State& state) {
    Folder penuh(true);
    auto dok = std::make_shared<Dokumen>();
    dok->buka(penuh.jalurData, Dokumen::Akses::BacaSaja);
    ModelSSP model;
    model.setDokumen(dok);
    double mentah = 0;
    double urut = 0;
    for (auto _ : state) {
        mentah += bacaMentah(penuh.jalurData);
        const auto t0 = Jam::now();
        model.sort(static_cast<int>(state.range(0)), Qt::AscendingOrder);
        urut += detik(Jam::now() - t0);
    }
    state.counters["kali_baca_mentah"] = urut / mentah;
}
BENCHMARK(UrutkanTabel)
    ->Arg(static_cast<int>(KolomSSP::Uraian))
    ->Arg(static_cast<int>(KolomSSP::Nilai))
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc == 4 && std::string(argv[1]) == "--ukur-memori") {
        std::printf("%f\n", ukurMemori(QString::fromLocal8Bit(argv[2]), argv[3]));
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
