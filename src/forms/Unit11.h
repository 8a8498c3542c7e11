#pragma once

#include "JendelaSekunder.h"

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
struct Bersama;

/// The print line thickness window: choose 0 to 10 dots and store it in the code file.
class TForm11 : public JendelaSekunder {
    Q_OBJECT
public:
    explicit TForm11(Bersama& b);

    /// The start-up read's text for the thickness box; a text not in the list leaves no selection.
    void setTeksTebal(const QString& teks);

    /// "Simpan": checks the choice, stores it and makes it the pen width of the next sheet.
    void Button1Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    Bersama& m_b;
    QPlainTextEdit* Memo1; // the advice text, read-only
    QLabel* Label9;
    QComboBox* ComboBox2; // "0" .. "10", no typing
    QPushButton* Button1;
};
