/*
 * Tests the print command run in this process through JalankanCli: each test writes a data file of
 * a taxpayer record and payment records with TulisRekaman, runs print with --nomor, --lembar and
 * --pdf, then checks the PDF either by counting markers in its raw bytes or by reading its text
 * back through pdftotext. The fixture removes the display variables before every test and gives
 * each test a fresh temporary folder, into which buatData writes wp.dssp. The cases cover page
 * counts, page size, the stamp picture, proof fields, refused arguments that leave an old file
 * untouched, several numbers written into a folder, protected destinations, a full disk and a pipe
 * named as the stamp.
 */
#include "../report/FixtureLaporan.h"
#include "Cli.h"
#include "DiskKecil.h"
#include "ReadOnly.h"
#include "TempDir.h"

#include "store/TDataSSP.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>

#include <fstream>
#include <limits>
#include <sstream>
#include <sys/stat.h>
#include <utility>
#include <vector>

using setoran::TDataSSP;
using setoran::test::HasilCli;
using setoran::test::JalankanCli;
using setoran::test::TempDir;

namespace {

// The temporary stream closes at the end of the statement, so the file is complete before the next
// call reads it; an existing file is truncated.
void tulis(const std::string& path, const std::string& isi) {
    std::ofstream(path, std::ios::binary) << isi;
}

// Pages of a PDF: its page objects, not the page tree.
int jumlahHalaman(const std::string& pdf) {
    // A match whose next byte is 's' is the page tree's "/Type /Pages" and is skipped; for "/Type
    // /Pages../Type /Page\n" the count is 1. A match ending exactly at the last byte is not
    // counted.
    int n = 0;
    const std::string tanda = "/Type /Page";
    for (auto i = pdf.find(tanda); i != std::string::npos; i = pdf.find(tanda, i + 1))
        n += i + tanda.size() < pdf.size() && pdf[i + tanda.size()] != 's';
    return n;
}

int jumlah(const std::string& teks, const std::string& cari) {
    int n = 0;
    // The search resumes one byte after each match, so overlapping matches count: "aa" in "aaa"
    // gives 2.
    for (auto i = teks.find(cari); i != std::string::npos; i = teks.find(cari, i + 1))
        ++n;
    return n;
}

// A PDF text string as Qt writes a title: UTF-16 big-endian.
std::string utf16be(const std::string& ascii) {
    // Puts a zero byte before each byte, so "Ab" becomes "\0A\0b"; only ASCII input comes out
    // right. No byte-order mark is added, which does not matter because callers only search for
    // the result inside the PDF.
    std::string s;
    for (char c : ascii)
        s += std::string(1, '\0') + c;
    return s;
}

// The NPWP goes through aturNPWP as given, so tests can pass a wrong length or a letter and reach
// the print command's own check.
TDataSSP wajibPajak(const std::string& npwp) {
    TDataSSP wp;
    wp.Tipe = setoran::TipeWP;
    wp.aturNPWP(npwp);
    wp.NamaWP = "CV Maju Bersama";
    wp.Alamat1 = "Jl. Merdeka 10";
    wp.Kota = "Bandung";
    return wp;
}

// An empty ttd makes a payment that print refuses with "Tanda Tangan Masih Kosong"; every payment
// built here has the same amount unless the caller changes Nilai.
TDataSSP setoran_(std::uint16_t nomor, const std::string& ttd) {
    TDataSSP t;
    t.Tipe = setoran::TipeSSP;
    t.Nomor = nomor;
    t.KodeAkun = "411128";
    t.KodeJenis = "420";
    t.Uraian1 = "PPh Final PP46";
    t.Bulan[4] = 1;
    t.Tahun = 2026;
    t.Nilai = 1500000;
    t.Tanggal = "15 Juni 2026";
    t.TTD = ttd;
    return t;
}

// A 2 x 2 grey PNG.
const std::string
    PngKecil("\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x02\x00\x00\x00"
             "\x02\x08\x00\x00\x00\x00\x57\xdd\x52\xf8\x00\x00\x00\x0c\x49\x44\x41\x54\x78\x9c\x63\x60"
             "\xf8\x0f\x84\x00\x06\x00\x01\xff\x93\xd1\xe4\x89\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42"
             "\x60\x82",
             69);

// Runs without a display and without any Qt setting, as on a server.
class PrintCli : public ::testing::Test {
protected:
    // Runs before every test, so the print path must work without a display. On Windows the
    // variable is only cleared, since a display is always there.
    void SetUp() override {
#ifdef _WIN32
        // Windows always has its display.
        ::_putenv("QT_QPA_PLATFORM=");
#else
        ::unsetenv("QT_QPA_PLATFORM");
        ::unsetenv("DISPLAY");
        ::unsetenv("WAYLAND_DISPLAY");
#endif
    }

