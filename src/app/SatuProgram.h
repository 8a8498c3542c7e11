#pragma once

#include <QLocalServer>
#include <QObject>
#include <QString>

#include <functional>

/// One program per user takes the data files the user opens from outside: a start with a file, while the program
/// runs, hands the file to it over a local socket that only the user can reach, and ends.
class SatuProgram : public QObject {
public:
    /// Hands berkas to the user's running program; false when none takes it (none runs, or it does not answer).
    static bool kirim(const QString& berkas);

    /// Takes the files later starts hand over and passes each to buka, unless another program of the user
    /// already takes them.
    explicit SatuProgram(std::function<void(const QString&)> buka);

private:
    void terima();

    std::function<void(const QString&)> m_buka;
    QLocalServer m_server;
};
