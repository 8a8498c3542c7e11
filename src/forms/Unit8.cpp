#include "Unit8.h"

#include "Bersama.h"
#include "Perabot.h"
#include "Unit1.h"

#include <QLabel>
#include <QPushButton>

using namespace perabot;

namespace {

QPushButton* tombol(QWidget* induk, const char* nama, const QString& teks, int x) {
    QPushButton* b = buatTombol(induk, nama, teks, QRect(x, 150, 106, 41));
    b->setFont(hurufPiksel(b->font(), 19));
    return b;
}

} // namespace

TForm8::TForm8(Bersama& b) : JendelaSekunder(b.form1), m_b(b) {
    setObjectName(QStringLiteral("Form8"));
    resize(479, 240);
    move(320, 240);
    warnai(this, QPalette::Window, QColor(0, 128, 128)); // teal

    Label2 = buatLabel(this, "Label2", QStringLiteral("akan dihapus ?"), QRect(16, 40, 447, 80));
    Label2->setFont(hurufPiksel(Label2->font(), 19));
    Label2->setWordWrap(true);
    Label2->setAlignment(Qt::AlignCenter);
    Button1 = tombol(this, "Button1", QStringLiteral("Ya"), 104);
    Button2 = tombol(this, "Button2", QStringLiteral("Tidak"), 269);
    connect(Button1, &QPushButton::clicked, this, &TForm8::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm8::Button2Click);
}

void TForm8::tanya(std::int32_t nomor, const QString& pertanyaan) {
    m_nomor = nomor;
    Label2->setText(pertanyaan);
    tampilkanDiAtas();
}

void TForm8::Button1Click() {
    // A number outside the stored 16 bits names no payment.
    if (m_nomor >= 0 && m_nomor <= 65535)
        m_b.data.freeTransaction(static_cast<std::uint16_t>(m_nomor));
    m_b.form1->Tampil2();
    close();
}

void TForm8::Button2Click() {
    close();
}
