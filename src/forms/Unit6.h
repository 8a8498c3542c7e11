#pragma once

#include "JendelaSekunder.h"

#include "report/Laporan.h"

#include <QString>

#include <array>
#include <optional>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSortFilterProxyModel;
class QTableView;
class ModelLaporan;
struct Bersama;

/// A payment of a total as the report table shows it: its cells, and the sort keys of "No", "Tahun", "Bulan" and
/// "Nilai" (setoran::kunciUrut).
struct BarisTotal {
    std::array<QString, setoran::JumlahKolomLaporan> teks;
    std::array<double, 4> angka{};
    bool terlambat = false;
};

/// Payment totals over a range of years or for one month, filtered by codes, with the payments behind the
/// total. It only reads the data file.
class TForm6 : public JendelaSekunder {
    Q_OBJECT
public:
    explicit TForm6(Bersama& b);

    /// Fills the choice boxes from the data file's payments (the "Laporan" menu's step before showing).
    void siapkan();

    /// "Total Pembayaran Tahunan".
    void Button1Click();
    /// "Total Pembayaran Bulanan".
    void Button2Click();
    /// "Ekspor": saves the table as shown, the total as its last row, to a workbook or CSV file.
    void ButtonEksporClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();
    /// Shows a total over periode ("2026", "2024-2026", "Maret 2026") and its rows (the payments at
    /// laporan.posisi), or the message of its failed check.
    /// Shows a total and its rows, or says why there is none; whether it shows one.
    bool tampilkan(const setoran::Laporan& laporan, std::vector<BarisTotal> baris, const QString& periode);
    void kosongkan();
    /// Which payments the totals take, as CheckBox1 says.
    setoran::SaringNTPN saringNTPN() const;
    /// The status the totals are limited to and the typed rate, as ComboStatus and EditTarif say; nothing, after
    /// saying why, when the rate box holds no rate.
    std::optional<setoran::AturanTempo> aturanTempo() const;
    /// Shows the interest owed of the total shown and the months without a rate.
    void tampilkanBunga(const setoran::Laporan& laporan);
    /// Makes the total shown again, after a box that decides it changed.
    void hitungUlang();

    Bersama& m_b;
    setoran::Jumlah m_total; // of the payments in the table
    enum class Tampil { Tidak, Tahunan, Bulanan };
    Tampil m_tampil = Tampil::Tidak; // the total shown, made again when the check box changes
    QString m_periode;               // of the total shown, for the name an export proposes

    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label4;
    QLabel* Label5;
    QLabel* Label6;
    QLabel* Label7;
    QComboBox* ComboBox1; // first year of the range
    QComboBox* ComboBox2; // last year of the range
    QComboBox* ComboBox3; // account code filter or "Semua"
    QComboBox* ComboBox4; // deposit type filter or "Semua"
    QComboBox* ComboBox5; // month of the monthly total, "1" to "12"
    QComboBox* ComboBox6; // year of the monthly total
    QCheckBox* CheckBox1; // totals only of payments without an NTPN
    QLabel* LabelStatus;
    QComboBox* ComboStatus; // "Semua", "Terlambat" or "Belum Bayar"
    QLabel* LabelTarif;
    QLineEdit* EditTarif; // percent per month, for the months the rate table lacks
    QLabel* LabelBunga;
    QLineEdit* EditBunga;    // the interest owed on the late payments of the total
    QLabel* LabelTanpaTarif; // the months of the total without a rate
    QPushButton* Button1;
    QPushButton* Button2;
    QPushButton* ButtonEkspor;
    QLineEdit* Edit1; // the total, grouped in thousands
    QTableView* StringGrid1;
    ModelLaporan* m_model;
    QSortFilterProxyModel* m_urut;
};
