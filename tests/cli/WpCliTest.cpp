#include "Cli.h"
#include "FileBytes.h"
#include "TempDir.h"

#include "store/Berkas.h"
#include "store/TDataSSP.h"
#include "text/NomorPajak.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

namespace setoran {
namespace {

using Json = nlohmann::ordered_json;
using test::HasilCli;
using test::JalankanCli;

// The documented taxpayer fields as a reader that knows only the record layout finds them: each a length byte
// and its text at its offset.
std::vector<std::string> bidangLama(const std::vector<std::uint8_t>& isi, std::size_t rekaman) {
    const std::uint8_t* p = isi.data() + rekaman * TDataSSP::Size;
    const struct {
        std::size_t offset, ruang;
    } bidang[] = {{4, 15}, {225, 75}, {301, 75}, {453, 75}, {636, 18}, {377, 75}, {529, 75}, {20, 25}, {605, 30}};
    std::vector<std::string> hasil;
    for (const auto& b : bidang)
        hasil.emplace_back(reinterpret_cast<const char*>(p + b.offset + 1),
                           std::min<std::size_t>(p[b.offset], b.ruang));
    return hasil;
}

TDataSSP pembayaran(std::uint16_t nomor) {
    TDataSSP t;
    t.Tipe = TipeSSP;
    t.Nomor = nomor;
    t.Tahun = 2026;
    t.Nilai = 1000;
    t.KodeAkun = "411128";
    t.KodeJenis = "420";
    t.NTPN = "0A1B2C3D4E5F6G7H";
    return t;
}

void tulis(const std::string& nama, const std::vector<TDataSSP>& rekaman) {
    std::vector<std::uint8_t> isi;
    for (const TDataSSP& r : rekaman)
        test::appendRecord(isi, r);
    test::writeBytes(nama, isi);
}

Json bacaWP(const std::string& nama) {
    const HasilCli r = JalankanCli({"wp", nama});
    EXPECT_EQ(r.status, 0) << r.galat;
    EXPECT_EQ(r.galat, "");
    return r.status == 0 ? Json::parse(r.keluar) : Json();
}

const std::vector<std::string> TeksPenuh = {"--nama",       "PT Sinar Harapan Nusantara",
                                            "--alamat1",    "Jl. Merdeka No. 17",
                                            "--alamat2",    "Kel. Sukamaju",
                                            "--nop",        "327301000100200300",
                                            "--alamat-op1", "Jl. Objek 2",
                                            "--alamat-op2", "Kec. Coblong",
                                            "--kota",       "Bandung",
                                            "--ttd",        "Budi Santoso"};

TEST(WpCli, EachFormOfTheNumberIsSavedAndReadBack) {
    const struct {
        const char* nama;
        const char* npwp;
        const char* nitku; // nullptr: not given
        const char* npwp15;
        const char* npwp16;
        const char* nitkuTersimpan;
    } kasus[] = {
        {"15 angka", "012345678901234", nullptr, "012345678901234", "", ""},
        {"tertulis", "01.234.567.8-901.234", nullptr, "012345678901234", "", ""},
        {"16 angka berawal 0", "0123456789012345", nullptr, "123456789012345", "0123456789012345", ""},
        {"NIK", "3201234567890001", nullptr, "", "3201234567890001", ""},
        {"NIK dan NITKU", "3201234567890001", "3201234567890001000000", "", "3201234567890001",
         "3201234567890001000000"},
        // A NITKU is kept only beside the 16-digit form, which the 15 digits then take.
        {"15 angka dan NITKU", "012345678901234", "0012345678901234000001", "012345678901234", "0012345678901234",
         "0012345678901234000001"},
    };
    for (const auto& k : kasus) {
        test::TempDir dir;
        const std::string nama = dir.file("wp.dssp"); // missing: made by the first save
        std::vector<std::string> args = {"wp", nama, "--npwp", k.npwp};
        if (k.nitku)
            args.insert(args.end(), {"--nitku", k.nitku});
        args.insert(args.end(), TeksPenuh.begin(), TeksPenuh.end());
        const HasilCli r = JalankanCli(args);
        ASSERT_EQ(r.status, 0) << k.nama << ": " << r.galat;
        EXPECT_EQ(r.keluar, "") << k.nama;
        EXPECT_EQ(r.galat, "") << k.nama;
        const Json harapan = {{"NPWP", k.npwp15},
                              {"NamaWP", "PT Sinar Harapan Nusantara"},
                              {"Alamat1", "Jl. Merdeka No. 17"},
                              {"Alamat2", "Kel. Sukamaju"},
                              {"NOP", "327301000100200300"},
                              {"AlamatOP1", "Jl. Objek 2"},
                              {"AlamatOP2", "Kec. Coblong"},
                              {"Kota", "Bandung"},
                              {"TTD", "Budi Santoso"},
                              {"NPWP16", k.npwp16},
                              {"NITKU", k.nitkuTersimpan}};
        const Json wp = bacaWP(nama);
        EXPECT_EQ(wp, harapan) << k.nama;
        EXPECT_EQ(wp.dump(), harapan.dump()) << k.nama; // the field order too
        // dump shows the same taxpayer fields.
        Json rekaman = Json::parse(JalankanCli({"dump", nama}).keluar)["records"][0];
        rekaman.erase("index");
        rekaman.erase("Tipe");
        EXPECT_EQ(rekaman.dump(), harapan.dump()) << k.nama;
        // Older versions read the documented fields, the 15-digit field empty for a NIK.
        const std::vector<std::uint8_t> isi = test::readBytes(nama);
        ASSERT_EQ(isi.size(), TDataSSP::Size) << k.nama;
        EXPECT_EQ(isi[0], TipeWP);
        EXPECT_EQ(
            bidangLama(isi, 0),
            (std::vector<std::string>{k.npwp15, "PT Sinar Harapan Nusantara", "Jl. Merdeka No. 17", "Kel. Sukamaju",
                                      "327301000100200300", "Jl. Objek 2", "Kec. Coblong", "Bandung", "Budi Santoso"}))
            << k.nama;
    }
}

TEST(WpCli, SavesByTheTaxpayerRuleAndKeepsWhatIsNotGiven) {
    test::TempDir dir;
    const std::string nama = dir.file("wp.dssp");
    TDataSSP ttd;
    ttd.Tipe = TipeTTD;
    ttd.NamaTTD = "Budi Santoso";
    TDataSSP kosong = pembayaran(3);
    kosong.Tipe = TipeKosong;
    tulis(nama, {pembayaran(1), kosong, ttd, pembayaran(2)});
    const std::vector<std::uint8_t> awal = test::readBytes(nama);
    const HasilCli tanpa = JalankanCli({"wp", nama});
    EXPECT_EQ(tanpa.status, 1);
    EXPECT_EQ(tanpa.keluar, "");
    EXPECT_EQ(tanpa.galat, "File belum berisi data wajib pajak: " + nama + "\n");

    // No taxpayer yet: appended after the last record, the free slot left alone.
    ASSERT_EQ(JalankanCli({"wp", nama, "--npwp", "012345678901234", "--nama", "CV Maju", "--kota", "Surabaya"}).status,
              0);
    std::vector<std::uint8_t> isi = test::readBytes(nama);
    ASSERT_EQ(isi.size(), 5 * TDataSSP::Size);
    EXPECT_TRUE(std::equal(awal.begin(), awal.end(), isi.begin()));
    EXPECT_EQ(isi[4 * TDataSSP::Size], TipeWP);

    // Then overwritten in place: given fields change, the others stay.
    ASSERT_EQ(JalankanCli({"wp", nama, "--npwp", "3201234567890001", "--nitku", "3201234567890001000000", "--nama",
                           "CV Maju Jaya", "--ttd", "Sri"})
                  .status,
              0);
    isi = test::readBytes(nama);
    ASSERT_EQ(isi.size(), 5 * TDataSSP::Size);
    EXPECT_TRUE(std::equal(awal.begin(), awal.end(), isi.begin()));
    Json wp = bacaWP(nama);
    EXPECT_EQ(wp["NamaWP"], "CV Maju Jaya");
    EXPECT_EQ(wp["Kota"], "Surabaya");
    EXPECT_EQ(wp["TTD"], "Sri");
    EXPECT_EQ(wp["NPWP16"], "3201234567890001");

    // Back to the 15-digit form, the NITKU emptied with it; a second taxpayer record is never touched.
    std::vector<std::uint8_t> dua = isi;
    dua.insert(dua.end(), isi.end() - TDataSSP::Size, isi.end());
    test::writeBytes(nama, dua);
    ASSERT_EQ(JalankanCli({"wp", nama, "--npwp", "012345678901234", "--nitku", ""}).status, 0);
    isi = test::readBytes(nama);
    EXPECT_TRUE(std::equal(dua.end() - TDataSSP::Size, dua.end(), isi.end() - TDataSSP::Size));
    wp = bacaWP(nama);
    EXPECT_EQ(wp["NPWP"], "012345678901234");
    EXPECT_EQ(wp["NPWP16"], "");
    EXPECT_EQ(wp["NITKU"], "");
    EXPECT_EQ(wp["NamaWP"], "CV Maju Jaya");
}

TEST(WpCli, RefusalsLeaveTheFileByteForByte) {
    test::TempDir dir;
    const std::string nama = dir.file("wp.dssp");
    ASSERT_EQ(JalankanCli(
                  {"wp", nama, "--npwp", "3201234567890001", "--nitku", "3201234567890001000000", "--nama", "CV Maju"})
                  .status,
              0);
    const std::vector<std::uint8_t> awal = test::readBytes(nama);
    const std::string x51(51, 'x');
    const std::string e40 = [] {
        std::string s;
        for (int i = 0; i < 40; ++i)
            s += "\xC3\xA9"; // é: 40 characters the box takes, 80 bytes the field cannot keep
        return s;
    }();
    const struct {
        std::vector<std::string> args;
        std::string pesan;
    } kasus[] = {
        {{"--npwp", "12345"}, std::string(PesanNPWP) + " (--npwp)"},
        {{"--npwp", "01234567890123A"}, std::string(PesanNPWP) + " (--npwp)"},
        {{"--npwp", "01234567890123456"}, std::string(PesanNPWP) + " (--npwp)"},
        {{"--npwp", "3201234567890001", "--nitku", "3201234567890002000000"}, std::string(PesanNITKU) + " (--nitku)"},
        {{"--npwp", "3201234567890001", "--nitku", "320123456789000100000"}, std::string(PesanNITKU) + " (--nitku)"},
        {{"--npwp", "3201234567890001", "--nama", x51}, "Nama WP paling banyak 50 huruf (--nama)"},
        {{"--npwp", "3201234567890001", "--nop", std::string(19, '1')}, "NOP paling banyak 18 huruf (--nop)"},
        {{"--npwp", "3201234567890001", "--alamat-op2", x51},
         "Alamat OP baris 2 paling banyak 50 huruf (--alamat-op2)"},
        {{"--npwp", "3201234567890001", "--kota", std::string(26, 'k')}, "Kota paling banyak 25 huruf (--kota)"},
        {{"--npwp", "3201234567890001", "--ttd", std::string(31, 't')},
         "Nama Tanda tangan paling banyak 30 huruf (--ttd)"},
        {{"--npwp", "3201234567890001", "--nama", e40},
         "Nama WP terlalu panjang untuk disimpan: paling banyak 75 byte (--nama)"},
        {{"--npwp", "3201234567890001", "--alamat1", "Jl. \xC3"}, "Alamat bukan teks UTF-8 yang benar (--alamat1)"},
        {{"--npwp", "3201234567890001", "--alamat2", "baris\nbaru"},
         "Alamat baris 2 harus satu baris tanpa karakter kendali (--alamat2)"},
    };
    for (const auto& k : kasus) {
        std::vector<std::string> args = {"wp", nama};
        args.insert(args.end(), k.args.begin(), k.args.end());
        const HasilCli r = JalankanCli(args);
        EXPECT_EQ(r.status, 1) << k.pesan;
        EXPECT_EQ(r.keluar, "") << k.pesan;
        EXPECT_EQ(r.galat, k.pesan + "\n");
        EXPECT_EQ(test::readBytes(nama), awal) << k.pesan;

        // A file that is missing stays missing.
        const std::string baru = dir.file("baru.dssp");
        args[1] = baru;
        EXPECT_EQ(JalankanCli(args).status, 1) << k.pesan;
        EXPECT_FALSE(std::filesystem::exists(baru)) << k.pesan;
    }
    // The stored NITKU does not belong to a new number: it is not dropped silently.
    const HasilCli lain = JalankanCli({"wp", nama, "--npwp", "012345678901234"});
    EXPECT_EQ(lain.status, 1);
    EXPECT_EQ(lain.galat, std::string(PesanNITKU) + " (--nitku)\n");
    EXPECT_EQ(test::readBytes(nama), awal);

    // Texts at the very limit of their box and field are kept whole.
    const std::string x50(50, 'x');
    ASSERT_EQ(JalankanCli({"wp", nama, "--npwp", "3201234567890001", "--nama", x50, "--kota", std::string(25, 'k'),
                           "--ttd", std::string(30, 't'), "--nop", std::string(18, '1')})
                  .status,
              0);
    const Json wp = bacaWP(nama);
    EXPECT_EQ(wp["NamaWP"], x50);
    EXPECT_EQ(wp["Kota"], std::string(25, 'k'));
    EXPECT_EQ(wp["TTD"], std::string(30, 't'));
}

TEST(WpCli, UsageProblemsExitWithTwo) {
    test::TempDir dir;
    const std::string nama = dir.file("wp.dssp");
    const std::vector<std::vector<std::string>> salah = {
        {"wp"},
        {"wp", nama, nama},
        {"wp", nama, "--nama", "CV Maju"}, // changes only with the NPWP
        {"wp", nama, "--npwp"},
        {"wp", nama, "--npwp", "012345678901234", "--npwp", "012345678901234"},
        {"wp", nama, "--npwp", "012345678901234", "--alamat", "Jl."},
    };
    for (const auto& args : salah) {
        const HasilCli r = JalankanCli(args);
        EXPECT_EQ(r.status, 2) << args.size() << ": " << r.galat;
        EXPECT_EQ(r.keluar, "");
        EXPECT_NE(r.galat, "");
        EXPECT_FALSE(std::filesystem::exists(nama));
    }
    const HasilCli hilang = JalankanCli({"wp", nama});
    EXPECT_EQ(hilang.status, 1);
    EXPECT_EQ(hilang.galat.find('\n'), hilang.galat.size() - 1) << hilang.galat;
}

TEST(WpCli, TheProgramItself) {
    test::TempDir dir;
    const std::string nama = dir.file("wp.dssp");
    const HasilCli simpan = test::JalankanProses({"wp", nama, "--npwp", "0123456789012345", "--nama", "CV Maju"});
    ASSERT_EQ(simpan.status, 0) << simpan.galat;
    const HasilCli baca = test::JalankanProses({"wp", nama});
    ASSERT_EQ(baca.status, 0) << baca.galat;
    EXPECT_EQ(Json::parse(baca.keluar)["NPWP16"], "0123456789012345");
    EXPECT_NE(test::JalankanProses({"--help"}).keluar.find("wp FILE [--npwp N"), std::string::npos);
}

// A file another program makes between the check for it and its making (here, right before the exclusive create)
// is opened as it is: its payments stay and the fields go into its taxpayer. The same for import.
TEST(WpCli, AFileMadeMeanwhileIsNeverEmptied) {
    const test::TempDir dir;
    const std::string file = dir.file("baru.dssp");
    TDataSSP wp;
    wp.Tipe = TipeWP;
    wp.aturNPWP("012345678901234");
    wp.NamaWP = "PT Lain";
    // Made at the first call that changes a file: the exclusive create.
    const auto buatDulu = [&](const std::string& nama) {
        Berkas::aturGangguan([&, nama, dibuat = false]() mutable {
            if (!dibuat)
                tulis(nama, {wp, pembayaran(4)});
            dibuat = true;
            return false;
        });
    };
    buatDulu(file);
    const HasilCli r = JalankanCli({"wp", file, "--npwp", "012345678901234", "--kota", "Bandung"});
    Berkas::aturGangguan({});
    EXPECT_EQ(r.status, 0) << r.galat;
    const Json hasil = bacaWP(file);
    EXPECT_EQ(hasil["NamaWP"], "PT Lain");
    EXPECT_EQ(hasil["Kota"], "Bandung");
    EXPECT_NE(JalankanCli({"list", file}).keluar.find("\r\n4,"), std::string::npos);

    const std::string lain = dir.file("lain.dssp");
    const std::string csv = dir.file("masuk.csv");
    std::ofstream(csv, std::ios::binary) << "No,Kode Akun Pajak,Kode Jenis Setoran,TTD\r\n5,411128,420,Ani\r\n";
    buatDulu(lain);
    const HasilCli impor = JalankanCli({"import", lain, csv});
    Berkas::aturGangguan({});
    EXPECT_EQ(impor.status, 0) << impor.galat;
    const std::string daftar = JalankanCli({"list", lain}).keluar;
    EXPECT_NE(daftar.find("\r\n4,"), std::string::npos) << daftar;
    EXPECT_NE(daftar.find("\r\n5,"), std::string::npos) << daftar;
}

} // namespace
} // namespace setoran
