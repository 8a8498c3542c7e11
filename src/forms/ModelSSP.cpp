#include "ModelSSP.h"

#include "dokumen/TabelSSP.h"

void ModelSSP::isi(const std::vector<setoran::TDataSSP>& pembayaran) {
    std::vector<std::array<std::string, 25>> baris;
    baris.reserve(pembayaran.size());
    for (const setoran::TDataSSP& t : pembayaran)
        baris.push_back(setoran::BarisSSP(t));
    beginResetModel();
    m_baris = std::move(baris);
    endResetModel();
}

QString ModelSSP::teks(int baris, int kolom) const {
    return QString::fromStdString(sel(baris, kolom));
}

const std::string& ModelSSP::sel(int baris, int kolom) const {
    static const std::string kosong;
    if (baris < 0 || baris >= rowCount() || kolom < 1 || kolom >= JumlahKolom)
        return kosong;
    return m_baris[static_cast<std::size_t>(baris)][static_cast<std::size_t>(kolom - 1)];
}

int ModelSSP::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_baris.size());
}

int ModelSSP::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : JumlahKolom;
}

QVariant ModelSSP::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    if (role == Qt::DisplayRole)
        return teks(index.row(), index.column());
    if (role == Qt::TextAlignmentRole) {
        // "No", "Tahun" and "Nilai" are numbers.
        const int k = index.column();
        if (k == 1 || k == 2 || k == 4)
            return static_cast<int>(Qt::AlignRight | Qt::AlignVCenter);
        return static_cast<int>(Qt::AlignLeft | Qt::AlignVCenter);
    }
    return {};
}

QVariant ModelSSP::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= JumlahKolom)
        return {};
    if (role == Qt::DisplayRole)
        return section == 0 ? QString() : QString::fromUtf8(setoran::JudulSSP[static_cast<std::size_t>(section - 1)]);
    if (role == Qt::TextAlignmentRole) {
        if (section >= 1 && section <= 4)
            return static_cast<int>(Qt::AlignHCenter | Qt::AlignVCenter);
        return static_cast<int>(Qt::AlignLeft | Qt::AlignVCenter);
    }
    return {};
}

UrutanSSP::UrutanSSP(ModelSSP* model, QObject* parent) : QSortFilterProxyModel(parent), m_model(model) {
    setSourceModel(model);
}

bool UrutanSSP::lessThan(const QModelIndex& kiri, const QModelIndex& kanan) const {
    // UTF-8 byte order is code point order.
    return m_model->sel(kiri.row(), kiri.column()) < m_model->sel(kanan.row(), kanan.column());
}
