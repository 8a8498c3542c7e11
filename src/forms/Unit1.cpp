#include "Unit1.h"

#include "Bersama.h"
#include "CetakSSP.h"
#include "Galat.h"
#include "ImporSSP.h"
#include "ModelSSP.h"
#include "Perabot.h"
#include "Perintah.h"
#include "Pertanyaan.h"
#include "Unit11.h"
#include "Unit12.h"
#include "Unit2.h"
#include "Unit3.h"
#include "Unit6.h"
#include "Unit7.h"
#include "Unit9.h"

#include "dasar/Error.h"
#include "dokumen/Aturan.h"
#include "dokumen/Ganda.h"
#include "dokumen/TabelSSP.h"
#include "print/DariRekaman.h"
#include "report/Ekspor.h"
#include "store/CodeFile.h"
#include "store/PenggantiBerkas.h"
#include "text/Angka.h"
#include "text/NomorPajak.h"
#include "text/Terbilang.h"
#include "text/Waktu.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QFocusFrame>
#include <QFrame>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollArea>
#include <QSettings>
#include <QTableView>
#include <QTextCharFormat>
#include <QToolButton>
#include <QUrl>
#include <QWidgetAction>

#include <algorithm>
#include <functional>
#include <tuple>
#include <type_traits>

using namespace perabot;

namespace {

const QString NamaBawaan = QStringLiteral("tanpajudul1.dssp");
// The setting that keeps the main window's size and place between runs.
const QString KunciTempat = QStringLiteral("jendelaUtama/tempat");
// The rows of the payment's proof below the amount in words, and the payment table below them.
constexpr int AtasBukti = 378;
constexpr int JarakBaris = 32;
constexpr int AtasTabel = AtasBukti + 3 * JarakBaris + 2;
constexpr int LebarDesain = 800;
constexpr int TinggiDesain = AtasTabel + 140; // client area
// The least room the payment table keeps below the entry panel: its title row and three rows.
constexpr int TinggiTabelTerkecil = 110;
constexpr int HurufTerbilang = 19; // font height of the amount in words
constexpr int HurufTerkecil = 9;   // the smallest it is drawn in, on two lines, to show a long amount whole

// Colour values as the form designer stores them: blue in the high byte, red in the low one.
QColor warnaBGR(unsigned v) {
    return QColor(static_cast<int>(v & 0xFF), static_cast<int>((v >> 8) & 0xFF), static_cast<int>((v >> 16) & 0xFF));
}

const QColor WarnaLatar = warnaBGR(16711155);
const QColor WarnaBarisSelang = warnaBGR(11468718);
const QColor WarnaKepalaAktif(0x00, 0x00, 0x80);  // active caption of the classic scheme: readable on yellow
const QColor WarnaKepalaMuda(0xB9, 0xD1, 0xEA);   // light active caption gradient
const QColor WarnaLatarDesktop(0x3A, 0x6E, 0xA5); // desktop background

// Gives a label the width it has beside its control, narrowing the letters (never their height) until every
// line of its text fits: the designed places assume narrower fonts than many systems have.
void muatkan(QLabel* l, int lebar) {
    const QStringList baris = l->text().split(QLatin1Char('\n'));
    const auto terlebar = [&baris](const QFont& huruf) {
        const QFontMetrics ukuran(huruf);
        int w = 0;
        for (const QString& b : baris)
            w = std::max(w, ukuran.horizontalAdvance(b));
        return w;
    };
    QFont f = l->font();
    for (int regang = 99; regang >= 50 && terlebar(f) > lebar; --regang)
        f.setStretch(regang);
    l->setFont(f);
    l->resize(lebar, l->sizeHint().height());
}

// The payment table: a key that moves its current row to another, or Enter, chooses that row.
class TabelPembayaran : public QTableView {
public:
    using QTableView::QTableView;
    std::function<void()> dipilih;

protected:
    void keyPressEvent(QKeyEvent* event) override {
        const int sebelum = currentIndex().row();
        QTableView::keyPressEvent(event);
        const bool masuk = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
        if (currentIndex().isValid() && (masuk || currentIndex().row() != sebelum) && dipilih)
            dipilih();
    }
};

// Weekends in a red that reads on the calendar's days, dark on light ones and light on dark ones: Qt's pure red
// reaches only 4 to 1 on white. The month and year on the highlight colour of its title need their contrast too.
void aturKalender(QCalendarWidget* kalender) {
    const QColor hari = kalender->palette().color(QPalette::Base);
    const QColor merah =
        kontras(hari, Qt::black) >= kontras(hari, Qt::white) ? QColor(0xB0, 0x00, 0x00) : QColor(0xFF, 0x8A, 0x8A);
    for (const Qt::DayOfWeek d : {Qt::Saturday, Qt::Sunday}) {
        QTextCharFormat f = kalender->weekdayTextFormat(d);
        f.setForeground(merah);
        kalender->setWeekdayTextFormat(d, f);
    }
    QPalette p = kalender->palette();
    const QColor teks = p.color(QPalette::HighlightedText);
    QColor sorot = p.color(QPalette::Highlight);
    const bool gelapkan = kontras(teks, Qt::white) < kontras(teks, Qt::black);
    for (int i = 0; i < 20 && kontras(sorot, teks) < 4.5; ++i)
        sorot = gelapkan ? sorot.darker(110) : sorot.lighter(110);
    if (sorot != p.color(QPalette::Highlight)) {
        p.setColor(QPalette::Highlight, sorot);
        kalender->setPalette(p);
    }
}

// A data file name ends in ".dssp", in any letter case.
bool namaData(const QString& nama) {
    return nama.right(5).toUpper() == QLatin1String(".DSSP");
}

} // namespace

TForm1::TForm1(Bersama& b) : m_b(b) {
    setObjectName(QStringLiteral("Form1"));

    // The panel keeps its designed places; a window smaller than it (a small screen, a large scale) scrolls it.
    // The menu bar stays in the desktop's colours, its text and background together.
    auto* gulir = new QScrollArea(this);
    gulir->setObjectName(QStringLiteral("GulirPusat"));
    gulir->setFrameShape(QFrame::NoFrame);
    gulir->setWidgetResizable(true);
    m_pusat = new QWidget;
    m_pusat->setObjectName(QStringLiteral("Pusat"));
    m_pusat->setFont(hurufPiksel(font(), 16));
    warnai(m_pusat, QPalette::Window, WarnaLatar);
    m_pusat->installEventFilter(this);
    gulir->setWidget(m_pusat);
    setCentralWidget(gulir);

    buatPanel(m_pusat);
    buatKotakJatuhTempo(m_pusat);
    buatTabel(m_pusat);
    buatMenu();

    // Narrower, the button panel would cover the calendar; lower, the table would vanish.
    m_pusat->setMinimumSize(LebarDesain, AtasTabel + TinggiTabelTerkecil);
    resize(LebarDesain, TinggiDesain + menuBar()->sizeHint().height());
    tengahkan(this);
    jagaDalamLayar(this);
    aturTata();
}

