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
        QStringLiteral("1. Menu File > Baru membuat file data (.dssp) baru untuk satu wajib pajak;"),
        QStringLiteral("   File > Buka File atau Sejarah File membuka file yang sudah ada. File .dssp"),
        QStringLiteral("   juga dapat dibuka dari pengelola file."),
        QStringLiteral("2. Isi jendela Data WP: NPWP 16 angka (NPWP lama 15 angka menjadi 16 angka"),
        QStringLiteral("   dengan tombol \"Jadikan 16 digit\"), nama, alamat dan kota, lalu klik"),
        QStringLiteral("   \"Simpan\". Ketik nama penanda tangan, lalu klik \"Tambah\"."),
        QStringLiteral("3. Tutup jendela Data WP, lalu isi data pembayaran di jendela utama: kode akun"),
        QStringLiteral("   pajak, kode jenis setoran (tombol \"...\" membuka daftar kode), uraian, masa"),
        QStringLiteral("   pajak, tahun pajak, jumlah, tanggal dan penanda tangan."),
        QStringLiteral("4. Setelah dibayar, isi bukti bayarnya: Kode Billing (15 angka), NTPN (16"),
        QStringLiteral("   huruf/angka), NTB dan Tanggal Bayar (tahun-bulan-tanggal)."),
        QStringLiteral("5. Klik \"Simpan  SSP\" (Ctrl+S) untuk menyimpan pembayaran. Untuk pembayaran"),
        QStringLiteral("   berikutnya klik \"No/SSP Baru\" (Ctrl+B)."),
        QStringLiteral("6. Klik satu baris di tabel (atau pilih dengan tombol panah) untuk memuat"),
        QStringLiteral("   pembayaran itu kembali ke isian; simpan lagi untuk mengubahnya."),
        QStringLiteral("7. Menu 'Cetak_SSP' mencetak lembar SSP ke printer. 'Pratinjau Cetak'"),
        QStringLiteral("   menampilkannya lebih dulu, 'Simpan PDF' menyimpannya sebagai file PDF."),
        QStringLiteral("   Tebal garis cetakan diatur di menu yang sama."),
        QStringLiteral("8. Untuk menghapus pembayaran, klik barisnya di tabel, klik kanan dan pilih"),
        QStringLiteral("   \"Hapus data terpilih\", atau tekan Esc di tabel. Penanda tangan dihapus"),
        QStringLiteral("   dengan cara yang sama di jendela Data WP."),
        QStringLiteral("9. 'Data_SSP' > 'Tampilkan satu Layar' memperbesar tabel; 'Tampilan Semula'"),
        QStringLiteral("   mengembalikannya. Menu yang sama ada di klik kanan pada tabel."),
        QStringLiteral("10. 'Data_SSP' > 'Ekspor Data SSP' menyimpan seluruh tabel sebagai file Excel"),
        QStringLiteral("    (.xlsx) atau CSV. File > 'Impor Data SSP…' membaca tabel seperti itu ke file"),
        QStringLiteral("    data: semua baris diperiksa lebih dulu, dan bila ada baris yang ditolak,"),
        QStringLiteral("    tidak ada yang diimpor; pesannya menyebut setiap baris itu dan sebabnya."),
        QStringLiteral("11. Kode akun pajak baru ditambahkan di daftar kode (tombol \"...\"): isi kode"),
        QStringLiteral("    dan uraian (minimal baris pertama), lalu klik \"Simpan\". Untuk"),
        QStringLiteral("    menghapusnya, klik kanan pada kode itu dan pilih \"Hapus\"."),
        QStringLiteral("12. Menu 'Laporan' menjumlah pembayaran per tahun atau per bulan menurut kode"),
        QStringLiteral("    yang dipilih; centang \"Hanya yang belum ada NTPN\" untuk melihat yang"),
        QStringLiteral("    belum dibayar. Hasilnya dapat diekspor."),
        QStringLiteral("13. File yang sedang dipakai program lain dapat dibuka hanya untuk dibaca:"),
        QStringLiteral("    judul jendela menyebut [hanya dibaca] dan perubahan tidak dapat disimpan."),
        QStringLiteral("Dapatkan perangkat lunak menarik lainnya di ") + alamatWeb,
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
