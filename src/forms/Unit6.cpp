#include "Unit6.h"

#include "Bersama.h"
#include "Perabot.h"
#include "Perintah.h"
#include "report/Ekspor.h"
#include "text/Angka.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QSortFilterProxyModel>
#include <QStyle>
#include <QTableView>

#include <array>
#include <memory>

using namespace perabot;

/// The payments of the last total as the report table shows them. Column 0, hidden, holds the file order;
/// Qt::UserRole gives each cell's sort key (numbers for "No", "Tahun", "Bulan" and "Nilai").
class ModelLaporan : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    static constexpr int Kolom = 1 + static_cast<int>(setoran::JumlahKolomLaporan);
    static constexpr int KolomStatus = Kolom - 1;

    /// The payments of a total, each with its record position.
    void isi(std::vector<BarisTotal> baris, std::vector<std::int32_t> posisi) {
        beginResetModel();
        m_baris = std::move(baris);
        m_posisi = std::move(posisi);
        endResetModel();
    }

    std::int32_t posisi(int baris) const { return m_posisi[static_cast<std::size_t>(baris)]; }

    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : static_cast<int>(m_baris.size());
    }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : Kolom; }

    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid())
            return {};
        const int k = index.column();
        const auto baris = static_cast<std::size_t>(index.row());
        switch (role) {
        case Qt::DisplayRole:
            return k == 0 ? QVariant(index.row()) : QVariant(m_baris[baris].teks[static_cast<std::size_t>(k - 1)]);
        case Qt::TextAlignmentRole:
            if (k == 1 || k == 2 || k == 4)
                return QVariant(Qt::AlignRight | Qt::AlignVCenter);
            return {};
        // A late payment: its status, a bold row and a warning sign, not colour alone.
        case Qt::FontRole:
            if (m_baris[baris].terlambat) {
                QFont tebal;
                tebal.setBold(true);
                return tebal;
            }
            return {};
        case Qt::DecorationRole:
            if (k == KolomStatus && m_baris[baris].terlambat)
                return QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning);
            return {};
        case Qt::UserRole:
            return kunci(index.row(), k);
        default:
            return {};
        }
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation != Qt::Horizontal || section == 0)
            return {};
        switch (role) {
        case Qt::DisplayRole:
        case Qt::ToolTipRole:
            return QString::fromUtf8(setoran::JudulLaporan[static_cast<std::size_t>(section - 1)]);
        case Qt::TextAlignmentRole:
            // The code columns are narrower than their titles: those wrap onto more lines.
            return QVariant(Qt::AlignCenter | Qt::TextWordWrap);
        default:
            return {};
        }
    }

private:
    QVariant kunci(int baris, int k) const {
        const BarisTotal& b = m_baris[static_cast<std::size_t>(baris)];
        if (k == 0)
            return baris;
        if (k <= static_cast<int>(b.angka.size()))
            return b.angka[static_cast<std::size_t>(k - 1)];
        return b.teks[static_cast<std::size_t>(k - 1)];
    }

    std::vector<BarisTotal> m_baris;
    std::vector<std::int32_t> m_posisi;
};

namespace {

constexpr int HurufTotal = 32; // font height of the total; a long total is drawn smaller to fit

void isiItem(QComboBox* box, const std::vector<std::string>& item) {
    for (const std::string& s : item)
        box->addItem(dariUtf8(s));
    // Adding to an empty box selects the first item; the boxes start empty.
    box->setCurrentIndex(-1);
    box->clearEditText();
}

// The rows of a total, made while the pass over the file has their bytes at hand.
setoran::TiapPembayaranLaporan kumpulkan(std::vector<BarisTotal>& baris, const setoran::DataTempo& tempo) {
    return [&baris, sel = std::make_shared<setoran::SelSSP>(&tempo)](std::int32_t, const std::uint8_t* rekaman) {
        BarisTotal b;
        sel->isi(setoran::PandanganSSP::dari(rekaman));
        for (std::size_t k = 0; k < setoran::KolomLaporan.size(); ++k)
            b.teks[k] = QString::fromUtf8((*sel)[setoran::KolomLaporan[k]]);
        b.terlambat = sel->status().jenis == setoran::StatusBayar::Terlambat;
        for (std::size_t k = 0; k < b.angka.size(); ++k)
            b.angka[k] = setoran::kunciUrut(rekaman, setoran::KolomLaporan[k]).angka;
        baris.push_back(std::move(b));
    };
}

std::string teks(const QComboBox* box) {
    return keUtf8(box->currentText());
}

} // namespace

