#pragma once

#include "dokumen/Dokumen.h"
#include "print/Lembar.h"

#include <QMainWindow>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <memory>

class QAction;
class QCalendarWidget;
class QComboBox;
class QFrame;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QMenu;
class QModelIndex;
class QPushButton;
class QTableView;
class ModelSSP;
struct Bersama;

/// The main window: the entry panel of one payment, the table of the payments stored in the data file in
/// use, and the menus of the file, print, report and view commands.
class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    explicit TForm1(Bersama& b);

    /// Opens the default data file "tanpajudul1.dssp" (creates it empty when missing) and fills the table.
    void FormCreate();
    /// First showing: starting state, account codes, caption, history list, print line thickness, and the
    /// history window over the disabled main window.
    void FormShow();

    /// Rebuilds the payment table from the data file, highest number first.
    void Tampil2();
    /// Refills the signer choice ComboBox3 from the signer records, leaving its text empty.
    void DaftarTTD();
    /// Loads the first taxpayer record into TForm2 and has it rebuild its signer grid.
    void isi2();
    /// Starting state of the entry panel: today's date, the tax year, the previous month marked.
    void awalan();
    /// Gives the window the size and place it had when it was last closed (the program's settings).
    void pulihkanTempat();
    /// Caption: the title, then the chosen file name in brackets.
    void perbaruiJudul();
    /// Fills the history window's list from the history file (which it trims to 15 entries). A trim or creation
    /// that cannot write still fills the list, and its reason is shown once.
    void Tampil1();
    /// Records the chosen file name in the history as used now.
    void simpanhis();
    /// Shows a transaction number in Label1 for a new payment: the proof boxes, which belong to one payment
    /// only, are emptied.
    void tampilkanNomor(std::int32_t nomor);

    /// Puts the existing data file nama in use and brings the window up to date; the caller records it in the
    /// history. A file another copy of the program holds is opened for reading only if the user agrees; false
    /// when not. When the file cannot be opened and read, throws setoran::Error and leaves the file in use
    /// and its names as they were.
    bool bukaData(const QString& nama);
    /// Creates nama empty and puts it in use. When it cannot be created, throws setoran::IoError and leaves
    /// the file in use and its names as they were.
    void buatData(const QString& nama);
    /// A file chosen in the history window: opened and recorded, or "File tidak dapat dibuka".
    void bukaDariSejarah(const QString& nama);
    /// The sheet's values: the taxpayer window's boxes and the entry panel as they stand.
    setoran::IsiLembar isiLembar() const;

    /// The catalogue's choice into the code boxes and the three description lines.
    void pilihKode(const QString& akun, const QString& jenis, const QString& u1, const QString& u2, const QString& u3);

    // Entry panel.
    void Edit13Change();
    void Edit13Click();
    void Calendar1Click();
    /// Button4Click .. Button15Click: toggles month bulan (1 to 12), warning when it lies in the future.
    void ButtonBulanClick(int bulan);
    /// "Simpan  SSP".
    void Button1Click();
    /// "No/SSP Baru".
    void Button3Click();
    /// "...": the code catalogue.
    void Button19Click();

    // Payment table.
    void StringGrid2Click();
    /// "Hapus data terpilih" and Esc in the table: asks to delete the current row's payment.
    void MenuItem2Click();
    void mnAllClick();
    void MnAll1Click() { mnAllClick(); }
    void mnAwalClick();
    void mnAwal1Click() { mnAwalClick(); }

    // Menu commands.
    void mnsimpan1Click();
    void mnBukaClick();
    void MnSimpa2Click();
    void mnHisClick();
    void MnTutupClick();
    void mnDataWPClick();
    void MenuItem5Click();
    void mnLapClick();
    /// "Ekspor Data SSP": the whole payment table to an Excel workbook or a CSV file.
    void mnEksporClick();
    void MenuItem1Click();
    void Label29Click();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buatPanel(QWidget* pusat);
    void buatTabel(QWidget* pusat);
    void buatMenu();
    void aturTata();
    void tampilkanJumlah();
    /// The panel as a payment record numbered nomor; throws ConversionError on a bad year or amount.
    setoran::TDataSSP STran(std::uint16_t nomor) const;
    /// The year box as a year; throws ConversionError "Tahun harus angka 1-9999" when it holds none.
    std::int32_t bacaTahun() const;
    /// Checks the proof boxes; when one is wrong, says so, puts the focus on it and gives false.
    bool cekBuktiBayar();
    /// Opens nama, asking whether to read it only when another copy of the program holds it; null when not. A file
    /// that can only be read opens for reading with a warning; a write undone at the open is told.
    std::shared_ptr<setoran::Dokumen> bukaDokumen(const QString& nama);
    std::shared_ptr<setoran::Dokumen> buatDokumen(const QString& nama);
    /// Makes dok the file in use under nama; the write commands follow whether it may be written.
    void pakaiDokumen(std::shared_ptr<setoran::Dokumen> dok, const QString& nama);
    /// "Ya" of "File akan ditimpa?": nama recreated empty and put in use.
    void buatDataTimpa(const QString& nama);
    /// The file a question asked about: still open, or opened again by its path.
    static std::shared_ptr<setoran::Dokumen> dokumenUntuk(const std::weak_ptr<setoran::Dokumen>& dok,
                                                          const std::string& jalur);
    /// Shows a refusal, and a change of the file in use in the table; true when something was written.
    bool tampilkanHasil(const setoran::Hasil& hasil, const std::weak_ptr<setoran::Dokumen>& dok);
    /// Source row of the table's current row (the first row when none is current).
    int barisSekarang() const;
    bool samaFile(const QString& a, const QString& b) const;

    Bersama& m_b;
    bool m_tabelPenuh = false;
    QStringList m_pesanSejarah; // history write failures already told

    QWidget* m_pusat;
    QLabel* Label14;
    QLabel* Label1; // transaction number
    QLabel* Label8;
    QComboBox* ComboBox1; // tax account code
    QPushButton* Button19;
    QLabel* Label9;
    QComboBox* ComboBox2; // deposit type code
    QLabel* Label10;
    QLineEdit* Edit7; // description lines
    QLineEdit* Edit8;
    QLineEdit* Edit9;
    QLabel* Label11;
    std::array<QPushButton*, 12> m_tombolBulan{}; // Button4 (January) .. Button15 (December); "X" = marked
    QLabel* Label12;
    QLineEdit* Edit12; // tax year, digits only
    QLabel* Label28;
    QLineEdit* Edit6; // assessment number
    QLabel* Label13;
    QLineEdit* Edit13; // amount, digits only
    QLabel* LTampak;   // the amount grouped in threes
    QLineEdit* Edit16; // the amount in words
    QLabel* Label15;
    QLineEdit* Edit15; // date text
    QCalendarWidget* Calendar1;
    QLabel* Label16;
    QComboBox* ComboBox3; // signer
    // The payment's proof, below the amount in words.
    QLabel* LabelKodeBilling;
    QLineEdit* EditKodeBilling; // 15 digits
    QLabel* LabelNTPN;
    QLineEdit* EditNTPN; // 16 digits or capitals
    QLabel* LabelNTB;
    QLineEdit* EditNTB; // up to 20 characters
    QLabel* LabelTanggalBayar;
    QLineEdit* EditTanggalBayar; // YYYY-MM-DD or empty
    QFrame* Panel2;
    QPushButton* Button3;
    QPushButton* Button1;
    QLabel* Label29; // hidden link to the web address

    QTableView* StringGrid2 = nullptr;
    ModelSSP* m_model;
    QMenu* PopupMenu1;
    QAction* MenuItem2; // "Hapus data terpilih"
};
