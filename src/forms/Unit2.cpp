#include "Unit2.h"

#include "Bersama.h"
#include "Perabot.h"
#include "Perintah.h"

#include "dokumen/Aturan.h"
#include "text/NomorPajak.h"

#include <QAction>
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>

using namespace perabot;

namespace {

constexpr int Lebar = 670;
constexpr int Tinggi = 480;
constexpr int HurufTampak = 27; // font height of the echo of the box being worked on

// Windows' colours of the original design: clSkyBlue, clTeal, clGradientInactiveCaption.
const QColor BiruLangit(166, 202, 240);
const QColor HijauTeal(0, 128, 128);
const QColor LatarTampak(215, 228, 242);

QFrame* panel(QWidget* parent, const char* name, const QColor& warna, const QRect& tempat) {
    auto* p = new QFrame(parent);
    p->setObjectName(QLatin1String(name));
    p->setFrameShape(QFrame::Panel);
    p->setFrameShadow(QFrame::Raised);
    warnai(p, QPalette::Window, warna);
    p->setGeometry(tempat);
    return p;
}

} // namespace

TForm2::TForm2(Bersama& b) : JendelaSekunder(b.jendelaUtama()), m_b(b) {
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("Data WP"));
    setFont(hurufPiksel(font(), 16));
    resize(Lebar, Tinggi);
    setMaximumSize(Lebar, Tinggi);
    tengahkan(this);

    LTampak = new QLabel(this);
    LTampak->setObjectName(QStringLiteral("LTampak"));
    LTampak->setGeometry(12, 6, 646, 48);
    LTampak->setWordWrap(true);
    LTampak->setFont(hurufPiksel(font(), HurufTampak));
    warnai(LTampak, QPalette::Window, LatarTampak);

    Panel1 = panel(this, "Panel1", BiruLangit, QRect(4, 58, 662, 268));
    const auto baris = [](int i, int lebar) { return QRect(110, 8 + i * 32, lebar, 26); };
    const auto judul = [](int i) { return QRect(10, 8 + i * 32, 96, 26); };
    Label1 = buatLabel(Panel1, "Label1", QStringLiteral("NPWP"), judul(0));
    Edit1 = buatEdit(Panel1, "Edit1", baris(0, 180));
    // Edit1KeyPress: the digit filter, also for a pasted written NPWP ("12.345.678.9-012.345").
    jadikanKotakUtuh(Edit1, 16, hanyaAngka, [this] { pesan(setoran::PesanNPWP); });
    Button3 = buatTombol(Panel1, "Button3", QStringLiteral("Jadikan 16 digit"), QRect(296, 8, 150, 26));
    Button3->setToolTip(QStringLiteral("NPWP 15 angka menjadi 16 angka: diawali 0"));
    Button3->setEnabled(false);
    Label2 = buatLabel(Panel1, "Label2", QStringLiteral("Nama WP"), judul(1));
    Edit2 = buatEdit(Panel1, "Edit2", baris(1, 420));
    Label3 = buatLabel(Panel1, "Label3", QStringLiteral("Alamat"), judul(2));
    Edit3 = buatEdit(Panel1, "Edit3", baris(2, 420));
    Edit7 = buatEdit(Panel1, "Edit7", baris(3, 420));
    Label4 = buatLabel(Panel1, "Label4", QStringLiteral("NOP"), judul(4));
    Edit4 = buatEdit(Panel1, "Edit4", baris(4, 210));
    Label5 = buatLabel(Panel1, "Label5", QStringLiteral("NITKU"), QRect(334, 8 + 4 * 32, 56, 26));
    Edit8 = buatEdit(Panel1, "Edit8", QRect(390, 8 + 4 * 32, 260, 26));
    jadikanKotakUtuh(Edit8, 22, hanyaAngka, [this] { pesan(setoran::PesanNITKU); });
    Edit5 = buatEdit(Panel1, "Edit5", baris(5, 420));
    Label6 = buatLabel(Panel1, "Label6", QStringLiteral("Alamat OP"), judul(6));
    Edit6 = buatEdit(Panel1, "Edit6", baris(6, 420));
    Label14 = buatLabel(Panel1, "Label14", QStringLiteral("Kota"), judul(7));
    Edit14 = buatEdit(Panel1, "Edit14", baris(7, 250));
    Button1 = buatTombol(Panel1, "Button1", QStringLiteral("Simpan"), QRect(540, 204, 110, 52));
    Button1->setFont(hurufPiksel(font(), 21));

    Panel2 = panel(this, "Panel2", HijauTeal, QRect(4, 330, 662, 146));
    Label16 = buatLabel(Panel2, "Label16", QStringLiteral("Nama Tanda tangan"), QRect(10, 8, 270, 22));
    Edit16 = buatEdit(Panel2, "Edit16", QRect(10, 34, 270, 26));
    // Each text box takes what its field keeps, refusing more whole with the rule's message.
    for (const auto& [e, isian] : kotakTeks())
        if (isian != setoran::Isian::NPWP && isian != setoran::Isian::NITKU)
            jadikanKotakTeks(e, isian,
                             [this](const QString& salah) { m_b.dialog->message(salah, JenisPesan::Peringatan); });
    Button2 = buatTombol(Panel2, "Button2", QStringLiteral("Tambah"), QRect(10, 72, 120, 44));
    Button2->setFont(hurufPiksel(font(), 21));

    StringGrid1 = new QTableWidget(0, 3, Panel2);
    StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
    StringGrid1->setGeometry(292, 11, 360, 124);
    StringGrid1->setHorizontalHeaderLabels({QString(), QStringLiteral("No"), QStringLiteral("Nama Tanda Tangan")});
    aturTabel(StringGrid1, {50, 280});
    StringGrid1->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    StringGrid1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    StringGrid1->installEventFilter(this);
    StringGrid1->viewport()->installEventFilter(this);

    PopupMenu1 = buatPopup(StringGrid1, "PopupMenu1");
    mnHapus = PopupMenu1->addAction(QStringLiteral("Hapus Data Terpilih"));
    mnHapus->setObjectName(QStringLiteral("mnHapus"));

    connect(Button1, &QPushButton::clicked, this, perintah(m_b.dialog, [this] { Button1Click(); }));
    connect(Button2, &QPushButton::clicked, this, perintah(m_b.dialog, [this] { Button2Click(); }));
    connect(Button3, &QPushButton::clicked, this, perintah(m_b.dialog, [this] { Button3Click(); }));
    connect(Edit1, &QLineEdit::textChanged, this, [this] {
        npwp();
        Button3->setEnabled(Edit1->text().size() == 15);
    });
    for (QLineEdit* e : {Edit2, Edit3, Edit4, Edit8, Edit5, Edit6, Edit7, Edit14, Edit16})
        connect(e, &QLineEdit::textChanged, this, [this, e] { gema(e); });
    for (QLineEdit* e : {Edit1, Edit2, Edit3, Edit4, Edit8, Edit5, Edit6, Edit7, Edit14, Edit16})
        e->installEventFilter(this);
    connect(StringGrid1, &QTableWidget::clicked, this, [this] { StringGrid1Click(); });
    connect(mnHapus, &QAction::triggered, this, perintah(m_b.dialog, [this] { mnHapusClick(); }));
    gulirkan();
}

