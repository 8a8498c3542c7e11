#include "Unit4.h"

#include "Bersama.h"
#include "Perabot.h"
#include "Unit1.h"
#include "Unit2.h"

#include <QLabel>
#include <QPushButton>

using namespace perabot;

namespace {

QPushButton* tombol(QWidget* induk, const char* nama, const QString& teks, int x) {
    QPushButton* b = buatTombol(induk, nama, teks, QRect(x, 110, 88, 50));
    b->setFont(hurufPiksel(b->font(), 19));
    return b;
}

} // namespace

TataKonfirmasi susunKonfirmasi(QWidget* jendela, const QString& pertanyaan) {
    jendela->setWindowTitle(QStringLiteral("Konfirmasi"));
    jendela->resize(375, 200);
    jendela->setMaximumSize(375, 200);
    warnai(jendela, QPalette::Window, QColor(243, 253, 254));

    TataKonfirmasi t{};
    t.Label1 = buatLabel(jendela, "Label1", pertanyaan, QRect(0, 36, 375, 40));
    t.Label1->setFont(hurufPiksel(t.Label1->font(), 21));
    t.Label1->setAlignment(Qt::AlignCenter);
    t.Button1 = tombol(jendela, "Button1", QStringLiteral("Ya"), 80);
    t.Button2 = tombol(jendela, "Button2", QStringLiteral("Tidak"), 207);
    tengahkan(jendela);
    return t;
}

TForm4::TForm4(Bersama& b)
    // This window never disables the main window, so its closing must not enable it either.
    : JendelaSekunder(b.form1, Peran::Pertanyaan), m_b(b) {
    setObjectName(QStringLiteral("Form4"));
    const TataKonfirmasi t = susunKonfirmasi(this, QStringLiteral("File akan ditimpa?"));
    Label1 = t.Label1;
    Button1 = t.Button1;
    Button2 = t.Button2;
    connect(Button1, &QPushButton::clicked, this, &TForm4::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm4::Button2Click);
}

void TForm4::tanya(const QString& nama) {
    m_nama = nama;
    tampilkanSaja();
}

void TForm4::Button1Click() {
    m_b.form1->buatData(m_nama);
    m_b.form1->Tampil2();
    m_b.form1->mnDataWPClick();
    m_b.form2->kosongkanNPWP();
    m_b.form1->perbaruiJudul();
    m_b.form1->tampilkanNomor(1);
    m_b.form1->simpanhis();
    close();
}

void TForm4::Button2Click() {
    close();
}
