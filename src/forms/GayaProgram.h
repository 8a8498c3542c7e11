#pragma once

#include <QProxyStyle>

/// The desktop's style, with a focus mark that shows on every push button: a dashed frame in the button's
/// text colour, also on the coloured buttons whose colour hides the style's own mark.
class GayaProgram : public QProxyStyle {
public:
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override;
};