void TForm1::buatPanel(QWidget* pusat) {
    // A label at x, y with room up to the next control's left edge at batas.
    const auto label = [pusat](const char* nama, const QString& teks, int x, int y, int batas) {
        QLabel* l = buatLabel(pusat, nama, teks, QRect(x, y, 0, 0));
        muatkan(l, batas - x - 2);
        return l;
    };

    Label14 = label("Label14", QStringLiteral("No"), 6, 9, 80);
    Label1 = buatLabel(pusat, "Label1", QStringLiteral("1"), QRect(80, 8, 177, 32));
    Label1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label1->setFont(hurufPiksel(pusat->font(), 21));
    warnai(Label1, QPalette::Window, Qt::red);

    Label8 = label("Label8", QStringLiteral("Kode Akun Pajak"), 6, 44, 152);
    ComboBox1 = buatCombo(pusat, "ComboBox1", QRect(152, 45, 98, 27), true, 6);
    ComboBox1->addItem(QString());

    Button19 = buatTombol(pusat, "Button19", QStringLiteral("..."), QRect(256, 63, 34, 20));

    Label9 = label("Label9", QStringLiteral("Kode Jenis Setoran"), 6, 82, 152);
    ComboBox2 = buatCombo(pusat, "ComboBox2", QRect(152, 82, 98, 27), true, 3);
    for (const char* jenis : {"100", "199", "200", "300", "310", "390", "401", "402", "420"})
        ComboBox2->addItem(QLatin1String(jenis));
    ComboBox2->setCurrentIndex(-1);

    Label10 = label("Label10", QStringLiteral("Uraian\nPembayaran"), 280, 12, 376);
    Label10->resize(Label10->width(), 39);
    Label10->setAlignment(Qt::AlignRight | Qt::AlignTop);

    Edit7 = buatEdit(pusat, "Edit7", QRect(376, 8, 402, 27));
    Edit8 = buatEdit(pusat, "Edit8", QRect(376, 45, 403, 27));
    Edit9 = buatEdit(pusat, "Edit9", QRect(376, 82, 403, 27));

    static const char* const singkatan[12] = {"Jan", "Feb", "Mar", "Apr", "Mei", "Jun",
                                              "Jul", "Ags", "Sep", "Okt", "Nov", "Des"};
    static const int kiriLabel[12] = {117, 168, 217, 267, 317, 367, 417, 467, 517, 567, 617, 667};
    static const int kiriTombol[12] = {117, 167, 216, 267, 317, 367, 416, 467, 517, 567, 617, 667};
    for (int m = 0; m < 12; ++m) {
        const QByteArray namaLabel = "LabelBulan" + QByteArray::number(m + 1);
        label(namaLabel.constData(), QLatin1String(singkatan[m]), kiriLabel[m], 114, kiriLabel[m] + 50);
        const QByteArray namaTombol = "Button" + QByteArray::number(m + 4);
        QPushButton* tombol = buatTombol(pusat, namaTombol.constData(), QString(), QRect(kiriTombol[m], 144, 25, 22));
        connect(tombol, &QPushButton::clicked, this, perintah(m_b.dialog, [this, m] { ButtonBulanClick(m + 1); }));
        m_tombolBulan[static_cast<std::size_t>(m)] = tombol;
    }
    Label11 = label("Label11", QStringLiteral("Masa Pajak"), 8, 142, 117);
    Label12 = label("Label12", QStringLiteral("Tahun"), 720, 112, LebarDesain);
    Edit12 = buatEdit(pusat, "Edit12", QRect(712, 137, 73, 27));
    Edit12->setAlignment(Qt::AlignRight);
    // Edit12KeyPress: the digit filter, for pasted text too; a year has at most four digits.
    jadikanKotakAngka(Edit12, 4);

    Label28 = label("Label28", QStringLiteral("Nomor Ketetapan"), 8, 180, 162);
    Edit6 = buatEdit(pusat, "Edit6", QRect(162, 180, 198, 27));
    Label13 = label("Label13", QStringLiteral("Jumlah Pembayaran"), 6, 212, 162);
    Edit13 = buatEdit(pusat, "Edit13", QRect(162, 212, 198, 27));
    Edit13->setAlignment(Qt::AlignRight);
    // Edit13KeyPress: the digit filter, for pasted text too, then at most 15 digits.
    jadikanKotakAngka(Edit13, 15);
    Label15 = label("Label15", QStringLiteral("Tanggal"), 6, 245, 162);
    Edit15 = buatEdit(pusat, "Edit15", QRect(162, 244, 198, 27));
    Label16 = label("Label16", QStringLiteral("Tanda Tangan"), 6, 276, 162);
    ComboBox3 = buatCombo(pusat, "ComboBox3", QRect(162, 276, 198, 27), true);

    Calendar1 = new QCalendarWidget(pusat);
    Calendar1->setObjectName(QStringLiteral("Calendar1"));
    Calendar1->setGeometry(376, 180, 169, 153);
    Calendar1->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    // A month has to fit in 169 x 153.
    Calendar1->setFont(hurufPiksel(pusat->font(), 11));
    Calendar1->setHorizontalHeaderFormat(QCalendarWidget::SingleLetterDayNames);
    Calendar1->setLocale(QLocale(QLocale::Indonesian, QLocale::Indonesia));
    for (QWidget* navigasi : Calendar1->findChildren<QToolButton*>())
        navigasi->setFont(hurufPiksel(pusat->font(), 11));
    aturKalender(Calendar1);
    // The calendar's focus shows as a frame around it: its small days leave the style's mark hard to see.
    auto* fokus = new QFocusFrame(pusat);
    fokus->setObjectName(QStringLiteral("FokusKalender"));
    fokus->hide();
    Calendar1->installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, fokus, [this, fokus](QWidget*, QWidget* kini) {
        fokus->setWidget(kini && (kini == Calendar1 || Calendar1->isAncestorOf(kini)) ? Calendar1 : nullptr);
    });

    LTampak = buatLabel(pusat, "LTampak", QString(), QRect(0, 308, 362, 33));
    LTampak->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    LTampak->setWordWrap(true);
    LTampak->setFont(hurufPiksel(pusat->font(), 19));
    warnai(LTampak, QPalette::Window, WarnaKepalaMuda);

    // Read-only text in the box colours of the desktop, wrapped onto a second line when it is long.
    Edit16 = buatLabel(pusat, "Edit16", QString(), QRect(0, 340, 779, 31));
    Edit16->setFrameShape(QFrame::StyledPanel);
    Edit16->setFrameShadow(QFrame::Sunken);
    Edit16->setBackgroundRole(QPalette::Base);
    Edit16->setForegroundRole(QPalette::Text);
    Edit16->setAutoFillBackground(true);
    Edit16->setWordWrap(true);
    Edit16->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    Edit16->setTextInteractionFlags(Qt::TextSelectableByMouse);
    Edit16->setFont(hurufPiksel(pusat->font(), HurufTerbilang));

    // Two rows in the columns of the boxes above: the left column's boxes start at 162, the right one's under
    // the calendar. Each box refuses, with the check's message, what would not fit rather than cut it.
    const auto bukti = [pusat, &label](const char* namaLabel, const char* judul, const char* namaKotak, int kolom,
                                       int barisKe, int lebar) {
        const int x = kolom == 0 ? 6 : 376;
        const int kotak = kolom == 0 ? 162 : 496;
        const int y = AtasBukti + barisKe * JarakBaris;
        QLabel* l = label(namaLabel, QString::fromUtf8(judul), x, y, kotak);
        QLineEdit* e = buatEdit(pusat, namaKotak, QRect(kotak, y, lebar, 27));
        return std::pair{l, e};
    };
    const auto tolak = [this](const char* pesan) {
        return [this, pesan] { m_b.dialog->message(QString::fromUtf8(pesan), JenisPesan::Peringatan); };
    };
    std::tie(LabelKodeBilling, EditKodeBilling) =
        bukti("LabelKodeBilling", "Kode Billing", "EditKodeBilling", 0, 0, 198);
    jadikanKotakUtuh(EditKodeBilling, 15, hanyaAngka, tolak(setoran::PesanKodeBilling));
    std::tie(LabelNTPN, EditNTPN) = bukti("LabelNTPN", "NTPN", "EditNTPN", 1, 0, 198);
    // Typed letters become capitals; blanks and hyphens of a pasted, grouped NTPN go.
    jadikanKotakUtuh(
        EditNTPN, 16,
        [](QChar c) {
            const char a = c.toLatin1();
            if (a >= 'a' && a <= 'z')
                return QChar(QLatin1Char(static_cast<char>(a - 'a' + 'A')));
            return (a >= 'A' && a <= 'Z') || (a >= '0' && a <= '9') ? c : QChar();
        },
        tolak(setoran::PesanNTPN));
    std::tie(LabelNTB, EditNTB) = bukti("LabelNTB", "NTB", "EditNTB", 0, 1, 198);
    // Line breaks of a pasted text go; any other character stays for the save's check to judge.
    jadikanKotakUtuh(
        EditNTB, 20, [](QChar c) { return c.category() == QChar::Other_Control ? QChar() : c; },
        tolak(setoran::PesanNTB));
    std::tie(LabelTanggalBayar, EditTanggalBayar) =
        bukti("LabelTanggalBayar", "Tanggal Bayar", "EditTanggalBayar", 1, 1, 120);
    jadikanKotakTanggal(EditTanggalBayar, tolak(setoran::PesanTanggalBayar));
    buatPilihTanggalBayar(pusat);
    // The codes are digits; every text box takes what its field keeps, refusing more whole with the rule's
    // message.
    jadikanKotakUtuh(ComboBox1->lineEdit(), 6, hanyaAngka, tolak(setoran::PesanKodeAkun));
    jadikanKotakUtuh(ComboBox2->lineEdit(), 3, hanyaAngka, tolak(setoran::PesanKodeJenis));
    const auto tolakTeks = [this](const QString& salah) { m_b.dialog->message(salah, JenisPesan::Peringatan); };
    for (const auto& [e, isian] :
         std::initializer_list<std::pair<QLineEdit*, setoran::Isian>>{{Edit7, setoran::Isian::Uraian1},
                                                                      {Edit8, setoran::Isian::Uraian2},
                                                                      {Edit9, setoran::Isian::Uraian3},
                                                                      {Edit6, setoran::Isian::NoKetetapan},
                                                                      {Edit15, setoran::Isian::Tanggal},
                                                                      {ComboBox3->lineEdit(), setoran::Isian::TTD}})
        jadikanKotakTeks(e, isian, tolakTeks);

    Panel2 = new QFrame(pusat);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setGeometry(648, 208, 137, 118);
    Panel2->setFrameShape(QFrame::Panel);
    Panel2->setFrameShadow(QFrame::Raised);
    warnai(Panel2, QPalette::Window, WarnaLatarDesktop);
    Button3 = buatTombol(Panel2, "Button3", QStringLiteral("No/SSP Baru"), QRect(6, 8, 122, 49));
    // Coloured through the palette: a style sheet would keep the style from drawing the keyboard focus.
    warnai(Button3, QPalette::Button, QColor(255, 0, 0));
    Button1 = buatTombol(Panel2, "Button1", QStringLiteral("Simpan  SSP"), QRect(8, 64, 122, 49));
    warnai(Button1, QPalette::Button, QColor(0, 128, 0));

    Label29 = buatLabel(pusat, "Label29", QString(), QRect(642, 176, 1, 1));
    QFont hurufTaut = hurufPiksel(pusat->font(), 16);
    hurufTaut.setUnderline(true);
    Label29->setFont(hurufTaut);
    warnai(Label29, QPalette::Window, Qt::yellow);
    warnai(Label29, QPalette::WindowText, WarnaKepalaAktif);

    // Handlers go on after the design-time texts are in, so the amount display starts empty.
    connect(Edit13, &QLineEdit::textChanged, this, perintah(m_b.dialog, [this] { Edit13Change(); }));
    Edit13->installEventFilter(this);
    Label29->installEventFilter(this);
    connect(Calendar1, &QCalendarWidget::clicked, this, perintah(m_b.dialog, [this] { Calendar1Click(); }));
    // Enter on a day chosen with the arrow keys writes it, as a click does.
    connect(Calendar1, &QCalendarWidget::activated, this, perintah(m_b.dialog, [this] { Calendar1Click(); }));
    connect(Button1, &QPushButton::clicked, this, perintah(m_b.dialog, [this] { Button1Click(); }));
    connect(Button3, &QPushButton::clicked, this, perintah(m_b.dialog, [this] { Button3Click(); }));
    connect(Button19, &QPushButton::clicked, this, perintah(m_b.dialog, [this] { Button19Click(); }));
}

