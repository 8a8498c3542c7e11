#include "Aplikasi.h"
#include "Dialog.h"
#include "Program.h"

#include <QDir>

int main(int argc, char** argv) {
    Aplikasi app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("setoran"));
    QCoreApplication::setApplicationName(QStringLiteral("setoran"));
    QGuiApplication::setApplicationDisplayName(QString::fromUtf8(TeksBawaan::JudulAplikasi));

    QtDialog dialog;
    Program program(dialog, QDir::currentPath());
    if (!program.mulai())
        return 1;
    return app.exec();
}
