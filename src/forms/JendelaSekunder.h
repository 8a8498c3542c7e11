#pragma once

#include <QWidget>

/// A secondary window that disables the main window while it is open and enables it again however it is
/// closed. Not modal: the main window just takes no input meanwhile.
class JendelaSekunder : public QWidget {
    Q_OBJECT
public:
    explicit JendelaSekunder(QWidget* mainWindow, QWidget* parent = nullptr);

    /// Shows the window over the main window and disables the main window.
    void tampilkanDiAtas();
    /// Shows the window and leaves the main window enabled.
    void tampilkanSaja();

protected:
    void closeEvent(QCloseEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QWidget* m_mainWindow;
};
