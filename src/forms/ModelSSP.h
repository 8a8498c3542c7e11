#pragma once

#include "store/TDataSSP.h"

#include <QAbstractTableModel>
#include <QSortFilterProxyModel>

#include <array>
#include <string>
#include <vector>

/// The payment table's rows: column 0 is the grid's invisible fixed column, columns 1 to 25 the cells of
/// BarisSSP. Holds the texts only, so a file of 65,535 payments stays cheap to show and to sort.
class ModelSSP : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int JumlahKolom = 26;

    using QAbstractTableModel::QAbstractTableModel;

    /// Replaces every row by the payments in the given order.
    void isi(const std::vector<setoran::TDataSSP>& pembayaran);
    /// The text of a cell, as the table shows it (column 0 is always empty).
    QString teks(int baris, int kolom) const;
    /// The same text in UTF-8, without a copy.
    const std::string& sel(int baris, int kolom) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    std::vector<std::array<std::string, 25>> m_baris;
};

/// Sorts the payment table by the text of the clicked column, comparing the stored texts directly.
class UrutanSSP : public QSortFilterProxyModel {
    Q_OBJECT
public:
    explicit UrutanSSP(ModelSSP* model, QObject* parent = nullptr);

protected:
    bool lessThan(const QModelIndex& kiri, const QModelIndex& kanan) const override;

private:
    ModelSSP* m_model;
};
