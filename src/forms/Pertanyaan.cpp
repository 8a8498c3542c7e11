#include "Pertanyaan.h"

#include "Bersama.h"
#include "Perabot.h"
#include "Perintah.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

using namespace perabot;

namespace {

QPushButton* tombol(QWidget* induk, const char* nama, const QString& teks, const QRect& tempat) {
    QPushButton* b = buatTombol(induk, nama, teks, tempat);
    b->setFont(hurufPiksel(b->font(), 19));
    return b;
}

} // namespace

Pertanyaan::Pertanyaan(Bersama& b, const char* nama, Gaya gaya, const QString& pertanyaan, bool tutupDulu)
    // A "Konfirmasi" question never disables the main window, so its closing must not enable it either.
    : JendelaSekunder(b.jendelaUtama(), gaya == Gaya::Konfirmasi ? Peran::Pertanyaan : Peran::Sekunder), m_b(b),
      m_gaya(gaya), m_tutupDulu(tutupDulu) {
    setObjectName(QLatin1String(nama));
    if (gaya == Gaya::Konfirmasi) {
        setWindowTitle(QStringLiteral("Konfirmasi"));
        resize(375, 200);
        setMaximumSize(375, 200);
        warnai(this, QPalette::Window, QColor(243, 253, 254));
        m_label = buatLabel(this, "Label1", pertanyaan, QRect(0, 36, 375, 40));
        m_label->setFont(hurufPiksel(m_label->font(), 21));
        Button1 = tombol(this, "Button1", QStringLiteral("&Ya"), QRect(80, 110, 88, 50));
        Button2 = tombol(this, "Button2", QStringLiteral("&Tidak"), QRect(207, 110, 88, 50));
        tengahkan(this);
    } else {
        // No caption: a blank, since the window system names a window without a title after the program.
        setWindowTitle(QStringLiteral(" "));
        resize(479, 240);
        move(320, 240);
        warnai(this, QPalette::Window, QColor(0, 128, 128)); // teal
        m_label = buatLabel(this, "Label2", pertanyaan, QRect(16, 40, 447, 80));
        m_label->setFont(hurufPiksel(m_label->font(), 19));
        m_label->setWordWrap(true);
        Button1 = tombol(this, "Button1", QStringLiteral("&Ya"), QRect(104, 150, 106, 41));
        Button2 = tombol(this, "Button2", QStringLiteral("&Tidak"), QRect(269, 150, 106, 41));
    }
    m_label->setAlignment(Qt::AlignCenter);
    // Enter presses the button that has the focus, which starts on "Tidak".
    Button1->setAutoDefault(true);
    Button2->setAutoDefault(true);
    Button2->setDefault(true);
    connect(Button1, &QPushButton::clicked, this, perintah(m_b.dialog, [this] { Button1Click(); }));
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    gulirkan();
}

void Pertanyaan::tanya(const QString& teks, std::function<bool()> ya) {
    if (!teks.isEmpty())
        m_label->setText(teks);
    m_ya = std::move(ya);
    if (m_gaya == Gaya::Konfirmasi)
        tampilkanSaja();
    else
        tampilkanDiAtas();
    // A key pressed without looking must not destroy anything.
    Button2->setFocus();
}

QString Pertanyaan::teks() const {
    return m_label->text();
}

void Pertanyaan::Button1Click() {
    // The answer is used once; the next question brings its own.
    const std::function<bool()> ya = std::move(m_ya);
    m_ya = nullptr;
    if (m_tutupDulu)
        close();
    bool selesai = true;
    if (ya) {
        try {
            selesai = ya();
        } catch (...) {
            m_ya = ya; // the question stays open for another try
            throw;
        }
    }
    if (!selesai) {
        m_ya = ya;
        return;
    }
    close();
}

void Pertanyaan::Button2Click() {
    m_ya = nullptr;
    close();
}

void Pertanyaan::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        Button2Click();
        return;
    }
    JendelaSekunder::keyPressEvent(event);
}
