#include "Cli.h"
#include "FileBytes.h"
#include "TempDir.h"

#include "store/TDataSSP.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <random>
#include <sys/stat.h>

using Json = nlohmann::ordered_json;
using setoran::test::HasilCli;
using setoran::test::TempDir;

namespace {

HasilCli cli(const std::vector<std::string>& args) {
    return setoran::test::JalankanCli(args);
}

std::string fixture(const std::string& name) {
    return std::string(SETORAN_TEST_DATA) + "/" + name;
}

std::vector<std::string> keys(const Json& j) {
    std::vector<std::string> k;
    for (auto it = j.begin(); it != j.end(); ++it)
        k.push_back(it.key());
    return k;
}

// One line on stderr, nothing on stdout.
void expectOneErrorLine(const HasilCli& r, int status) {
    EXPECT_EQ(r.status, status);
    EXPECT_TRUE(r.keluar.empty()) << r.keluar;
    ASSERT_FALSE(r.galat.empty());
    EXPECT_EQ(r.galat.find('\n'), r.galat.size() - 1) << r.galat;
}

// A usage problem: its message, then the command's usage line.
void expectUsageError(const HasilCli& r, const std::string& usage) {
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(r.keluar.empty()) << r.keluar;
    const std::string baris = "\nPenggunaan: setoran-cli " + usage + "\n";
    ASSERT_GT(r.galat.size(), baris.size()) << r.galat;
    EXPECT_EQ(r.galat.compare(0, 13, "setoran-cli: "), 0) << r.galat;
    EXPECT_EQ(r.galat.find('\n'), r.galat.size() - baris.size()) << r.galat;
    EXPECT_EQ(r.galat.substr(r.galat.size() - baris.size()), baris) << r.galat;
}

TEST(CliDump, DataFile) {
    const HasilCli r = cli({"dump", fixture("contoh.dssp")});
    ASSERT_EQ(r.status, 0) << r.galat;
    const Json j = Json::parse(r.keluar);
    EXPECT_EQ(keys(j),
              (std::vector<std::string>{"format", "record_size", "record_count", "trailing_bytes", "records"}));
    EXPECT_EQ(j["format"], "dssp");
    EXPECT_EQ(j["record_size"], 744);
    EXPECT_EQ(j["record_count"], 7);
    EXPECT_EQ(j["trailing_bytes"], 100);
    const Json& rec = j["records"];
    ASSERT_EQ(rec.size(), 7u);

    EXPECT_EQ(rec[0], Json::parse(R"({"index": 0, "Tipe": 1, "NPWP": "012345678901000", "NamaWP": "CV Maju Jaya",
        "Alamat1": "Jl. Pahlawan 1", "Alamat2": "Kel. Ketabang", "NOP": "351234567890123456",
        "AlamatOP1": "Jl. Objek 2", "AlamatOP2": "Kec. Genteng", "Kota": "Surabaya", "TTD": "Budi",
        "NPWP16": "", "NITKU": ""})"));
    EXPECT_EQ(keys(rec[0]), keys(Json::parse(R"({"index": 0, "Tipe": 1, "NPWP": "", "NamaWP": "", "Alamat1": "",
        "Alamat2": "", "NOP": "", "AlamatOP1": "", "AlamatOP2": "", "Kota": "", "TTD": "", "NPWP16": "",
        "NITKU": ""})")));

    const Json payment = Json::parse(R"({"index": 1, "Tipe": 3, "Nomor": 7, "Tahun": 2026,
        "Bulan": [0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0], "Nilai": 1500000, "KodeAkun": "411128", "KodeJenis": "420",
        "Uraian1": "PPh Final PP46", "Uraian2": "baris dua", "Uraian3": "", "NoKetetapan": "KET-01",
        "Tanggal": "5 Maret 2026", "TTD": "Budi", "KodeBilling": "", "NTPN": "", "NTB": "", "TanggalBayar": "",
        "JatuhTempo": ""})");
    EXPECT_EQ(rec[1], payment);
    EXPECT_EQ(keys(rec[1]), keys(payment));
    EXPECT_TRUE(rec[1]["Nilai"].is_number_integer());
    EXPECT_NE(r.keluar.find("\"Nilai\": 1500000,"), std::string::npos);

    EXPECT_EQ(rec[2], Json::parse(R"({"index": 2, "Tipe": 4, "NamaTTD": "Budi"})"));
    EXPECT_EQ(rec[3], Json::parse(R"({"index": 3, "Tipe": 0})"));
    EXPECT_EQ(rec[4], Json::parse(R"({"index": 4, "Tipe": 2})"));

    // Length byte 200 in a room of 50 and an invalid byte: 50 bytes taken, the bad byte replaced.
    EXPECT_EQ(rec[5]["Uraian1"], "ok\xEF\xBF\xBD" + std::string(47, 'x'));
    EXPECT_EQ(rec[5]["Nilai"], 0.5);
    EXPECT_EQ(rec[5]["Bulan"], Json::parse("[1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0]"));
    EXPECT_EQ(rec[6]["NamaTTD"], "Sri Wahyuni");
}

// A taxpayer, a payment and a signer show the fields the layout gives their kind, under its names, in its order.
TEST(CliDump, EachKindShowsItsFieldsOfTheLayout) {
    const HasilCli r = cli({"dump", fixture("contoh.dssp")});
    ASSERT_EQ(r.status, 0) << r.galat;
    const Json rec = Json::parse(r.keluar)["records"];
    for (std::size_t i = 0; i < 3; ++i) {
        const std::uint8_t tipe = rec[i]["Tipe"];
        std::vector<std::string> harap = {"index"};
        for (const setoran::LetakMedan& m : setoran::TataLetakSSP)
            if (m.milikJenis(tipe))
                harap.emplace_back(m.nama);
        EXPECT_EQ(keys(rec[i]), harap) << "kind " << int{tipe};
    }
}

TEST(CliDump, ProofAndSixteenDigitNumbersAreFieldsOfTheirRecords) {
    using namespace setoran;
    TDataSSP wp;
    wp.Tipe = TipeWP;
    wp.aturNPWP("3201234567890001");
    wp.NITKU = "3201234567890001000002";
    TDataSSP bayar;
    bayar.Tipe = TipeSSP;
    bayar.Nomor = 1;
    bayar.KodeBilling = "123456789012345";
    bayar.NTPN = "0A1B2C3D4E5F6G7H";
    bayar.NTB = "BNI, \"77\"";
    bayar.TanggalBayar = "2024-02-29";
    bayar.JatuhTempo = "2024-03-31";
    TDataSSP belum = bayar;
    belum.Nomor = 2;
    belum.NTPN.clear();
    belum.NTB.clear();
    belum.TanggalBayar.clear();
    belum.JatuhTempo.clear();
    TempDir dir;
    std::vector<std::uint8_t> isi;
    for (const TDataSSP& r : {wp, bayar, belum})
        test::appendRecord(isi, r);
    test::writeBytes(dir.file("bukti.dssp"), isi);

    const HasilCli r = cli({"dump", dir.file("bukti.dssp")});
    ASSERT_EQ(r.status, 0) << r.galat;
    const Json rec = Json::parse(r.keluar)["records"];
    EXPECT_EQ(rec[0]["NPWP"], "");
    EXPECT_EQ(rec[0]["NPWP16"], "3201234567890001");
    EXPECT_EQ(rec[0]["NITKU"], "3201234567890001000002");
    const auto bukti = [](const Json& j) {
        return std::vector<std::string>{j["KodeBilling"], j["NTPN"], j["NTB"], j["TanggalBayar"]};
    };
    EXPECT_EQ(bukti(rec[1]),
              (std::vector<std::string>{"123456789012345", "0A1B2C3D4E5F6G7H", "BNI, \"77\"", "2024-02-29"}));
    EXPECT_EQ(bukti(rec[2]), (std::vector<std::string>{"123456789012345", "", "", ""}));
    EXPECT_EQ(rec[1]["JatuhTempo"], "2024-03-31");
    EXPECT_EQ(rec[2]["JatuhTempo"], "");
    // Each kind shows only its own.
    EXPECT_FALSE(rec[1].contains("NPWP16"));
    EXPECT_FALSE(rec[0].contains("NTPN"));
}

TEST(CliDump, HistoryFile) {
    const HasilCli r = cli({"dump", fixture("sejarah.dsj")});
    ASSERT_EQ(r.status, 0) << r.galat;
    EXPECT_EQ(Json::parse(r.keluar), Json::parse(R"({"format": "dsj", "record_size": 272, "record_count": 2,
        "trailing_bytes": 0, "records": [
        {"index": 0, "Tipe": 3, "Waktu": 46086.5, "NamaFile": "/home/budi/maju.dssp"},
        {"index": 1, "Tipe": 0, "Waktu": 46000.25, "NamaFile": "/home/budi/lama.dssp"}]})"));
}

TEST(CliDump, CodeFile) {
    const HasilCli r = cli({"dump", fixture("Setor.kset")});
    ASSERT_EQ(r.status, 0) << r.galat;
    const Json j = Json::parse(r.keluar);
    EXPECT_EQ(j, Json::parse(R"({"format": "kset", "record_size": 165, "record_count": 3,
        "trailing_bytes": 0, "records": [
        {"index": 0, "Tipe": 3, "KodeAkun": "411128", "KodeJenis": "420", "Uraian1": "PPh Final PP46",
         "Uraian2": "Peredaran bruto", "Uraian3": "UMKM"},
        {"index": 1, "Tipe": 9, "KodeJenis": "3"},
        {"index": 2, "Tipe": 0}]})"));
    EXPECT_EQ(keys(j["records"][0]),
              (std::vector<std::string>{"index", "Tipe", "KodeAkun", "KodeJenis", "Uraian1", "Uraian2", "Uraian3"}));
}

TEST(CliDump, ExtensionInAnyCaseAndEmptyFile) {
    TempDir dir;
    std::filesystem::copy_file(fixture("Setor.kset"), dir.file("SETOR.KSET"));
    const HasilCli upper = cli({"dump", dir.file("SETOR.KSET")});
    ASSERT_EQ(upper.status, 0) << upper.galat;
    EXPECT_EQ(Json::parse(upper.keluar)["record_count"], 3);

    std::ofstream(dir.file("kosong.Dssp")).close();
    const HasilCli empty = cli({"dump", dir.file("kosong.Dssp")});
    ASSERT_EQ(empty.status, 0) << empty.galat;
    EXPECT_EQ(Json::parse(empty.keluar), Json::parse(R"({"format": "dssp", "record_size": 744, "record_count": 0,
        "trailing_bytes": 0, "records": []})"));
}

TEST(AcakCliDump, RandomBytesGiveValidJson) {
    TempDir dir;
    std::mt19937 rng(5);
    std::uniform_int_distribution<int> byte(0, 255);
    const std::vector<std::pair<std::string, std::size_t>> formats = {
        {"acak.dssp", 744}, {"acak.dsj", 272}, {"acak.kset", 165}};
    for (int round = 0; round < 60; ++round) {
        const auto& [name, size] = formats[static_cast<std::size_t>(round) % formats.size()];
        // Whole records and some trailing bytes; length bytes are often far beyond their room.
        std::string bytes(static_cast<std::size_t>(round) % 6 * size + rng() % size, '\0');
        for (auto& b : bytes)
            b = static_cast<char>(rng() % 4 == 0 ? 255 : byte(rng));
        const char kinds[] = {0, 1, 2, 3, 4, 9};
        for (std::size_t off = 0; off + size <= bytes.size(); off += size)
            bytes[off] = kinds[rng() % std::size(kinds)];
        std::ofstream(dir.file(name), std::ios::binary | std::ios::trunc) << bytes;

        const HasilCli r = cli({"dump", dir.file(name)});
        ASSERT_EQ(r.status, 0) << name << ": " << r.galat;
        Json doc;
        ASSERT_NO_THROW(doc = Json::parse(r.keluar)) << name;
        ASSERT_EQ(doc["record_count"], bytes.size() / size) << name;
        ASSERT_EQ(doc["trailing_bytes"], bytes.size() % size) << name;
        for (std::size_t i = 0; i < bytes.size() / size; ++i)
            ASSERT_EQ(doc["records"][i]["Tipe"], static_cast<unsigned char>(bytes[i * size])) << name;
    }
}

TEST(CliDump, BadInput) {
    TempDir dir;
    const std::string missing = dir.file("tidak-ada.dssp");
    const HasilCli noFile = cli({"dump", missing});
    expectOneErrorLine(noFile, 1);
    EXPECT_EQ(noFile.galat, "setoran-cli: File tidak dapat dibuka: " + missing + ": file atau folder tidak ada\n");

    std::filesystem::create_directory(dir.file("folder.dssp"));
    expectOneErrorLine(cli({"dump", dir.file("folder.dssp")}), 1);

    expectUsageError(cli({"dump", fixture("make_fixtures.py")}), "dump FILE"); // not one of the record files
    expectUsageError(cli({"dump"}), "dump FILE");
    expectUsageError(cli({"dump", fixture("contoh.dssp"), "lagi"}), "dump FILE");
}

TEST(CliTerbilang, Words) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"125000", "seratus dua puluh lima ribu"},
        {"2500", "dua ribu lima ratus"},
        {"-3", "minus tiga"},
        {"0.5", "nol koma lima"},
        {"0", "nol"},
        {"1000000000000000", "satu kwadrilyun"},
        {"1000000000000001", "Nilai Terlalu besar"},
        {"-99999999999999999999", "Nilai Terlalu besar"},
        {"1" + std::string(6000, '0'), "Nilai Terlalu besar"},
    };
    for (const auto& [in, words] : cases) {
        const HasilCli r = cli({"terbilang", in});
        EXPECT_EQ(r.status, 0) << in << ": " << r.galat;
        EXPECT_EQ(r.keluar, words + "\n") << in;
    }
}

