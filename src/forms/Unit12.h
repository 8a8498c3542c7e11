#pragma once

#include "JendelaSekunder.h"

#include "report/Ringkasan.h"

#include <QString>

#include <atomic>
#include <cstdint>
#include <memory>
#include <thread>

class QLabel;
class QLineEdit;
class QModelIndex;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QTableView;
class ModelRingkasan;
class SaringRingkasan;
struct Bersama;

/// "Ringkasan Wajib Pajak": every data file of a folder in one row, its taxpayer and what its payments of one year
/// add up to. The files are read on other threads, without their locks and without writing; the rows show as they
/// come. Choosing a row opens its file in the main window.
class TForm12 : public JendelaSekunder {
    Q_OBJECT
public:
    explicit TForm12(Bersama& b);
    ~TForm12() override;

    /// The folder read, as the user last chose it (the working folder at first).
    QString folder() const;
    /// Whether the folder is still being read.
    bool membaca() const { return m_utas.joinable(); }

    /// "...": chooses another folder, remembered for the next time, and reads it.
    void ButtonFolderClick();
    /// "Ekspor": the rows as shown, in their order, to a workbook or CSV file.
    void ButtonEksporClick();

signals:
    /// The user chose the file at jalur to work on.
    void fileDipilih(const QString& jalur);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    /// Reads the folder for the year in the box anew; the reading in hand stops first.
    void baca();
    /// Stops the reading in hand and waits for its threads.
    void hentikan();
    /// A row read.
    void terima(setoran::RingkasanWP r);
    /// The reading ended, with why when it could not list the folder.
    void selesai(const QString& pesan);
    void StringGrid1Activated(const QModelIndex& index);
    /// The count of rows shown, and of those the filter keeps.
    void perbaruiJumlah();

    Bersama& m_b;
    std::thread m_utas;
    std::shared_ptr<std::atomic<bool>> m_berhenti;
    std::uint64_t m_putaran = 0; // the reading whose rows are taken; rows of an earlier one are let go

    QLabel* Label1;
    QLineEdit* EditFolder; // the folder read, chosen with ButtonFolder
    QPushButton* ButtonFolder;
    QLabel* Label2;
    QSpinBox* SpinTahun; // the tax year, this year at first
    QLabel* Label3;
    QLineEdit* EditCari; // keeps the rows whose NPWP or name holds it
    QPushButton* ButtonEkspor;
    QProgressBar* ProgressBar1; // files read of those listed
    QLabel* LabelJumlah;
    QTableView* StringGrid1;
    QWidget* m_isi; // holds the controls in the window's scroll area
    ModelRingkasan* m_model;
    SaringRingkasan* m_saring;
};
