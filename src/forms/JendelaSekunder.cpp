#include "JendelaSekunder.h"

#include <QCloseEvent>
#include <QHideEvent>
#include <QWindow>

JendelaSekunder::JendelaSekunder(QWidget* mainWindow, Peran peran)
    : QWidget(nullptr, peran == Peran::Pertanyaan ? Qt::Window | Qt::WindowStaysOnTopHint : Qt::Window),
      m_mainWindow(mainWindow), m_peran(peran) {}

void JendelaSekunder::tampilkanDiAtas() {
    tampilkan();
    matikanUtama();
}

void JendelaSekunder::matikanUtama() {
    if (m_mainWindow && m_peran == Peran::Sekunder)
        m_mainWindow->setEnabled(false);
}

void JendelaSekunder::tampilkanSaja() {
    tampilkan();
}

void JendelaSekunder::tampilkan() {
    // Transient for the main window, so the window system keeps it above the program's windows. Not a Qt
    // child: disabling the main window would disable it too.
    if (m_mainWindow) {
        winId();
        m_mainWindow->winId();
        windowHandle()->setTransientParent(m_mainWindow->windowHandle());
    }
    show();
    raise();
    activateWindow();
}

void JendelaSekunder::aktifkanUtama() {
    if (m_mainWindow && m_peran == Peran::Sekunder)
        m_mainWindow->setEnabled(true);
}

void JendelaSekunder::closeEvent(QCloseEvent* event) {
    aktifkanUtama();
    QWidget::closeEvent(event);
}

void JendelaSekunder::hideEvent(QHideEvent* event) {
    // A hide() from code ends the window's turn as a close does; minimising it (a spontaneous hide) does not.
    if (!event->spontaneous())
        aktifkanUtama();
    QWidget::hideEvent(event);
}
