#pragma once

#include "dokumen/Dokumen.h"
#include "dokumen/TabelSSP.h"

#include <QAbstractTableModel>

#include <array>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

/// The payment table over the document's index: a row is a record position, read and formatted only when
/// it is drawn, through a small cache. Column 0 is the grid's invisible fixed column, columns 1 to
/// JumlahKolomSSP the columns of KolomSSP. A save or a delete changes only its own row.
class ModelSSP : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int JumlahKolom = setoran::JumlahKolomSSP + 1;

    using QAbstractTableModel::QAbstractTableModel;

    /// The payment book's data from which the due dates and status are shown; set before the rows are.
    void setTempo(const setoran::DataTempo* tempo) { m_tempo = tempo; }
    /// Shows the payments of dok, highest number first (none without a file).
    void setDokumen(std::shared_ptr<setoran::Dokumen> dok);
    /// After a save at posisi: a new payment gets its row in the current order, an edited one is redrawn.
    void tersimpan(std::int32_t posisi, bool baru);
    /// After the payment at posisi was freed: its row goes.
    void dihapus(std::int32_t posisi);

    /// The record position shown in row baris.
    std::int32_t posisi(int baris) const { return m_baris[static_cast<std::size_t>(baris)]; }
    /// The text of a cell as the table shows it; empty for a row that cannot be read.
    QString teks(int baris, setoran::KolomSSP kolom) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    /// Sorts by the column's key (numbers for "No", "Tahun", "Bulan", "Nilai"), made on demand from the file;
    /// equal keys keep the number order.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

private:
    struct Baris {
        setoran::BarisTabelSSP sel;
        bool terlambat = false;
        std::string sebab; // why there is no due date, for its cell's tip
    };

    const Baris& baris(int baris) const;
    /// Key i becomes that of the payment at posisi in the column sorted by.
    void aturKunci(std::size_t i, std::int32_t posisi);
    /// Whether the document was indexed again since the rows were made; then they are made again.
    bool usang();
    /// The rows and their keys in the current order, from the document as it is now.
    void hitung(std::vector<std::int32_t>& baris, setoran::KunciKolom& kunci) const;
    void susunUlang();

    std::shared_ptr<setoran::Dokumen> m_dok;
    std::uint64_t m_generasi = 0;
    std::vector<std::int32_t> m_baris;
    setoran::KunciKolom m_kunci; // each row's key in the column sorted by
    setoran::KolomSSP m_kolomUrut = setoran::KolomSSP::No;
    Qt::SortOrder m_arah = Qt::DescendingOrder;
    mutable std::unordered_map<std::int32_t, Baris> m_cache;
    const setoran::DataTempo* m_tempo = nullptr;
};
