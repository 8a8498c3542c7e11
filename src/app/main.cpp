#include "Aplikasi.h"
#include "Dialog.h"
#include "Program.h"
#include "Unit1.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>
#include <initializer_list>
#include <iostream>
#include <string>
#include <vector>

namespace {

const char* const Bantuan =
    "Pemakaian: setoran [--folder-pengguna] [FILE] [OPSI QT...]\n"
    "Pranala SSP: mengisi, menyimpan, mencetak dan menjumlah Surat Setoran Pajak (SSP).\n"
    "\n"
    "  --folder-pengguna  bekerja di folder data pengguna, Setoran di folder Dokumen, yang dibuat bila\n"
    "                     belum ada (begitulah program dijalankan dari menu desktop); tanpa opsi ini\n"
    "                     program bekerja di folder saat ini\n"
    "  FILE               file data (.dssp) yang dibuka setelah mulai, seperti bila dipilih dari sejarah\n"
    "  -h, --help         tampilkan bantuan ini, lalu keluar\n"
    "  -v, --version      tampilkan versi program, lalu keluar\n"
    "\n"
    "Di folder kerjanya program menyimpan tanpajudul1.dssp (file data yang dibuka saat mulai), sejarah.dsj\n"
    "(file data yang terakhir dipakai) dan Setor.kset (daftar kode setoran dan tebal garis cetakan), dan\n"
    "mencari gambar cap bernama NPWP.png.\n";

// The user's data folder, made when missing; empty when it cannot be made.
QString siapkanFolderPengguna() {
    const QString folder =
        QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)).filePath(QStringLiteral("Setoran"));
    return QDir().mkpath(folder) && QDir::setCurrent(folder) ? folder : QString();
}

} // namespace

int main(int argc, char** argv) {
    // Answered before Qt starts: no display is needed and no file is touched.
    const std::vector<std::string> argumen(argv + 1, argv + argc);
    const auto ada = [&argumen](std::initializer_list<const char*> nama) {
        return std::any_of(argumen.begin(), argumen.end(), [nama](const std::string& a) {
            return std::any_of(nama.begin(), nama.end(), [&a](const char* n) { return a == n; });
        });
    };
    if (ada({"--help", "-h"})) {
        std::cout << Bantuan;
        return 0;
    }
    if (ada({"--version", "-v"})) {
        std::cout << "setoran " SETORAN_VERSI "\n";
        return 0;
    }

    Aplikasi app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("setoran"));
    QCoreApplication::setApplicationName(QStringLiteral("setoran"));
    // Ties the windows to the menu entry and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("setoran"));

    // The application title heads the message boxes; it is not Qt's display name, which Qt would append to
    // every window's title.
    QtDialog dialog(QString::fromUtf8(TeksBawaan::JudulAplikasi));
    // A data file named on the command line, as the desktop names the ".dssp" file opened with the program; taken
    // before the working folder changes. Qt has removed its own options by now.
    QString berkas;
    for (const QString& a : QCoreApplication::arguments().mid(1))
        if (!a.startsWith(QLatin1Char('-')))
            berkas = QFileInfo(a).absoluteFilePath();
    QString folder = QDir::currentPath();
    if (ada({"--folder-pengguna"})) {
        folder = siapkanFolderPengguna();
        if (folder.isEmpty()) {
            dialog.message(QStringLiteral("Folder data di folder Dokumen tidak dapat dibuat."), JenisPesan::Peringatan);
            return 1;
        }
    }
    Program program(dialog, folder);
    if (!program.mulai())
        return 1;
    if (!berkas.isEmpty())
        program.form1()->bukaDariSejarah(berkas);
    return app.exec();
}
