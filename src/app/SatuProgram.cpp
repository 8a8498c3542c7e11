#include "SatuProgram.h"

#include <QDir>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QTimer>

namespace {

// A file's path and its line end; a longer line is no path.
constexpr qint64 BatasPesan = 64 * 1024;
constexpr int TungguMs = 3000;
const QByteArray Diterima = QByteArrayLiteral("ok\n");

// In the user's runtime folder, which no other user can enter.
QString namaSoket() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation)).filePath(QStringLiteral("setoran"));
}

} // namespace

bool SatuProgram::kirim(const QString& berkas) {
    QLocalSocket soket;
    soket.connectToServer(namaSoket());
    if (!soket.waitForConnected(TungguMs))
        return false;
    soket.write(berkas.toUtf8() + '\n');
    if (!soket.waitForBytesWritten(TungguMs))
        return false;
    // The answer comes once the program has the path, before it opens the file and asks its questions.
    QByteArray jawaban;
    while (jawaban.size() < Diterima.size() && soket.waitForReadyRead(TungguMs))
        jawaban += soket.readAll();
    return jawaban == Diterima;
}

SatuProgram::SatuProgram(std::function<void(const QString&)> buka) : m_buka(std::move(buka)) {
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    const QString nama = namaSoket();
    if (!m_server.listen(nama)) {
        // A socket left by a program that ended without removing it answers no one.
        if (m_server.serverError() != QAbstractSocket::AddressInUseError)
            return;
        QLocalSocket soket;
        soket.connectToServer(nama);
        if (soket.waitForConnected(TungguMs))
            return;
        QLocalServer::removeServer(nama);
        if (!m_server.listen(nama))
            return;
    }
    connect(&m_server, &QLocalServer::newConnection, this, &SatuProgram::terima);
}

void SatuProgram::terima() {
    while (QLocalSocket* soket = m_server.nextPendingConnection()) {
        connect(soket, &QLocalSocket::disconnected, soket, &QObject::deleteLater);
        connect(soket, &QLocalSocket::readyRead, this, [this, soket] {
            if (!soket->canReadLine()) {
                if (soket->bytesAvailable() > BatasPesan)
                    soket->abort();
                return;
            }
            const QByteArray baris = soket->readLine(BatasPesan + 1);
            if (!baris.endsWith('\n')) {
                soket->abort();
                return;
            }
            const QString berkas = QString::fromUtf8(baris.chopped(1));
            soket->write(Diterima);
            soket->disconnectFromServer();
            // Opened from the event loop, after the answer has gone: opening may ask questions.
            QTimer::singleShot(0, this, [this, berkas] { m_buka(berkas); });
        });
    }
}
