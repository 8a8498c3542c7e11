#pragma once

#include "JendelaSekunder.h"

#include <QString>

class QLabel;
class QPushButton;
struct Bersama;

/// The look shared by the two "Konfirmasi" questions: 375 x 200, the question in Label1, "Ya" and "Tidak".
struct TataKonfirmasi {
    QLabel* Label1;
    QPushButton* Button1;
    QPushButton* Button2;
};
TataKonfirmasi susunKonfirmasi(QWidget* jendela, const QString& pertanyaan);

/// "File akan ditimpa?": asked by "Baru" when the chosen file exists. Keeps the name it was asked for, so
/// "Ya" recreates that file whatever happened meanwhile. Leaves the main window enabled.
class TForm4 : public JendelaSekunder {
    Q_OBJECT
public:
    explicit TForm4(Bersama& b);

    /// Asks about overwriting nama.
    void tanya(const QString& nama);
    /// The file name the pending question is about.
    const QString& nama() const { return m_nama; }

    /// "Ya": recreates the file empty and makes it the data file in use.
    void Button1Click();
    /// "Tidak".
    void Button2Click();

private:
    Bersama& m_b;
    QString m_nama;
    QLabel* Label1;
    QPushButton* Button1;
    QPushButton* Button2;
};