    // A data file with a taxpayer (unless npwp is empty), payment 7 signed by Budi and payment 9 unsigned.
    std::string buatData(const std::string& npwp = "012345678901234") {
        // The path is fixed, so a second call in the same test overwrites the earlier data file.
        const std::string path = dir.file("wp.dssp");
        std::vector<TDataSSP> rekaman;
        // Leaving the taxpayer out is how the "Data wajib pajak tidak ada" case is reached.
        if (!npwp.empty())
            rekaman.push_back(wajibPajak(npwp));
        rekaman.push_back(setoran_(7, "Budi"));
        rekaman.push_back(setoran_(9, ""));
        setoran::test::TulisRekaman(path, rekaman);
        return path;
    }

    // Prepends the command name so each test passes only print's own arguments.
    HasilCli cetak(const std::vector<std::string>& args) {
        std::vector<std::string> semua = {"print"};
        semua.insert(semua.end(), args.begin(), args.end());
        return JalankanCli(semua);
    }

    // gtest builds a new fixture for each test, so every test gets its own empty folder.
    TempDir dir;
};

} // namespace

TEST_F(PrintCli, WritesOnePagePerCopy) {
    const std::string data = buatData();
    const std::string out = dir.file("ssp.pdf");
    struct Kasus {
        std::string lembar;
        int halaman;
    };
    // The same out file is rewritten by each case, so after the loop it holds the "3-3" run; a
    // reversed range such as "4-1" still yields four pages.
    for (const Kasus& k : std::vector<Kasus>{{"4-1", 4}, {"1-5", 5}, {"1,3,5", 3}, {"2", 1}, {"3-3", 1}}) {
        SCOPED_TRACE(k.lembar);
        const HasilCli h = cetak({data, "--nomor", "7", "--lembar", k.lembar, "--pdf", out});
        EXPECT_EQ(h.status, 0) << h.galat;
        EXPECT_EQ(h.galat, "");
        EXPECT_EQ(jumlahHalaman(setoran::test::BacaBerkas(out)), k.halaman);
    }
    // A single copy carries its job title.
    EXPECT_NE(setoran::test::BacaBerkas(out).find(utf16be("Pranala SSP 4.6 Hal 3")), std::string::npos);
    // Nothing else is left behind in the folder.
    int berkas = 0;
    // The folder must hold exactly wp.dssp and ssp.pdf: no temporary file may survive a successful
    // print.
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.path()))
        ++berkas;
    EXPECT_EQ(berkas, 2);
}

// 595 is the integer part of the A4 width in points; only that prefix of the MediaBox is checked,
// so the page size must not change with --dpi.
TEST_F(PrintCli, PageIsA4AtAnyResolution) {
    const std::string data = buatData();
    for (const std::string dpi : {"300", "600", "203"}) {
        SCOPED_TRACE(dpi);
        // A separate output per resolution keeps one run's file from masking another's failure.
        const std::string out = dir.file("ssp" + dpi + ".pdf");
        const HasilCli h = cetak({data, "--nomor", "7", "--lembar", "1", "--pdf", out, "--dpi", dpi});
        ASSERT_EQ(h.status, 0) << h.galat;
        const std::string pdf = setoran::test::BacaBerkas(out);
        EXPECT_EQ(jumlahHalaman(pdf), 1);
        EXPECT_NE(pdf.find("/MediaBox [0 0 595"), std::string::npos);
    }
}

