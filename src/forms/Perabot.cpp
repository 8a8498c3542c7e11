#include "Perabot.h"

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
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QWidget>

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
    if (dapatDiketik && panjang > 0)
        c->lineEdit()->setMaxLength(panjang);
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

void warnai(QWidget* w, QPalette::ColorRole peran, const QColor& warna) {
    QPalette p = w->palette();
    p.setColor(peran, warna);
    w->setPalette(p);
    if (peran == QPalette::Window)
        w->setAutoFillBackground(true);
}

void tengahkan(QWidget* w) {
    if (const QScreen* layar = QGuiApplication::primaryScreen())
        w->move(layar->availableGeometry().center() - w->rect().center());
}

bool ditolakSaringAngka(const QKeyEvent* key) {
    if (key->modifiers() & (Qt::ControlModifier | Qt::MetaModifier))
        return false;
    for (const QChar c : key->text())
        if (c.unicode() >= 0x20 && setoran::SaringAngka(c.unicode()) == 0)
            return true;
    return false;
}

bool tekananTanpaBaris(const QAbstractItemView* view, const QEvent* event) {
    if (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonDblClick)
        return false;
    const auto* mouse = static_cast<const QMouseEvent*>(event);
    return mouse->button() == Qt::RightButton || !view->indexAt(mouse->position().toPoint()).isValid();
}

} // namespace perabot