TEST(CliTerbilang, NotANumberIsAUsageError) {
    for (const std::string bad : {"", "abc", "1.", ".5", "1e5", "+5", "1,5", "--1", " 1", "0x10"})
        expectUsageError(cli({"terbilang", bad}), "terbilang ANGKA");
    expectUsageError(cli({"terbilang"}), "terbilang ANGKA");
    expectUsageError(cli({"terbilang", "1", "2"}), "terbilang ANGKA");
}

TEST(Cli, HelpAndUnknownCommands) {
    const HasilCli help = cli({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.keluar.rfind("Penggunaan: setoran-cli PERINTAH [ARGUMEN]\n", 0), 0u) << help.keluar;
    // Every command, its usage line followed by what it does.
    for (const std::string usage : {"dump FILE", "terbilang ANGKA", "list FILE", "report FILE (--dari TAHUN",
                                    "wp FILE [--npwp N", "export FILE TUJUAN", "import FILE SUMBER [--timpa]",
                                    "print FILE --nomor NOMOR --lembar DAFTAR --pdf TUJUAN [--dpi D]"})
        EXPECT_NE(help.keluar.find("\n  " + usage), std::string::npos) << usage;
    EXPECT_NE(help.keluar.find("\n      ANGKA dalam kata-kata"), std::string::npos) << help.keluar;
    EXPECT_NE(help.keluar.find("Status keluar: 0 selesai, 1 masalah file atau data, 2 masalah penggunaan."),
              std::string::npos);

    // A command's own help; "--help" beside other arguments is not it.
    const HasilCli list = cli({"list", "--help"});
    EXPECT_EQ(list.status, 0);
    EXPECT_EQ(list.keluar, "Penggunaan: setoran-cli list FILE\n    tabel transaksi file .dssp sebagai CSV, nomor "
                           "tertinggi lebih dulu\n");
    expectUsageError(cli({"list", fixture("contoh.dssp"), "--help"}), "list FILE");

    const HasilCli tanpa = cli({});
    expectOneErrorLine(tanpa, 2);
    EXPECT_EQ(tanpa.galat, "setoran-cli: perintah belum diberikan; lihat setoran-cli --help\n");
    const HasilCli asing = cli({"tidak-ada"});
    expectOneErrorLine(asing, 2);
    EXPECT_EQ(asing.galat, "setoran-cli: perintah tidak dikenal: tidak-ada; lihat setoran-cli --help\n");
}

} // namespace

TEST(Cli, SpecialFilesAreRefusedAtOnce) {
#ifdef _WIN32
    GTEST_SKIP() << "POSIX pipes and devices";
#else
    TempDir dir;
    ASSERT_EQ(::mkfifo(dir.file("pipa.dssp").c_str(), 0644), 0);
    for (const std::string& data : {dir.file("pipa.dssp"), std::string("/dev/zero")}) {
        for (const std::vector<std::string>& args : {std::vector<std::string>{"dump", dir.file("pipa.dssp")},
                                                     {"list", data},
                                                     {"export", data, dir.file("x.csv")},
                                                     {"report", data, "--dari", "2020", "--sampai", "2024"}}) {
            const HasilCli h = cli(args);
            expectOneErrorLine(h, 1);
            EXPECT_NE(h.galat.find("bukan file biasa"), std::string::npos) << h.galat;
        }
    }
    EXPECT_FALSE(std::filesystem::exists(dir.file("x.csv")));
#endif
}

// The sanitizer build shows the overflow this once had.
TEST(Cli, TheLowestNumberIsNoYear) {
    expectOneErrorLine(cli({"report", fixture("contoh.dssp"), "--dari", "--9223372036854775808", "--sampai", "1"}), 1);
}
