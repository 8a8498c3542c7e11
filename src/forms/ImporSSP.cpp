#include "ImporSSP.h"

#include "Bersama.h"
#include "Perabot.h"

#include "dasar/Error.h"
#include "report/Impor.h"

#include <QDir>

using namespace perabot;

QString daftarNomor(const std::vector<std::uint16_t>& nomor) {
    QStringList bagian;
    for (std::size_t i = 0; i < nomor.size();) {
        std::size_t j = i;
        while (j + 1 < nomor.size() && nomor[j + 1] == nomor[j] + 1)
            ++j;
        bagian << (j == i ? QString::number(nomor[i]) : QStringLiteral("%1-%2").arg(nomor[i]).arg(nomor[j]));
        i = j + 1;
    }
    return bagian.join(QStringLiteral(", "));
}

void imporDataSSP(Bersama& b) {
    const QString nama =
        b.dialog->openFileName(QStringLiteral("Tabel SSP (*.xlsx *.csv)"), QStringLiteral("Impor Data SSP"));
    if (nama.isEmpty())
        return;
    const QString jalur = QDir::toNativeSeparators(b.jalur(nama));
    setoran::OpsiImpor opsi;
    opsi.timpa = [&b](const std::vector<std::uint16_t>& nomor) {
        return b.dialog->question(
            QStringLiteral("No %1 sudah ada di file data.\nTimpa dengan isi tabel?").arg(daftarNomor(nomor)));
    };
    opsi.saranTimpa = "tidak ada pembayaran yang diimpor";
    // Rows that look paid already are refused, listed, as the command line refuses them without its option.
    opsi.katalog = &b.kerja->tempo().katalog;
    QStringList peringatan;
    opsi.peringatan = [&peringatan](const std::string& pesan) { peringatan << dariUtf8(pesan); };
    setoran::HasilImpor h;
    try {
        h = setoran::ImporDataSSP(
            b.jalurLokal(nama), [&b]() -> setoran::Dokumen& { return b.dokumen(); }, opsi);
    } catch (const setoran::IoError&) {
        // A failed read or write is reported as every command's is; its text says nothing was imported.
        throw;
    } catch (const setoran::Error& e) {
        QString pesan =
            QStringLiteral("Data SSP tidak diimpor, file data tetap seperti semula.\n") + dariUtf8(e.what());
        if (!peringatan.isEmpty())
            pesan += QStringLiteral("\n\n") + peringatan.join(QLatin1Char('\n'));
        b.dialog->message(pesan, JenisPesan::Peringatan);
        return;
    }
    QString pesan = QStringLiteral("Data SSP sudah diimpor dari:\n%1\n\n%2 pembayaran: %3 baru, %4 ditimpa; %5 penanda "
                                   "tangan ditambahkan.")
                        .arg(jalur)
                        .arg(h.nomor.size())
                        .arg(h.baru)
                        .arg(h.ditimpa)
                        .arg(h.penandaTangan);
    if (!h.nomor.empty())
        pesan += QStringLiteral("\nNo: ") + daftarNomor(h.nomor);
    if (!peringatan.isEmpty())
        pesan += QStringLiteral("\n\n") + peringatan.join(QLatin1Char('\n'));
    b.dialog->message(pesan, JenisPesan::Informasi);
}
