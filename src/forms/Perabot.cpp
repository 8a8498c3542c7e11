#include "Perabot.h"

#include "dokumen/Aturan.h"

#include "text/Angka.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <QToolTip>
#include <QValidator>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace perabot {

QString dariUtf8(const std::string& teks) {
    return QString::fromStdString(teks);
}

std::string keUtf8(const QString& teks) {
    return teks.toStdString();
}

QLabel* buatLabel(QWidget* induk, const char* nama, const QString& teks, const QRect& tempat) {
    auto* l = new QLabel(teks, induk);
    l->setObjectName(QLatin1String(nama));
    l->setGeometry(tempat);
    return l;
}

QLineEdit* buatEdit(QWidget* induk, const char* nama, const QRect& tempat, int panjang, const QString& teks) {
    auto* e = new QLineEdit(induk);
    e->setObjectName(QLatin1String(nama));
    if (panjang > 0)
        e->setMaxLength(panjang);
    e->setText(teks);
    e->setGeometry(tempat);
    return e;
}

QComboBox* buatCombo(QWidget* induk, const char* nama, const QRect& tempat, bool dapatDiketik, int panjang) {
    auto* c = new QComboBox(induk);
    c->setObjectName(QLatin1String(nama));
    c->setEditable(dapatDiketik);
    c->setInsertPolicy(QComboBox::NoInsert);
    if (dapatDiketik) {
        // Typing "4111" must not become "411128": what is typed is what counts.
        c->setCompleter(nullptr);
        if (panjang > 0)
            c->lineEdit()->setMaxLength(panjang);
    }
    c->setGeometry(tempat);
    return c;
}

QPushButton* buatTombol(QWidget* induk, const char* nama, const QString& teks, const QRect& tempat) {
    auto* b = new QPushButton(teks, induk);
    b->setObjectName(QLatin1String(nama));
    b->setGeometry(tempat);
    return b;
}

void aturTabel(QTableView* view, const std::vector<int>& lebar) {
    view->setColumnHidden(0, true);
    for (std::size_t k = 0; k < lebar.size(); ++k)
        view->setColumnWidth(static_cast<int>(k) + 1, lebar[k]);
    view->verticalHeader()->hide();
    view->verticalHeader()->setDefaultSectionSize(25);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab moves on to the next control; the arrow keys move within the grid.
    view->setTabKeyNavigation(false);
}

QMenu* buatPopup(QAbstractItemView* view, const char* nama) {
    auto* menu = new QMenu(view);
    menu->setObjectName(QLatin1String(nama));
    view->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(view, &QWidget::customContextMenuRequested, menu,
                     [view, menu](const QPoint& pos) { menu->popup(view->viewport()->mapToGlobal(pos)); });
    return menu;
}

QFont hurufPiksel(const QFont& dasar, int tinggi) {
    QFont f = dasar;
    f.setPixelSize(tinggi);
    return f;
}

namespace {

double luminans(const QColor& c) {
    const auto kanal = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * kanal(c.redF()) + 0.7152 * kanal(c.greenF()) + 0.0722 * kanal(c.blueF());
}

// Black or white, whichever stands out more on latar: one of them always reaches 4.58 to 1.
QColor warnaTeks(const QColor& latar) {
    return kontras(latar, Qt::black) >= kontras(latar, Qt::white) ? QColor(Qt::black) : QColor(Qt::white);
}

} // namespace

