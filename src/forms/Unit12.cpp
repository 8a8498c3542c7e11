/*
 * Summarises, for one year, every data file in a folder, one row per file, read on a worker thread
 * so the window stays usable. baca stops any reading under way, empties the model and starts the
 * thread, which lists the files and hands each summary back through the window's event queue. Each
 * reading has a round number (m_putaran), and a queued step from an older round is dropped.
 * ModelRingkasan keeps the rows with their cell texts, and SaringRingkasan filters them by NPWP or
 * name and sorts them by the model's UserRole keys. Export writes the rows kept in the order
 * shown, and activating a row emits the full path of its file.
 */
#include "Unit12.h"

#include "Bersama.h"
#include "Perabot.h"
#include "Perintah.h"
#include "text/Angka.h"

#include <QAbstractTableModel>
#include <QDir>
#include <QHeaderView>
#include <QHideEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSettings>
#include <QShowEvent>
#include <QSortFilterProxyModel>
#include <QSpinBox>
#include <QTableView>

#include <algorithm>
#include <array>
#include <vector>

using namespace perabot;

namespace {

// The room between the table and the window's right and bottom edges.
constexpr int TepiTabel = 12;

// Where the folder the user chose is kept between runs.
const QString KunciFolder = QStringLiteral("ringkasan/folder");

// The five number columns, right-aligned and sorted by value instead of text.
bool kolomAngka(std::size_t k) {
    switch (k) {
    case setoran::KolomPembayaran:
    case setoran::KolomTotal:
    case setoran::KolomTanpaNTPN:
    case setoran::KolomTerlambat:
    case setoran::KolomBunga:
        return true;
    default:
        return false;
    }
}

} // namespace

/// The rows of the overview in the order they came (file-name order). Column 0, hidden, holds that order;
/// Qt::UserRole gives each cell's sort key, a number in the number columns (-1 for a file not read).
class ModelRingkasan : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    // One more than the summary's columns: the hidden leading column of arrival order.
    static constexpr int Kolom = 1 + static_cast<int>(setoran::JumlahKolomRingkasan);

    void kosongkan() {
        beginResetModel();
        m_baris.clear();
        m_teks.clear();
        endResetModel();
    }

    // A row goes at the end (with 3 rows, the new one is index 3); its cells are made QStrings
    // once here, so data() and the filter read ready text.
    void tambah(setoran::RingkasanWP r) {
        const int n = static_cast<int>(m_baris.size());
        beginInsertRows({}, n, n);
        // The cells are taken before r is moved into the list.
        const std::array<std::string, setoran::JumlahKolomRingkasan> sel = r.sel();
        std::array<QString, setoran::JumlahKolomRingkasan> teks;
        for (std::size_t k = 0; k < sel.size(); ++k)
            teks[k] = dariUtf8(sel[k]);
        m_baris.push_back(std::move(r));
        m_teks.push_back(std::move(teks));
        endInsertRows();
    }

    const setoran::RingkasanWP& baris(int i) const { return m_baris[static_cast<std::size_t>(i)]; }
    const QString& teks(int i, std::size_t k) const { return m_teks[static_cast<std::size_t>(i)][k]; }

    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : static_cast<int>(m_baris.size());
    }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : Kolom; }

    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid())
            return {};
        const int k = index.column();
        // The row index serves as both text and sort key, so an ascending sort on this column
        // gives back arrival order.
        if (k == 0)
            return role == Qt::DisplayRole || role == Qt::UserRole ? QVariant(index.row()) : QVariant();
        const auto kolom = static_cast<std::size_t>(k - 1);
        switch (role) {
        case Qt::DisplayRole:
            return teks(index.row(), kolom);
        case Qt::ToolTipRole:
            // Only the reason column has a tooltip, since that column may be cut off at the grid's
            // edge.
            return kolom == setoran::KolomKeterangan ? teks(index.row(), kolom) : QVariant();
        case Qt::TextAlignmentRole:
            return kolomAngka(kolom) ? QVariant(Qt::AlignRight | Qt::AlignVCenter) : QVariant();
        case Qt::UserRole:
            return kunci(baris(index.row()), kolom, teks(index.row(), kolom));
        default:
            return {};
        }
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation != Qt::Horizontal || section == 0 || role != Qt::DisplayRole)
            return {};
        // Section 1 onward maps to JudulRingkasan from index 0; column 0 has no heading.
        return QString::fromUtf8(setoran::JudulRingkasan[static_cast<std::size_t>(section - 1)]);
    }

