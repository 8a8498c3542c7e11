#pragma once

#include "dokumen/Aturan.h"
#include "dokumen/RuangKerja.h"
#include "print/Lembar.h"

#include <QMainWindow>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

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

    /// The link to the web address.
    void FormCreate();
    /// Puts the default data file "tanpajudul1.dssp" in use (created empty when missing).
    void bukaBawaan();
    /// First showing: starting state, account codes, caption, history list and print line thickness.
    void FormShow();

    /// Rebuilds the payment table from the data file, highest number first.
    void Tampil2();
    /// Refills the signer choice ComboBox3 from the signer records, leaving its text empty.
    void DaftarTTD();
    /// Loads the first taxpayer record into TForm2 (empty boxes without one) and has it rebuild its signer grid.
    void isi2();
    /// Follows a change of the working state: another file in use starts the panel anew; a written or freed
    /// payment, or the file indexed again, shows in the table; a changed signer list in the signer choice.
    void berubah(const setoran::Perubahan& p);
    /// Starting state of the entry panel: today's date, the tax year, the previous month marked.
    void awalan();
    /// Gives the window the size and place it had when it was last closed (the program's settings), within the
    /// screen's available area.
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

    /// Puts the data file nama in use (created empty when missing if bolehBuat); the caller records it in the
    /// history. A file another copy of the program holds is opened for reading only if the user agrees. False,
    /// after saying why, when it is not in use; the file in use then stays.
    bool bukaData(const QString& nama, bool bolehBuat);
    /// A data file named by the user: put in use and recorded in the history, as "Buka File" does with the file
    /// chosen. False, after saying why, when it is not in use; the file in use then stays.
    bool bukaBerkas(const QString& nama);
    /// A file chosen in the history window: opened and recorded, or why not.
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
    /// "Baru"; false when the file could not be made.
    bool mnsimpan1Click();
    /// "Buka File"; false when the file chosen could not be put in use.
    bool mnBukaClick();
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
    /// The box of the due date a document gives, below the proof.
    void buatKotakJatuhTempo(QWidget* pusat);
    void buatMenu();
    void aturTata();
    /// Gives the table's text columns the room it has beyond its columns' designed widths.
    void regangkanKolom();
    /// The calendar button beside "Tanggal Bayar".
    void buatPilihTanggalBayar(QWidget* pusat);
    /// Opens a calendar under "Tanggal Bayar" whose chosen day (today at the latest) goes into the box.
    void pilihTanggalBayar();
    void tampilkanJumlah();
    /// The panel as a payment record numbered nomor; throws ConversionError on a bad year or amount.
    setoran::TDataSSP STran(std::uint16_t nomor) const;
    /// The year box as a year; throws ConversionError "Tahun harus angka 1-9999" when it holds none.
    std::int32_t bacaTahun() const;
    /// The box a rule names, null for none.
    QWidget* kotak(setoran::Isian isian) const;
    /// Asks before saving a payment with a pair of codes the rules retired, or one that looks paid already
    /// (Ganda); false when the user says no.
    bool tanyaSebelumSimpan(const setoran::TDataSSP& t);
    /// Another file in use, or none: the write commands follow whether it may be written, the table, the caption
    /// and the panel start anew.
    void fileBerganti();
    /// The panel of a new payment in the file in use: the next number, the starting state, every other box empty
    /// but the signer, the file's first.
    void panelBaru();
    /// Says what putting a file in use had to say; whether it is in use.
    bool tampilkanBuka(const setoran::HasilBuka& h);
    /// The file a question asked about: still open, or opened again by its path.
    static std::shared_ptr<setoran::Dokumen> dokumenUntuk(const std::weak_ptr<setoran::Dokumen>& dok,
                                                          const std::string& jalur);
    /// Shows a refusal; true when something was written.
    bool tampilkanHasil(const setoran::Hasil& hasil);
    /// Source row of the table's current row (the first row when none is current).
    int barisSekarang() const;
    /// The stored records of the selected rows, in the table's order.
    std::vector<setoran::TDataSSP::Bytes> pembayaranTerpilih();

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
    QLabel* Edit16;    // the amount in words, read-only, wrapped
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
    QLabel* LabelJatuhTempo;
    QLineEdit* EditJatuhTempo; // the due date a document gives, YYYY-MM-DD; empty: the rule's
    QFrame* Panel2;
    QPushButton* Button3;
    QPushButton* Button1;
    QLabel* Label29; // hidden link to the web address

    QTableView* StringGrid2 = nullptr;
    std::vector<int> m_lebarKolom; // the table's designed column widths
    ModelSSP* m_model;
    QMenu* PopupMenu1;
    QAction* MenuItem2; // "Hapus data terpilih"
};
