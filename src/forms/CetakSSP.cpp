#include "CetakSSP.h"

#include "Bersama.h"
#include "Galat.h"
#include "Pencetak.h"
#include "Unit2.h"
#include "dasar/Error.h"
#include "dokumen/Aturan.h"
#include "print/DariRekaman.h"
#include "print/Lembar.h"
#include "qtcanvas/QtCanvas.h"
#include "text/NomorPajak.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QPrinter>
#include <QSet>

const std::array<PerintahCetak, 9>& perintahCetak() {
    static const std::array<PerintahCetak, 9> daftar{{
        {"mnCetak1", "Cetak Hal 1", {1}},
        {"mnCetak2", "Cetak Hal 2", {2}},
        {"mnCetak3", "Cetak Hal 3", {3}},
        {"mnCetak4", "Cetak Hal 4", {4}},
        {"mnCetak5", "Cetak Hal 5", {5}},
        {"mnCetakall", "Cetak Hal 4 s/d 1", {4, 3, 2, 1}},
        {"mnCetak15", "Cetak Hal 5 s/d 1", {5, 4, 3, 2, 1}},
        {"MenuItem3", "Cetak Hal 1 s/d 4 ", {1, 2, 3, 4}},
        {"MenuItem4", "Cetak Hal 1 s/d 5", {1, 2, 3, 4, 5}},
    }};
    return daftar;
}

