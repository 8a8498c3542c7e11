#pragma once

#include "JendelaSekunder.h"

class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTableWidget;
struct Bersama;

/// The code catalogue: account code and deposit type pairs with their descriptions, kept in "Setor.kset".
/// Choosing a row hands it to the main window's entry panel.
class TForm7 : public JendelaSekunder {
    Q_OBJECT
public:
    explicit TForm7(Bersama& b);

    /// Rebuilds the entry table from the code file: entries in file order, then one empty row.
    void Tampil1();
    /// "Simpan": the same pair is overwritten in place, else the first free record is used, else appended.
    void Button1Click();
    /// "Hapus": frees the entry of the selected row; the empty row matches nothing.
    void MenuItem1Click();
    /// Hands the selected row to the main window's code and description boxes and closes.
    void StringGrid1DblClick();

signals:
    /// A catalogue entry was chosen for the entry panel: its codes and three description lines.
    void kodeDipilih(const QString& akun, const QString& jenis, const QString& uraian1, const QString& uraian2,
                     const QString& uraian3);

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormShow();
    void pilih();
    QString sel(int baris, int kolom) const;

    Bersama& m_b;

    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLineEdit* Edit1; // account code, digits only
    QLineEdit* Edit2; // deposit type, digits only
    QLineEdit* Edit3; // description lines 1 to 3
    QLineEdit* Edit4;
    QLineEdit* Edit5;
    QPushButton* Button1;
    QTableWidget* StringGrid1; // hidden file-order key, "No", codes, descriptions
    QMenu* PopupMenu1;
};