private:
    // Text columns sort by their text, number columns by a double. A file not read gets -1, so an
    // ascending sort puts it before a file with a count of 0.
    static QVariant kunci(const setoran::RingkasanWP& r, std::size_t k, const QString& teks) {
        if (!kolomAngka(k))
            return teks;
        if (!r.terbaca)
            return -1.0;
        switch (k) {
        case setoran::KolomPembayaran:
            return static_cast<double>(r.pembayaran);
        case setoran::KolomTotal:
            return r.total.angka();
        case setoran::KolomTanpaNTPN:
            return static_cast<double>(r.tanpaNTPN);
        case setoran::KolomTerlambat:
            return static_cast<double>(r.terlambat);
        default:
            // Of the five number columns, only KolomBunga is left by this point.
            return static_cast<double>(r.bunga);
        }
    }

    std::vector<setoran::RingkasanWP> m_baris;
    std::vector<std::array<QString, setoran::JumlahKolomRingkasan>> m_teks;
};

/// Keeps the rows whose NPWP or taxpayer name holds the text typed: the name in any letter case, the NPWP by its
/// digits, so "01.234" finds 01234....
class SaringRingkasan : public QSortFilterProxyModel {
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

    // "01.234-5" holds only digits, dots, dashes and spaces, so m_angka is what AmbilAngka gives
    // and also matches NPWPs stored without marks; "Budi 01" has letters, so m_angka is empty and
    // only plain text matching applies.
    void aturCari(const QString& cari) {
        m_cari = cari.trimmed();
        const QString angka = dariUtf8(setoran::AmbilAngka(keUtf8(m_cari)));
        // Digits with only the marks of a written NPWP between them are an NPWP.
        bool nomor = !angka.isEmpty();
        for (const QChar c : m_cari)
            nomor = nomor && (c.isDigit() || c == QLatin1Char('.') || c == QLatin1Char('-') || c == QLatin1Char(' '));
        m_angka = nomor ? angka : QString();
        // Reruns filterAcceptsRow for every row with the new text.
        invalidateRowsFilter();
    }

protected:
    // baris is a source row, so the texts are read straight from the model.
    bool filterAcceptsRow(int baris, const QModelIndex&) const override {
        if (m_cari.isEmpty())
            return true;
        const auto* model = static_cast<const ModelRingkasan*>(sourceModel());
        const QString& npwp = model->teks(baris, setoran::KolomNPWP);
        return model->teks(baris, setoran::KolomNamaWP).contains(m_cari, Qt::CaseInsensitive) ||
               npwp.contains(m_cari) || (!m_angka.isEmpty() && npwp.contains(m_angka));
    }

private:
    QString m_cari;
    QString m_angka;
};