namespace {

// The pre-print check; a wrong NPWP shows the taxpayer window. False stops the command.
bool CekCetak(Bersama& b, const setoran::TDataSSP& wp, const setoran::TDataSSP& t) {
    const setoran::Temuan salah = setoran::cekCetak(wp, t);
    if (!salah.ada())
        return true;
    b.dialog->message(QString::fromStdString(salah.pesan), JenisPesan::Peringatan);
    if (salah.isian == setoran::Isian::NPWP)
        b.form2->mintaNPWP();
    return false;
}

// Pkertas then Lkertas against the paper's size in device dots. False stops the command.
bool cekKertas(Bersama& b, const QPrinter& printer) {
    const setoran::UkuranKertas kertas = ukuranKertas(printer);
    for (const auto& pesan : {setoran::Pkertas(kertas), setoran::Lkertas(kertas)}) {
        if (pesan) {
            b.dialog->message(QString::fromStdString(*pesan), JenisPesan::Peringatan);
            return false;
        }
    }
    return true;
}

// A printer's or a preview's paper: the print dialog first when asked; the sheet is always portrait, and the paper
// is checked the way it will be used. False stops the command.
bool siapkanKertas(Bersama& b, QPrinter& printer, bool tanya) {
    if (tanya && !b.dialog->printDialog(printer))
        return false;
    printer.setPageOrientation(QPageLayout::Portrait);
    return cekKertas(b, printer);
}

// A PDF's A4 at the sheet's resolution, checked as a printer's paper is. False stops the command.
bool siapkanA4(Bersama& b, QPrinter& a4) {
    siapkanPdf(a4, QString(), 300);
    return cekKertas(b, a4);
}

// The preview draws the sheets again each time it asks.
template <typename Isi>
void pratinjau(Bersama& b, QPrinter& printer, Isi& isi, const std::vector<int>& lembar, const QImage& stempel) {
    b.dialog->printPreview(printer, [&](QPrinter* p) {
        QPainter painter(p);
        gambarLembarLembar(painter, *p, isi, lembar, b.tebalGaris, stempel);
    });
}

// What a PDF holds, in its proposed name, so that two taxpayers' payment 1 never meet:
// "SSP <NPWP> <No> <Tahun> Lembar <n>", a run of copies as its first and last ("Lembar 1-5").
QString namaPdf(const QString& npwp, const QString& nomor, const QString& tahun, const std::vector<int>& lembar) {
    QString salinan = QString::number(lembar.front());
    if (lembar.size() > 1)
        salinan += QLatin1Char('-') + QString::number(lembar.back());
    return QStringLiteral("SSP %1 %2 %3 Lembar %4.pdf").arg(npwp, nomor, tahun, salinan).simplified();
}

QString judulLembar(const Bersama& b, int n) {
    return QString::fromStdString(setoran::judulLembar(b.teks.judul.toStdString(), n));
}

// The file of one job when the print dialog prints to a file: a run of copies would otherwise leave only its
// last copy, so each job of a run gets its own file, named after the job's title suffix.
QString berkasPekerjaan(const QString& berkas, int n) {
    const QFileInfo info(berkas);
    const QString akhiran = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
    return info.dir().filePath(info.completeBaseName() + QStringLiteral(" Hal %1").arg(n) + akhiran);
}

// One print job per copy, in order; an error ends the run, the job it interrupted is aborted.
void cetakKePrinter(Bersama& b, QPrinter& printer, setoran::IsiLembar& isi, const std::vector<int>& lembar,
                    const QImage& stempel) {
    const QString berkas = printer.outputFileName();
    for (const int n : lembar) {
        printer.setDocName(judulLembar(b, n));
        if (!berkas.isEmpty()) {
            if (lembar.size() > 1)
                printer.setOutputFileName(berkasPekerjaan(berkas, n));
            // The printer would write its file as it goes and leave a half file on a full disk; the PDF writer
            // replaces it only once whole, with the same page and resolution the dialog set up.
            tulisPdf(printer, isi, {n}, b.tebalGaris, stempel);
            b.dialog->printed(printer);
            continue;
        }
        QPainter painter;
        if (!painter.begin(&printer))
            throw setoran::IoError("Printer tidak dapat memulai pencetakan: " + printer.printerName().toStdString());
        try {
            gambarLembarLembar(painter, printer, isi, {n}, b.tebalGaris, stempel);
        } catch (...) {
            printer.abort();
            painter.end();
            throw;
        }
        painter.end();
        b.dialog->printed(printer);
    }
}

// One job with the copies of every payment; an error aborts it.
void cetakSatuPekerjaan(Bersama& b, QPrinter& printer, std::vector<setoran::IsiLembar>& isi,
                        const std::vector<int>& lembar, const QImage& stempel) {
    if (!printer.outputFileName().isEmpty()) {
        tulisPdf(printer, isi, lembar, b.tebalGaris, stempel);
        b.dialog->printed(printer);
        return;
    }
    QPainter painter;
    if (!painter.begin(&printer))
        throw setoran::IoError("Printer tidak dapat memulai pencetakan: " + printer.printerName().toStdString());
    try {
        gambarLembarLembar(painter, printer, isi, lembar, b.tebalGaris, stempel);
    } catch (...) {
        printer.abort();
        painter.end();
        throw;
    }
    painter.end();
    b.dialog->printed(printer);
}

// At most a screenful of lines, the rest counted.
QString daftarBaris(const QStringList& baris) {
    constexpr int Terbanyak = 10;
    if (baris.size() <= Terbanyak)
        return baris.join(QLatin1Char('\n'));
    return baris.mid(0, Terbanyak).join(QLatin1Char('\n')) +
           QStringLiteral("\n... dan %1 lainnya").arg(baris.size() - Terbanyak);
}

// The PDF of each payment in folder, under its single command's name. Empty, after saying why, when two payments
// would share a name or the user does not want files there replaced.
std::vector<QString> namaPdfBanyak(Bersama& b, const QString& folder, const std::vector<setoran::TDataSSP>& bayar,
                                   const QString& npwp, const std::vector<int>& lembar) {
    const QDir dir(folder);
    std::vector<QString> nama;
    QSet<QString> dipakai;
    QStringList ganda;
    QStringList ada;
    for (const setoran::TDataSSP& t : bayar) {
        const QString pendek = namaPdf(npwp, QString::number(t.Nomor), QString::number(t.Tahun), lembar);
        // As the user sees paths, so that a message naming the file names it that way.
        const QString berkas = QDir::toNativeSeparators(dir.filePath(pendek));
        // Only a damaged file holds a number twice; one payment's PDF would replace the other's.
        if (dipakai.contains(berkas) && !ganda.contains(pendek))
            ganda << pendek;
        dipakai.insert(berkas);
        if (QFileInfo::exists(berkas))
            ada << pendek;
        nama.push_back(berkas);
    }
    if (!ganda.isEmpty()) {
        b.dialog->message(QStringLiteral("Lebih dari satu SSP terpilih akan tersimpan dengan nama PDF yang sama; "
                                         "tidak ada PDF yang disimpan:\n") +
                              daftarBaris(ganda),
                          JenisPesan::Peringatan);
        return {};
    }
    // A name the user has not chosen replaces nothing unless asked.
    if (!ada.isEmpty() && !b.dialog->question(QStringLiteral("File berikut sudah ada di folder %1:\n%2\nTimpa?")
                                                  .arg(QDir::toNativeSeparators(folder), daftarBaris(ada))))
        return {};
    return nama;
}

} // namespace

void cetakSSP(Bersama& b, const setoran::TDataSSP& wp, const setoran::TDataSSP& t, const QString& nomor,
              const std::vector<int>& lembar, KeluaranCetak keluaran) {
    if (lembar.empty() || !CekCetak(b, wp, t))
        return;
    setoran::IsiLembar isi = setoran::isiLembar(wp, t);
    const QImage stempel = muatStempel(b.folder, QString::fromStdString(isi.npwp));

    switch (keluaran) {
    case KeluaranCetak::Printer: {
        QPrinter printer(QPrinter::HighResolution);
        if (!siapkanKertas(b, printer, true))
            return;
        setoran::periksaLembar(isi);
        cetakKePrinter(b, printer, isi, lembar, stempel);
        break;
    }
    case KeluaranCetak::Pratinjau: {
        QPrinter printer(QPrinter::HighResolution);
        if (!siapkanKertas(b, printer, false))
            return;
        setoran::periksaLembar(isi);
        printer.setDocName(lembar.size() == 1 ? judulLembar(b, lembar.front()) : b.teks.judul);
        pratinjau(b, printer, isi, lembar, stempel);
        break;
    }
    case KeluaranCetak::Pdf: {
        QPrinter a4;
        if (!siapkanA4(b, a4))
            return;
        const QString filter = QStringLiteral("PDF (*.pdf)");
        const QString usulan =
            namaPdf(QString::fromStdString(isi.npwp), nomor, QString::fromStdString(isi.tahun), lembar);
        const PilihanSimpan pilihan =
            b.dialog->saveFileName(QStringLiteral("Simpan PDF"), filter, b.jalurTampil(usulan));
        if (pilihan.nama.isEmpty())
            return;
        const QString berkas = b.jalur(namaDenganAkhiran(pilihan, filter));
        tulisPdf(berkas, lembar.size() == 1 ? judulLembar(b, lembar.front()) : b.teks.judul, isi, lembar, b.tebalGaris,
                 stempel, 300);
        b.dialog->message(QStringLiteral("SSP Sudah di Simpan sebagai PDF:\n") + QDir::toNativeSeparators(berkas),
                          JenisPesan::Informasi);
        break;
    }
    }
}

