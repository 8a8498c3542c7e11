#include "Unit5.h"

#include "Bersama.h"
#include "Unit1.h"
#include "Unit4.h"

#include "store/DataFile.h"

#include <QPushButton>

TForm5::TForm5(Bersama& b)
    // This window never disables the main window, so its closing must not enable it either.
    : JendelaSekunder(b.form1, Peran::Pertanyaan), m_b(b) {
    setObjectName(QStringLiteral("Form5"));
    const TataKonfirmasi t = susunKonfirmasi(this, QStringLiteral("Data SSP akan diedit?"));
    Label1 = t.Label1;
    Button1 = t.Button1;
    Button2 = t.Button2;
    connect(Button1, &QPushButton::clicked, this, &TForm5::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm5::Button2Click);
}

void TForm5::tanya(const std::string& jalur, std::int32_t posisi, const setoran::TDataSSP& pembayaran) {
    m_jalur = jalur;
    m_posisi = posisi;
    m_pembayaran = pembayaran;
    tampilkanSaja();
}

void TForm5::Button1Click() {
    close();
    // Written through a handle of its own: the file in use may have changed while the question was open.
    setoran::DataFile file;
    file.assign(m_jalur);
    file.writeTransaction(m_posisi, m_pembayaran);
    m_b.form1->Tampil2();
}

void TForm5::Button2Click() {
    close();
}
