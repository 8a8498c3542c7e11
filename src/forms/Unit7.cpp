#include "Unit7.h"

#include "Bersama.h"
#include "Perabot.h"
#include "Perintah.h"
#include "store/CodeFile.h"

#include <QAction>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QShowEvent>
#include <QTableWidget>

#include <algorithm>

using namespace perabot;

namespace {

constexpr int KolomNo = 1;
constexpr int KolomAkun = 2;
constexpr int KolomJenis = 3;
constexpr int KolomUraian = 4;

} // namespace

TForm7::TForm7(Bersama& b) : JendelaSekunder(b.jendelaUtama()), m_b(b) {
    setObjectName(QStringLiteral("Form7"));
    setWindowTitle(b.teks.keteranganJendela);
    resize(960, 440);
    // A fixed font height keeps every text within the places laid out for it, whatever the desktop's font.
    setFont(hurufPiksel(font(), 12));
    tengahkan(this);

    Label1 = buatLabel(this, "Label1", QStringLiteral("Kode Akun Pajak"), QRect(12, 12, 140, 26));
    Edit1 = buatEdit(this, "Edit1", QRect(160, 12, 90, 26), 0, QStringLiteral("411128"));
    Label2 = buatLabel(this, "Label2", QStringLiteral("Kode Jenis Setoran"), QRect(12, 44, 140, 26));
    Edit2 = buatEdit(this, "Edit2", QRect(160, 44, 60, 26), 0, QStringLiteral("420"));
    // Edit1KeyPress, Edit2KeyPress: the digit filter, for pasted codes too.
    jadikanKotakAngka(Edit1, 6);
    jadikanKotakAngka(Edit2, 3);
    Label3 = buatLabel(this, "Label3", QStringLiteral("Uraian\nPembayaran"), QRect(12, 76, 140, 44));
    Edit3 = buatEdit(this, "Edit3", QRect(160, 76, 420, 26), 50, QStringLiteral("PPh Final PP46"));
    Edit4 = buatEdit(this, "Edit4", QRect(160, 106, 420, 26), 50);
    Edit5 = buatEdit(this, "Edit5", QRect(160, 136, 420, 26), 50);
    Button1 = buatTombol(this, "Button1", QStringLiteral("Simpan"), QRect(600, 130, 110, 32));

    StringGrid1 = new QTableWidget(0, 7, this);
    StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
    StringGrid1->setGeometry(12, 174, 936, 254);
    StringGrid1->setHorizontalHeaderLabels({QString(), QStringLiteral("No"), QStringLiteral("Kode Akun Pajak"),
                                            QStringLiteral("Kode Jenis Setoran"), QStringLiteral("Uraian"),
                                            QStringLiteral("Uraian2"), QStringLiteral("Uraian3")});
    aturTabel(StringGrid1, {50, 140, 140, 200, 200, 200});
    StringGrid1->setAlternatingRowColors(true);
    StringGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    StringGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    StringGrid1->installEventFilter(this);
    StringGrid1->viewport()->installEventFilter(this);

    PopupMenu1 = buatPopup(StringGrid1, "PopupMenu1");
    QAction* MenuItem1 = PopupMenu1->addAction(QStringLiteral("Hapus"));
    MenuItem1->setObjectName(QStringLiteral("MenuItem1"));

    connect(Button1, &QPushButton::clicked, this, perintah(m_b.dialog, [this] { Button1Click(); }));
    connect(StringGrid1, &QTableWidget::cellDoubleClicked, this,
            perintah(m_b.dialog, [this] { StringGrid1DblClick(); }));
    connect(MenuItem1, &QAction::triggered, this, perintah(m_b.dialog, [this] { MenuItem1Click(); }));
    gulirkan();
}

void TForm7::showEvent(QShowEvent* event) {
    JendelaSekunder::showEvent(event);
    // Restoring a minimised window is no new opening.
    if (!event->spontaneous())
        jalankan(m_b.dialog, [this] { FormShow(); });
}

void TForm7::FormShow() {
    Tampil1();
    setWindowTitle(m_b.teks.keteranganJendela);
}

