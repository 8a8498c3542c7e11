#include "Unit4.h"

#include "Bersama.h"
#include "Unit1.h"
#include "Unit2.h"

#include <QLabel>
#include <QPushButton>
#include <QScreen>

namespace {

QPushButton* tombol(QWidget* induk, const char* nama, const QString& teks, int x) {
    auto* b = new QPushButton(teks, induk);
    b->setObjectName(QLatin1String(nama));
    b->setGeometry(x, 110, 88, 50);
    QFont f = b->font();
    f.setPixelSize(19);
    b->setFont(f);
    return b;
}

} // namespace

TataKonfirmasi susunKonfirmasi(QWidget* jendela, const QString& pertanyaan) {
    jendela->setWindowTitle(QStringLiteral("Konfirmasi"));
    jendela->resize(375, 200);
    jendela->setMaximumSize(375, 200);
    QPalette p = jendela->palette();
    p.setColor(QPalette::Window, QColor(243, 253, 254));
    jendela->setPalette(p);
    jendela->setAutoFillBackground(true);

    TataKonfirmasi t{};
    t.Label1 = new QLabel(pertanyaan, jendela);
    t.Label1->setObjectName(QStringLiteral("Label1"));
    QFont f = t.Label1->font();
    f.setPixelSize(21);
    t.Label1->setFont(f);
    t.Label1->setAlignment(Qt::AlignCenter);
    t.Label1->setGeometry(0, 36, 375, 40);
    t.Button1 = tombol(jendela, "Button1", QStringLiteral("Ya"), 80);
    t.Button2 = tombol(jendela, "Button2", QStringLiteral("Tidak"), 207);
    if (const QScreen* layar = jendela->screen())
        jendela->move(layar->availableGeometry().center() - jendela->rect().center());
    return t;
}

TForm4::TForm4(Bersama& b)
    // No main window to hand over: this window never disables it, so its closing must not enable it either.
    : JendelaSekunder(nullptr), m_b(b) {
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
