#pragma once

#include "JendelaSekunder.h"

class QLabel;
class QPlainTextEdit;
struct Bersama;

/// "Donasi": the help page with the instructions and the link to the maker's web address. Leaves the main
/// window enabled.
class TForm3 : public JendelaSekunder {
    Q_OBJECT
public:
    explicit TForm3(Bersama& b);

    /// Refills Memo1 from scratch.
    void FormShow();
    /// Opens the whole web address.
    void Label29Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    Bersama& m_b;
    QLabel* Label29;          // the link
    QPlainTextEdit* Memo1;    // the short text, rebuilt at each showing
    QPlainTextEdit* Memo2;    // the instructions
    QWidget* m_isi = nullptr; // holds the controls, in a scroll area
};