double kontras(const QColor& a, const QColor& b) {
    const double la = luminans(a);
    const double lb = luminans(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

void warnai(QWidget* w, QPalette::ColorRole peran, const QColor& warna) {
    QPalette p = w->palette();
    p.setColor(peran, warna);
    // The text of a disabled control keeps the desktop's disabled colour, so that it still looks disabled.
    const auto teks = [&p](QPalette::ColorRole r, const QColor& c) {
        p.setColor(QPalette::Active, r, c);
        p.setColor(QPalette::Inactive, r, c);
    };
    switch (peran) {
    case QPalette::Window:
        teks(QPalette::WindowText, warnaTeks(warna));
        w->setAutoFillBackground(true);
        break;
    case QPalette::Button:
        teks(QPalette::ButtonText, warnaTeks(warna));
        break;
    case QPalette::AlternateBase: {
        const QColor tulisan = warnaTeks(warna);
        p.setColor(QPalette::Base, tulisan == QColor(Qt::black) ? QColor(Qt::white) : QColor(Qt::black));
        teks(QPalette::Text, tulisan);
        break;
    }
    default:
        break;
    }
    w->setPalette(p);
}

void tengahkan(QWidget* w) {
    if (const QScreen* layar = QGuiApplication::primaryScreen())
        w->move(layar->availableGeometry().center() - w->rect().center());
}

void masukkanLayar(QWidget* w) {
    const QScreen* layar = w->screen();
    if (!layar)
        return;
    const QRect ada = layar->availableGeometry();
    const QRect luar = w->frameGeometry();
    const QRect dalam = w->geometry();
    // The frame around the client area; none is known before the window system has shown the window.
    const QMargins bingkai(dalam.left() - luar.left(), dalam.top() - luar.top(), luar.right() - dalam.right(),
                           luar.bottom() - dalam.bottom());
    const QSize ukuran = dalam.size().boundedTo(ada.size().shrunkBy(bingkai)).expandedTo(w->minimumSize());
    if (ukuran != dalam.size())
        w->resize(ukuran);
    const QSize luarBaru = ukuran.grownBy(bingkai);
    const int x = std::clamp(luar.x(), ada.left(), std::max(ada.left(), ada.right() + 1 - luarBaru.width()));
    const int y = std::clamp(luar.y(), ada.top(), std::max(ada.top(), ada.bottom() + 1 - luarBaru.height()));
    if (QPoint(x, y) != luar.topLeft())
        w->move(x, y);
}

namespace {

// Fits its window into the screen when shown and again when the frame, known only later, has come.
class PenjagaLayar : public QObject {
public:
    explicit PenjagaLayar(QWidget* w) : QObject(w), m_w(w) { w->installEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != m_w)
            return false;
        if (event->type() == QEvent::Show) {
            masukkanLayar(m_w);
            m_menunggu = true;
        } else if (m_menunggu && (event->type() == QEvent::Move || event->type() == QEvent::Resize) &&
                   m_w->frameGeometry() != m_w->geometry()) {
            m_menunggu = false;
            masukkanLayar(m_w);
        }
        return false;
    }

private:
    QWidget* m_w;
    bool m_menunggu = false;
};

} // namespace

void jagaDalamLayar(QWidget* w) {
    new PenjagaLayar(w);
}

namespace {

// The width a line edit gives its text, as QLineEdit lays it out.
int lebarTeks(const QLineEdit* e) {
    QStyleOptionFrame opsi;
    opsi.initFrom(e);
    opsi.lineWidth = e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opsi, e) : 0;
    const QRect isi = e->style()->subElementRect(QStyle::SE_LineEditContents, &opsi, e);
    constexpr int MarginQt = 2; // QLineEdit's own space on each side of the text
    return isi.width() - e->textMargins().left() - e->textMargins().right() - 2 * MarginQt;
}

} // namespace

void tampilkanUtuh(QLineEdit* e, const QString& teks, int tinggi, int terkecil) {
    QFont f = e->font();
    const int lebar = lebarTeks(e);
    for (int t = tinggi; t >= terkecil; --t) {
        f.setPixelSize(t);
        if (QFontMetrics(f).horizontalAdvance(teks) <= lebar)
            break;
    }
    e->setFont(f);
    e->setText(teks);
    e->setCursorPosition(0);
    e->setToolTip(QFontMetrics(f).horizontalAdvance(teks) > lebar ? teks : QString());
}

void muatkanLabel(QLabel* l, int tinggi, int terkecil) {
    QFont f = l->font();
    for (int t = tinggi; t >= terkecil; --t) {
        f.setPixelSize(t);
        l->setFont(f);
        if (l->heightForWidth(l->width()) <= l->height())
            return;
    }
}