TForm6::TForm6(Bersama& b) : JendelaSekunder(b.jendelaUtama()), m_b(b) {
    setObjectName(QStringLiteral("Form6"));
    setWindowTitle(b.teks.keteranganJendela);
    resize(1120, 650);
    // A fixed font height keeps every text within the places laid out for it, whatever the desktop's font.
    setFont(hurufPiksel(font(), 12));
    tengahkan(this);

    Label4 = buatLabel(this, "Label4", QStringLiteral("Kode Akun Pajak"), QRect(12, 12, 130, 26));
    ComboBox3 = buatCombo(this, "ComboBox3", QRect(146, 12, 100, 26), true, 6);
    Label7 = buatLabel(this, "Label7", QStringLiteral("Kode Jenis Setoran"), QRect(262, 12, 140, 26));
    ComboBox4 = buatCombo(this, "ComboBox4", QRect(406, 12, 90, 26), true, 5);

    Label1 = buatLabel(this, "Label1", QStringLiteral("Dari Tahun"), QRect(12, 50, 130, 26));
    ComboBox1 = buatCombo(this, "ComboBox1", QRect(146, 50, 100, 26), true);
    Label2 = buatLabel(this, "Label2", QStringLiteral("s/d"), QRect(262, 50, 30, 26));
    Label3 = buatLabel(this, "Label3", QStringLiteral("Tahun"), QRect(296, 50, 60, 26));
    ComboBox2 = buatCombo(this, "ComboBox2", QRect(406, 50, 90, 26), true);
    CheckBox1 = new QCheckBox(QStringLiteral("Hanya yang belum ada NTPN"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox1->setGeometry(516, 12, 240, 26);
    Button1 = buatTombol(this, "Button1", QStringLiteral("Total Pembayaran Tahunan"), QRect(516, 48, 230, 30));

    Label5 = buatLabel(this, "Label5", QStringLiteral("Bulan"), QRect(12, 88, 130, 26));
    ComboBox5 = buatCombo(this, "ComboBox5", QRect(146, 88, 100, 26), false);
    for (int m = 1; m <= 12; ++m)
        ComboBox5->addItem(QString::number(m));
    ComboBox5->setCurrentIndex(0);
    Label6 = buatLabel(this, "Label6", QStringLiteral("Tahun"), QRect(296, 88, 60, 26));
    ComboBox6 = buatCombo(this, "ComboBox6", QRect(406, 88, 90, 26), false);
    Button2 = buatTombol(this, "Button2", QStringLiteral("Total Pembayaran Bulanan"), QRect(516, 86, 230, 30));

    LabelStatus = buatLabel(this, "LabelStatus", QStringLiteral("Status"), QRect(12, 126, 130, 26));
    ComboStatus = buatCombo(this, "ComboStatus", QRect(146, 126, 110, 26), false);
    ComboStatus->addItems(
        {QString::fromUtf8(setoran::Semua), QStringLiteral("Terlambat"), QStringLiteral("Belum Bayar")});
    ComboStatus->setCurrentIndex(0);
    LabelTarif = buatLabel(this, "LabelTarif", QStringLiteral("Tarif bunga (% per bulan)"), QRect(262, 126, 180, 26));
    EditTarif = buatEdit(this, "EditTarif", QRect(446, 126, 50, 26), 12);
    EditTarif->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    EditTarif->setToolTip(QStringLiteral("Dipakai untuk bulan yang tidak ada di tabel tarif bunga"));
    LabelBunga = buatLabel(this, "LabelBunga", QStringLiteral("Bunga"), QRect(516, 126, 60, 26));
    EditBunga = buatEdit(this, "EditBunga", QRect(580, 126, 166, 26));
    EditBunga->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    EditBunga->setReadOnly(true);
    LabelTanpaTarif = buatLabel(this, "LabelTanpaTarif", QString(), QRect(770, 120, 338, 44));
    LabelTanpaTarif->setWordWrap(true);
    LabelTanpaTarif->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setGeometry(770, 12, 338, 56);
    Edit1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Edit1->setReadOnly(true);
    QFont besar = hurufPiksel(Edit1->font(), HurufTotal);
    besar.setBold(true);
    Edit1->setFont(besar);
    ButtonEkspor = buatTombol(this, "ButtonEkspor", QStringLiteral("Ekspor"), QRect(988, 86, 120, 30));
    ButtonEkspor->setEnabled(false);

    m_model = new ModelLaporan(this);
    m_urut = new QSortFilterProxyModel(this);
    m_urut->setSourceModel(m_model);
    m_urut->setSortRole(Qt::UserRole);
    StringGrid1 = new QTableView(this);
    StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
    StringGrid1->setGeometry(12, 170, 1096, 468);
    StringGrid1->setModel(m_urut);
    aturTabel(StringGrid1, {50, 50, 120, 150, 70, 50, 200, 100, 100, 100, 100, 130, 150, 170, 100, 120, 190});
    lebarkanKolom(StringGrid1, 1, QStringLiteral("65535"));
    lebarkanKolom(StringGrid1, 4, QStringLiteral("999.999.999.999.999"));
    lebarkanKolom(StringGrid1, 12, QStringLiteral("000000000000000"));
    lebarkanKolom(StringGrid1, 15, QStringLiteral("0000-00-00"));
    lebarkanKolom(StringGrid1, 16, QStringLiteral("0000-00-00"));
    StringGrid1->setAlternatingRowColors(true);
    StringGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    StringGrid1->horizontalHeader()->setSortIndicator(0, Qt::AscendingOrder);
    StringGrid1->horizontalHeader()->setMinimumHeight(3 * StringGrid1->fontMetrics().height() + 6);
    StringGrid1->setSortingEnabled(true);

    connect(Button1, &QPushButton::clicked, this, perintah(m_b.dialog, [this] { Button1Click(); }));
    connect(Button2, &QPushButton::clicked, this, perintah(m_b.dialog, [this] { Button2Click(); }));
    connect(ButtonEkspor, &QPushButton::clicked, this, perintah(m_b.dialog, [this] { ButtonEksporClick(); }));
    // The total shown follows the boxes that decide it at once: a total that no longer matches them would mislead.
    connect(CheckBox1, &QCheckBox::toggled, this, perintah(m_b.dialog, [this] { hitungUlang(); }));
    connect(ComboStatus, &QComboBox::currentIndexChanged, this, perintah(m_b.dialog, [this] { hitungUlang(); }));
    connect(EditTarif, &QLineEdit::editingFinished, this, perintah(m_b.dialog, [this] {
                if (EditTarif->isModified()) {
                    EditTarif->setModified(false);
                    hitungUlang();
                }
            }));
    gulirkan();
}

void TForm6::hitungUlang() {
    if (m_tampil == Tampil::Tahunan)
        Button1Click();
    else if (m_tampil == Tampil::Bulanan)
        Button2Click();
}

void TForm6::siapkan() {
    const setoran::PilihanLaporan pilihan = setoran::BuatPilihan(m_b.dokumen());
    for (QComboBox* box : {ComboBox1, ComboBox2, ComboBox3, ComboBox4, ComboBox6}) {
        box->clear();
        box->clearEditText();
    }
    const std::vector<std::string> tahun = setoran::ItemTahun(pilihan.tahun);
    isiItem(ComboBox1, tahun);
    isiItem(ComboBox2, tahun);
    isiItem(ComboBox6, tahun);
    isiItem(ComboBox3, setoran::ItemKode(pilihan.kodeAkun));
    isiItem(ComboBox4, setoran::ItemKode(pilihan.kodeJenis));
    // The year asked about most is this one; the month's year box offers only the file's years.
    const QString tahunIni = QString::number(m_b.sekarang().date().year());
    ComboBox1->setEditText(tahunIni);
    ComboBox2->setEditText(tahunIni);
    ComboBox6->setCurrentIndex(ComboBox6->findText(tahunIni));
    const QSignalBlocker diam(CheckBox1);
    CheckBox1->setChecked(false);
    const QSignalBlocker diamStatus(ComboStatus);
    ComboStatus->setCurrentIndex(0);
}

void TForm6::showEvent(QShowEvent* event) {
    JendelaSekunder::showEvent(event);
    // Restoring a minimised window is no new opening.
    if (!event->spontaneous())
        FormShow();
}

void TForm6::FormShow() {
    kosongkan();
    matikanUtama();
    // The year boxes list their items in ascending order whoever filled them.
    for (QComboBox* box : {ComboBox1, ComboBox2, ComboBox6}) {
        const QString teksSekarang = box->currentText();
        box->model()->sort(0);
        box->setCurrentIndex(box->findText(teksSekarang));
        box->setEditText(teksSekarang);
    }
    setWindowTitle(m_b.teks.keteranganJendela);
}

void TForm6::kosongkan() {
    m_tampil = Tampil::Tidak;
    m_model->isi({}, {});
    m_total = {};
    Edit1->clear();
    EditBunga->clear();
    LabelTanpaTarif->clear();
    ButtonEkspor->setEnabled(false);
}

void TForm6::Button1Click() {
    const auto aturan = aturanTempo();
    if (!aturan)
        return;
    std::vector<BarisTotal> baris;
    const setoran::Laporan laporan =
        setoran::TotalTahunan(m_b.dokumen(), teks(ComboBox1), teks(ComboBox2), teks(ComboBox3), teks(ComboBox4),
                              saringNTPN(), kumpulkan(baris, m_b.kerja->tempo()), *aturan);
    const QString dari = ComboBox1->currentText().trimmed();
    const QString sampai = ComboBox2->currentText().trimmed();
    if (tampilkan(laporan, std::move(baris), dari == sampai ? dari : dari + QLatin1Char('-') + sampai))
        m_tampil = Tampil::Tahunan;
}

void TForm6::Button2Click() {
    const auto aturan = aturanTempo();
    if (!aturan)
        return;
    std::vector<BarisTotal> baris;
    const setoran::Laporan laporan =
        setoran::TotalBulanan(m_b.dokumen(), teks(ComboBox5), teks(ComboBox6), teks(ComboBox3), teks(ComboBox4),
                              saringNTPN(), kumpulkan(baris, m_b.kerja->tempo()), *aturan);
    const QString bulan = dariUtf8(setoran::NamaBulan(static_cast<unsigned>(ComboBox5->currentIndex() + 1)));
    if (tampilkan(laporan, std::move(baris), bulan + QLatin1Char(' ') + ComboBox6->currentText()))
        m_tampil = Tampil::Bulanan;
}

setoran::SaringNTPN TForm6::saringNTPN() const {
    return CheckBox1->isChecked() ? setoran::SaringNTPN::TanpaNTPN : setoran::SaringNTPN::SemuaPembayaran;
}

std::optional<setoran::AturanTempo> TForm6::aturanTempo() const {
    setoran::AturanTempo aturan;
    aturan.tempo = &m_b.kerja->tempo();
    const int status = ComboStatus->currentIndex();
    aturan.status = status == 1   ? setoran::SaringStatus::Terlambat
                    : status == 2 ? setoran::SaringStatus::BelumBayar
                                  : setoran::SaringStatus::SemuaPembayaran;
    const QString tarif = EditTarif->text().trimmed();
    if (!tarif.isEmpty()) {
        aturan.tarif = setoran::bacaPersen(keUtf8(tarif));
        if (!aturan.tarif) {
            m_b.dialog->message(QStringLiteral("Tarif bunga harus persen per bulan, misalnya 0,61"),
                                JenisPesan::Peringatan);
            return std::nullopt;
        }
    }
    return aturan;
}

void TForm6::tampilkanBunga(const setoran::Laporan& laporan) {
    EditBunga->setText(dariUtf8(setoran::Ribuan(std::to_string(laporan.bunga))));
    QStringList tanpa;
    for (const std::string& sebab : laporan.tanpaTarif)
        tanpa << dariUtf8(sebab);
    LabelTanpaTarif->setText(tanpa.isEmpty()
                                 ? QString()
                                 : tanpa.join(QLatin1Char('\n')) + QStringLiteral("; isi Tarif bunga (% per bulan)."));
}

bool TForm6::tampilkan(const setoran::Laporan& laporan, std::vector<BarisTotal> baris, const QString& periode) {
    // After a failed check the window keeps what it showed.
    if (!laporan.berhasil()) {
        m_b.dialog->message(dariUtf8(laporan.pesan), JenisPesan::Peringatan);
        return false;
    }
    tampilkanUtuh(Edit1, dariUtf8(laporan.teksTotal), HurufTotal, 12);
    tampilkanBunga(laporan);
    m_periode = saringNTPN() == setoran::SaringNTPN::TanpaNTPN ? periode + QStringLiteral(" tanpa NTPN") : periode;
    if (ComboStatus->currentIndex() > 0)
        m_periode += QLatin1Char(' ') + ComboStatus->currentText();
    m_total = laporan.total;
    m_model->isi(std::move(baris), laporan.posisi);
    // A new total is listed in file order.
    StringGrid1->sortByColumn(0, Qt::AscendingOrder);
    ButtonEkspor->setEnabled(true);
    return true;
}

void TForm6::ButtonEksporClick() {
    const QString filter = QStringLiteral("Excel (*.xlsx);;CSV (*.csv)");
    const PilihanSimpan pilihan = m_b.dialog->saveFileName(
        QStringLiteral("Ekspor Laporan"), filter, m_b.jalurTampil(QStringLiteral("Laporan %1.xlsx").arg(m_periode)));
    if (pilihan.nama.isEmpty())
        return;
    const QString nama = m_b.jalur(namaDenganAkhiran(pilihan, filter));
    // The rows in the order the table shows them.
    std::vector<std::int32_t> urut;
    urut.reserve(static_cast<std::size_t>(m_urut->rowCount()));
    for (int i = 0; i < m_urut->rowCount(); ++i)
        urut.push_back(m_model->posisi(m_urut->mapToSource(m_urut->index(i, 0)).row()));
    setoran::EksporLaporan(m_b.dokumen(), urut, m_total, m_b.jalurLokal(nama), m_b.kerja->tempo());
    m_b.dialog->message(QStringLiteral("Laporan Sudah di Ekspor ke:\n") + QDir::toNativeSeparators(nama),
                        JenisPesan::Informasi);
}