void TForm1::buatKotakJatuhTempo(QWidget* pusat) {
    // Under "Tanggal Bayar", in the proof's right column.
    const int y = AtasBukti + 2 * JarakBaris;
    LabelJatuhTempo = buatLabel(pusat, "LabelJatuhTempo", QStringLiteral("Jatuh Tempo"), QRect(376, y, 0, 0));
    muatkan(LabelJatuhTempo, 496 - 376 - 2);
    EditJatuhTempo = buatEdit(pusat, "EditJatuhTempo", QRect(496, y, 120, 27));
    EditJatuhTempo->setPlaceholderText(QStringLiteral("TTTT-BB-HH"));
    EditJatuhTempo->setToolTip(QStringLiteral("Diisi bila jatuh tempo ditetapkan dokumen (STP, SKP); kosong: menurut "
                                              "aturan jatuh tempo kode setorannya"));
    jadikanKotakTanggal(EditJatuhTempo, [this] {
        m_b.dialog->message(QString::fromUtf8(setoran::PesanJatuhTempo), JenisPesan::Peringatan);
    });
    QWidget::setTabOrder(EditTanggalBayar, EditJatuhTempo);
}

void TForm1::buatTabel(QWidget* pusat) {
    m_model = new ModelSSP(this);
    m_model->setTempo(&m_b.kerja->tempo());
    auto* tabel = new TabelPembayaran(pusat);
    // Moving the current row from the keyboard, or Enter, loads that payment, as a click on it does.
    tabel->dipilih = [this] { jalankan(m_b.dialog, [this] { StringGrid2Click(); }); };
    StringGrid2 = tabel;
    StringGrid2->setObjectName(QStringLiteral("StringGrid2"));
    StringGrid2->setModel(m_model);
    aturTabel(StringGrid2, {50, 50, 120, 150, 70, 50,  200, 0,   0,   0,   0,   0,   0,   0,   0,  0,
                            0,  0,  0,   0,   0,  100, 100, 100, 100, 140, 160, 160, 100, 120, 190});
    // The assessment number, the month marks and the plain amount carry what loading a row needs.
    for (int k = static_cast<int>(setoran::KolomSSP::NoKetetapan); k <= static_cast<int>(setoran::KolomSSP::Bayar); ++k)
        StringGrid2->setColumnHidden(k, true);
    StringGrid2->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Rows, several with Shift or Ctrl, for the print commands.
    StringGrid2->setSelectionBehavior(QAbstractItemView::SelectRows);
    StringGrid2->setSelectionMode(QAbstractItemView::ExtendedSelection);
    StringGrid2->setAlternatingRowColors(true);
    warnai(StringGrid2, QPalette::AlternateBase, WarnaBarisSelang);
    StringGrid2->setWordWrap(false);
    // The highest number a payment can have and a 15-digit amount, whatever the font's widths.
    lebarkanKolom(StringGrid2, static_cast<int>(setoran::KolomSSP::No), QStringLiteral("65535"));
    lebarkanKolom(StringGrid2, static_cast<int>(setoran::KolomSSP::Nilai), QStringLiteral("999.999.999.999.999"));
    for (int k = 0; k < m_model->columnCount(); ++k)
        m_lebarKolom.push_back(StringGrid2->columnWidth(k));
    QHeaderView* judul = StringGrid2->horizontalHeader();
    judul->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    judul->setSortIndicator(-1, Qt::AscendingOrder);
    StringGrid2->setSortingEnabled(true);

    PopupMenu1 = buatPopup(StringGrid2, "PopupMenu1");
    const auto item = [this](const char* nama, const QString& judulItem, void (TForm1::*perintah)()) {
        QAction* a = PopupMenu1->addAction(judulItem);
        a->setObjectName(QLatin1String(nama));
        connect(a, &QAction::triggered, this, ::perintah(m_b.dialog, [this, perintah] { (this->*perintah)(); }));
        return a;
    };
    MenuItem2 = item("MenuItem2", QStringLiteral("Hapus data terpilih"), &TForm1::MenuItem2Click);
    item("MnAll1", QStringLiteral("Tampilkan satu layar"), &TForm1::MnAll1Click);
    item("mnAwal1", QStringLiteral("Tampilan Semula"), &TForm1::mnAwal1Click);
    connect(StringGrid2, &QTableView::clicked, this, perintah(m_b.dialog, [this] { StringGrid2Click(); }));

    StringGrid2->installEventFilter(this);
    StringGrid2->viewport()->installEventFilter(this);
}

