#include "JendelaSekunder.h"

#include <QCloseEvent>
#include <QHideEvent>

JendelaSekunder::JendelaSekunder(QWidget* mainWindow, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint), m_mainWindow(mainWindow) {}

void JendelaSekunder::tampilkanDiAtas() {
    show();
    raise();
    activateWindow();
    if (m_mainWindow)
        m_mainWindow->setEnabled(false);
}

void JendelaSekunder::tampilkanSaja() {
    show();
    raise();
    activateWindow();
}

void JendelaSekunder::closeEvent(QCloseEvent* event) {
    if (m_mainWindow)
        m_mainWindow->setEnabled(true);
    QWidget::closeEvent(event);
}

void JendelaSekunder::hideEvent(QHideEvent* event) {
    // A hide() from code ends the window's turn as a close does; minimising it (a spontaneous hide) does not.
    if (m_mainWindow && !event->spontaneous())
        m_mainWindow->setEnabled(true);
    QWidget::hideEvent(event);
}