// Each NPWP is tried in both its 15- and 16-digit forms; only a picture named exactly as the NPWP
// was typed may be used.
TEST_F(PrintCli, StampPictureBesideTheDataFileIsNamedAfterTheNpwpAsTyped) {
    // The taxpayer's NPWP, and the other form of the same number, whose picture is not the taxpayer's.
    const std::pair<std::string, std::string> tabel[] = {
        {"012345678901234", "0012345678901234"},
        {"0012345678901234", "012345678901234"},
    };
    for (const auto& [npwp, lain] : tabel) {
        SCOPED_TRACE(npwp);
        const std::string data = buatData(npwp);
        const std::string out = dir.file("ssp.pdf");
        // Runs print and counts image objects in the result, so each step below compares against
        // the count without a stamp.
        const auto gambar = [&] {
            const HasilCli h = cetak({data, "--nomor", "7", "--lembar", "1", "--pdf", out});
            EXPECT_EQ(h.status, 0);
            EXPECT_EQ(h.galat, "");
            return jumlah(setoran::test::BacaBerkas(out), "/Subtype /Image");
        };
        // The baseline already holds at least the emblem, so the stamp shows as exactly one more
        // image.
        const int tanpa = gambar();
        EXPECT_GE(tanpa, 1); // the emblem

        // A picture under the other form of the number must not be picked up.
        tulis(dir.file(lain + ".png"), PngKecil);
        EXPECT_EQ(gambar(), tanpa);
        tulis(dir.file(npwp + ".png"), PngKecil);
        EXPECT_EQ(gambar(), tanpa + 1);

        // An unreadable picture leaves the stamp area blank, silently.
        tulis(dir.file(npwp + ".png"), "bukan gambar");
        // The unreadable file gives the same count as no file at all, and the run still succeeds
        // with an empty error output.
        EXPECT_EQ(gambar(), tanpa);
        // Both pictures are removed so the next row starts without any stamp file.
        std::filesystem::remove(dir.file(npwp + ".png"));
        std::filesystem::remove(dir.file(lain + ".png"));
    }
}