std::vector<std::pair<QLineEdit*, setoran::Isian>> TForm2::kotakTeks() const {
    using setoran::Isian;
    return {{Edit2, Isian::NamaWP},    {Edit3, Isian::Alamat1},   {Edit7, Isian::Alamat2}, {Edit4, Isian::NOP},
            {Edit5, Isian::AlamatOP1}, {Edit6, Isian::AlamatOP2}, {Edit14, Isian::Kota},   {Edit16, Isian::TTDWP},
            {Edit1, Isian::NPWP},      {Edit8, Isian::NITKU}};
}

void TForm2::berubah(const setoran::Perubahan& p) {
    using Jenis = setoran::Perubahan::Jenis;
    if (p.jenis == Jenis::File) {
        muat();
        bolehMenulis(!m_b.kerja->hanyaBaca());
    } else if (p.jenis == Jenis::PenandaTangan || p.jenis == Jenis::Segar) {
        TampilDTTD();
    }
}

void TForm2::muat() {
    // Read as the file is now: another program may have written or removed it.
    const setoran::Dokumen* dok = m_b.kerja->dokumenBersama().get();
    if (dok)
        m_b.kerja->dokumen().segarkan();
    // A file without a taxpayer shows empty boxes: nothing of another taxpayer's may reach its slips.
    tampilkanWP(dok && dok->wajibPajak() ? *dok->wajibPajak() : setoran::TDataSSP{});
    TampilDTTD();
}

