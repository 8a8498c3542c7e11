#include "Aplikasi.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    const QTemporaryDir folder;
    if (!folder.isValid())
        return 1;
#ifndef _WIN32
    // Widget tests never need a display. The offscreen screen is a desktop's size, so the main window and its
    // frame fit on it as on a user's screen; SETORAN_UJI_LAYAR (WIDTHxHEIGHT) gives a smaller one.
    // Qt for Windows has that platform only with FreeType, which the
    // Windows build leaves out: there the tests use the Windows platform, on whatever screen Wine gives it.
    const QString platform = qEnvironmentVariable("QT_QPA_PLATFORM");
    if (platform.isEmpty() || platform == QLatin1String("offscreen")) {
        const QString layar = folder.filePath(QStringLiteral("layar.json"));
        const QStringList ukuran = qEnvironmentVariable("SETORAN_UJI_LAYAR", QStringLiteral("1280x1024")).split(u'x');
        if (ukuran.size() != 2)
            return 1;
        QFile berkas(layar);
        const QString isi = QStringLiteral(R"({"screens": [{"name": "layar", "x": 0, "y": 0, "width": %1, "height": %2,
                             "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})")
                                .arg(ukuran[0].toInt())
                                .arg(ukuran[1].toInt());
        if (!berkas.open(QIODevice::WriteOnly) || berkas.write(isi.toUtf8()) < 0)
            return 1;
        berkas.close();
        qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + layar).toLocal8Bit());
    }
#endif
    ::testing::InitGoogleTest(&argc, argv);
    Aplikasi app(argc, argv);
    // The program's settings as the program names them, in a folder of the tests' own: the user's stay untouched.
    QCoreApplication::setOrganizationName(QStringLiteral("setoran"));
    QCoreApplication::setApplicationName(QStringLiteral("setoran"));
    for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
        for (const QSettings::Scope lingkup : {QSettings::UserScope, QSettings::SystemScope})
            QSettings::setPath(format, lingkup, folder.filePath(QStringLiteral("pengaturan")));
    return RUN_ALL_TESTS();
}
