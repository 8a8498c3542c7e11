#include "Aplikasi.h"
#include "Dialog.h"
#include "Program.h"

#include <QDir>

int main(int argc, char** argv) {
    Aplikasi app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("setoran"));
    QCoreApplication::setApplicationName(QStringLiteral("setoran"));

    // The application title heads the message boxes; it is not Qt's display name, which Qt would append to
    // every window's title.
    QtDialog dialog(QString::fromUtf8(TeksBawaan::JudulAplikasi));
    Program program(dialog, QDir::currentPath());
    if (!program.mulai())
        return 1;
    return app.exec();
}
