#pragma once

#include "JendelaSekunder.h"

#include "store/TDataSSP.h"

#include <cstdint>
#include <string>

class QLabel;
class QPushButton;
struct Bersama;

/// "Data SSP akan diedit?": asked by the payment save when the number is already stored. Keeps the file, the
/// record found and the record to write as they were when it opened, so "Ya" writes exactly that.
/// Leaves the main window enabled.
class TForm5 : public JendelaSekunder {
    Q_OBJECT
public:
    explicit TForm5(Bersama& b);

    /// Asks about replacing record posisi of the data file jalur by pembayaran.
    void tanya(const std::string& jalur, std::int32_t posisi, const setoran::TDataSSP& pembayaran);

    /// "Ya": writes the payment over the record found, then rebuilds the payment table.
    void Button1Click();
    /// "Tidak".
    void Button2Click();

private:
    Bersama& m_b;
    std::string m_jalur;
    std::int32_t m_posisi = 0;
    setoran::TDataSSP m_pembayaran;
    QLabel* Label1;
    QPushButton* Button1;
    QPushButton* Button2;
};