void tampilkanBaris(QPlainTextEdit* m, const QString& teks, int tinggi, int terkecil) {
    m->setLineWrapMode(QPlainTextEdit::NoWrap);
    const QStringList baris = teks.split(QLatin1Char('\n'));
    // The box's width less its frame, a vertical scroll bar that is always there, and the text's margins.
    const int palang =
        m->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn ? m->verticalScrollBar()->sizeHint().width() : 0;
    const int lebar = m->width() - 2 * m->frameWidth() - palang - 2 * static_cast<int>(m->document()->documentMargin());
    QFont f = m->font();
    for (int t = tinggi; t >= terkecil; --t) {
        f.setPixelSize(t);
        const QFontMetrics ukuran(f);
        if (std::all_of(baris.begin(), baris.end(),
                        [&ukuran, lebar](const QString& b) { return ukuran.horizontalAdvance(b) < lebar; }))
            break;
    }
    m->setFont(f);
    m->setPlainText(teks);
}

void lebarkanKolom(QTableView* view, int kolom, const QString& contoh) {
    QStyleOptionViewItem opsi;
    opsi.initFrom(view->viewport());
    // The room an item view gives a cell's text on each side, and the grid line the cell loses.
    const int margin = view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, &opsi, view) + 1;
    const int perlu = view->fontMetrics().horizontalAdvance(contoh) + 2 * margin + (view->showGrid() ? 1 : 0);
    view->setColumnWidth(kolom, std::max(view->columnWidth(kolom), perlu));
}

namespace {

// The box's maximum length would cut a pasted text before its non-digits are gone; this cuts after.
class SaringanAngka : public QValidator {
public:
    SaringanAngka(int panjang, QObject* induk) : QValidator(induk), m_panjang(panjang) {}

    State validate(QString& teks, int& posisi) const override {
        QString angka;
        int posisiBaru = 0;
        for (int i = 0; i < teks.size(); ++i) {
            // The filter also passes Backspace and Delete, which are keys, not characters of a text.
            const int k = setoran::SaringAngka(teks.at(i).unicode());
            if (k < '0' || k > '9')
                continue;
            angka += teks.at(i);
            if (i < posisi)
                ++posisiBaru;
        }
        angka.truncate(m_panjang);
        teks = angka;
        posisi = std::min<int>(posisiBaru, static_cast<int>(angka.size()));
        return Acceptable;
    }

private:
    int m_panjang;
};

} // namespace

void jadikanKotakAngka(QLineEdit* e, int panjang) {
    e->setMaxLength(32767); // Qt's default: no cut before the filter
    e->setValidator(new SaringanAngka(panjang, e));
}

namespace {

// A box that refuses a text with too much in it rather than cut it, and says so.
class SaringanUtuh : public QValidator {
public:
    SaringanUtuh(QObject* induk, std::function<void()> terlaluPanjang)
        : QValidator(induk), m_terlaluPanjang(std::move(terlaluPanjang)) {
        induk->installEventFilter(this);
        // A combo box hands its keys to its box without the box's event filters: they are seen at the combo box.
        if (auto* kombo = qobject_cast<QComboBox*>(induk->parent()))
            kombo->installEventFilter(this);
    }

