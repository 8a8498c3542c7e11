#include "Unit9.h"

#include "Bersama.h"
#include "Perabot.h"
#include "Perintah.h"

#include "dasar/Error.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableWidget>

#include <algorithm>

using namespace perabot;

namespace {

constexpr int AtasDaftar = 64;

QPushButton* tombol(QWidget* induk, const char* nama, const QString& teks, int x) {
    QPushButton* b = buatTombol(induk, nama, teks, QRect(x, 16, 120, 33));
    b->setFont(hurufPiksel(b->font(), 19));
    return b;
}

} // namespace

TForm9::TForm9(Bersama& b) : JendelaSekunder(b.jendelaUtama()), m_b(b) {
    setObjectName(QStringLiteral("Form9"));
    resize(657, 441);
    warnai(this, QPalette::Window, QColor(0, 128, 128)); // teal

    Button1 = tombol(this, "Button1", QStringLiteral("Buka File"), 8);
    Button2 = tombol(this, "Button2", QStringLiteral("Baru"), 136);

    StringGrid1 = new QTableWidget(1, 2, this);
    StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
    StringGrid1->setGeometry(0, AtasDaftar, 657, 377);
    StringGrid1->setFont(hurufPiksel(StringGrid1->font(), 16));
    // The header keeps the application's font unless told.
    StringGrid1->horizontalHeader()->setFont(StringGrid1->font());
    StringGrid1->setHorizontalHeaderLabels({QString(), QStringLiteral("Klik cepat 2x untuk membuka file")});
    StringGrid1->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    aturTabel(StringGrid1, {1200});
    StringGrid1->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    StringGrid1->verticalHeader()->setDefaultSectionSize(30);
    StringGrid1->setSelectionMode(QAbstractItemView::ContiguousSelection);
    StringGrid1->setAlternatingRowColors(true);
    warnai(StringGrid1, QPalette::AlternateBase, QColor(166, 202, 240)); // sky blue

    connect(StringGrid1, &QTableWidget::cellDoubleClicked, this,
            perintah(m_b.dialog, [this] { StringGrid1DblClick(); }));
    StringGrid1->installEventFilter(this);
    connect(Button1, &QPushButton::clicked, this, perintah(m_b.dialog, [this] { Button1Click(); }));
    connect(Button2, &QPushButton::clicked, this, perintah(m_b.dialog, [this] { Button2Click(); }));
    tengahkan(this);
    // The buttons and three rows of the list at least.
    m_isi = gulirkan(QSize(264, AtasDaftar + 120));
    m_isi->installEventFilter(this);
}

void TForm9::isi(const std::vector<setoran::TSejarah>& entri) {
    StringGrid1->clearContents();
    StringGrid1->setRowCount(std::max<int>(1, static_cast<int>(entri.size())));
    for (std::size_t k = 0; k < entri.size(); ++k)
        StringGrid1->setItem(static_cast<int>(k), 1, new QTableWidgetItem(dariUtf8(entri[k].NamaFile)));
}

void TForm9::StringGrid1DblClick() {
    const QTableWidgetItem* item = StringGrid1->item(StringGrid1->currentRow(), 1);
    // The empty row of an empty history names no file.
    if (!item || item->text().isEmpty())
        return;
    emit fileDipilih(item->text());
}

void TForm9::Button1Click() {
    emit bukaDiminta();
}

void TForm9::Button2Click() {
    emit baruDiminta();
}

bool TForm9::eventFilter(QObject* watched, QEvent* event) {
    // The list follows the window on all four sides.
    if (watched == m_isi && event->type() == QEvent::Resize)
        StringGrid1->setGeometry(0, AtasDaftar, m_isi->width(), std::max(0, m_isi->height() - AtasDaftar));
    // Enter on a row opens it, as a double click does.
    if (watched == StringGrid1 && event->type() == QEvent::KeyPress) {
        const int tombol = static_cast<QKeyEvent*>(event)->key();
        if (tombol == Qt::Key_Return || tombol == Qt::Key_Enter) {
            jalankan(m_b.dialog, [this] { StringGrid1DblClick(); });
            return true;
        }
    }
    return JendelaSekunder::eventFilter(watched, event);
}
