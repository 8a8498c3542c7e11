#include "../report/FixtureBukti.h"
#include "Cli.h"

#include "dokumen/Dokumen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace setoran {
namespace {

namespace fs = std::filesystem;

class ImportCli : public ::testing::Test {
protected:
    void SetUp() override { test::BuatFixtureBukti(m_asal); }

    std::string list(const std::string& data) {
        const test::HasilCli h = test::JalankanCli({"list", data});
        EXPECT_EQ(h.status, 0) << h.galat;
        return h.keluar;
    }

    void tulis(const std::string& nama, const std::string& isi) {
        std::ofstream(fs::u8path(m_dir.file(nama)), std::ios::binary) << isi;
    }

    test::TempDir m_dir;
    std::string m_asal = m_dir.file("asal.dssp");
};

TEST_F(ImportCli, ExportThenImportIntoANewFileListsTheSame) {
    // Payments the entry panel could have saved: proof whole, in part and none, quoted texts, letters beyond ASCII,
    // the largest amount, a freed payment between them.
    const std::string sumber = m_dir.file("sumber.dssp");
    {
        Dokumen dokumen;
        dokumen.buat(sumber);
        for (TDataSSP t : test::PembayaranBukti()) {
            for (std::string* teks : {&t.Uraian1, &t.Uraian2, &t.Uraian3})
                std::replace_if(
                    teks->begin(), teks->end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
            if (t.KodeAkun.empty()) {
                t.KodeAkun = "411128";
                t.KodeJenis = "420";
            }
            ASSERT_TRUE(dokumen.simpanPembayaran(t).tersimpan()) << t.Nomor;
        }
        ASSERT_TRUE(dokumen.hapusPembayaran(*dokumen.cariPembayaran(1)).tersimpan());
    }
    for (const char* ujung : {".csv", ".xlsx"}) {
        SCOPED_TRACE(ujung);
        const std::string tabel = m_dir.file(std::string("tabel") + ujung);
        ASSERT_EQ(test::JalankanCli({"export", sumber, tabel}).status, 0);
        const std::string baru = m_dir.file(std::string("baru") + ujung + ".dssp");
        const test::HasilCli h = test::JalankanCli({"import", baru, tabel});
        ASSERT_EQ(h.status, 0) << h.galat;
        EXPECT_EQ(h.galat, "");
        EXPECT_EQ(h.keluar, "Diimpor 4 pembayaran: 4 baru, 0 ditimpa; 2 penanda tangan ditambahkan\n");
        EXPECT_EQ(list(baru), list(sumber));

        Dokumen dokumen;
        dokumen.buka(baru, Dokumen::Akses::BacaSaja);
        // In the order the rows name them: payment 12 comes first.
        EXPECT_EQ(dokumen.penandaTangan(), (std::vector<std::string>{"Siti Äminah", "Budi"}));
        EXPECT_EQ(dokumen.baca(dokumen.cariPembayaran(3)->posisi).NTB, "BRI,01 \"x\"");
    }
}

TEST_F(ImportCli, RowsTheEntryPanelWouldRefuseAreRefused) {
    // An older file's texts on two lines come out of an export, but go into no file: a box holds one line. Every
    // refused row is named.
    const std::string tabel = m_dir.file("lama.csv");
    ASSERT_EQ(test::JalankanCli({"export", m_asal, tabel}).status, 0);
    const std::string baru = m_dir.file("baru.dssp");
    const test::HasilCli h = test::JalankanCli({"import", baru, tabel});
    EXPECT_EQ(h.status, 1);
    EXPECT_EQ(h.galat,
              "setoran-cli: " + tabel +
                  ": baris 2, kolom \"Uraian3\": Uraian Pembayaran baris 3 harus satu baris tanpa karakter "
                  "kendali\n"
                  "baris 3, kolom \"Uraian\": Uraian Pembayaran baris 1 harus satu baris tanpa karakter kendali\n"
                  "baris 4, kolom \"Uraian\": Uraian Pembayaran baris 1 harus satu baris tanpa karakter kendali\n"
                  "baris 6, kolom \"Kode Akun Pajak\": Kode Akun Pajak harus 6 angka\n");
    EXPECT_FALSE(fs::exists(baru));
}

TEST_F(ImportCli, ABadRowWritesNothingAndNamesItsRowAndColumn) {
    const std::string judul = "No,Tahun,Nilai,Uraian,NTPN,Tanggal Bayar,TTD,Kode Akun Pajak,Kode Jenis Setoran\r\n";
    const std::string baik = "20,2026,\"1.500.000\",\"dua, baris\",,,Ani,411128,420\r\n";
    struct Kasus {
        const char* nama;
        std::string isi;
        std::string galat;
    };
    const Kasus kasus[] = {
        {"ntpn", judul + baik + "21,2026,5,,ABC,,Ani,411128,420\r\n",
         "baris 3, kolom \"NTPN\": NTPN harus 16 huruf besar atau angka"},
        {"tanggal", judul + baik + "21,2026,5,,,2026-13-01,Ani,411128,420\r\n",
         "baris 3, kolom \"Tanggal Bayar\": Tanggal Bayar harus tanggal yang benar (TTTT-BB-HH) atau kosong"},
        {"nol", judul + baik + "0,2026,5,,,,Ani,411128,420\r\n",
         "baris 3, kolom \"No\": Nomor SSP harus 1 sampai 65535"},
        {"ganda", judul + baik + "\r\n20,2026,5,,,,Ani,411128,420\r\n",
         "baris 4, kolom \"No\": No 20 sudah ada di baris 2"},
        {"ada", judul + baik + "12,2026,5,,,,Ani,411128,420\r\n",
         "baris 3, kolom \"No\": No 12 sudah ada di file data; --timpa menimpanya"},
        // The rules of the entry panel's save: codes of digits, a signer.
        {"akun", judul + baik + "21,2026,5,,,,Ani,41a12b,420\r\n",
         "baris 3, kolom \"Kode Akun Pajak\": Kode Akun Pajak harus 6 angka"},
        {"ttd", judul + baik + "21,2026,5,,,,,411128,420\r\n", "baris 3, kolom \"TTD\": Tanda Tangan Masih Kosong"},
    };
    const auto asli = test::BacaBerkas(m_asal);
    const std::string belum = m_dir.file("belum.dssp");
    for (const Kasus& k : kasus) {
        SCOPED_TRACE(k.nama);
        const std::string masuk = m_dir.file(std::string(k.nama) + ".csv");
        tulis(std::string(k.nama) + ".csv", k.isi);
        const test::HasilCli h = test::JalankanCli({"import", m_asal, masuk});
        EXPECT_EQ(h.status, 1);
        EXPECT_EQ(h.keluar, "");
        EXPECT_EQ(h.galat, "setoran-cli: " + masuk + ": " + k.galat + "\n");
        EXPECT_EQ(test::BacaBerkas(m_asal), asli);
        // A row refused as it is read leaves a missing data file unmade.
        if (std::string(k.nama) != "ada") {
            EXPECT_EQ(test::JalankanCli({"import", belum, masuk}), h);
            EXPECT_FALSE(fs::exists(belum));
        }
    }
}

TEST_F(ImportCli, OverwritingReplacesTheStoredPaymentsOfTheNumbers) {
    tulis("timpa.csv", "No,Tahun,Bayar,Nilai,Jan,TTD,Kode Billing,Kode Akun Pajak,Kode Jenis Setoran\r\n"
                       "3,2030,7000,9,1,Eko,111111111111111,411128,420\r\n"
                       "40,2030,8000,9,0,Eko,,411128,420\r\n");
    const std::string masuk = m_dir.file("timpa.csv");
    const test::HasilCli tanpa = test::JalankanCli({"import", m_asal, masuk});
    EXPECT_EQ(tanpa.status, 1);
    EXPECT_NE(tanpa.galat.find("baris 2, kolom \"No\""), std::string::npos) << tanpa.galat;

    const test::HasilCli h = test::JalankanCli({"import", "--timpa", m_asal, masuk});
    ASSERT_EQ(h.status, 0) << h.galat;
    EXPECT_EQ(h.keluar, "Diimpor 2 pembayaran: 1 baru, 1 ditimpa; 1 penanda tangan ditambahkan\n");
    Dokumen dokumen;
    dokumen.buka(m_asal, Dokumen::Akses::BacaSaja);
    const TDataSSP tiga = dokumen.baca(dokumen.cariPembayaran(3)->posisi);
    EXPECT_EQ(tiga.Tahun, 2030);
    EXPECT_EQ(tiga.Nilai, 7000); // from "Bayar", not "Nilai"
    EXPECT_EQ(tiga.KodeBilling, "111111111111111");
    EXPECT_EQ(tiga.NTPN, "");
    EXPECT_EQ(tiga.Uraian1, "");
    EXPECT_EQ(dokumen.jumlahPembayaran(), 6);
    EXPECT_EQ(dokumen.penandaTangan(), (std::vector<std::string>{"Budi", "Eko"}));
}

TEST_F(ImportCli, UsageProblems) {
    tulis("a.csv", "No\r\n1\r\n");
    const std::string masuk = m_dir.file("a.csv");
    const std::vector<std::vector<std::string>> salah = {{"import"},
                                                         {"import", m_asal},
                                                         {"import", m_asal, m_dir.file("a.txt")},
                                                         {"import", m_asal, masuk, "--paksa"},
                                                         {"import", m_asal, masuk, "lagi.csv"},
                                                         {"import", masuk, masuk}};
    for (const auto& args : salah) {
        const test::HasilCli h = test::JalankanCli(args);
        EXPECT_EQ(h.status, 2) << args.size();
        EXPECT_EQ(h.keluar, "");
    }
    EXPECT_EQ(test::BacaBerkas(masuk), "No\r\n1\r\n");
    // A missing input is a file problem that names it.
    const test::HasilCli hilang = test::JalankanCli({"import", m_asal, m_dir.file("hilang.xlsx")});
    EXPECT_EQ(hilang.status, 1);
    EXPECT_NE(hilang.galat.find("hilang.xlsx"), std::string::npos) << hilang.galat;
}

// Texts a spreadsheet would take for formulas leave as texts and come back as they were: the program's export of
// the imported file is the first export byte for byte.
TEST_F(ImportCli, FormulaTextsRoundTripByteForByte) {
    const std::string data = m_dir.file("rumus.dssp");
    {
        Dokumen d;
        d.buat(data);
        TDataSSP t;
        t.Tipe = TipeSSP;
        t.Nomor = 1;
        t.Tahun = 2024;
        t.Nilai = 1000;
        t.KodeAkun = "411128";
        t.KodeJenis = "420";
        t.TTD = "@Ani";
        t.Uraian1 = "=HYPERLINK(\"http://contoh\",\"klik\")";
        t.Uraian2 = "+62 811";
        t.Uraian3 = "-";
        t.NoKetetapan = "'=sudah";
        ASSERT_TRUE(d.simpanPembayaran(t).tersimpan());
    }
    const std::string csv = m_dir.file("rumus.csv");
    ASSERT_EQ(test::JalankanProses({"export", data, csv}).status, 0);
    const std::string ditulis = test::BacaBerkas(csv);
    for (const char* sel : {"\"'=HYPERLINK(", ",'+62 811,", ",'-,", ",'@Ani,", ",''=sudah"})
        EXPECT_NE(ditulis.find(sel), std::string::npos) << sel << " in " << ditulis;
    const std::string baru = m_dir.file("baru.dssp");
    const test::HasilCli impor = test::JalankanProses({"import", baru, csv});
    ASSERT_EQ(impor.status, 0) << impor.galat;
    const std::string lagi = m_dir.file("lagi.csv");
    ASSERT_EQ(test::JalankanProses({"export", baru, lagi}).status, 0);
    EXPECT_EQ(test::BacaBerkas(lagi), ditulis);
}

} // namespace
} // namespace setoran