void TForm2::tampilkanWP(const setoran::TDataSSP& wp) {
    Edit1->setText(dariUtf8(wp.nomorNPWP()));
    Edit8->setText(dariUtf8(wp.NITKU));
    isiKotak(Edit2, dariUtf8(wp.NamaWP));
    isiKotak(Edit3, dariUtf8(wp.Alamat1));
    isiKotak(Edit7, dariUtf8(wp.Alamat2));
    isiKotak(Edit4, dariUtf8(wp.NOP));
    isiKotak(Edit5, dariUtf8(wp.AlamatOP1));
    isiKotak(Edit6, dariUtf8(wp.AlamatOP2));
    isiKotak(Edit14, dariUtf8(wp.Kota));
    isiKotak(Edit16, dariUtf8(wp.TTD));
}

QString TForm2::teksNPWP() const {
    return Edit1->text();
}

void TForm2::mintaNPWP() {
    tampilkanSaja();
    Edit1->setFocus();
}

void TForm2::pesan(const char* teks) {
    m_b.dialog->message(QString::fromUtf8(teks), JenisPesan::Peringatan);
}

void TForm2::Button1Click() {
    setoran::TDataSSP wp = rekamanWP();
    if (const setoran::Temuan salah = setoran::siapkanWajibPajak(wp); salah.ada()) {
        pesan(salah.pesan.c_str());
        for (const auto& [e, isian] : kotakTeks())
            if (isian == salah.isian)
                e->setFocus();
        return;
    }
    if (!sdatawp(wp))
        return;
    // The taxpayer rule may have given a 15-digit NPWP its 16-digit form: the box shows what is kept.
    Edit1->setText(dariUtf8(wp.nomorNPWP()));
    m_b.dialog->message(QStringLiteral("Data Wajib Pajak Sudah di Simpan"), JenisPesan::Informasi);
}

void TForm2::Button3Click() {
    if (Edit1->text().size() == 15)
        Edit1->setText(dariUtf8(setoran::npwp16(keUtf8(Edit1->text()))));
}

void TForm2::bolehMenulis(bool boleh) {
    Button1->setEnabled(boleh);
    Button2->setEnabled(boleh);
    mnHapus->setEnabled(boleh);
}

bool TForm2::sdatawp(const setoran::TDataSSP& wp) {
    const setoran::Hasil hasil = m_b.dokumen().simpanWajibPajak(wp);
    if (!hasil.tersimpan())
        pesan(hasil.pesan.c_str());
    return hasil.tersimpan();
}

setoran::TDataSSP TForm2::rekamanWP() const {
    setoran::TDataSSP wp;
    wp.Tipe = setoran::TipeWP;
    wp.aturNPWP(keUtf8(Edit1->text()));
    wp.NITKU = keUtf8(Edit8->text());
    wp.NamaWP = keUtf8(Edit2->text());
    wp.Alamat1 = keUtf8(Edit3->text());
    wp.Alamat2 = keUtf8(Edit7->text());
    wp.NOP = keUtf8(Edit4->text());
    wp.AlamatOP1 = keUtf8(Edit5->text());
    wp.AlamatOP2 = keUtf8(Edit6->text());
    wp.Kota = keUtf8(Edit14->text());
    wp.TTD = keUtf8(Edit16->text());
    return wp;
}

void TForm2::npwp() {
    const QString angka = Edit1->text();
    // A 16-digit NPWP (or NIK) has no written groups.
    if (angka.size() > 15) {
        tampak(angka);
        return;
    }
    // Groups 2, 3, 3, 1, 3, 3: a blank between groups, a hyphen before the fifth; a separator only once a
    // character follows it.
    QString tampil;
    for (int i = 0; i < angka.size(); ++i) {
        if (i == 2 || i == 5 || i == 8 || i == 12)
            tampil += QLatin1Char(' ');
        else if (i == 9)
            tampil += QLatin1Char('-');
        tampil += angka.at(i);
    }
    tampak(tampil);
}