void TForm1::buatMenu() {
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));
    // A command's result is for the windows that run it; from the menu it ends there.
    const auto item = [this](QMenu* menu, const char* nama, const QString& judul, auto perintah) {
        QAction* a = menu->addAction(judul);
        a->setObjectName(QLatin1String(nama));
        if constexpr (!std::is_same_v<decltype(perintah), std::nullptr_t>)
            connect(a, &QAction::triggered, this, ::perintah(m_b.dialog, [this, perintah] { (this->*perintah)(); }));
        return a;
    };
    const auto menu = [bar](const char* nama, const QString& judul) {
        QMenu* m = bar->addMenu(judul);
        m->setObjectName(QLatin1String(nama));
        m->menuAction()->setObjectName(QLatin1String(nama) + QStringLiteral("Item"));
        return m;
    };
    const auto perintahBar = [this, bar](const char* nama, const QString& judul, void (TForm1::*perintah)()) {
        QAction* a = bar->addAction(judul);
        a->setObjectName(QLatin1String(nama));
        connect(a, &QAction::triggered, this, ::perintah(m_b.dialog, [this, perintah] { (this->*perintah)(); }));
        return a;
    };

    // An ampersand marks the letter that opens the menu or item with Alt (or within an open menu).
    QMenu* mnFile = menu("mnFile", QStringLiteral("&File"));
    item(mnFile, "mnsimpan1", QStringLiteral("&Baru"), &TForm1::mnsimpan1Click)->setShortcut(QKeySequence::New);
    item(mnFile, "mnBuka", QStringLiteral("B&uka File"), &TForm1::mnBukaClick)->setShortcut(QKeySequence::Open);
    item(mnFile, "MnSimpa2", QStringLiteral("&Simpan Sebagai"), &TForm1::MnSimpa2Click);
    item(mnFile, "mnHis", QStringLiteral("Se&jarah File"), &TForm1::mnHisClick);
    connect(item(mnFile, "mnImpor", QStringLiteral("&Impor Data SSP…"), nullptr), &QAction::triggered, this,
            perintah(m_b.dialog, [this] { imporDataSSP(m_b); }));
    QAction* ringkasan = item(mnFile, "mnRingkasan", QStringLiteral("&Ringkasan Wajib Pajak"), nullptr);
    ringkasan->setShortcut(Qt::CTRL | Qt::Key_R);
    connect(ringkasan, &QAction::triggered, this, ::perintah(m_b.dialog, [this] { m_b.form12->tampilkanSaja(); }));
    item(mnFile, "mnsparator1", QStringLiteral("---------------------"), nullptr);
    item(mnFile, "MnTutup", QStringLiteral("&Keluar"), &TForm1::MnTutupClick)->setShortcut(Qt::CTRL | Qt::Key_Q);

    perintahBar("mnDataWP", QStringLiteral("Data_&Wajib_Pajak"), &TForm1::mnDataWPClick);

    QMenu* mnCetak = menu("mnCetak", QStringLiteral("&Cetak_SSP"));
    item(mnCetak, "MenuItem5", QStringLiteral("Pengaturan &tebal garis pada cetakan"), &TForm1::MenuItem5Click);
    const auto cetak = [this](QMenu* m, const PerintahCetak& p, const QString& akhiran, KeluaranCetak keluaran) {
        QAction* a = m->addAction(QString::fromUtf8(p.judul));
        a->setObjectName(QLatin1String(p.nama) + akhiran);
        const std::vector<int> lembar = p.lembar;
        // Several rows selected: their stored payments; otherwise the payment in the panel.
        connect(a, &QAction::triggered, this, perintah(m_b.dialog, [this, lembar, keluaran] {
                    const std::vector<setoran::TDataSSP::Bytes> terpilih = pembayaranTerpilih();
                    if (terpilih.size() > 1)
                        cetakBanyakSSP(m_b, m_b.profilWP(), terpilih, lembar, keluaran);
                    else
                        cetakSSP(m_b, m_b.profilWP(), STran(0), Label1->text(), lembar, keluaran);
                }));
    };
    for (const PerintahCetak& p : perintahCetak())
        cetak(mnCetak, p, QString(), KeluaranCetak::Printer);
    QMenu* pratinjau = mnCetak->addMenu(QStringLiteral("P&ratinjau Cetak"));
    pratinjau->setObjectName(QStringLiteral("mnPratinjau"));
    QMenu* pdf = mnCetak->addMenu(QStringLiteral("Simpan P&DF"));
    pdf->setObjectName(QStringLiteral("mnPdf"));
    for (const PerintahCetak& p : perintahCetak()) {
        cetak(pratinjau, p, QStringLiteral("Pratinjau"), KeluaranCetak::Pratinjau);
        cetak(pdf, p, QStringLiteral("Pdf"), KeluaranCetak::Pdf);
    }
    // Says, while several rows are selected, that the commands print them all rather than the panel; a label in the
    // menu's own text colour, which reads better than a disabled item's grey.
    QAction* pemisah = mnCetak->addSeparator();
    auto* terpilih = new QWidgetAction(mnCetak);
    terpilih->setObjectName(QStringLiteral("mnTerpilih"));
    auto* catatan = new QLabel(mnCetak);
    catatan->setContentsMargins(8, 4, 8, 4);
    terpilih->setDefaultWidget(catatan);
    mnCetak->addAction(terpilih);
    pemisah->setVisible(false);
    terpilih->setVisible(false);
    connect(mnCetak, &QMenu::aboutToShow, this, [this, pemisah, terpilih, catatan] {
        const qsizetype n = StringGrid2->selectionModel()->selectedRows().size();
        terpilih->setText(QStringLiteral("%1 SSP terpilih di tabel: perintah di atas mencetak semuanya").arg(n));
        catatan->setText(terpilih->text());
        pemisah->setVisible(n > 1);
        terpilih->setVisible(n > 1);
    });

    // Ctrl+P prints the payment in the panel, all five copies, and Ctrl+Shift+P shows them first.
    findChild<QAction*>(QStringLiteral("MenuItem4"))->setShortcut(QKeySequence::Print);
    findChild<QAction*>(QStringLiteral("MenuItem4Pratinjau"))->setShortcut(Qt::CTRL | Qt::SHIFT | Qt::Key_P);

    perintahBar("mnLap", QStringLiteral("&Laporan"), &TForm1::mnLapClick);

    QMenu* mnDSSP = menu("mnDSSP", QStringLiteral("Data_&SSP"));
    item(mnDSSP, "mnAll", QStringLiteral("Tampilkan satu &Layar"), &TForm1::mnAllClick);
    item(mnDSSP, "mnAwal", QStringLiteral("Tampilan &Semula"), &TForm1::mnAwalClick);
    item(mnDSSP, "mnEkspor", QStringLiteral("&Ekspor Data SSP"), &TForm1::mnEksporClick);

    perintahBar("MenuItem1", QStringLiteral("&Donasi"), &TForm1::MenuItem1Click)
        ->setShortcut(QKeySequence::HelpContents);

    // F10 opens the first menu, as on other desktops.
    auto* f10 = new QAction(this);
    f10->setObjectName(QStringLiteral("aksiMenu"));
    f10->setShortcut(Qt::Key_F10);
    addAction(f10);
    connect(f10, &QAction::triggered, bar, [bar, mnFile] { bar->setActiveAction(mnFile->menuAction()); });

    // The two panel buttons, from anywhere in the window; a disabled button stays disabled.
    const auto tombol = [this](const char* nama, QPushButton* b, const QKeySequence& kunci) {
        auto* a = new QAction(this);
        a->setObjectName(QLatin1String(nama));
        a->setShortcut(kunci);
        addAction(a);
        connect(a, &QAction::triggered, b, &QPushButton::click);
        b->setToolTip(b->text().simplified() + QStringLiteral(" (") + kunci.toString(QKeySequence::NativeText) +
                      QLatin1Char(')'));
    };
    tombol("aksiSimpanSSP", Button1, QKeySequence(Qt::CTRL | Qt::Key_S));
    tombol("aksiNomorBaru", Button3, QKeySequence(Qt::CTRL | Qt::Key_B));
}

