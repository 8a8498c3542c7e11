#pragma once

#include "JendelaSekunder.h"

#include <QString>

#include <cstdint>

class QLabel;
class QPushButton;
struct Bersama;

/// The delete question for one payment; disables the main window while it is open.
class TForm8 : public JendelaSekunder {
    Q_OBJECT
public:
    explicit TForm8(Bersama& b);

    /// Shows the question pertanyaan about deleting payment nomor.
    void tanya(std::int32_t nomor, const QString& pertanyaan);
    std::int32_t nomor() const { return m_nomor; }

    /// "Ya": frees the first payment with the number, then rebuilds the payment table.
    void Button1Click();
    /// "Tidak".
    void Button2Click();

private:
    Bersama& m_b;
    std::int32_t m_nomor = 0;
    QLabel* Label2;
    QPushButton* Button1;
    QPushButton* Button2;
};