TForm12::TForm12(Bersama& b) : JendelaSekunder(b.jendelaUtama()), m_b(b) {
    setObjectName(QStringLiteral("Form12"));
    setWindowTitle(QStringLiteral("Ringkasan Wajib Pajak"));
    resize(1120, 600);
    // A fixed font height keeps every text within the places laid out for it, whatever the desktop's font.
    setFont(hurufPiksel(font(), 12));
    tengahkan(this);

    Label1 = buatLabel(this, "Label1", QStringLiteral("Folder"), QRect(12, 12, 60, 26));
    EditFolder = buatEdit(this, "EditFolder", QRect(76, 12, 620, 26));
    EditFolder->setReadOnly(true);
    ButtonFolder = buatTombol(this, "ButtonFolder", QStringLiteral("..."), QRect(700, 11, 40, 28));
    ButtonFolder->setToolTip(QStringLiteral("Pilih folder lain"));
    Label2 = buatLabel(this, "Label2", QStringLiteral("Tahun"), QRect(760, 12, 50, 26));
    SpinTahun = new QSpinBox(this);
    SpinTahun->setObjectName(QStringLiteral("SpinTahun"));
    SpinTahun->setGeometry(814, 12, 90, 26);
    SpinTahun->setRange(1, 9999);
    // A year typed digit by digit is read once it is whole (Enter or leaving the box), not at every digit.
    SpinTahun->setKeyboardTracking(false);
    // The year starts at the current one the shared state gives.
    SpinTahun->setValue(m_b.sekarang().date().year());
    ButtonEkspor = buatTombol(this, "ButtonEkspor", QStringLiteral("Ekspor"), QRect(988, 11, 120, 28));

    Label3 = buatLabel(this, "Label3", QStringLiteral("Cari NPWP / Nama"), QRect(12, 50, 130, 26));
    EditCari = buatEdit(this, "EditCari", QRect(146, 50, 300, 26));
    EditCari->setClearButtonEnabled(true);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setGeometry(470, 50, 300, 26);
    ProgressBar1->setFormat(QStringLiteral("%v dari %m file"));
    LabelJumlah = buatLabel(this, "LabelJumlah", QString(), QRect(790, 50, 318, 26));

    m_model = new ModelRingkasan(this);
    m_saring = new SaringRingkasan(this);
    m_saring->setSourceModel(m_model);
    // Sorting reads the UserRole keys, so numbers order by value and unread files by -1.
    m_saring->setSortRole(Qt::UserRole);
    StringGrid1 = new QTableView(this);
    StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
    StringGrid1->setGeometry(12, 88, 1096, 500);
    StringGrid1->setModel(m_saring);
    aturTabel(StringGrid1, {130, 125, 150, 85, 105, 80, 70, 80, 135, 130});
    // The reason stretches to the grid's edge; all of it shows as the cell's tooltip.
    StringGrid1->horizontalHeader()->setStretchLastSection(true);
    lebarkanKolom(StringGrid1, 2, QStringLiteral("0000000000000000"));
    lebarkanKolom(StringGrid1, 5, QStringLiteral("999.999.999.999.999"));
    StringGrid1->setAlternatingRowColors(true);
    StringGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    StringGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    // The starting sort is the hidden column 0 ascending: arrival order until a header is clicked.
    StringGrid1->horizontalHeader()->setSortIndicator(0, Qt::AscendingOrder);
    StringGrid1->setSortingEnabled(true);

    connect(ButtonFolder, &QPushButton::clicked, this, perintah(m_b.dialog, [this] { ButtonFolderClick(); }));
    connect(ButtonEkspor, &QPushButton::clicked, this, perintah(m_b.dialog, [this] { ButtonEksporClick(); }));
    // A year changed while the window is hidden is not read then; showEvent reads on the next
    // opening.
    connect(SpinTahun, qOverload<int>(&QSpinBox::valueChanged), this, perintah(m_b.dialog, [this] {
                if (isVisible())
                    baca();
            }));
    // Filtering changes only what is shown, so the count label is refreshed alongside.
    connect(EditCari, &QLineEdit::textChanged, this, [this](const QString& teks) {
        m_saring->aturCari(teks);
        perbaruiJumlah();
    });
    // Double-click, and Enter on the current row.
    connect(StringGrid1, &QTableView::activated, this,
            [this](const QModelIndex& i) { jalankan(m_b.dialog, [this, &i] { StringGrid1Activated(i); }); });
    // m_isi's resizes reach eventFilter, which fits the table to it.
    m_isi = gulirkan();
    m_isi->installEventFilter(this);
}

