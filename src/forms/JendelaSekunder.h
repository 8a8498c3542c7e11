#pragma once

#include <QPointer>
#include <QWidget>

/// A secondary window of the program. Not modal: a window that takes over from the main window disables it
/// while it is open and enables it again however it ends. It is a dialog window of the main window, so the
/// window system keeps it above the main window, also when the user clicks the disabled main window.
class JendelaSekunder : public QWidget {
    Q_OBJECT
public:
    enum class Peran {
        Sekunder,  // may disable the main window; stays above the program's windows
        Bantuan,   // never disables it; stays above the program's windows
        Pertanyaan // never disables it; stays above every window of the desktop
    };

    explicit JendelaSekunder(QWidget* mainWindow, Peran peran = Peran::Sekunder);

    /// Shows the window over the main window and disables the main window.
    void tampilkanDiAtas();
    /// Shows the window and leaves the main window enabled.
    void tampilkanSaja();
    /// Disables the main window, as a window that takes over from it does when shown.
    void matikanUtama();

    void setVisible(bool visible) override;

protected:
    /// Moves the window's controls, at their designed places, into a scroll area that fills the window: smaller
    /// than terkecil (its present size when empty), the window scrolls instead of cutting them, as on a small
    /// screen or at a large scale. Gives the widget that holds them; it grows with the window.
    QWidget* gulirkan(QSize terkecil = QSize());

    /// Esc closes the window, as its close box does, unless a control took it.
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void tampilkan();
    void aktifkanUtama();

    QWidget* m_mainWindow;
    Peran m_peran;
    QPointer<QWidget> m_fokusUtama; // the main window's focus when this window disabled it
};
