#pragma once

#include <QApplication>
#include <QTranslator>

class Dialog;

/// The application object. An error that escapes a command (a failed read or write, a number that does
/// not convert) ends that command and is reported in a message box; the program goes on. Nothing is logged.
/// Qt's own texts (file and print dialogs, buttons, context menus) speak Indonesian, and every button shows
/// when it has the keyboard focus.
class Aplikasi : public QApplication {
public:
    Aplikasi(int& argc, char** argv);

    /// Where the error report goes; the program's dialog seam.
    void setDialog(Dialog* dialog) { m_dialog = dialog; }
    bool notify(QObject* receiver, QEvent* event) override;

    /// Reports an error the way notify() does; for commands run outside an event.
    void laporkan(const QString& message);

    /// The folder of the Indonesian translation of Qt's texts, beside the program's folder.
    static QString folderTerjemahan();

private:
    Dialog* m_dialog = nullptr;
    QTranslator m_terjemahanQt;
};