// The controls anchored to the right or bottom edge follow the window's size. The two big buttons stay beside the
// fields they act on, however wide the window.
void TForm1::aturTata() {
    const int w = m_pusat->width();
    const int h = m_pusat->height();
    Edit16->resize(w - (LebarDesain - 779), Edit16->height());
    muatkanLabel(Edit16, HurufTerbilang, HurufTerkecil);
    // The table keeps its bottom on the window's bottom edge; "Tampilkan satu Layar" moves its top to 0.
    const int atas = m_tabelPenuh ? 0 : AtasTabel;
    StringGrid2->setGeometry(0, atas, w, std::max(0, h - atas));
}

void TForm1::regangkanKolom() {
    // The room beyond every column's own width goes to the texts that are cut first: NTPN as much as a whole NTPN
    // needs, Uraian the rest.
    const int uraian = static_cast<int>(setoran::KolomSSP::Uraian);
    const int ntpn = static_cast<int>(setoran::KolomSSP::NTPN);
    int lebar = 0;
    for (int k = 0; k < m_model->columnCount(); ++k)
        if (!StringGrid2->isColumnHidden(k))
            lebar += k == uraian || k == ntpn ? m_lebarKolom[k] : StringGrid2->columnWidth(k);
    const int sisa = std::max(0, StringGrid2->viewport()->width() - lebar);
    const int perluNTPN = StringGrid2->fontMetrics().horizontalAdvance(QStringLiteral("0A1B2C3D4E5F6G7H")) + 12;
    const int tambahNTPN = std::clamp(perluNTPN - m_lebarKolom[ntpn], 0, sisa);
    StringGrid2->setColumnWidth(ntpn, m_lebarKolom[ntpn] + tambahNTPN);
    StringGrid2->setColumnWidth(uraian, m_lebarKolom[uraian] + sisa - tambahNTPN);
}

void TForm1::buatPilihTanggalBayar(QWidget* pusat) {
    auto* tombol = new QToolButton(pusat);
    tombol->setObjectName(QStringLiteral("ButtonTanggalBayar"));
    tombol->setGeometry(EditTanggalBayar->geometry().right() + 4, EditTanggalBayar->y(), 27, 27);
    tombol->setText(QStringLiteral("..."));
    tombol->setToolTip(QStringLiteral("Pilih Tanggal Bayar di kalender (Alt+Bawah)"));
    tombol->setFocusPolicy(Qt::StrongFocus);
    connect(tombol, &QToolButton::clicked, this, [this] { pilihTanggalBayar(); });
    // Alt+Down in the box opens the calendar, as it opens a combo box's list.
    auto* buka = new QAction(EditTanggalBayar);
    buka->setShortcut(Qt::ALT | Qt::Key_Down);
    buka->setShortcutContext(Qt::WidgetShortcut);
    EditTanggalBayar->addAction(buka);
    connect(buka, &QAction::triggered, this, [this] { pilihTanggalBayar(); });
}

void TForm1::pilihTanggalBayar() {
    auto* kalender = new QCalendarWidget(this);
    kalender->setObjectName(QStringLiteral("KalenderTanggalBayar"));
    kalender->setWindowFlags(Qt::Popup);
    kalender->setAttribute(Qt::WA_DeleteOnClose);
    kalender->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    kalender->setLocale(QLocale(QLocale::Indonesian, QLocale::Indonesia));
    aturKalender(kalender);
    // A payment is made by today, not later.
    const QDate hariIni = m_b.sekarang().date();
    kalender->setMaximumDate(hariIni);
    const QDate tertulis = QDate::fromString(EditTanggalBayar->text(), QStringLiteral("yyyy-MM-dd"));
    kalender->setSelectedDate(tertulis.isValid() ? tertulis : hariIni);
    const auto pilih = [this, kalender](QDate d) {
        EditTanggalBayar->setText(d.toString(QStringLiteral("yyyy-MM-dd")));
        kalender->close();
        EditTanggalBayar->setFocus();
    };
    connect(kalender, &QCalendarWidget::clicked, this, pilih);
    connect(kalender, &QCalendarWidget::activated, this, pilih);
    kalender->adjustSize();
    kalender->move(EditTanggalBayar->mapToGlobal(QPoint(0, EditTanggalBayar->height())));
    kalender->show();
    kalender->setFocus();
}