TEST_F(PrintCli, SixteenDigitNpwpAndProofReadBackFromThePdf) {
#ifdef _WIN32
    GTEST_SKIP() << "pdftotext is a Linux program";
#endif
    // The test depends on an outside program, so it is skipped rather than failed when the shell
    // cannot find it.
    if (std::system("command -v pdftotext >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    const std::string data = dir.file("wp.dssp");
    TDataSSP dibayar = setoran_(7, "Budi");
    dibayar.KodeBilling = "123456789012345";
    dibayar.NTPN = "A1B2C3D4E5F6G7H8";
    dibayar.NTB = "BNI0123456789";
    dibayar.TanggalBayar = "2026-06-17";
    // Payment 7 carries every proof field and payment 8 carries none, so the two runs below show
    // the fields appearing and disappearing.
    setoran::test::TulisRekaman(data, {wajibPajak("3201234567890123"), dibayar, setoran_(8, "Budi")});

    // The page's text as pdftotext lays it out, without white space: boxes and columns space it apart.
    const auto teks = [&](const std::string& nomor) {
        const std::string out = dir.file("ssp" + nomor + ".pdf");
        const HasilCli h = cetak({data, "--nomor", nomor, "--lembar", "1", "--pdf", out});
        EXPECT_EQ(h.status, 0) << h.galat;
        // The PDF and its text file are quoted with single quotes for the shell.
        EXPECT_EQ(std::system(("pdftotext -layout '" + out + "' '" + out + ".txt'").c_str()), 0);
        std::string t = setoran::test::BacaBerkas(out + ".txt");
        // Removing all white space makes the checks independent of how pdftotext spaces boxes and
        // columns, so "NPWP: 3201..." matches "NPWP:3201...".
        t.erase(std::remove_if(t.begin(), t.end(), [](unsigned char c) { return std::isspace(c); }), t.end());
        return t;
    };
    const std::string dengan = teks("7");
    for (const std::string bagian :
         {"NPWP:3201234567890123", "NTPN:A1B2C3D4E5F6G7H8", "KodeBilling:123456789012345", "NTB:BNI0123456789",
          "TanggalBayar:17-06-2026", "RuangValidasiKantorPenerimaPembayaranNTPN"})
        EXPECT_NE(dengan.find(bagian), std::string::npos) << bagian << " in " << dengan;

    // A payment without proof prints none.
    const std::string tanpa = teks("8");
    // The NPWP still prints for an unpaid payment; the loop below then requires no proof label at
    // all, so even the validation heading that contains "NTPN" must be absent.
    EXPECT_NE(tanpa.find("NPWP:3201234567890123"), std::string::npos) << tanpa;
    for (const std::string label : {"NTPN", "KodeBilling", "NTB", "TanggalBayar"})
        EXPECT_EQ(tanpa.find(label), std::string::npos) << label;
}

TEST_F(PrintCli, ProblemsWriteNothing) {
    struct Kasus {
        std::string nama;
        std::string npwp; // of the taxpayer record; empty: none
        std::vector<std::string> args;
        int status;
        std::string pesan;
    };
    // Status 1 marks a problem with the data, status 2 a problem with the arguments; only the
    // latter is followed by the usage line.
    const std::vector<Kasus> tabel = {
        {"missing payment", "012345678901234", {"--nomor", "8", "--lembar", "1"}, 1, "SSP nomor 8 tidak ada"},
        {"no taxpayer record", "", {"--nomor", "7", "--lembar", "1"}, 1, "Data wajib pajak tidak ada"},
        {"short NPWP", "01234567890123", {"--nomor", "7", "--lembar", "1"}, 1, "NPWP harus 15 atau 16 angka"},
        {"NPWP with a letter", "01234567890123A", {"--nomor", "7", "--lembar", "1"}, 1, "NPWP harus 15 atau 16 angka"},
        {"no signer", "012345678901234", {"--nomor", "9", "--lembar", "1"}, 1, "Tanda Tangan Masih Kosong"},
        {"copy 0", "012345678901234", {"--nomor", "7", "--lembar", "0"}, 2, "--lembar salah: 0"},
        {"copy 6", "012345678901234", {"--nomor", "7", "--lembar", "1,6"}, 2, "--lembar salah: 1,6"},
        {"empty copy", "012345678901234", {"--nomor", "7", "--lembar", "1,,2"}, 2, "--lembar salah"},
        {"open range", "012345678901234", {"--nomor", "7", "--lembar", "1-"}, 2, "--lembar salah"},
        {"mixed list", "012345678901234", {"--nomor", "7", "--lembar", "1-2,3"}, 2, "--lembar salah"},
        {"bad number", "012345678901234", {"--nomor", "x", "--lembar", "1"}, 2, "--nomor salah: x"},
        {"number 0 in a list", "012345678901234", {"--nomor", "7,0", "--lembar", "1"}, 2, "--nomor salah: 7,0"},
        {"open number range", "012345678901234", {"--nomor", "7-", "--lembar", "1"}, 2, "--nomor salah: 7-"},
        {"empty number", "012345678901234", {"--nomor", "7,,9", "--lembar", "1"}, 2, "--nomor salah: 7,,9"},
        {"range past 65535", "012345678901234", {"--nomor", "65530-65536", "--lembar", "1"}, 2, "--nomor salah"},
        {"bad dpi", "012345678901234", {"--nomor", "7", "--lembar", "1", "--dpi", "0"}, 2, "--dpi salah: 0"},
        {"no copies", "012345678901234", {"--nomor", "7"}, 2, "opsi --lembar wajib diberikan"},
        {"unknown option",
         "012345678901234",
         {"--nomor", "7", "--lembar", "1", "--warna", "merah"},
         2,
         "opsi tidak dikenal: --warna"},
    };
    // The message must end with exactly this usage line for every status 2 case.
    const std::string penggunaan =
        "\nPenggunaan: setoran-cli print FILE --nomor NOMOR --lembar DAFTAR --pdf TUJUAN [--dpi D]\n";
    for (const Kasus& k : tabel) {
        SCOPED_TRACE(k.nama);
        const std::string data = buatData(k.npwp);
        const std::string out = dir.file("ssp.pdf");
        // An existing file at the destination must still read "lama" afterwards, proving a refusal
        // writes nothing.
        tulis(out, "lama");
        std::vector<std::string> args = {data};
        args.insert(args.end(), k.args.begin(), k.args.end());
        args.insert(args.end(), {"--pdf", out});
        const HasilCli h = cetak(args);
        EXPECT_EQ(h.status, k.status);
        EXPECT_NE(h.galat.find(k.pesan), std::string::npos) << h.galat;
        // One line, and a usage problem's usage line after it.
        const std::size_t akhir = k.status == 2 ? h.galat.size() - penggunaan.size() : h.galat.size() - 1;
        EXPECT_EQ(h.galat.find('\n'), akhir) << h.galat;
        if (k.status == 2) {
            EXPECT_EQ(h.galat.substr(akhir), penggunaan);
        }
        EXPECT_EQ(setoran::test::BacaBerkas(out), "lama");
        std::filesystem::remove(out);
    }
    // A data file that does not exist fails with status 1 and the PDF is never created.
    const HasilCli h = cetak({dir.file("tidakada.dssp"), "--nomor", "7", "--lembar", "1", "--pdf", dir.file("x.pdf")});
    EXPECT_EQ(h.status, 1);
    EXPECT_FALSE(std::filesystem::exists(dir.file("x.pdf")));
}

// Several numbers: one PDF per payment, in a folder made when missing or named by a pattern, each with the copies
// asked for; nothing else is left in the folder.
TEST_F(PrintCli, ManyNumbersWriteOnePdfEach) {
    const std::string data = dir.file("banyak.dssp");
    std::vector<TDataSSP> rekaman = {wajibPajak("012345678901234")};
    // Each payment gets a different amount so that the PDFs differ and the uniqueness check below
    // means something.
    for (std::uint16_t n = 1; n <= 5; ++n) {
        TDataSSP t = setoran_(n, "Budi");
        t.Nilai = 1000 * n;
        rekaman.push_back(t);
    }
    setoran::test::TulisRekaman(data, rekaman);
    struct Kasus {
        std::string nomor;
        std::string pdf; // under dir
        std::string folder;
        std::vector<std::string> berkas;
    };
    // The rows cover a nested folder that does not exist yet, a {nomor} pattern with a repeated
    // number printed once, and a reversed range mixed with a single number into an existing
    // folder.
    const std::vector<Kasus> tabel = {
        {"2-4", "keluar/baru", "keluar/baru", {"SSP-2.pdf", "SSP-3.pdf", "SSP-4.pdf"}},
        {"5,1,3,1", "pola/bukti-{nomor}.pdf", "pola", {"bukti-1.pdf", "bukti-3.pdf", "bukti-5.pdf"}},
        {"3-1,5", "ada", "ada", {"SSP-1.pdf", "SSP-2.pdf", "SSP-3.pdf", "SSP-5.pdf"}},
    };
    // "pola" and "ada" exist beforehand; "keluar/baru" must be made by the command.
    std::filesystem::create_directory(dir.file("pola"));
    std::filesystem::create_directory(dir.file("ada"));
    for (const Kasus& k : tabel) {
        SCOPED_TRACE(k.nomor);
        const HasilCli h = cetak({data, "--nomor", k.nomor, "--lembar", "1,2", "--pdf", dir.file(k.pdf)});
        ASSERT_EQ(h.status, 0) << h.galat;
        EXPECT_EQ(h.galat, "");
        std::vector<std::string> ditulis;
        for (const auto& e : std::filesystem::directory_iterator(dir.file(k.folder)))
            ditulis.push_back(e.path().filename().string());
        // Directory order is not specified, so names are sorted before comparing.
        std::sort(ditulis.begin(), ditulis.end());
        EXPECT_EQ(ditulis, k.berkas);
        std::vector<std::string> isi;
        for (const std::string& b : ditulis) {
            isi.push_back(setoran::test::BacaBerkas(dir.file(k.folder + "/" + b)));
            EXPECT_EQ(jumlahHalaman(isi.back()), 2) << b;
        }
        // Each payment its own sheets.
        std::sort(isi.begin(), isi.end());
        // After sorting, equal contents would be adjacent; unique returning end proves no two PDFs
        // are the same.
        EXPECT_EQ(std::unique(isi.begin(), isi.end()), isi.end());
    }
}

// A number that is not there, or a TUJUAN that is a file where a folder is needed, writes nothing at all.
TEST_F(PrintCli, ManyNumbersAreAllCheckedBeforeAnythingIsWritten) {
    const std::string data = buatData(); // payment 7 signed, 9 unsigned
    tulis(dir.file("ada.pdf"), "lama");
    // Every failing row must leave "folder" uncreated and ada.pdf unchanged. In "7,7" the repeat
    // collapses to one number, so TUJUAN is written as a single PDF and then restored.
    const std::string tabel[][3] = {
        {"7,8", "folder", "SSP nomor 8 tidak ada"},
        {"7-9", "folder", "SSP nomor 8 tidak ada"},
        {"7,9", "folder", "SSP nomor 9: Tanda Tangan Masih Kosong"},
        {"9,7", "folder/{nomor}.pdf", "SSP nomor 9: Tanda Tangan Masih Kosong"},
        {"7,7", "ada.pdf", ""}, // one number: TUJUAN is the PDF
        {"7,9", "ada.pdf", "SSP nomor 9"},
    };
    for (const auto& [nomor, pdf, pesan] : tabel) {
        SCOPED_TRACE(nomor + " " + pdf);
        const HasilCli h = cetak({data, "--nomor", nomor, "--lembar", "1", "--pdf", dir.file(pdf)});
        if (pesan.empty()) {
            EXPECT_EQ(h.status, 0) << h.galat;
            EXPECT_EQ(jumlahHalaman(setoran::test::BacaBerkas(dir.file(pdf))), 1);
            tulis(dir.file(pdf), "lama");
            continue;
        }
        EXPECT_EQ(h.status, 1);
        EXPECT_NE(h.galat.find(pesan), std::string::npos) << h.galat;
        EXPECT_FALSE(std::filesystem::exists(dir.file("folder")));
        EXPECT_EQ(setoran::test::BacaBerkas(dir.file("ada.pdf")), "lama");
    }
    // "7,7-7,7" also names only payment 7, so a file destination is accepted.
    const HasilCli h = cetak({data, "--nomor", "7,7-7,7", "--lembar", "1", "--pdf", dir.file("ada.pdf")});
    EXPECT_EQ(h.status, 0) << h.galat;
    tulis(dir.file("ada.pdf"), "lama");

    // With two payments that can be printed, a TUJUAN that is a file is refused.
    std::vector<TDataSSP> dua = {wajibPajak("012345678901234"), setoran_(1, "Budi"), setoran_(2, "Budi")};
    setoran::test::TulisRekaman(data, dua);
    // Two printable numbers need a folder, so an existing file as TUJUAN is refused.
    const HasilCli file = cetak({data, "--nomor", "1-2", "--lembar", "1", "--pdf", dir.file("ada.pdf")});
    EXPECT_EQ(file.status, 1);
    EXPECT_NE(file.galat.find("bukan file"), std::string::npos) << file.galat;
    EXPECT_EQ(setoran::test::BacaBerkas(dir.file("ada.pdf")), "lama");
    int berkas = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.path()))
        ++berkas;
    // Only the data file and ada.pdf may remain after the refusal.
    EXPECT_EQ(berkas, 2);

    // A sheet that cannot be drawn (an amount that is no number, from a damaged record) is found before the first
    // PDF, not when its own turn comes.
    dua[2].Nilai = std::numeric_limits<double>::quiet_NaN();
    setoran::test::TulisRekaman(data, dua);
    const HasilCli rusak = cetak({data, "--nomor", "1-2", "--lembar", "1", "--pdf", dir.file("folder")});
    EXPECT_EQ(rusak.status, 1);
    EXPECT_NE(rusak.galat.find("SSP nomor 2: Bukan bilangan"), std::string::npos) << rusak.galat;
    // The folder would exist had payment 1 been written first, so its absence shows the check
    // precedes any output.
    EXPECT_FALSE(std::filesystem::exists(dir.file("folder")));
}

