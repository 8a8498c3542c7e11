#include "GayaProgram.h"

#include <QPainter>
#include <QStyleFactory>
#include <QStyleOptionButton>
#include <QWidget>

GayaProgram::GayaProgram() : m_berwarna(QStyleFactory::create(QStringLiteral("Fusion"))) {}

GayaProgram::~GayaProgram() = default;

void GayaProgram::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                              const QWidget* widget) const {
    if (element == CE_PushButtonBevel && m_berwarna && widget &&
        widget->palette().isBrushSet(QPalette::Active, QPalette::Button))
        m_berwarna->drawControl(element, option, painter, widget);
    else
        QProxyStyle::drawControl(element, option, painter, widget);
    if (element != CE_PushButton || !(option->state & State_HasFocus))
        return;
    // Inside the button's edge, clear of the frame the style draws.
    const QRect tanda = option->rect.adjusted(3, 3, -4, -4);
    if (tanda.width() < 4 || tanda.height() < 4)
        return;
    painter->save();
    QPen pena(option->palette.color(QPalette::ButtonText), 1, Qt::DashLine);
    painter->setPen(pena);
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(tanda);
    painter->restore();
}
