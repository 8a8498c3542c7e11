#include "Aplikasi.h"

#include "Dialog.h"
#include "Galat.h"
#include "GayaProgram.h"

#include <QDir>
#include <QIcon>
#include <QLocale>

#include <exception>

Aplikasi::Aplikasi(int& argc, char** argv) : QApplication(argc, argv) {
    setStyle(new GayaProgram);
    // The icon of the desktop's icon theme, in every window of the program.
    Q_INIT_RESOURCE(ikon);
    QIcon ikon;
    for (const int ukuran : {16, 24, 32, 48, 64, 128, 256})
        ikon.addFile(QStringLiteral(":/ikon/setoran-%1.png").arg(ukuran), QSize(ukuran, ukuran));
    setWindowIcon(ikon);
    // Dates and numbers in Qt's dialogs as Indonesians write them.
    QLocale::setDefault(QLocale(QLocale::Indonesian, QLocale::Indonesia));
    // Qt ships no Indonesian; without the file the dialogs stay in English and the program works on.
    if (m_terjemahanQt.load(QStringLiteral("qt_id"), folderTerjemahan()))
        installTranslator(&m_terjemahanQt);
}

QString Aplikasi::folderTerjemahan() {
    return QDir::cleanPath(QDir(applicationDirPath()).filePath(QStringLiteral(SETORAN_TERJEMAHAN)));
}

bool Aplikasi::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        laporkan(pesanGalat(e.what()));
    } catch (...) {
        laporkan(QStringLiteral("Terjadi kesalahan yang tidak dikenal."));
    }
    return false;
}

void Aplikasi::laporkan(const QString& message) {
    if (m_dialog)
        m_dialog->message(message, JenisPesan::Peringatan);
}
