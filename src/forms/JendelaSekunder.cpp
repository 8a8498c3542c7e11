#include "JendelaSekunder.h"

#include "Perabot.h"

#include <QCloseEvent>
#include <QHideEvent>
#include <QKeyEvent>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QWindow>

#include <utility>

namespace {

// A dialog window: Qt marks only dialog and tool windows as transient for their parent on X11. No minimise
// button: a minimised window would leave the main window disabled with nothing on the screen to close.
Qt::WindowFlags tanda(JendelaSekunder::Peran peran) {
    const Qt::WindowFlags dialog =
        Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (peran == JendelaSekunder::Peran::Pertanyaan)
        return dialog | Qt::WindowStaysOnTopHint;
    return dialog | Qt::WindowMaximizeButtonHint;
}

} // namespace

JendelaSekunder::JendelaSekunder(QWidget* mainWindow, Peran peran)
    : QWidget(nullptr, tanda(peran)), m_mainWindow(mainWindow), m_peran(peran) {
    perabot::jagaDalamLayar(this);
}

void JendelaSekunder::tampilkanDiAtas() {
    tampilkan();
    matikanUtama();
}

void JendelaSekunder::matikanUtama() {
    if (m_mainWindow && m_peran == Peran::Sekunder && m_mainWindow->isEnabled()) {
        // Disabling takes the focus from the main window's box; it comes back there when the window ends.
        m_fokusUtama = m_mainWindow->focusWidget();
        m_mainWindow->setEnabled(false);
    }
}

void JendelaSekunder::tampilkanSaja() {
    tampilkan();
}

void JendelaSekunder::tampilkan() {
    show();
    raise();
    activateWindow();
}

void JendelaSekunder::setVisible(bool visible) {
    // Transient for the main window before the window system maps it, however it is shown. Not a Qt child:
    // disabling the main window would disable it too.
    if (visible && m_mainWindow) {
        winId();
        m_mainWindow->winId();
        windowHandle()->setTransientParent(m_mainWindow->windowHandle());
    }
    if (visible)
        perabot::masukkanLayar(this);
    QWidget::setVisible(visible);
}

QWidget* JendelaSekunder::gulirkan(QSize terkecil) {
    auto* isi = new QWidget;
    isi->setObjectName(QStringLiteral("Isi"));
    // A copy: each move takes a child out of the list.
    const QObjectList anak = children();
    for (QObject* o : anak) {
        auto* w = qobject_cast<QWidget*>(o);
        if (!w || w->isWindow())
            continue;
        const QRect tempat = w->geometry();
        const bool tersembunyi = w->isHidden();
        w->setParent(isi);
        w->setGeometry(tempat);
        w->setVisible(!tersembunyi);
    }
    isi->setMinimumSize(terkecil.isEmpty() ? size() : terkecil);
    auto* gulir = new QScrollArea(this);
    gulir->setObjectName(QStringLiteral("Gulir"));
    gulir->setFrameShape(QFrame::NoFrame);
    gulir->setWidgetResizable(true);
    gulir->setWidget(isi);
    auto* tata = new QVBoxLayout(this);
    tata->setContentsMargins(0, 0, 0, 0);
    tata->addWidget(gulir);
    return isi;
}

void JendelaSekunder::aktifkanUtama() {
    if (!m_mainWindow || m_peran != Peran::Sekunder)
        return;
    m_mainWindow->setEnabled(true);
    if (const QPointer<QWidget> fokus = std::exchange(m_fokusUtama, nullptr); fokus && fokus->isEnabled())
        fokus->setFocus();
}

void JendelaSekunder::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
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
