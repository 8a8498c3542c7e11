#include "ProgramFixture.h"

#include "ImporSSP.h"

#include "dokumen/Dokumen.h"
#include "report/Impor.h"

#include <QAbstractItemModel>

#include <fstream>

namespace setoran::test {
namespace {

const char* const Judul = "No,Tahun,Nilai,Kode Akun Pajak,Kode Jenis Setoran,Uraian,Mar,TTD,Tanggal\r\n";

// Each number's payment is of its own year, so that no two look paid twice.
std::string rekam(int nomor, const std::string& tahun = "", const std::string& uraian = "Dari tabel") {
    return std::to_string(nomor) + "," + (tahun.empty() ? std::to_string(2020 + nomor) : tahun) +
           ",250000,411128,420," + uraian + ",1,Budi,5 Maret 2026\r\n";
}

// File > "Impor Data SSP…", answered through the dialog seam.
class ImporSSPTest : public ProgramTest {
protected:
    void SetUp() override { mulai(); }

    QString tabelCsv(const std::string& isi) {
        const std::string jalur = file("tabel.csv");
        std::ofstream(jalur, std::ios::binary) << Judul << isi;
        return QString::fromStdString(jalur);
    }
    void impor(const QString& jalur) {
        dialog.fileNames.push_back(jalur);
        menu("mnImpor");
    }
    bool tersimpan(std::uint16_t nomor) { return b().dokumen().cariPembayaran(nomor).has_value(); }
};

TEST_F(ImporSSPTest, ImportsEveryRowAndTellsTheNumbers) {
    const QString jalur = tabelCsv(rekam(3) + rekam(4) + rekam(5) + rekam(9));
    impor(jalur);
    EXPECT_EQ(dialog.fileFilters.last(), QStringLiteral("Tabel SSP (*.xlsx *.csv)"));
    EXPECT_EQ(dialog.openTitles.last(), QStringLiteral("Impor Data SSP"));
    ASSERT_EQ(dialog.messages.size(), 1) << dialog.lastMessage().toStdString();
    EXPECT_EQ(dialog.lastKind(), JenisPesan::Informasi);
    EXPECT_EQ(dialog.lastMessage(),
              QStringLiteral("Data SSP sudah diimpor dari:\n%1\n\n4 pembayaran: 4 baru, 0 ditimpa; 1 penanda tangan "
                             "ditambahkan.\nNo: 3-5, 9")
                  .arg(QDir::toNativeSeparators(jalur)));
    // The table and the signer choice follow the file.
    EXPECT_EQ(baris(), 4);
    EXPECT_NE(combo("ComboBox3")->findText(QStringLiteral("Budi")), -1);
}

TEST_F(ImporSSPTest, ARefusedRowImportsNothingAndIsToldAsTheCommandLineTellsIt) {
    const QString jalur = tabelCsv(rekam(3) + rekam(4, "dua ribu") + rekam(5) + rekam(6, "20x6"));
    std::string alasan;
    try {
        ImporDataSSP(jalur.toStdString(), [this]() -> Dokumen& { return b().dokumen(); }, {});
    } catch (const Error& e) {
        alasan = e.what();
    }
    ASSERT_NE(alasan.find("baris 3, kolom \"Tahun\""), std::string::npos) << alasan;
    ASSERT_NE(alasan.find("\nbaris 5, kolom \"Tahun\""), std::string::npos) << alasan;

    impor(jalur);
    EXPECT_EQ(dialog.lastKind(), JenisPesan::Peringatan);
    EXPECT_EQ(dialog.lastMessage(), QStringLiteral("Data SSP tidak diimpor, file data tetap seperti semula.\n") +
                                        QString::fromStdString(alasan));
    EXPECT_EQ(baris(), 0);
    EXPECT_FALSE(tersimpan(3));
}

TEST_F(ImporSSPTest, StoredNumbersAreWrittenOverOnlyWhenTheUserAgrees) {
    ASSERT_TRUE(b().dokumen().simpanPembayaran(pembayaran(4)).tersimpan());
    ASSERT_TRUE(b().dokumen().simpanPembayaran(pembayaran(5)).tersimpan());
    const QString jalur = tabelCsv(rekam(3) + rekam(4) + rekam(5));

    impor(jalur); // "Tidak"
    EXPECT_EQ(dialog.questions, QStringList{QStringLiteral("No 4-5 sudah ada di file data.\nTimpa dengan isi tabel?")});
    EXPECT_EQ(dialog.lastKind(), JenisPesan::Peringatan);
    EXPECT_TRUE(dialog.lastMessage().endsWith(
        QStringLiteral("baris 3, kolom \"No\": No 4 sudah ada di file data; tidak ada pembayaran yang diimpor\n"
                       "baris 4, kolom \"No\": No 5 sudah ada di file data; tidak ada pembayaran yang diimpor")))
        << dialog.lastMessage().toStdString();
    EXPECT_FALSE(tersimpan(3));

    dialog.answers.push_back(true);
    impor(jalur);
    EXPECT_EQ(dialog.lastKind(), JenisPesan::Informasi);
    EXPECT_TRUE(dialog.lastMessage().contains(QStringLiteral("3 pembayaran: 1 baru, 2 ditimpa")))
        << dialog.lastMessage().toStdString();
    EXPECT_EQ(baris(), 3);
    EXPECT_EQ(b().dokumen().baca(b().dokumen().cariPembayaran(4)->posisi).Uraian1, "Dari tabel");
}

TEST_F(ImporSSPTest, AFileThatOnlyReadsOrACancelledChoiceWritesNothing) {
    menu("mnImpor"); // cancelled
    EXPECT_TRUE(dialog.messages.isEmpty());

    const std::string jalur = file("baca.dssp");
    {
        Dokumen d;
        d.buat(jalur);
    }
    const QString csv = tabelCsv(rekam(3));
    dialog.answers.push_back(true); // open it for reading only, alongside the copy that holds it
    Dokumen lain;
    lain.buka(jalur, Dokumen::Akses::BacaTulis);
    ASSERT_TRUE(form1()->bukaBerkas(QString::fromStdString(jalur)));
    ASSERT_TRUE(b().kerja->hanyaBaca());
    dialog.messages.clear();
    impor(csv);
    EXPECT_EQ(dialog.lastKind(), JenisPesan::Peringatan);
    EXPECT_TRUE(dialog.lastMessage().startsWith(QStringLiteral("Data SSP tidak diimpor")))
        << dialog.lastMessage().toStdString();
    EXPECT_FALSE(lain.cariPembayaran(3).has_value());
}

TEST(DaftarNomor, RunsOfNumbersAreShortened) {
    const struct {
        std::vector<std::uint16_t> nomor;
        const char* teks;
    } kasus[] = {
        {{}, ""},
        {{7}, "7"},
        {{1, 2}, "1-2"},
        {{3, 4, 5, 9, 11, 12}, "3-5, 9, 11-12"},
        {{9, 3, 4}, "9, 3-4"},
        {{65534, 65535}, "65534-65535"},
    };
    for (const auto& k : kasus)
        EXPECT_EQ(daftarNomor(k.nomor), QLatin1String(k.teks));
}

} // namespace
} // namespace setoran::test
