#pragma once

#include "JendelaSekunder.h"

#include "dokumen/Aturan.h"
#include "dokumen/Dokumen.h"

#include <utility>
#include <vector>

#include <QString>

class QAction;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTableWidget;
struct Bersama;

/// "Data WP": the taxpayer's identity, saved as the data file's taxpayer record, and the signer list. Its
/// boxes are the program's taxpayer profile: the sheet prints them and the payment save checks Edit1.
class TForm2 : public JendelaSekunder {
    Q_OBJECT
public:
    explicit TForm2(Bersama& b);

    /// Follows a change of the working state: another file shows its taxpayer (empty boxes without one), its signers
    /// and whether it may be written; a changed signer list is shown again.
    void berubah(const setoran::Perubahan& p);
    /// Loads the taxpayer of the file in use into the boxes (empty boxes when it has none) and its signers.
    void muat();
    /// Copies the taxpayer fields of wp into the boxes: the NPWP as the user knows it (16 digits when the record
    /// has them) and the NITKU.
    void tampilkanWP(const setoran::TDataSSP& wp);
    /// Rebuilds the signer grid from the data file, in file order.
    void TampilDTTD();
    /// The NPWP box as it stands.
    QString teksNPWP() const;
    /// Shows the window, the main window left enabled, with the focus in the NPWP box: a save or print asks for it.
    void mintaNPWP();
    /// The boxes as a taxpayer record.
    setoran::TDataSSP rekamanWP() const;
    /// Whether the data file in use may be written: the save, add and delete commands follow it.
    void bolehMenulis(bool boleh);

    /// "Simpan": the taxpayer save rule (siapkanWajibPajak), then the boxes over the first taxpayer record of the
    /// file, or appended. An empty NPWP passes: a new file has none yet. A 15-digit NPWP beside a NITKU is saved,
    /// and shown, in its 16-digit form.
    void Button1Click();
    /// "Jadikan 16 digit": a 15-digit NPWP becomes its 16-digit form, "0" and the 15 digits.
    void Button3Click();
    /// "Tambah": appends the name in Edit16 as a signer unless the list already holds it.
    void Button2Click();
    /// Takes the selected signer name from the grid's current row.
    void StringGrid1Click();
    /// "Hapus Data Terpilih": deletes the signer last selected.
    void mnHapusClick();
    /// Frees the first signer record holding the selected name, then rebuilds the grid.
    void Hapusttd();
    /// Shows Edit1 in LTampak: up to 15 characters in the groups of an NPWP ("12 345 678 9-012 3"), 16 as
    /// plain digits.
    void npwp();

    /// The signer name the next delete removes.
    const QString& namaTerpilih() const { return m_namaTerpilih; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    /// Writes wp as the file's taxpayer; false, after saying why, when it is refused.
    bool sdatawp(const setoran::TDataSSP& wp);
    /// The text boxes and the boxes they are checked as.
    std::vector<std::pair<QLineEdit*, setoran::Isian>> kotakTeks() const;
    /// A warning in a message box.
    void pesan(const char* teks);
    void gema(const QLineEdit* edit);
    /// Shows teks in LTampak, in letters small enough for all of it.
    void tampak(const QString& teks);
    void StringGrid1KeyPress();

    Bersama& m_b;
    QString m_namaTerpilih;

    QLabel* LTampak; // the field being worked on, enlarged
    QFrame* Panel1;  // taxpayer fields
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label4;
    QLabel* Label6;
    QLabel* Label14;
    QLineEdit* Edit1;     // NPWP, 15 or 16 digits
    QPushButton* Button3; // the 16-digit form of a 15-digit NPWP
    QLineEdit* Edit2;     // taxpayer name
    QLineEdit* Edit3;     // address, line 1
    QLineEdit* Edit7;     // address, line 2
    QLineEdit* Edit4;     // NOP
    QLabel* Label5;
    QLineEdit* Edit8;  // NITKU, 22 digits
    QLineEdit* Edit5;  // tax object address, line 1
    QLineEdit* Edit6;  // tax object address, line 2
    QLineEdit* Edit14; // town
    QPushButton* Button1;
    QFrame* Panel2; // signers
    QLabel* Label16;
    QLineEdit* Edit16; // signer name: the taxpayer record's signer and the name "Tambah" adds
    QPushButton* Button2;
    QTableWidget* StringGrid1; // hidden file-order key, "No", "Nama Tanda Tangan"
    QMenu* PopupMenu1;
    QAction* mnHapus;
};
