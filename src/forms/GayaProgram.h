#pragma once

#include <QProxyStyle>

#include <memory>

/// The desktop's style, with a focus mark that shows on every push button: a dashed frame in the button's
/// text colour, also on the coloured buttons whose colour hides the style's own mark. A button given a colour of
/// its own is drawn in that colour even where the desktop's style draws buttons from the system's theme
/// (Windows): its face then comes from the Fusion style, which paints the palette's colour.
class GayaProgram : public QProxyStyle {
public:
    GayaProgram();
    ~GayaProgram() override;

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override;

private:
    std::unique_ptr<QStyle> m_berwarna;
};
