#include "../report/FixtureLaporan.h"
#include "Cli.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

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

} // namespace
} // namespace setoran