void TForm2::gema(const QLineEdit* edit) {
    tampak(edit->text());
}

void TForm2::tampak(const QString& teks) {
    LTampak->setText(teks);
    // A long address needs two lines, which fit only in smaller letters.
    muatkanLabel(LTampak, HurufTampak, 12);
}

void TForm2::TampilDTTD() {
    StringGrid1->setSortingEnabled(false);
    StringGrid1->clearContents();
    std::vector<std::string> nama;
    if (m_b.kerja->adaFile()) {
        // The list is refilled from the file as it is now, whoever wrote it last.
        m_b.kerja->dokumen().segarkan();
        nama = m_b.kerja->dokumen().penandaTangan();
    }
    StringGrid1->setRowCount(static_cast<int>(nama.size()));
    for (int i = 0; i < static_cast<int>(nama.size()); ++i) {
        // Column 0 keeps the file order, so the grid returns to it after a sort by title.
        auto* urutan = new QTableWidgetItem;
        urutan->setData(Qt::DisplayRole, i);
        StringGrid1->setItem(i, 0, urutan);
        auto* nomor = new QTableWidgetItem;
        nomor->setData(Qt::DisplayRole, i + 1);
        nomor->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        StringGrid1->setItem(i, 1, nomor);
        StringGrid1->setItem(i, 2, new QTableWidgetItem(dariUtf8(nama[static_cast<std::size_t>(i)])));
    }
    StringGrid1->horizontalHeader()->setSortIndicator(0, Qt::AscendingOrder);
    StringGrid1->setSortingEnabled(true);
}

void TForm2::Button2Click() {
    // A name already in the list (after the cut to 30 bytes) ends the command without a word.
    const setoran::Hasil hasil = m_b.dokumen().tambahPenandaTangan(keUtf8(Edit16->text()));
    if (hasil.jenis == setoran::Hasil::Jenis::Ditolak)
        pesan(hasil.pesan.c_str());
    if (!hasil.tersimpan())
        return;
    // The list follows the file's change (berubah).
    m_b.dialog->message(QStringLiteral("Daftar Tanda Tangan Sudah Ditambahkan"), JenisPesan::Informasi);
}

void TForm2::StringGrid1Click() {
    // With no current row there is nothing to select; the last selection stays.
    const int baris = StringGrid1->currentRow();
    if (baris < 0)
        return;
    const QTableWidgetItem* nama = StringGrid1->item(baris, 2);
    m_namaTerpilih = nama ? nama->text() : QString();
}

void TForm2::StringGrid1KeyPress() {
    if (StringGrid1->currentRow() < 0)
        return;
    StringGrid1Click();
    // A key pressed without looking must not delete a name.
    if (!m_b.dialog->question(QStringLiteral("Tanda tangan \"%1\" akan dihapus?").arg(m_namaTerpilih)))
        return;
    Hapusttd();
}

void TForm2::mnHapusClick() {
    Hapusttd();
}

void TForm2::Hapusttd() {
    const setoran::Hasil hasil = m_b.dokumen().hapusPenandaTangan(keUtf8(m_namaTerpilih));
    if (hasil.jenis == setoran::Hasil::Jenis::Ditolak)
        pesan(hasil.pesan.c_str());
}

bool TForm2::eventFilter(QObject* watched, QEvent* event) {
    if (watched == StringGrid1 && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        if (mnHapus->isEnabled())
            jalankan(m_b.dialog, [this] { StringGrid1KeyPress(); });
        return true;
    }
    // The popup deletes the name selected by the last click and Esc the highlighted one: neither a right
    // click nor a click beside the rows may move or drop the highlight.
    if (watched == StringGrid1->viewport() && tekananTanpaBaris(StringGrid1, event))
        return true;
    if (event->type() == QEvent::MouseButtonRelease) {
        if (watched == Edit1)
            npwp();
        else if (auto* e = qobject_cast<QLineEdit*>(watched))
            gema(e);
    }
    return JendelaSekunder::eventFilter(watched, event);
}
