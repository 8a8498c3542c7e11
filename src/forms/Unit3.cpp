#include "Unit3.h"

#include "Bersama.h"
#include "Perabot.h"
#include "Perintah.h"

#include <QEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QUrl>

#include <algorithm>

using namespace perabot;

namespace {

constexpr int AtasMemo2 = 296;
constexpr int HurufMemo = 16;         // font height of the two text boxes
constexpr int HurufMemoTerkecil = 12; // the smallest they are drawn in so that each line fits whole
constexpr int JarakBawahMemo2 = 16;

QStringList petunjuk(const QString& alamatWeb) {
    return {
        QStringLiteral("Petunjuk Pemakaian"),
        QStringLiteral("1. File--> Baru, buat file baru."),
        QStringLiteral("2. Isi Form data Wajib Pajak, setelah selesai klik tombol simpan. Tambahkan "),
        QStringLiteral("daftar Tanda Tangan kemudian klik Tambah."),
        QStringLiteral("3. Tutup form  data Wajib Pajak."),
        QStringLiteral("4. Isi data yang ada pada Form Utama."),
        QStringLiteral("5. setelah data yang diisi sudah mencukupi, anda dapat menyimpan maupun "),
        QStringLiteral("mencetak dari menu yang telah disediakan."),
        QStringLiteral("Untuk mencetak ulang data yang ada, klik mouse kiri maka data yang ada "),
        QStringLiteral("ditabel, maka data tersebut akan diisikan ke bagian yang bersesuaian."),
        QStringLiteral("Cetaklah SSP anda dari menu  'Cetak_SSP'."),
        QStringLiteral("6. Untuk menambah transaksi klik No/SSP Baru."),
        QStringLiteral("7. Untuk menghapus data transaksi, klik mouse bagian kiri pada data transaksi "),
        QStringLiteral("yang ada pada tabel atas, kemudian klik mouse bagian kanan sampai ada "),
        QStringLiteral("pilihan \"Hapus Data Terpilh\". Klik mause bagian kiri, maka data akan terhapus. "),
        QStringLiteral("Melalui keyboard, dapat anda lakukan dengan menekan tombol \"Esc\""),
        QStringLiteral("Begitu juga untuk menghapus daftar tanda tangan."),
        QStringLiteral("8. Untuk memperpanjang daftar data SSP, Klik pada 'Data_SSP' pilih "),
        QStringLiteral("'Tampilkan Satu Layar'. Untuk mengembalikan pilih 'Tampilan Semula'."),
        QStringLiteral("9. Cara lain dengan klik kanan mouse pada tabel dan pilih menu yang "),
        QStringLiteral("bersesuaian."),
        QStringLiteral("10. Untuk menambah Kode Akun Pajak, isilah form yang disediakan dan isilah "),
        QStringLiteral("form tersebut ( yang uraian minimal diisi baris pertama) kemudian simpan."),
        QStringLiteral("11. Untuk menghapus Kode Akun Pajak, klik kiri bagian yang akan dihapus, "),
        QStringLiteral("kemudian klik kanan mouse dan pilih hapus."),
        QStringLiteral("12. Laporan pajak didapat dengan mengisi form yang tersedia dan sesuaiakan "),
        QStringLiteral("dengan kriteria anda, setelah lengkap, klik \"Total Pembayaran\"."),
        QStringLiteral("Dapatkan software menarik lainnya di ") + alamatWeb,
    };
}

QPlainTextEdit* memo(QWidget* induk, const char* nama, int y, int tinggi) {
    auto* m = new QPlainTextEdit(induk);
    m->setObjectName(QLatin1String(nama));
    m->setGeometry(24, y, 592, tinggi);
    m->setReadOnly(true);
    m->setFont(hurufPiksel(m->font(), HurufMemo));
    return m;
}

} // namespace

TForm3::TForm3(Bersama& b)
    // This window never disables the main window, so its closing must not enable it either.
    : JendelaSekunder(b.jendelaUtama(), Peran::Bantuan), m_b(b) {
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(QStringLiteral("Donasi"));
    resize(640, 480);
    setMaximumWidth(640);
    warnai(this, QPalette::Window, QColor(243, 253, 254));

    Label29 = buatLabel(this, "Label29", QString(), QRect());
    QFont f = hurufPiksel(Label29->font(), 21);
    f.setUnderline(true);
    Label29->setFont(f);
    warnai(Label29, QPalette::Window, Qt::yellow);
    warnai(Label29, QPalette::WindowText, QColor(0x00, 0x00, 0x80)); // active caption of the classic scheme
    Label29->installEventFilter(this);

    Memo1 = memo(this, "Memo1", 40, 248);
    Memo1->setPlainText(QStringLiteral("\n\n\n"));
    Memo2 = memo(this, "Memo2", AtasMemo2, 168);
    Memo2->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The texts are broken into lines already: a second wrap would leave single words on lines.
    tampilkanBaris(Memo2, petunjuk(m_b.teks.alamatWeb).join(QLatin1Char('\n')), HurufMemo, HurufMemoTerkecil);

    // FormCreate
    Label29->setCursor(Qt::PointingHandCursor);
    Label29->setText(m_b.teks.alamatPendek());
    Label29->adjustSize();
    Label29->move((640 - Label29->width()) / 2, 8);
    tengahkan(this);
    m_isi = gulirkan();
    m_isi->installEventFilter(this);
}

void TForm3::FormShow() {
    const QString alamat = m_b.teks.alamatWeb;
    QStringList baris{QStringLiteral("Pranala SSP 4.6"),
                      QStringLiteral("Program pengisian, penyimpanan dan pencetakan Surat Setoran Pajak (SSP)."),
                      QString()};
    // The donation lines only stand beside sound built-in texts.
    if (m_b.teks.periksa().isEmpty()) {
        baris << QStringLiteral("   Program ini gratis dan boleh disebarluaskan.")
              << QStringLiteral("   Bila program ini bermanfaat, dukunglah pengembangannya dengan donasi.")
              << QStringLiteral("   Keterangan donasi ada di alamat web di bawah ini.");
    }
    baris << QString() << QStringLiteral("Kunjungi: ") + alamat << QStringLiteral("Terima kasih atas dukungan Anda.")
          << QStringLiteral("Semoga bermanfaat.");
    tampilkanBaris(Memo1, baris.join(QLatin1Char('\n')), HurufMemo, HurufMemoTerkecil);
}

void TForm3::Label29Click() {
    m_b.dialog->openUrl(QUrl(m_b.teks.alamatWeb));
}

bool TForm3::eventFilter(QObject* watched, QEvent* event) {
    // Memo2 is anchored to the top and bottom edges.
    if (watched == m_isi && event->type() == QEvent::Resize)
        Memo2->resize(Memo2->width(), std::max(0, m_isi->height() - AtasMemo2 - JarakBawahMemo2));
    if (watched == Label29 && event->type() == QEvent::MouseButtonPress) {
        jalankan(m_b.dialog, [this] { Label29Click(); });
        return true;
    }
    return JendelaSekunder::eventFilter(watched, event);
}

void TForm3::showEvent(QShowEvent* event) {
    FormShow();
    JendelaSekunder::showEvent(event);
}
