#include "../report/FixtureLaporan.h"
#include "Cli.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace setoran {
namespace {

// The program itself, once per command: what it prints, its messages and its exit status are those of the same
// command line run in this process, where the other cases run.
class ProsesCli : public ::testing::Test {
protected:
    void SetUp() override { test::BuatFixtureLaporan(m_data); }

    void samaDenganProses(const std::vector<std::string>& args) {
        SCOPED_TRACE(args.empty() ? "" : args[0]);
        const test::HasilCli proses = test::JalankanProses(args);
        EXPECT_EQ(proses, test::JalankanCli(args));
        EXPECT_EQ(proses.galat.empty(), proses.status == 0) << proses.galat;
    }

    test::TempDir m_dir;
    std::string m_data = m_dir.file("laporan.dssp");
};

TEST_F(ProsesCli, ListReportDumpTerbilangAndHelp) {
    samaDenganProses({"list", m_data});
    samaDenganProses({"report", m_data, "--dari", "2012", "--sampai", "2014", "--akun", "411128"});
    samaDenganProses({"report", m_data, "--dari", "2014", "--sampai", "2012"}); // the window's message, status 1
    samaDenganProses({"dump", m_data});
    samaDenganProses({"terbilang", "2500"});
    samaDenganProses({"--help"});
    samaDenganProses({"tidak-ada"});                       // status 2
    samaDenganProses({"list", m_dir.file("hilang.dssp")}); // status 1
}

// setoran-cli reads the print command's arguments itself before it starts the print program.
TEST_F(ProsesCli, PrintHelpAndUsageProblems) {
    samaDenganProses({"print", "--help"});
    samaDenganProses({"print", m_data, "--nomor", "7", "--pdf", m_dir.file("ssp.pdf")});
    samaDenganProses({"print", m_data, "--nomor", "7", "--lembar", "6", "--pdf", m_dir.file("ssp.pdf")});
    EXPECT_FALSE(std::filesystem::exists(m_dir.file("ssp.pdf")));
}

TEST_F(ProsesCli, ExportWritesTheSameFile) {
    const test::HasilCli proses = test::JalankanProses({"export", m_data, m_dir.file("proses.csv")});
    EXPECT_EQ(proses, test::JalankanCli({"export", m_data, m_dir.file("sendiri.csv")}));
    EXPECT_EQ(proses.status, 0) << proses.galat;
    EXPECT_EQ(test::BacaBerkas(m_dir.file("proses.csv")), test::BacaBerkas(m_dir.file("sendiri.csv")));
}

TEST_F(ProsesCli, PrintWithoutADisplayOrAnyQtSetting) {
    TDataSSP wp;
    wp.Tipe = TipeWP;
    wp.NPWP = "012345678901234";
    test::TulisRekaman(m_data, {wp, test::pembayaran(7, 2014, "411128", "420", {3}, 1500000)});
    const std::string pdf = m_dir.file("ssp.pdf");
#ifdef _WIN32
    // Windows always has its display, and a program under Wine sees no QT_ variable of Linux.
    const std::string tanpa;
#else
    const std::string tanpa = "env -u QT_QPA_PLATFORM -u DISPLAY -u WAYLAND_DISPLAY ";
#endif
    const std::string perintah = tanpa + test::KutipShell(SETORAN_CLI) + " print " + test::KutipShell(m_data) +
                                 " --nomor 7 --lembar 1-2 --pdf " + test::KutipShell(pdf) + " 2>" +
                                 test::KutipShell(m_dir.file("galat"));
    EXPECT_EQ(test::JalankanPerintah(perintah), 0);
    EXPECT_EQ(test::BacaBerkas(m_dir.file("galat")), "");
    EXPECT_EQ(test::BacaBerkas(pdf).compare(0, 5, "%PDF-"), 0);
}

#ifndef _WIN32
// The program prints through its module what this process prints itself: the same pages with the same text, for
// one payment and for several.
TEST_F(ProsesCli, PrintInTheProgramWritesWhatThisProcessWrites) {
    if (std::system("command -v pdftotext >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    TDataSSP wp;
    wp.Tipe = TipeWP;
    wp.aturNPWP("0123456789012345");
    wp.NamaWP = "CV Maju Bersama";
    test::TulisRekaman(m_data, {wp, test::pembayaran(7, 2014, "411128", "420", {3}, 1500000),
                                test::pembayaran(8, 2014, "411121", "100", {4}, 2750000)});
    // Each page's text as pdftotext gives it, pages apart by form feeds.
    const auto teks = [&](const std::string& pdf) {
        EXPECT_EQ(
            test::JalankanPerintah("pdftotext -layout " + test::KutipShell(pdf) + " " + test::KutipShell(pdf + ".txt")),
            0);
        return test::BacaBerkas(pdf + ".txt");
    };
    struct Kasus {
        std::string nomor;
        std::vector<std::string> berkas; // under each run's TUJUAN
    };
    for (const Kasus& k : {Kasus{"7", {""}}, Kasus{"7-8", {"/SSP-7.pdf", "/SSP-8.pdf"}}}) {
        SCOPED_TRACE(k.nomor);
        const std::string proses = m_dir.file("proses-" + k.nomor) + (k.berkas.size() == 1 ? ".pdf" : "");
        const std::string sendiri = m_dir.file("sendiri-" + k.nomor) + (k.berkas.size() == 1 ? ".pdf" : "");
        const std::vector<std::string> args = {"print", m_data, "--nomor", k.nomor, "--lembar", "1-5", "--pdf"};
        std::vector<std::string> argsProses = args, argsSendiri = args;
        argsProses.push_back(proses);
        argsSendiri.push_back(sendiri);
        const test::HasilCli h = test::JalankanProses(argsProses);
        EXPECT_EQ(h, test::JalankanCli(argsSendiri));
        ASSERT_EQ(h.status, 0) << h.galat;
        for (const std::string& b : k.berkas) {
            const std::string isi = teks(proses + b);
            EXPECT_EQ(isi, teks(sendiri + b)) << b;
            EXPECT_EQ(std::count(isi.begin(), isi.end(), '\f'), 5) << b;
            EXPECT_NE(isi.find("SURAT SETORAN PAJAK"), std::string::npos) << b;
        }
    }
}

// The print module lies apart from the program; without it, or with a file there that is no module, the other
// commands still run, and print says what is wrong and writes nothing.
TEST_F(ProsesCli, PrintWithoutItsModuleSaysSoAndTheRestRuns) {
    TDataSSP wp;
    wp.Tipe = TipeWP;
    wp.aturNPWP("0123456789012345");
    test::TulisRekaman(m_data, {wp, test::pembayaran(7, 2014, "411128", "420", {3}, 1500000)});
    // The program in a tree of its own, where its module would lie as beside the built one.
    namespace fs = std::filesystem;
    const fs::path program = fs::path(m_dir.file("bin")) / "setoran-cli";
    const fs::path modul =
        (program.parent_path() / fs::path(SETORAN_MODUL).lexically_relative(fs::path(SETORAN_CLI).parent_path()))
            .lexically_normal();
    fs::create_directories(program.parent_path());
    fs::copy_file(SETORAN_CLI, program);
    struct Kasus {
        std::string isiModul; // none when empty
        std::string pesan;
    };
    for (const Kasus& k : {Kasus{"", "setoran-cli: Modul cetak tidak ada, pasang ulang setoran: " + modul.string()},
                           Kasus{"bukan modul", "setoran-cli: Modul cetak tidak dapat dimuat, pasang ulang setoran: " +
                                                    modul.string()}}) {
        SCOPED_TRACE(k.isiModul);
        if (!k.isiModul.empty()) {
            fs::create_directories(modul.parent_path());
            std::ofstream(modul) << k.isiModul;
        }
        const std::string pdf = m_dir.file("ssp.pdf");
        const std::string perintah = test::KutipShell(program.string()) + " print " + test::KutipShell(m_data) +
                                     " --nomor 7 --lembar 1 --pdf " + test::KutipShell(pdf) + " 2>" +
                                     test::KutipShell(m_dir.file("galat"));
        EXPECT_EQ(test::JalankanPerintah(perintah), 1);
        const std::string galat = test::BacaBerkas(m_dir.file("galat"));
        EXPECT_EQ(galat.rfind(k.pesan, 0), 0) << galat;
        EXPECT_FALSE(fs::exists(pdf));
        EXPECT_EQ(test::JalankanPerintah(test::KutipShell(program.string()) + " list " + test::KutipShell(m_data) +
                                         " >" + test::KutipShell(m_dir.file("daftar"))),
                  0);
        EXPECT_EQ(test::BacaBerkas(m_dir.file("daftar")), test::JalankanCli({"list", m_data}).keluar);
    }
}
#endif

} // namespace
} // namespace setoran
