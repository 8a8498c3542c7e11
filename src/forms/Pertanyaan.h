#pragma once

#include "JendelaSekunder.h"

#include <QString>

#include <functional>

class QLabel;
class QPushButton;
struct Bersama;

/// A yes/no question before a command that destroys or replaces stored data. Not modal: the caller hands over
/// what "Ya" does, holding everything it needs, so a late answer does exactly what was asked.
class Pertanyaan : public JendelaSekunder {
    Q_OBJECT
public:
    enum class Gaya {
        Konfirmasi, // "Konfirmasi", 375 x 200, the question in Label1; leaves the main window enabled
        Hapus       // no caption, 479 x 240, teal, the question in Label2; disables the main window
    };

    /// tutupDulu: "Ya" closes the question before its command, so a failing command leaves it closed;
    /// otherwise it closes when the command has succeeded and stays open for another try.
    Pertanyaan(Bersama& b, const char* nama, Gaya gaya, const QString& pertanyaan, bool tutupDulu = false);

    /// Shows the question; teks replaces the question's text unless empty. ya runs on "Ya" and says whether it
    /// was done: the question stays open when not.
    void tanya(const QString& teks, std::function<bool()> ya);
    /// The question's text as shown.
    QString teks() const;

    /// "Ya".
    void Button1Click();
    /// "Tidak", also Esc.
    void Button2Click();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    Bersama& m_b;
    Gaya m_gaya;
    bool m_tutupDulu;
    std::function<bool()> m_ya;
    QLabel* m_label;
    QPushButton* Button1;
    QPushButton* Button2;
};

/// "File akan ditimpa?", "Data SSP akan diedit?" and the delete question are objects of one class.
using TForm4 = Pertanyaan;
using TForm5 = Pertanyaan;
using TForm8 = Pertanyaan;