// Joins any running worker first: a std::thread destroyed while joinable ends the program, and the
// worker uses this window.
TForm12::~TForm12() {
    hentikan();
}

// The saved folder, or the shared state's folder when none is saved; it is saved with forward
// slashes and shown with the system's.
QString TForm12::folder() const {
    return QDir::toNativeSeparators(QSettings().value(KunciFolder, m_b.folder).toString());
}

// With a content area of 1120 by 600, the table comes out 1120-12-12 = 1096 wide and 600-12-88 =
// 500 high, its designed geometry.
bool TForm12::eventFilter(QObject* watched, QEvent* event) {
    // The table follows the window to the right and down; smaller than designed, the window scrolls instead.
    if (watched == m_isi && event->type() == QEvent::Resize)
        StringGrid1->resize(m_isi->width() - TepiTabel - StringGrid1->x(),
                            m_isi->height() - TepiTabel - StringGrid1->y());
    return JendelaSekunder::eventFilter(watched, event);
}

void TForm12::showEvent(QShowEvent* event) {
    JendelaSekunder::showEvent(event);
    // Restoring a minimised window is no new opening.
    if (!event->spontaneous()) {
        // What is typed first looks for a taxpayer.
        EditCari->setFocus();
        // jalankan runs the reading under the dialog, which handles what it throws.
        jalankan(m_b.dialog, [this] { baca(); });
    }
}

void TForm12::hideEvent(QHideEvent* event) {
    // Closed, the window leaves nothing running; minimised, it reads on.
    if (!event->spontaneous())
        hentikan();
    JendelaSekunder::hideEvent(event);
}

// The round is raised first, so any step the old worker already queued, selesai included, is
// dropped even after the join. With no thread only the increment happens. The export button is
// re-enabled here because the dropped selesai cannot do it.
void TForm12::hentikan() {
    ++m_putaran;
    if (!m_utas.joinable())
        return;
    m_berhenti->store(true);
    m_utas.join();
    ButtonEkspor->setEnabled(true);
}

// Stop, clear, show the folder, then start: a row from the previous reading can never land in the
// emptied model.
void TForm12::baca() {
    hentikan();
    m_model->kosongkan();
    const QString f = folder();
    EditFolder->setText(QDir::toNativeSeparators(f));
    // A 0..0 range shows the bar as busy until the file count arrives.
    ProgressBar1->setRange(0, 0);
    ProgressBar1->setValue(0);
    ButtonEkspor->setEnabled(false);
    perbaruiJumlah();

    // The round this reading belongs to, copied for each step it queues.
    const std::uint64_t putaran = m_putaran;
    // The rows reach the window through its event queue; those of a reading it no longer waits for are let go.
    const auto kirim = [this, putaran](auto langkah) {
        // A queued call runs the step later on the window's own thread, so the worker never
        // touches widgets.
        QMetaObject::invokeMethod(
            this,
            [this, putaran, langkah = std::move(langkah)]() mutable {
                if (putaran == m_putaran)
                    langkah();
            },
            Qt::QueuedConnection);
    };
    // A fresh stop flag per reading; the thread holds its own shared copy.
    m_berhenti = std::make_shared<std::atomic<bool>>(false);
    // Folder, year and timing data are all taken on this thread before the start; the timing data
    // is copied into a const object shared with the worker, which reads only that copy.
    m_utas = std::thread([this, kirim, berhenti = m_berhenti, folder = keUtf8(QDir::toNativeSeparators(f)),
                          tahun = SpinTahun->value(),
                          data = std::make_shared<const setoran::DataTempo>(m_b.kerja->tempo())] {
        try {
            const std::vector<std::string> nama = setoran::DaftarFileData(folder);
            // An empty folder gets a 0..1 range instead of the busy 0..0, so selesai's
            // setValue(maximum) shows it full.
            kirim([this, jumlah = static_cast<int>(nama.size())] { ProgressBar1->setRange(0, std::max(jumlah, 1)); });
            setoran::RingkasSemua(
                folder, nama, tahun, *data,
                [&](std::size_t, setoran::RingkasanWP&& r) {
                    kirim([this, r = std::move(r)]() mutable { terima(std::move(r)); });
                },
                berhenti.get());
            // An empty message marks a reading that ended without error.
            kirim([this] { selesai(QString()); });
        } catch (const std::exception& e) {
            // A failure still ends through selesai, with the exception's text as the warning.
            kirim([this, pesan = dariUtf8(e.what())] { selesai(pesan); });
        }
    });
}

