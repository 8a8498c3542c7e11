/*
 * A window for the print line thickness: a read-only advice text above a choice of "0" to "10" and
 * a save button. setTeksTebal selects the stored value at start-up, and Button1Click checks the
 * chosen text, writes it to the code file and keeps what saveThickness returns in the shared state
 * as the pen width. Nothing is stored until Button1Click passes its check.
 */
#include "Unit11.h"

#include "Bersama.h"
#include "Perabot.h"
#include "Perintah.h"
#include "dasar/Error.h"
#include "store/CodeFile.h"
#include "text/Angka.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringList>
#include <QVBoxLayout>

namespace {
// The advice lines; each empty QString becomes a blank line once the constructor joins them with
// newlines.
QStringList saran() {
    return {
        QStringLiteral("Untuk printer laser yang sudah di isi ulang tonernya kadang-kadang garis tidak bisa "),
        QStringLiteral("tercetak karena kwalitas serbuk toner atau drumnya yang sudah tidak prima. Untuk "),
        QStringLiteral("itu diperlukan pengaturan ketebalan garis sehingga terlihat pada saat dicetak."),
        QString(),
        QStringLiteral("Garis paling tipis 0 dan paling tebal 10, silahkan sesuaikan dengan kondisi printer "),
        QStringLiteral("anda. "),
        QString(),
        QStringLiteral("Semoga Bermanfaat"),
        QStringLiteral("-- Tim Pranala SSP"),
    };
}
} // namespace

TForm11::TForm11(Bersama& b) : JendelaSekunder(b.jendelaUtama()), m_b(b) {
    setObjectName(QStringLiteral("Form11"));
    setWindowTitle(b.teks.judul);
    // A fixed font height keeps every text within the places laid out for it, whatever the desktop's font.
    setFont(perabot::hurufPiksel(font(), 12));

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    // Without wrapping, each advice line stays one line as written, with its trailing space kept.
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo1->setPlainText(saran().join(QLatin1Char('\n')));

    Label9 = new QLabel(QStringLiteral("Tebal Garis"), this);
    Label9->setObjectName(QStringLiteral("Label9"));

    ComboBox2 = new QComboBox(this);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    ComboBox2->setEditable(false);
    for (int i = 0; i <= 10; ++i)
        ComboBox2->addItem(QString::number(i));
    // Index -1 starts with no choice; setTeksTebal later selects the stored text, and findText's
    // -1 for a text not in the list leaves it empty.
    ComboBox2->setCurrentIndex(-1);

    Button1 = new QPushButton(QStringLiteral("Simpan"), this);
    Button1->setObjectName(QStringLiteral("Button1"));

    auto* baris = new QHBoxLayout;
    baris->addWidget(Label9);
    baris->addWidget(ComboBox2);
    baris->addStretch();
    baris->addWidget(Button1);
    auto* tata = new QVBoxLayout(this);
    tata->addWidget(Memo1);
    tata->addLayout(baris);
    resize(640, 300);

    connect(Button1, &QPushButton::clicked, this, perintah(m_b.dialog, [this] { Button1Click(); }));
}

void TForm11::setTeksTebal(const QString& teks) {
    ComboBox2->setCurrentIndex(ComboBox2->findText(teks));
}

void TForm11::Button1Click() {
    const std::string teks = perabot::keUtf8(ComboBox2->currentText());
    try {
        // Only a choice KeBilanganBulat accepts goes on; a ConversionError warns and returns
        // before the code file is touched.
        setoran::KeBilanganBulat(teks);
    } catch (const setoran::ConversionError&) {
        m_b.dialog->message(QStringLiteral("Masukkan bilangan bulat dari 0 sd 255"), JenisPesan::Peringatan);
        return;
    }
    // The code file is taken from the working state at each save, and the value saveThickness
    // returns becomes the width the next sheet is drawn with.
    setoran::CodeFile kode = m_b.kerja->fileKode();
    m_b.tebalGaris = kode.saveThickness(teks);
    m_b.dialog->message(QStringLiteral("Data Sudah di Simpan"), JenisPesan::Informasi);
}

void TForm11::showEvent(QShowEvent* event) {
    // Centred on the screen each time it opens.
    perabot::tengahkan(this);
    JendelaSekunder::showEvent(event);
}