void TForm7::Tampil1() {
    const int sebelumnya = StringGrid1->currentRow();
    const std::vector<setoran::TKodeSetor> daftar = m_b.kerja->fileKode().entries();
    const int n = static_cast<int>(daftar.size());

    StringGrid1->setSortingEnabled(false);
    StringGrid1->clearContents();
    // The row after the entries holds no items: it stays last whatever column the table is sorted by.
    StringGrid1->setRowCount(n + 1);
    for (int i = 0; i < n; ++i) {
        const setoran::TKodeSetor& k = daftar[static_cast<std::size_t>(i)];
        auto* urutan = new QTableWidgetItem;
        urutan->setData(Qt::DisplayRole, i);
        StringGrid1->setItem(i, 0, urutan);
        auto* nomor = new QTableWidgetItem;
        nomor->setData(Qt::DisplayRole, i + 1);
        nomor->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        StringGrid1->setItem(i, KolomNo, nomor);
        StringGrid1->setItem(i, KolomAkun, new QTableWidgetItem(dariUtf8(k.KodeAkun)));
        StringGrid1->setItem(i, KolomJenis, new QTableWidgetItem(dariUtf8(k.KodeJenis)));
        StringGrid1->setItem(i, KolomUraian, new QTableWidgetItem(dariUtf8(k.Uraian1)));
        StringGrid1->setItem(i, KolomUraian + 1, new QTableWidgetItem(dariUtf8(k.Uraian2)));
        StringGrid1->setItem(i, KolomUraian + 2, new QTableWidgetItem(dariUtf8(k.Uraian3)));
    }
    StringGrid1->horizontalHeader()->setSortIndicator(0, Qt::AscendingOrder);
    StringGrid1->setSortingEnabled(true);
    StringGrid1->setCurrentCell(std::clamp(sebelumnya, 0, n), KolomNo);
}

void TForm7::Button1Click() {
    // A description of blanks only is as empty as none.
    if (Edit1->text().isEmpty() || Edit2->text().isEmpty() || Edit3->text().trimmed().isEmpty()) {
        m_b.dialog->message(QStringLiteral("data tidak boleh kosong"), JenisPesan::Peringatan);
        return;
    }
    setoran::TKodeSetor entri;
    entri.Tipe = setoran::TipeKode;
    entri.KodeAkun = keUtf8(Edit1->text());
    entri.KodeJenis = keUtf8(Edit2->text());
    entri.Uraian1 = keUtf8(Edit3->text());
    entri.Uraian2 = keUtf8(Edit4->text());
    entri.Uraian3 = keUtf8(Edit5->text());
    m_b.kerja->fileKode().saveEntry(entri);
    Tampil1();
    m_b.dialog->message(QStringLiteral("Data Sudah di Simpan"), JenisPesan::Informasi);
}

void TForm7::MenuItem1Click() {
    const int baris = StringGrid1->currentRow();
    // The empty row has no items and stands for no entry.
    if (baris >= 0 && StringGrid1->item(baris, KolomAkun))
        m_b.kerja->fileKode().freeEntry(keUtf8(sel(baris, KolomAkun)), keUtf8(sel(baris, KolomJenis)));
    Tampil1();
}

void TForm7::StringGrid1DblClick() {
    if (StringGrid1->rowCount() == 0)
        return;
    pilih();
}

void TForm7::pilih() {
    const int baris = StringGrid1->currentRow();
    if (baris < 0)
        return;
    emit kodeDipilih(sel(baris, KolomAkun), sel(baris, KolomJenis), sel(baris, KolomUraian),
                     sel(baris, KolomUraian + 1), sel(baris, KolomUraian + 2));
    close();
}

QString TForm7::sel(int baris, int kolom) const {
    const QTableWidgetItem* item = StringGrid1->item(baris, kolom);
    return item ? item->text() : QString();
}

bool TForm7::eventFilter(QObject* watched, QEvent* event) {
    // "Hapus" and Enter act on the highlighted row: a right click or a click beside the rows leaves it.
    if (watched == StringGrid1->viewport() && tekananTanpaBaris(StringGrid1, event))
        return true;
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (watched == StringGrid1 && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
            jalankan(m_b.dialog, [this] { pilih(); });
            return true;
        }
    }
    return JendelaSekunder::eventFilter(watched, event);
}