void cetakBanyakSSP(Bersama& b, const setoran::TDataSSP& wp, const std::vector<setoran::TDataSSP::Bytes>& pembayaran,
                    const std::vector<int>& lembar, KeluaranCetak keluaran) {
    if (lembar.empty() || pembayaran.empty())
        return;
    const std::vector<setoran::TolakCetak> tolak = setoran::periksaCetak(wp, pembayaran);
    if (!tolak.empty()) {
        const setoran::Temuan& pertama = tolak.front().temuan;
        if (pertama.isian == setoran::Isian::NPWP) {
            b.dialog->message(QString::fromStdString(pertama.pesan), JenisPesan::Peringatan);
            b.form2->mintaNPWP();
            return;
        }
        QStringList baris;
        for (const setoran::TolakCetak& t : tolak)
            baris << QStringLiteral("No %1: %2").arg(t.nomor).arg(QString::fromStdString(t.temuan.pesan));
        b.dialog->message(QStringLiteral("SSP terpilih berikut tidak dapat dicetak; tidak ada yang dicetak:\n") +
                              daftarBaris(baris),
                          JenisPesan::Peringatan);
        return;
    }
    std::vector<setoran::TDataSSP> bayar;
    bayar.reserve(pembayaran.size());
    for (const setoran::TDataSSP::Bytes& r : pembayaran)
        bayar.push_back(setoran::TDataSSP::decode(r.data()));
    const auto isiKe = [&](std::size_t i) { return setoran::isiLembar(wp, bayar[i]); };
    const QString npwp = QString::fromStdString(wp.nomorNPWP());
    const QImage stempel = muatStempel(b.folder, npwp);
    const QString judul = b.teks.judul + QStringLiteral(" %1 SSP").arg(bayar.size());
    const auto semua = [&] {
        std::vector<setoran::IsiLembar> isi;
        for (std::size_t i = 0; i < bayar.size(); ++i)
            isi.push_back(isiKe(i));
        return isi;
    };

    switch (keluaran) {
    case KeluaranCetak::Printer: {
        QPrinter printer(QPrinter::HighResolution);
        if (!siapkanKertas(b, printer, true))
            return;
        printer.setDocName(judul);
        std::vector<setoran::IsiLembar> isi = semua();
        cetakSatuPekerjaan(b, printer, isi, lembar, stempel);
        break;
    }
    case KeluaranCetak::Pratinjau: {
        QPrinter printer(QPrinter::HighResolution);
        if (!siapkanKertas(b, printer, false))
            return;
        printer.setDocName(judul);
        std::vector<setoran::IsiLembar> isi = semua();
        pratinjau(b, printer, isi, lembar, stempel);
        break;
    }
    case KeluaranCetak::Pdf: {
        QPrinter a4;
        if (!siapkanA4(b, a4))
            return;
        const QString folder = b.dialog->folderName(QStringLiteral("Simpan PDF ke Folder"), b.folder);
        if (folder.isEmpty())
            return;
        const std::vector<QString> nama = namaPdfBanyak(b, b.jalur(folder), bayar, npwp, lembar);
        if (nama.empty())
            return;
        const QString tampil = QDir::toNativeSeparators(b.jalur(folder));
        std::size_t tertulis = 0;
        try {
            tulisPdfBanyak(nama, lembar.size() == 1 ? judulLembar(b, lembar.front()) : b.teks.judul, isiKe, lembar,
                           b.tebalGaris, stempel, 300, tertulis);
        } catch (const setoran::IoError& e) {
            if (tertulis == 0)
                throw;
            // The files before the failure are whole and stay; the user learns which part is missing.
            b.dialog->message(pesanGalat(e.what()) + QStringLiteral("\n\n%1 dari %2 PDF sudah tersimpan di folder:\n%3")
                                                         .arg(tertulis)
                                                         .arg(nama.size())
                                                         .arg(tampil),
                              JenisPesan::Peringatan);
            return;
        }
        b.dialog->message(
            QStringLiteral("%1 SSP Sudah di Simpan sebagai PDF di folder:\n%2").arg(nama.size()).arg(tampil),
            JenisPesan::Informasi);
        break;
    }
    }
}
