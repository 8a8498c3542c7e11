#include "Aplikasi.h"

#include "Dialog.h"
#include "Galat.h"

#include <exception>

Aplikasi::Aplikasi(int& argc, char** argv) : QApplication(argc, argv) {}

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