bool TForm1::event(QEvent* event) {
    // Back in the window: what another program wrote to the file meanwhile shows in the table.
    if (event->type() == QEvent::WindowActivate && m_b.kerja->adaFile())
        jalankan(m_b.dialog, [this] { m_b.dokumen().segarkan(); });
    return QMainWindow::event(event);
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_pusat && event->type() == QEvent::Resize) {
        aturTata();
    } else if (watched == Calendar1 && event->type() == QEvent::PaletteChange) {
        aturKalender(Calendar1);
    } else if (watched == Edit13 && event->type() == QEvent::MouseButtonPress) {
        jalankan(m_b.dialog, [this] { Edit13Click(); });
    } else if (watched == Label29 && event->type() == QEvent::MouseButtonPress) {
        jalankan(m_b.dialog, [this] { Label29Click(); });
        return true;
    } else if (StringGrid2 && watched == StringGrid2->viewport() && event->type() == QEvent::Resize) {
        regangkanKolom();
    } else if (StringGrid2 && watched == StringGrid2->viewport() && tekananTanpaBaris(StringGrid2, event)) {
        // The delete commands ask about the row clicked last: a right click (for the popup) or a click
        // beside the rows leaves it highlighted.
        return true;
    } else if (watched == StringGrid2 && event->type() == QEvent::KeyPress) {
        // StringGrid2KeyPress: Esc asks to delete the current row's payment.
        if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            if (MenuItem2->isEnabled())
                jalankan(m_b.dialog, [this] { MenuItem2Click(); });
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void TForm1::closeEvent(QCloseEvent* event) {
    QSettings().setValue(KunciTempat, saveGeometry());
    // The main window's close ends the program, even with a secondary window still shown.
    QMainWindow::closeEvent(event);
    QCoreApplication::quit();
}

void TForm1::pulihkanTempat() {
    // A first start keeps the centred design size; a place off today's screens is brought back by Qt.
    const QByteArray tempat = QSettings().value(KunciTempat).toByteArray();
    if (!tempat.isEmpty())
        restoreGeometry(tempat);
    masukkanLayar(this);
}

// ---- start ----

void TForm1::FormCreate() {
    Label29->setCursor(Qt::PointingHandCursor);
    Label29->setText(m_b.teks.alamatPendek());
}

void TForm1::bukaBawaan() {
    bukaData(NamaBawaan, true);
}

void TForm1::FormShow() {
    awalan();
    const std::pair<int, int> rentang[] = {{411121, 411129}, {411111, 411119}, {411211, 411229}, {411611, 411624}};
    for (const auto& [awal, akhir] : rentang)
        for (int kode = awal; kode <= akhir; ++kode)
            ComboBox1->addItem(QString::number(kode));
    perbaruiJudul();
    Tampil1();

    m_b.kerja->siapkanFileKode();
    setoran::CodeFile kode = m_b.kerja->fileKode();
    if (const auto tebal = kode.readThickness()) {
        m_b.form11->setTeksTebal(dariUtf8(tebal->teks));
        m_b.tebalGaris = tebal->nilai;
    }

    m_b.form9->setWindowTitle(m_b.teks.alamatWeb);
}

void TForm1::awalan() {
    const QDate hariIni = m_b.sekarang().date();
    Calendar1->setSelectedDate(hariIni);
    const int bulan = hariIni.month();
    Edit12->setText(QString::number(bulan == 1 ? hariIni.year() - 1 : hariIni.year()));
    Edit15->setText(dariUtf8(setoran::TanggalTeks(hariIni.day(), bulan, hariIni.year())));
    const int bulanLalu = bulan == 1 ? 12 : bulan - 1;
    m_tombolBulan[static_cast<std::size_t>(bulanLalu - 1)]->setText(QStringLiteral("X"));
}

void TForm1::isi2() {
    m_b.form2->muat();
}

void TForm1::berubah(const setoran::Perubahan& p) {
    using Jenis = setoran::Perubahan::Jenis;
    switch (p.jenis) {
    case Jenis::File:
        fileBerganti();
        break;
    case Jenis::Pembayaran:
        m_model->tersimpan(p.posisi, p.baru);
        break;
    case Jenis::PembayaranHapus:
        m_model->dihapus(p.posisi);
        break;
    case Jenis::Segar:
        // Indexed again: an import or another program may have added signers too.
        Tampil2();
        [[fallthrough]];
    case Jenis::PenandaTangan: {
        // The signer typed or chosen stays.
        const QString ttd = ComboBox3->currentText();
        DaftarTTD();
        ComboBox3->setEditText(ttd);
        break;
    }
    case Jenis::WajibPajak:
        break;
    }
}

void TForm1::fileBerganti() {
    const bool tulis = m_b.kerja->adaFile() && !m_b.kerja->hanyaBaca();
    Button1->setEnabled(tulis);
    MenuItem2->setEnabled(tulis);
    Tampil2();
    perbaruiJudul();
    panelBaru();
}

void TForm1::panelBaru() {
    // Nothing of the payment last shown may be saved into, or printed from, another taxpayer's file.
    ComboBox1->setEditText(QString());
    ComboBox2->setCurrentIndex(-1);
    ComboBox2->setEditText(QString());
    for (QLineEdit* e : {Edit7, Edit8, Edit9, Edit6, Edit13})
        e->clear();
    for (QPushButton* tombol : m_tombolBulan)
        tombol->setText(QString());
    tampilkanJumlah();
    awalan();
    DaftarTTD();
    if (ComboBox3->count() > 0)
        ComboBox3->setCurrentIndex(0);
    tampilkanNomor(m_b.kerja->adaFile() ? m_b.dokumen().NomorBaru() : 1);
}

void TForm1::DaftarTTD() {
    const std::vector<std::string> nama =
        m_b.kerja->adaFile() ? m_b.dokumen().penandaTangan() : std::vector<std::string>{};
    ComboBox3->clear();
    for (const std::string& n : nama)
        ComboBox3->addItem(dariUtf8(n));
    // Adding the first item would select it; the box starts without a signer.
    ComboBox3->setCurrentIndex(-1);
    ComboBox3->clearEditText();
}

void TForm1::perbaruiJudul() {
    const QString nama = m_b.kerja->adaFile() ? m_b.namaFile() : QStringLiteral("tidak ada file data");
    QString judul = m_b.teks.judul + QStringLiteral(" (") + nama + QLatin1Char(')');
    if (m_b.kerja->hanyaBaca())
        judul += QStringLiteral(" [hanya dibaca]");
    setWindowTitle(judul);
}

void TForm1::Tampil1() {
    // A history that cannot be read is an empty list; the start goes on to the line thickness.
    std::string sebab;
    m_b.form9->isi(m_b.kerja->sejarah(sebab));
    const QString pesan = pesanGalat(sebab.c_str());
    // The history still shows when it cannot be trimmed; why is told once, not at every showing.
    if (!pesan.isEmpty() && !m_pesanSejarah.contains(pesan)) {
        m_pesanSejarah << pesan;
        m_b.dialog->message(pesan, JenisPesan::Peringatan);
    }
}

void TForm1::simpanhis() {
    // The file is in use all the same; only its place in the history is lost.
    const std::string salah = m_b.kerja->catatSejarah(m_b.waktuSekarang());
    if (!salah.empty())
        m_b.dialog->message(dariUtf8(salah), JenisPesan::Peringatan);
}

void TForm1::tampilkanNomor(std::int32_t nomor) {
    Label1->setText(QString::number(nomor));
    for (QLineEdit* e : {EditKodeBilling, EditNTPN, EditNTB, EditTanggalBayar, EditJatuhTempo})
        e->clear();
}

void TForm1::pilihKode(const QString& akun, const QString& jenis, const QString& u1, const QString& u2,
                       const QString& u3) {
    ComboBox1->setEditText(akun);
    ComboBox2->setEditText(jenis);
    Edit7->setText(u1);
    Edit8->setText(u2);
    Edit9->setText(u3);
}

// ---- entry panel ----

void TForm1::Edit13Change() {
    // The box's digit filter has already reduced pasted or set text to its digits.
    tampilkanJumlah();
}

void TForm1::Edit13Click() {
    tampilkanJumlah();
}

void TForm1::tampilkanJumlah() {
    const std::string teks = keUtf8(Edit13->text());
    try {
        LTampak->setText(dariUtf8(setoran::Ribuan(teks)));
        Edit16->setText(dariUtf8(setoran::Terbilang(setoran::KeBilangan(teks))));
    } catch (const setoran::ConversionError&) {
        LTampak->setText(QStringLiteral("0"));
        Edit16->clear();
    }
    muatkanLabel(Edit16, HurufTerbilang, HurufTerkecil);
}

void TForm1::Calendar1Click() {
    const QDate d = Calendar1->selectedDate();
    Edit15->setText(dariUtf8(setoran::TanggalTeks(d.day(), d.month(), d.year())));
}

void TForm1::ButtonBulanClick(int bulan) {
    QPushButton* tombol = m_tombolBulan[static_cast<std::size_t>(bulan - 1)];
    if (!tombol->text().isEmpty()) {
        tombol->setText(QString());
        return;
    }
    const std::int32_t tahun = bacaTahun();
    if (QDate(tahun, bulan, 1) > m_b.sekarang().date())
        m_b.dialog->message(QStringLiteral("Anda Akan membayar pada bulan yang lebih besar dari hari ini"),
                            JenisPesan::Peringatan);
    tombol->setText(QStringLiteral("X"));
}

void TForm1::Button3Click() {
    tampilkanNomor(m_b.dokumen().NomorBaru());
}

void TForm1::Button19Click() {
    m_b.form7->tampilkanDiAtas();
}

void TForm1::Button1Click() {
    const setoran::TDataSSP wp = m_b.profilWP();
    if (!setoran::npwpSah(wp.nomorNPWP())) {
        m_b.dialog->message(QString::fromUtf8(setoran::PesanNPWP), JenisPesan::Peringatan);
        m_b.form2->mintaNPWP();
        return;
    }
    // The stored number has 16 bits; a larger one would land on another payment.
    const std::int32_t nomor = setoran::KeBilanganBulat(keUtf8(Label1->text()));
    if (const setoran::Temuan salah = setoran::cekNomor(nomor); salah.ada()) {
        m_b.dialog->message(dariUtf8(salah.pesan), JenisPesan::Peringatan);
        return;
    }
    if (Edit13->text().isEmpty())
        Edit13->setText(QStringLiteral("0"));
    const setoran::TDataSSP t = STran(static_cast<std::uint16_t>(nomor));
    const std::string hariIni = keUtf8(m_b.sekarang().date().toString(QStringLiteral("yyyy-MM-dd")));
    if (const setoran::Temuan salah = setoran::cekSimpan(wp, t, hariIni); salah.ada()) {
        m_b.dialog->message(dariUtf8(salah.pesan), JenisPesan::Peringatan);
        if (QWidget* w = kotak(salah.isian))
            w->setFocus();
        return;
    }
    if (!tanyaSebelumSimpan(t))
        return;
    const setoran::Hasil hasil = m_b.dokumen().simpanPembayaran(t);
    if (hasil.jenis == setoran::Hasil::Jenis::PerluKonfirmasi) {
        // The answer writes over the record found now, in this file, or nothing when it changed meanwhile.
        const std::weak_ptr<setoran::Dokumen> dok = m_b.kerja->dokumenBersama();
        const std::string jalur = m_b.dokumen().jalur();
        m_b.form5->tanya(QString(), [this, dok, jalur, k = hasil.konfirmasi, t] {
            return tampilkanHasil(dokumenUntuk(dok, jalur)->timpaPembayaran(k, t));
        });
        return;
    }
    if (tampilkanHasil(hasil))
        m_b.dialog->message(QStringLiteral("Data Sudah di Simpan"), JenisPesan::Informasi);
}

bool TForm1::tanyaSebelumSimpan(const setoran::TDataSSP& t) {
    if (const std::string lama = setoran::pesanKodeLama(m_b.kerja->tempo().katalog, t.KodeAkun, t.KodeJenis);
        !lama.empty())
        if (!m_b.dialog->question(QStringLiteral("%1.\nTetap simpan dengan kode ini?").arg(dariUtf8(lama))))
            return false;
    std::vector<setoran::TDataSSP> pembayaran;
    m_b.dokumen().untukSetiapPembayaran([&pembayaran](std::int32_t, const std::uint8_t* rekaman) {
        pembayaran.push_back(setoran::TDataSSP::decode(rekaman));
    });
    if (const auto ganda = setoran::gandaDari(t, pembayaran))
        return m_b.dialog->question(QStringLiteral("Pembayaran ini tampaknya sudah ada sebagai Nomor %1: %2.\n"
                                                   "Tetap simpan?")
                                        .arg(ganda->pertama)
                                        .arg(dariUtf8(setoran::teksGanda(*ganda, t))));
    return true;
}

QWidget* TForm1::kotak(setoran::Isian isian) const {
    using setoran::Isian;
    switch (isian) {
    case Isian::KodeAkun:
        return ComboBox1;
    case Isian::KodeJenis:
        return ComboBox2;
    case Isian::Uraian1:
        return Edit7;
    case Isian::Uraian2:
        return Edit8;
    case Isian::Uraian3:
        return Edit9;
    case Isian::NoKetetapan:
        return Edit6;
    case Isian::Tanggal:
        return Edit15;
    case Isian::TTD:
        return ComboBox3;
    case Isian::KodeBilling:
        return EditKodeBilling;
    case Isian::NTPN:
        return EditNTPN;
    case Isian::NTB:
        return EditNTB;
    case Isian::TanggalBayar:
        return EditTanggalBayar;
    case Isian::JatuhTempo:
        return EditJatuhTempo;
    default:
        return nullptr;
    }
}

std::shared_ptr<setoran::Dokumen> TForm1::dokumenUntuk(const std::weak_ptr<setoran::Dokumen>& dok,
                                                       const std::string& jalur) {
    if (auto masih = dok.lock())
        return masih;
    // The file was put away meanwhile: the answer still goes to it, through a handle of its own.
    auto lagi = std::make_shared<setoran::Dokumen>();
    lagi->buka(jalur);
    return lagi;
}

bool TForm1::tampilkanHasil(const setoran::Hasil& hasil) {
    // What was written shows through the file's change (berubah).
    if (hasil.jenis == setoran::Hasil::Jenis::Ditolak)
        m_b.dialog->message(dariUtf8(hasil.pesan), JenisPesan::Peringatan);
    return hasil.tersimpan();
}

setoran::TDataSSP TForm1::STran(std::uint16_t nomor) const {
    setoran::TDataSSP t;
    t.Tipe = setoran::TipeSSP;
    t.Nomor = nomor;
    t.KodeAkun = keUtf8(ComboBox1->currentText());
    t.KodeJenis = keUtf8(ComboBox2->currentText());
    t.NoKetetapan = keUtf8(Edit6->text());
    t.Uraian1 = keUtf8(Edit7->text());
    t.Uraian2 = keUtf8(Edit8->text());
    t.Uraian3 = keUtf8(Edit9->text());
    for (std::size_t m = 0; m < 12; ++m)
        t.Bulan[m] = m_tombolBulan[m]->text() == QLatin1String("X") ? 1 : 0;
    t.Tahun = bacaTahun();
    // An empty amount box is nothing paid: the save puts "0" in it, the sheet prints "N i h i l".
    t.Nilai = Edit13->text().isEmpty() ? 0 : setoran::KeBilangan(keUtf8(Edit13->text()));
    t.Tanggal = keUtf8(Edit15->text());
    t.TTD = keUtf8(ComboBox3->currentText());
    t.KodeBilling = keUtf8(EditKodeBilling->text());
    t.NTPN = keUtf8(EditNTPN->text());
    t.NTB = keUtf8(EditNTB->text());
    t.TanggalBayar = keUtf8(EditTanggalBayar->text());
    t.JatuhTempo = keUtf8(EditJatuhTempo->text());
    return t;
}

std::int32_t TForm1::bacaTahun() const {
    try {
        const std::int32_t tahun = setoran::KeBilanganBulat(keUtf8(Edit12->text()));
        if (tahun >= 1 && tahun <= 9999)
            return tahun;
    } catch (const setoran::ConversionError&) {
        // Named below: the core's message does not say which box.
    }
    throw setoran::ConversionError("Tahun harus angka 1-9999");
}

setoran::IsiLembar TForm1::isiLembar() const {
    return setoran::isiLembar(m_b.profilWP(), STran(0));
}

// ---- payment table ----

void TForm1::Tampil2() {
    // A sort by a column title lasts until the next rebuild.
    StringGrid2->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    m_model->setDokumen(m_b.kerja->dokumenBersama());
}

int TForm1::barisSekarang() const {
    const QModelIndex sekarang = StringGrid2->currentIndex();
    return sekarang.isValid() ? sekarang.row() : 0;
}

std::vector<setoran::TDataSSP::Bytes> TForm1::pembayaranTerpilih() {
    // From the ranges, not cell by cell: a whole table selected holds every cell of every column.
    std::vector<int> baris;
    for (const QItemSelectionRange& r : StringGrid2->selectionModel()->selection())
        for (int i = r.top(); i <= r.bottom(); ++i)
            baris.push_back(i);
    std::sort(baris.begin(), baris.end());
    baris.erase(std::unique(baris.begin(), baris.end()), baris.end());
    std::vector<setoran::TDataSSP::Bytes> hasil(baris.size());
    for (std::size_t i = 0; i < baris.size(); ++i)
        m_b.dokumen().bacaMentah(m_model->posisi(baris[i]), hasil[i]);
    return hasil;
}

void TForm1::StringGrid2Click() {
    if (m_model->rowCount() == 0)
        return;
    const int r = barisSekarang();
    using setoran::KolomSSP;
    const auto sel = [this, r](KolomSSP kolom) { return m_model->teks(r, kolom); };
    Label1->setText(sel(KolomSSP::No));
    isiKotak(ComboBox1->lineEdit(), sel(KolomSSP::KodeAkun));
    isiKotak(ComboBox2->lineEdit(), sel(KolomSSP::KodeJenis));
    isiKotak(Edit7, sel(KolomSSP::Uraian));
    isiKotak(Edit8, sel(KolomSSP::Uraian2));
    isiKotak(Edit9, sel(KolomSSP::Uraian3));
    isiKotak(Edit6, sel(KolomSSP::NoKetetapan));
    Edit12->setText(sel(KolomSSP::Tahun));
    // The amount display follows the loaded amount, also when the box already holds that text.
    const QString jumlah = sel(KolomSSP::Bayar);
    if (Edit13->text() == jumlah)
        Edit13Change();
    else
        Edit13->setText(jumlah);
    isiKotak(Edit15, sel(KolomSSP::Tanggal));
    for (int m = 1; m <= 12; ++m)
        m_tombolBulan[static_cast<std::size_t>(m - 1)]->setText(
            sel(setoran::kolomBulan(m)) == QLatin1String("1") ? QStringLiteral("X") : QString());
    isiKotak(ComboBox3->lineEdit(), sel(KolomSSP::TTD));
    setoran::TDataSSP::Bytes rekaman;
    m_b.dokumen().bacaMentah(m_model->posisi(r), rekaman);
    const setoran::BuktiBayar bukti = setoran::medan::Bukti(rekaman.data());
    EditKodeBilling->setText(dariUtf8(bukti.KodeBilling));
    EditNTPN->setText(dariUtf8(bukti.NTPN));
    EditNTB->setText(dariUtf8(bukti.NTB));
    EditTanggalBayar->setText(dariUtf8(bukti.TanggalBayar));
    EditJatuhTempo->setText(dariUtf8(setoran::medan::JatuhTempo(rekaman.data())));
}

void TForm1::MenuItem2Click() {
    // Without payment rows, or in a file that cannot be written, there is nothing to delete.
    if (m_model->rowCount() == 0 || !MenuItem2->isEnabled())
        return;
    const int r = barisSekarang();
    const QString nomor = m_model->teks(r, setoran::KolomSSP::No);
    // The question is about the payment of that number as it is now; "Ya" frees it only if it still is.
    const std::int32_t angka = setoran::KeBilanganBulat(keUtf8(nomor));
    std::optional<setoran::Konfirmasi> k;
    if (angka >= 0 && angka <= 65535)
        k = m_b.dokumen().cariPembayaran(static_cast<std::uint16_t>(angka));
    const std::weak_ptr<setoran::Dokumen> dok = m_b.kerja->dokumenBersama();
    const std::string jalur = m_b.dokumen().jalur();
    m_b.form8->tanya(QStringLiteral("No ") + nomor + QStringLiteral(", Tanggal: ") +
                         m_model->teks(r, setoran::KolomSSP::Tanggal) + QStringLiteral(", akan dihapus?"),
                     [this, dok, jalur, k] {
                         if (!k)
                             return true;
                         tampilkanHasil(dokumenUntuk(dok, jalur)->hapusPembayaran(*k));
                         return true;
                     });
}

void TForm1::mnAllClick() {
    m_tabelPenuh = true;
    aturTata();
    StringGrid2->raise();
}

void TForm1::mnAwalClick() {
    m_tabelPenuh = false;
    aturTata();
}

// ---- file commands ----

bool TForm1::bukaData(const QString& nama, bool bolehBuat) {
    const std::string n = keUtf8(nama);
    setoran::HasilBuka h = bolehBuat ? m_b.kerja->bukaAtauBuat(n) : m_b.kerja->buka(n);
    if (h.jenis == setoran::HasilBuka::Jenis::Dipakai) {
        // Another copy of the program writes to it; reading it alongside is safe.
        if (!m_b.dialog->question(dariUtf8(h.pesan)))
            return false;
        h = m_b.kerja->buka(n, setoran::Dokumen::Akses::BacaSaja);
    }
    return tampilkanBuka(h);
}

bool TForm1::tampilkanBuka(const setoran::HasilBuka& h) {
    if (!h.pesan.empty())
        m_b.dialog->message(dariUtf8(h.pesan),
                            h.terbuka() && !m_b.kerja->hanyaBaca() ? JenisPesan::Informasi : JenisPesan::Peringatan);
    return h.terbuka();
}

void TForm1::bukaDariSejarah(const QString& nama) {
    if (!bukaData(nama, false))
        return;
    // Closed before the history is written: a failing history leaves the reopened file in use.
    m_b.form9->close();
    simpanhis();
}

bool TForm1::mnsimpan1Click() {
    QString nama = m_b.dialog->saveFileName(QStringLiteral("Baru"), QStringLiteral("*.dssp"), QString()).nama;
    if (nama.isEmpty() || m_b.kerja->samaDenganFile(keUtf8(nama)))
        return true;
    if (!namaData(nama))
        nama += QStringLiteral(".dssp");
    // The new taxpayer's data comes first.
    const auto buat = [this, nama] {
        if (!tampilkanBuka(m_b.kerja->buat(keUtf8(nama))))
            return false;
        mnDataWPClick();
        simpanhis();
        return true;
    };
    if (QFileInfo::exists(m_b.jalur(nama))) {
        // "Ya" recreates the file chosen now, whatever is chosen meanwhile.
        m_b.form4->tanya(QString(), buat);
        return true;
    }
    return buat();
}

bool TForm1::mnBukaClick() {
    const QString nama = m_b.dialog->openFileName(QStringLiteral("*.dssp"));
    return nama.isEmpty() || bukaBerkas(nama);
}

bool TForm1::bukaBerkas(const QString& nama) {
    if (!namaData(nama)) {
        m_b.dialog->message(QStringLiteral("File tidak bisa dibuka"), JenisPesan::Peringatan);
        return false;
    }
    if (m_b.kerja->samaDenganFile(keUtf8(nama)))
        return true;
    // A file that cannot be opened is told; the file in use stays.
    if (!bukaData(nama, false))
        return false;
    simpanhis();
    return true;
}

void TForm1::MnSimpa2Click() {
    QString target =
        m_b.dialog->saveFileName(QStringLiteral("Simpan Sebagai"), QStringLiteral("*.dssp"), QString()).nama;
    if (target.isEmpty())
        return;
    if (!m_b.kerja->adaFile()) {
        m_b.dialog->message(QStringLiteral("File data tidak ada"), JenisPesan::Peringatan);
        return;
    }
    if (!namaData(target))
        target += QStringLiteral(".dssp");
    if (tampilkanBuka(m_b.kerja->simpanSebagai(keUtf8(target))))
        simpanhis();
}

void TForm1::mnHisClick() {
    Tampil1();
    m_b.form9->tampilkanDiAtas();
}

void TForm1::MnTutupClick() {
    close();
}

void TForm1::mnDataWPClick() {
    QString sebab;
    if (m_b.kerja->adaFile()) {
        try {
            isi2();
            m_b.form2->tampilkanDiAtas();
            return;
        } catch (const setoran::Error& e) {
            sebab = QStringLiteral("\n") + dariUtf8(e.what());
        }
    }
    // No data file can be read: a new one is offered.
    m_b.dialog->message(QStringLiteral("Data File tidak ada, silahkan membuat file terlebih dahulu.") + sebab,
                        JenisPesan::Peringatan);
    mnsimpan1Click();
}

void TForm1::MenuItem5Click() {
    m_b.form11->tampilkanDiAtas();
}

void TForm1::mnLapClick() {
    m_b.form6->siapkan();
    m_b.form6->tampilkanDiAtas();
}

void TForm1::mnEksporClick() {
    const QString filter = QStringLiteral("Excel (*.xlsx);;CSV (*.csv)");
    // Named after the data file, in its folder.
    const QFileInfo fileData(m_b.jalur(m_b.namaFile()));
    const QString usulan =
        m_b.jalurTampil(fileData.dir().filePath(fileData.completeBaseName() + QStringLiteral(".xlsx")));
    const PilihanSimpan pilihan = m_b.dialog->saveFileName(QStringLiteral("Ekspor Data SSP"), filter, usulan);
    if (pilihan.nama.isEmpty())
        return;
    const QString nama = m_b.jalur(namaDenganAkhiran(pilihan, filter));
    setoran::EksporDataSSP(m_b.dokumen(), m_b.jalurLokal(nama), m_b.kerja->tempo());
    m_b.dialog->message(QStringLiteral("Data SSP Sudah di Ekspor ke:\n") + QDir::toNativeSeparators(nama),
                        JenisPesan::Informasi);
}

void TForm1::MenuItem1Click() {
    m_b.form3->tampilkanSaja();
}

void TForm1::Label29Click() {
    m_b.dialog->openUrl(QUrl(m_b.teks.alamatWeb));
}
