#include "Aplikasi.h"
#include "Dialog.h"
#include "Program.h"

#if SETORAN_SATU_PROGRAM
#include "SatuProgram.h"
#endif

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>
#include <iostream>
#include <iterator>
#include <string>

namespace {

const char* const Bantuan =
    "Pemakaian: setoran [--folder-pengguna] [OPSI QT...] [FILE]\n"
    "Pranala SSP: mengisi, menyimpan, mencetak dan menjumlah Surat Setoran Pajak (SSP).\n"
    "\n"
    "  FILE               file data (.dssp) yang dibuka saat program mulai, tanpa membuka file data lain;\n"
    "                     bila program sudah berjalan, file dibuka di program itu\n"
    "  --folder-pengguna  bekerja di folder data pengguna, Setoran di folder Dokumen, yang dibuat bila\n"
    "                     belum ada (begitulah program dijalankan dari menu desktop); tanpa opsi ini\n"
    "                     program bekerja di folder saat ini\n"
    "  -h, --help         tampilkan bantuan ini, lalu keluar\n"
    "  -v, --version      tampilkan versi program, lalu keluar\n"
    "\n"
    "Di folder kerjanya program menyimpan tanpajudul1.dssp (file data yang dibuka saat mulai tanpa FILE),\n"
    "sejarah.dsj (file data yang terakhir dipakai) dan Setor.kset (daftar kode setoran dan tebal garis\n"
    "cetakan), dan mencari gambar cap bernama NPWP.png.\n";

// Qt's own options, which QApplication takes out of the arguments: those followed by a value, then the others.
const char* const OpsiQtBernilai[] = {
    "platform",     "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry",
    "qwindowicon",  "qwindowtitle",       "session",       "style",  "stylesheet",
    "display",      "geometry",           "title",         "name",   "visual",
    "qmljsdebugger"};
const char* const OpsiQtTunggal[] = {"reverse", "widgetcount", "nograb", "dograb", "sync"};

struct Argumen {
    bool bantuan = false;
    bool versi = false;
    bool folderPengguna = false;
    std::string berkas;
    std::string salah; // why the arguments are refused; empty when they are not
};

// Qt takes "-opsi" and "--opsi", with its value after "=" or as the next argument.
Argumen bacaArgumen(int argc, char** argv) {
    Argumen a;
    bool hanyaBerkas = false;
    for (int i = 1; i < argc && a.salah.empty(); ++i) {
        const std::string arg = argv[i];
        if (hanyaBerkas || arg.empty() || arg[0] != '-' || arg == "-") {
            if (!a.berkas.empty())
                a.salah = "hanya satu FILE yang dapat dibuka: " + arg;
            a.berkas = arg;
        } else if (arg == "--") {
            hanyaBerkas = true;
        } else if (arg == "-h" || arg == "--help") {
            a.bantuan = true;
        } else if (arg == "-v" || arg == "--version") {
            a.versi = true;
        } else if (arg == "--folder-pengguna") {
            a.folderPengguna = true;
        } else {
            const std::size_t awal = arg.compare(0, 2, "--") == 0 ? 2 : 1;
            const std::size_t sama = arg.find('=');
            const bool adaNilai = sama != std::string::npos;
            const std::string nama = arg.substr(awal, adaNilai ? sama - awal : std::string::npos);
            const auto bernama = [&nama](const char* n) { return nama == n; };
            if (std::any_of(std::begin(OpsiQtBernilai), std::end(OpsiQtBernilai), bernama)) {
                if (!adaNilai && ++i >= argc)
                    a.salah = "opsi " + arg + " perlu nilai";
            } else if (adaNilai || std::none_of(std::begin(OpsiQtTunggal), std::end(OpsiQtTunggal), bernama)) {
                a.salah = "opsi tidak dikenal: " + arg;
            }
        }
    }
    return a;
}

// The user's data folder, made when missing; empty when it cannot be made.
QString siapkanFolderPengguna() {
    const QString folder =
        QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)).filePath(QStringLiteral("Setoran"));
    return QDir().mkpath(folder) && QDir::setCurrent(folder) ? folder : QString();
}

} // namespace

int main(int argc, char** argv) {
    // Answered before Qt starts: no display is needed and no file is touched.
    const Argumen argumen = bacaArgumen(argc, argv);
    if (!argumen.salah.empty()) {
        std::cerr << "setoran: " << argumen.salah << "\nLihat: setoran --help\n";
        return 2;
    }
    if (argumen.bantuan) {
        std::cout << Bantuan;
        return 0;
    }
    if (argumen.versi) {
        std::cout << "setoran " SETORAN_VERSI "\n";
        return 0;
    }

    Aplikasi app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("setoran"));
    QCoreApplication::setApplicationName(QStringLiteral("setoran"));
    // Ties the windows to the menu entry and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("setoran"));

    // Named from the folder it was given in, before the program moves to its own.
    const QString berkas =
        argumen.berkas.empty() ? QString() : QFileInfo(QString::fromLocal8Bit(argumen.berkas)).absoluteFilePath();
#if SETORAN_SATU_PROGRAM
    if (!berkas.isEmpty() && SatuProgram::kirim(berkas))
        return 0;
#endif

    // The application title heads the message boxes; it is not Qt's display name, which Qt would append to
    // every window's title.
    QtDialog dialog(QString::fromUtf8(TeksBawaan::JudulAplikasi));
    QString folder = QDir::currentPath();
    if (argumen.folderPengguna) {
        folder = siapkanFolderPengguna();
        if (folder.isEmpty()) {
            dialog.message(QStringLiteral("Folder data di folder Dokumen tidak dapat dibuat."), JenisPesan::Peringatan);
            return 1;
        }
    }
    Program program(dialog, folder);
    if (!program.mulai(berkas))
        return 1;
#if SETORAN_SATU_PROGRAM
    SatuProgram satu([&program](const QString& lain) { program.bukaBerkas(lain); });
#endif
    return app.exec();
}