// Each row received moves the bar on by one.
void TForm12::terima(setoran::RingkasanWP r) {
    m_model->tambah(std::move(r));
    ProgressBar1->setValue(ProgressBar1->value() + 1);
    perbaruiJumlah();
}

void TForm12::selesai(const QString& pesan) {
    // selesai is the last step the thread queues, so the join waits only for the thread to finish
    // returning.
    m_utas.join();
    ProgressBar1->setValue(ProgressBar1->maximum());
    ButtonEkspor->setEnabled(true);
    if (!pesan.isEmpty())
        m_b.dialog->message(pesan, JenisPesan::Peringatan);
}

// With 40 rows and 3 kept by the filter the label reads "3 dari 40 file"; with none filtered out,
// "40 file".
void TForm12::perbaruiJumlah() {
    const int semua = m_model->rowCount();
    const int tampak = m_saring->rowCount();
    LabelJumlah->setText(semua == tampak ? QStringLiteral("%1 file").arg(semua)
                                         : QStringLiteral("%1 dari %2 file").arg(tampak).arg(semua));
}

void TForm12::ButtonFolderClick() {
    const QString pilihan = m_b.dialog->folderName(QStringLiteral("Pilih Folder"), folder());
    // An empty name means the choice was cancelled: the folder and rows stay.
    if (pilihan.isEmpty())
        return;
    QSettings().setValue(KunciFolder, QDir::fromNativeSeparators(pilihan));
    baca();
}

void TForm12::ButtonEksporClick() {
    const QString filter = QStringLiteral("Excel (*.xlsx);;CSV (*.csv)");
    const PilihanSimpan pilihan =
        m_b.dialog->saveFileName(QStringLiteral("Ekspor Ringkasan"), filter,
                                 m_b.jalur(QStringLiteral("Ringkasan %1.xlsx").arg(SpinTahun->value())));
    if (pilihan.nama.isEmpty())
        return;
    const QString nama = m_b.jalur(namaDenganAkhiran(pilihan, filter));
    // The rows the filter keeps, in the order the table shows them.
    std::vector<const setoran::RingkasanWP*> baris;
    baris.reserve(static_cast<std::size_t>(m_saring->rowCount()));
    for (int i = 0; i < m_saring->rowCount(); ++i)
        baris.push_back(&m_model->baris(m_saring->mapToSource(m_saring->index(i, 0)).row()));
    setoran::EksporRingkasan(baris, m_b.jalurLokal(nama));
    m_b.dialog->message(QStringLiteral("Ringkasan Sudah di Ekspor ke:\n") + QDir::toNativeSeparators(nama),
                        JenisPesan::Informasi);
}

// An invalid index is ignored; otherwise the row's file name is joined to the folder and emitted
// with the system's separators.
void TForm12::StringGrid1Activated(const QModelIndex& index) {
    if (!index.isValid())
        return;
    const setoran::RingkasanWP& r = m_model->baris(m_saring->mapToSource(index).row());
    emit fileDipilih(QDir::toNativeSeparators(QDir(folder()).absoluteFilePath(dariUtf8(r.file))));
}