TEST_F(PrintCli, NeverReplacesTheDataFileAReadOnlyFileOrASpecialFile) {
    const std::string data = buatData();
    const std::string asli = setoran::test::BacaBerkas(data);
    // The hard link is the data file under a PDF name, so it must be recognised by identity, not
    // by its name.
    std::filesystem::create_hard_link(std::filesystem::u8path(data), dir.path() / "keras.pdf");
    tulis(dir.file("ro.pdf"), "lama");
    setoran::test::makeReadOnly(dir.file("ro.pdf"));
    // An empty file is enough: this name is refused for being one of the program's own files.
    tulis(dir.file("Setor.kset"), "");
    std::vector<std::pair<std::string, std::string>> tabel = {
        {data, "adalah file milik program"},
        {dir.file("Setor.kset"), "adalah file milik program"},
        {dir.file("keras.pdf"), "adalah file data yang sedang dibuka"},
        {dir.file("ro.pdf"), "hanya dapat dibaca"},
    };
#ifndef _WIN32
    // A named pipe is no regular file and must be refused with its own reason.
    ASSERT_EQ(::mkfifo(dir.file("pipa.pdf").c_str(), 0644), 0);
    tabel.push_back({dir.file("pipa.pdf"), "bukan file biasa"});
#endif
    for (const auto& [out, alasan] : tabel) {
        const HasilCli h = cetak({data, "--nomor", "7", "--lembar", "1", "--pdf", out});
        EXPECT_EQ(h.status, 1) << out;
        EXPECT_NE(h.galat.find(alasan), std::string::npos) << h.galat;
        // Each refusal is exactly one line.
        EXPECT_EQ(std::count(h.galat.begin(), h.galat.end(), '\n'), 1) << h.galat;
    }
    EXPECT_EQ(setoran::test::BacaBerkas(data), asli);
    EXPECT_EQ(setoran::test::BacaBerkas(dir.file("ro.pdf")), "lama");
}

