#include "Cli.h"
#include "TempDir.h"

#include "Command.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace setoran {
namespace {

// Every command reads its arguments with the same rules: the first problem met is named on one line, the
// command's usage line follows, the exit status is 2, and nothing is read or written.
TEST(Opsi, RefusalsNameTheFirstProblemThenTheUsage) {
    const test::TempDir dir;
    const std::string data = dir.file("data.dssp");
    const std::string masuk = dir.file("masuk.csv");
    const std::string pdf = dir.file("ssp.pdf");
    struct Kasus {
        std::vector<std::string> args;
        std::string pesan;
    };
    const std::vector<Kasus> tabel = {
        // Unknown options, also those of another command.
        {{"report", data, "--dari", "2012", "--sampai", "2014", "--kode", "1"}, "opsi tidak dikenal: --kode"},
        {{"import", data, masuk, "--paksa"}, "opsi tidak dikenal: --paksa"},
        {{"wp", data, "--npwp", "012345678901234", "--alamat", "Jl."}, "opsi tidak dikenal: --alamat"},
        {{"list", data, "--timpa"}, "opsi tidak dikenal: --timpa"},
        {{"export", "--xlsx"}, "opsi tidak dikenal: --xlsx"}, // before the missing FILE
        // An option without its value.
        {{"report", data, "--dari", "2012", "--sampai"}, "opsi --sampai perlu nilai"},
        {{"print", data, "--nomor", "7", "--lembar", "1", "--pdf"}, "opsi --pdf perlu nilai"},
        {{"wp", data, "--npwp"}, "opsi --npwp perlu nilai"},
        // Given twice, even with the same value; flags too.
        {{"wp", data, "--npwp", "012345678901234", "--npwp", "012345678901234"}, "opsi --npwp diberikan dua kali"},
        {{"report", data, "--tanpa-ntpn", "--dari", "2012", "--sampai", "2014", "--tanpa-ntpn"},
         "opsi --tanpa-ntpn diberikan dua kali"},
        {{"import", data, masuk, "--timpa", "--timpa"}, "opsi --timpa diberikan dua kali"},
        {{"print", data, "--nomor", "7", "--lembar", "1", "--nomor", "8", "--pdf", pdf},
         "opsi --nomor diberikan dua kali"},
        // Positional arguments too few, named as in the usage line...
        {{"dump"}, "FILE belum diberikan"},
        {{"terbilang"}, "ANGKA belum diberikan"},
        {{"export", data}, "TUJUAN belum diberikan"},
        {{"import", "--timpa", data}, "SUMBER belum diberikan"},
        // ...or too many; an option's value is never one of them.
        {{"list", data, "lagi.dssp"}, "argumen berlebih: lagi.dssp"},
        {{"terbilang", "1", "2"}, "argumen berlebih: 2"},
        {{"report", data, "--akun", "411128", data}, "argumen berlebih: " + data},
        // A required option left out.
        {{"print", data, "--lembar", "1", "--pdf", pdf}, "opsi --nomor wajib diberikan"},
        {{"print", data, "--nomor", "7", "--lembar", "1"}, "opsi --pdf wajib diberikan"},
    };
    for (const Kasus& k : tabel) {
        SCOPED_TRACE(k.args.size() > 2 ? k.args[0] + " " + k.args.back() : k.args[0]);
        const test::HasilCli h = test::JalankanCli(k.args);
        EXPECT_EQ(h.status, 2);
        EXPECT_EQ(h.keluar, "");
        EXPECT_EQ(h.galat, "setoran-cli: " + k.pesan + "\nPenggunaan: setoran-cli " +
                               cli::commands().at(k.args[0]).usage + "\n");
    }
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

} // namespace
} // namespace setoran
