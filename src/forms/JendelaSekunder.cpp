#include "JendelaSekunder.h"

#include <QCloseEvent>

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
    // A programmatic close() also ends here; the main window must never stay disabled.
    if (m_mainWindow)
        m_mainWindow->setEnabled(true);
    QWidget::hideEvent(event);
}