TEST_F(PrintCli, AFullDiskKeepsTheOldPdfAndSaysWhy) {
#ifdef _WIN32
    GTEST_SKIP() << "no small filesystem to fill";
#else
    // Tests without the privilege to mount the small filesystem are skipped, not failed.
    setoran::test::DiskKecil disk(64);
    if (!disk.ok())
        GTEST_SKIP() << "no privilege to mount a small filesystem";
    const std::string out = disk.file("ssp.pdf");
    tulis(out, "lama");
    disk.penuhi();
    // Five copies make a PDF large enough to need space on the filled disk.
    const HasilCli h = cetak({buatData(), "--nomor", "7", "--lembar", "1-5", "--pdf", out});
    EXPECT_EQ(h.status, 1);
    // The whole error output is compared, so the message names the destination and the reason on
    // one line.
    EXPECT_EQ(h.galat, "setoran-cli: Gagal menulis berkas " + out + ": ruang disk sudah penuh\n");
    // The old PDF survives intact, so the new one must not overwrite it in place.
    EXPECT_EQ(setoran::test::BacaBerkas(out), "lama");
#endif
}

// A pipe named as the stamp picture is no picture: the program prints without it at once instead of waiting for a
// writer that never comes.
TEST_F(PrintCli, APipeNamedAsTheStampIsSkipped) {
#ifdef _WIN32
    GTEST_SKIP() << "POSIX pipes";
#else
    const std::string npwp = "012345678901234";
    const std::string data = buatData(npwp);
    // A pipe with no writer stands where the stamp picture would be read.
    ASSERT_EQ(::mkfifo(dir.file(npwp + ".png").c_str(), 0600), 0);
    const std::string out = dir.file("ssp.pdf");
    // The program runs as its own process under timeout 60, so a blocked read ends the run with a
    // nonzero status instead of hanging the suite; its error output is kept in galat to show on
    // failure.
    const std::string perintah = "timeout 60 " + setoran::test::KutipShell(SETORAN_CLI) + " print " +
                                 setoran::test::KutipShell(data) + " --nomor 7 --lembar 1 --pdf " +
                                 setoran::test::KutipShell(out) + " 2>" + setoran::test::KutipShell(dir.file("galat"));
    EXPECT_EQ(setoran::test::JalankanPerintah(perintah), 0) << setoran::test::BacaBerkas(dir.file("galat"));
    // The single page is still written, without the stamp.
    EXPECT_EQ(jumlahHalaman(setoran::test::BacaBerkas(out)), 1);
#endif
}