    // Whether the text being judged comes from a key typed: the box judges it while it handles that key.
    bool eventFilter(QObject* watched, QEvent* event) override {
        const auto* tombol = event->type() == QEvent::KeyPress ? static_cast<const QKeyEvent*>(event) : nullptr;
        m_ketik = tombol && !tombol->text().isEmpty() && tombol->text().at(0).isPrint() &&
                  !(tombol->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
        return QValidator::eventFilter(watched, event);
    }

    State validate(QString& teks, int& posisi) const override {
        if (ubah(teks, posisi))
            return Acceptable;
        // A key too many stops the box where it is, with why beside it: no window opens in the middle of typing.
        if (auto* kotak = qobject_cast<QLineEdit*>(parent()); kotak && m_ketik) {
            QToolTip::showText(kotak->mapToGlobal(QPoint(0, kotak->height())), sebab(), kotak);
            return Invalid;
        }
        // Said from the event loop: by then the box has its old text back, and one paste says it once.
        if (!m_menunggu) {
            m_menunggu = true;
            auto* diri = const_cast<SaringanUtuh*>(this); // validate() is const only by Qt's signature
            QMetaObject::invokeMethod(
                diri,
                [diri] {
                    diri->m_menunggu = false;
                    diri->m_terlaluPanjang();
                },
                Qt::QueuedConnection);
        }
        return Invalid;
    }

protected:
    /// Makes teks what the box keeps and moves posisi along; false when it is too long to keep.
    virtual bool ubah(QString& teks, int& posisi) const = 0;
    /// Why the last text was refused, in a few words.
    virtual QString sebab() const = 0;

    std::function<void()> m_terlaluPanjang;

private:
    mutable bool m_menunggu = false;
    bool m_ketik = false;
};

// A text box of a record's field: what the core's rule for the box refuses is refused whole, with its message.
class SaringanTeks : public SaringanUtuh {
public:
    SaringanTeks(QObject* induk, setoran::Isian isian, std::function<void(const QString&)> tolak)
        : SaringanUtuh(induk, {}), m_isian(isian) {
        m_terlaluPanjang = [this, tolak = std::move(tolak)] { tolak(m_pesan); };
    }

protected:
    bool ubah(QString& teks, int& posisi) const override {
        // The line breaks of a pasted text go: a box holds one line.
        QString tetap;
        int posisiBaru = 0;
        for (int i = 0; i < teks.size(); ++i) {
            if (teks.at(i).category() == QChar::Other_Control)
                continue;
            tetap += teks.at(i);
            if (i < posisi)
                ++posisiBaru;
        }
        const std::string salah = setoran::cekTeks(m_isian, keUtf8(tetap));
        if (!salah.empty()) {
            m_pesan = dariUtf8(salah);
            return false;
        }
        teks = tetap;
        posisi = posisiBaru;
        return true;
    }
    QString sebab() const override { return m_pesan; }

private:
    setoran::Isian m_isian;
    mutable QString m_pesan;
};

class SaringanHuruf : public SaringanUtuh {
public:
    SaringanHuruf(QObject* induk, int panjang, std::function<QChar(QChar)> saring, std::function<void()> terlaluPanjang)
        : SaringanUtuh(induk, std::move(terlaluPanjang)), m_panjang(panjang), m_saring(std::move(saring)) {}

protected:
    bool ubah(QString& teks, int& posisi) const override {
        QString tetap;
        int posisiBaru = 0;
        for (int i = 0; i < teks.size(); ++i) {
            const QChar c = m_saring(teks.at(i));
            if (c.isNull())
                continue;
            tetap += c;
            if (i < posisi)
                ++posisiBaru;
        }
        if (tetap.size() > m_panjang)
            return false;
        teks = tetap;
        posisi = posisiBaru;
        return true;
    }
    QString sebab() const override { return QStringLiteral("Paling banyak %1 huruf").arg(m_panjang); }

private:
    int m_panjang;
    std::function<QChar(QChar)> m_saring;
};

class SaringanTanggal : public SaringanUtuh {
public:
    using SaringanUtuh::SaringanUtuh;

protected:
    bool ubah(QString& teks, int& posisi) const override {
        // A whole date pasted with separators of its own, the year first or last, the month and day perhaps
        // without their leading zero. The box's own writing never counts as one: "2024-03-1" is being typed.
        static const QRegularExpression tahunDulu(QStringLiteral("^\\s*(\\d{4})[./-](\\d{1,2})[./-](\\d{1,2})\\s*$"));
        static const QRegularExpression hariDulu(QStringLiteral("^\\s*(\\d{1,2})[./-](\\d{1,2})[./-](\\d{4})\\s*$"));
        // A day-first date on its way: one or two digits and a separator the user typed. It stays as typed until
        // its year has four digits, and then turns around as a pasted one does.
        static const QRegularExpression hariDiketik(QStringLiteral("^\\s*\\d{1,2}[./-](\\d{1,2}([./-]\\d{0,3})?)?$"));
        const auto dua = [](const QString& s) { return s.rightJustified(2, QLatin1Char('0')); };
        if (hariDiketik.match(teks).hasMatch())
            return true;
        if (teks != tulis(angka(teks))) {
            if (const QRegularExpressionMatch m = tahunDulu.match(teks); m.hasMatch()) {
                teks = m.captured(1) + dua(m.captured(2)) + dua(m.captured(3));
                posisi = static_cast<int>(teks.size());
            } else if (const QRegularExpressionMatch h = hariDulu.match(teks); h.hasMatch()) {
                teks = h.captured(3) + dua(h.captured(2)) + dua(h.captured(1));
                posisi = static_cast<int>(teks.size());
            }
        }
        const int sebelum = static_cast<int>(angka(teks.left(posisi)).size());
        const QString semua = angka(teks);
        if (semua.size() > 8)
            return false;
        teks = tulis(semua);
        posisi = sebelum + (sebelum > 4 ? 1 : 0) + (sebelum > 6 ? 1 : 0);
        return true;
    }
    QString sebab() const override { return QStringLiteral("Tanggal ditulis TTTT-BB-HH"); }

private:
    static QString angka(const QString& teks) {
        QString a;
        for (const QChar c : teks)
            if (!hanyaAngka(c).isNull())
                a += c;
        return a;
    }
    // YYYY-MM-DD: a hyphen only once a digit follows it.
    static QString tulis(const QString& angka) {
        QString tanggal;
        for (int i = 0; i < angka.size(); ++i) {
            if (i == 4 || i == 6)
                tanggal += QLatin1Char('-');
            tanggal += angka.at(i);
        }
        return tanggal;
    }
};

} // namespace

void jadikanKotakUtuh(QLineEdit* e, int panjang, std::function<QChar(QChar)> saring,
                      std::function<void()> terlaluPanjang) {
    e->setMaxLength(32767); // Qt's default: the length is the filter's to judge, after its filtering
    e->setValidator(new SaringanHuruf(e, panjang, std::move(saring), std::move(terlaluPanjang)));
}

QChar hanyaAngka(QChar c) {
    const int k = setoran::SaringAngka(c.unicode());
    return k >= '0' && k <= '9' ? c : QChar();
}

void isiKotak(QLineEdit* e, const QString& teks) {
    // A stored record is shown as it is: its box's rule is for what the user types; the save judges the rest.
    const QValidator* saringan = e->validator();
    e->setValidator(nullptr);
    e->setText(teks);
    e->setValidator(saringan);
}

void jadikanKotakTeks(QLineEdit* e, setoran::Isian isian, std::function<void(const QString&)> tolak) {
    e->setMaxLength(32767); // the rule judges the whole text: a paste is never cut first
    e->setValidator(new SaringanTeks(e, isian, std::move(tolak)));
}

QColor campur(const QColor& atas, const QColor& bawah, double bagian) {
    const auto kanal = [bagian](double a, double b) { return bagian * a + (1 - bagian) * b; };
    return QColor::fromRgbF(static_cast<float>(kanal(atas.redF(), bawah.redF())),
                            static_cast<float>(kanal(atas.greenF(), bawah.greenF())),
                            static_cast<float>(kanal(atas.blueF(), bawah.blueF())));
}

void jadikanKotakTanggal(QLineEdit* e, std::function<void()> terlaluPanjang) {
    e->setMaxLength(32767);
    e->setPlaceholderText(QStringLiteral("TTTT-BB-HH"));
    // The format hint reads on the box: a desktop's palette may leave its colour dark on a dark box. Then it is
    // the text colour faded towards the box no further than it still reads.
    QPalette p = e->palette();
    const QColor latar = p.color(QPalette::Base);
    const QColor teks = p.color(QPalette::Text);
    const QColor petunjuk = p.color(QPalette::PlaceholderText);
    if (kontras(campur(petunjuk, latar, petunjuk.alphaF()), latar) < 4.5) {
        double bagian = 0.5;
        while (bagian < 1 && kontras(campur(teks, latar, bagian), latar) < 4.5)
            bagian += 0.05;
        p.setColor(QPalette::PlaceholderText, campur(teks, latar, std::min(bagian, 1.0)));
        e->setPalette(p);
    }
    e->setValidator(new SaringanTanggal(e, std::move(terlaluPanjang)));
}

bool tekananTanpaBaris(const QAbstractItemView* view, const QEvent* event) {
    if (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonDblClick)
        return false;
    const auto* mouse = static_cast<const QMouseEvent*>(event);
    return mouse->button() == Qt::RightButton || !view->indexAt(mouse->position().toPoint()).isValid();
}

} // namespace perabot
