#include "ModelSSP.h"

#include <QApplication>
#include <QColor>
#include <QFont>
#include <QStyle>

#include <algorithm>
#include <numeric>

using setoran::KolomSSP;

namespace {

// Rows kept formatted; a screen shows a few dozen.
constexpr std::size_t UkuranCache = 512;

} // namespace

void ModelSSP::setDokumen(std::shared_ptr<setoran::Dokumen> dok) {
    m_dok = std::move(dok);
    m_kolomUrut = KolomSSP::No;
    m_arah = Qt::DescendingOrder;
    susunUlang();
}

void ModelSSP::hitung(std::vector<std::int32_t>& baris, setoran::KunciKolom& kunciBaris) const {
    baris = m_dok ? m_dok->urutanNomor() : std::vector<std::int32_t>{};
    kunciBaris = setoran::KunciKolom(m_kolomUrut, m_tempo);
    kunciBaris.ubahUkuran(baris.size());
    if (baris.empty())
        return;
    if (m_kolomUrut == KolomSSP::No) {
        // The index knows every number: no read.
        for (std::size_t i = 0; i < baris.size(); ++i)
            kunciBaris.aturAngka(i, m_dok->nomorDi(baris[i]));
        if (m_arah == Qt::DescendingOrder)
            return;
    } else {
        // The keys of every payment in one pass over the file, each read from the record's bytes; a record that is
        // no payment of the index (changed by another program since) keeps an empty key.
        constexpr std::size_t tidakAda = static_cast<std::size_t>(-1);
        std::vector<std::size_t> tempat(static_cast<std::size_t>(*std::max_element(baris.begin(), baris.end())) + 1,
                                        tidakAda);
        for (std::size_t i = 0; i < baris.size(); ++i)
            tempat[static_cast<std::size_t>(baris[i])] = i;
        m_dok->untukSetiapPembayaran([&](std::int32_t p, const std::uint8_t* r) {
            const auto i = static_cast<std::size_t>(p);
            if (i < tempat.size() && tempat[i] != tidakAda)
                kunciBaris.atur(tempat[i], r);
        });
    }
    // A stable sort of the number order.
    std::vector<std::size_t> urut(baris.size());
    std::iota(urut.begin(), urut.end(), 0);
    kunciBaris.urutkan(urut, m_arah == Qt::AscendingOrder);
    std::vector<std::int32_t> urutBaris(baris.size());
    for (std::size_t i = 0; i < urut.size(); ++i)
        urutBaris[i] = baris[urut[i]];
    baris = std::move(urutBaris);
    kunciBaris.susun(urut);
}

void ModelSSP::susunUlang() {
    std::vector<std::int32_t> baris;
    setoran::KunciKolom kunciBaris;
    hitung(baris, kunciBaris);
    beginResetModel();
    m_cache.clear();
    m_baris = std::move(baris);
    m_kunci = std::move(kunciBaris);
    m_generasi = m_dok ? m_dok->generasi() : 0;
    endResetModel();
}

bool ModelSSP::usang() {
    if (m_dok && m_dok->generasi() != m_generasi) {
        susunUlang();
        return true;
    }
    return false;
}

void ModelSSP::aturKunci(std::size_t i, std::int32_t posisi) {
    if (m_kolomUrut == KolomSSP::No) {
        m_kunci.aturAngka(i, m_dok->nomorDi(posisi));
        return;
    }
    setoran::TDataSSP::Bytes rekaman;
    m_dok->bacaMentah(posisi, rekaman);
    m_kunci.atur(i, rekaman.data());
}

void ModelSSP::tersimpan(std::int32_t posisi, bool baru) {
    if (usang())
        return;
    m_cache.erase(posisi);
    const auto ada = std::find(m_baris.begin(), m_baris.end(), posisi);
    if (!baru && ada != m_baris.end()) {
        const int r = static_cast<int>(ada - m_baris.begin());
        aturKunci(static_cast<std::size_t>(r), posisi);
        emit dataChanged(index(r, 0), index(r, JumlahKolom - 1));
        return;
    }
    // After the rows whose key comes first or is equal: a new number lands among its neighbours. The key is made
    // last and compared there.
    const std::size_t n = m_kunci.size();
    m_kunci.ubahUkuranTetap(n + 1);
    aturKunci(n, posisi);
    std::size_t kiri = 0;
    std::size_t kanan = n;
    while (kiri < kanan) {
        const std::size_t tengah = kiri + (kanan - kiri) / 2;
        const bool sebelum =
            m_arah == Qt::AscendingOrder ? m_kunci.lebihKecil(n, tengah) : m_kunci.lebihKecil(tengah, n);
        if (sebelum)
            kanan = tengah;
        else
            kiri = tengah + 1;
    }
    const int r = static_cast<int>(kiri);
    beginInsertRows({}, r, r);
    m_kunci.pindah(n, kiri);
    m_baris.insert(m_baris.begin() + r, posisi);
    endInsertRows();
}

void ModelSSP::dihapus(std::int32_t posisi) {
    if (usang())
        return;
    m_cache.erase(posisi);
    const auto ada = std::find(m_baris.begin(), m_baris.end(), posisi);
    if (ada == m_baris.end())
        return;
    const int r = static_cast<int>(ada - m_baris.begin());
    beginRemoveRows({}, r, r);
    m_baris.erase(ada);
    m_kunci.hapus(static_cast<std::size_t>(r));
    endRemoveRows();
}

const ModelSSP::Baris& ModelSSP::baris(int r) const {
    const std::int32_t p = posisi(r);
    const auto ada = m_cache.find(p);
    if (ada != m_cache.end())
        return ada->second;
    if (m_cache.size() >= UkuranCache)
        m_cache.clear();
    Baris b;
    try {
        setoran::TDataSSP::Bytes rekaman;
        m_dok->bacaMentah(p, rekaman);
        setoran::SelSSP sel(m_tempo);
        sel.isi(setoran::PandanganSSP::dari(rekaman.data()));
        for (int k = 1; k <= setoran::JumlahKolomSSP; ++k)
            b.sel[static_cast<std::size_t>(k - 1)] = sel[static_cast<KolomSSP>(k)];
        b.terlambat = sel.status().jenis == setoran::StatusBayar::Terlambat;
        b.sebab = sel.jatuhTempo().sebab;
    } catch (const std::exception&) {
        // A file cut short by another program: the row shows empty until the next indexing.
    }
    return m_cache.emplace(p, std::move(b)).first->second;
}

QString ModelSSP::teks(int r, KolomSSP kolom) const {
    if (r < 0 || r >= rowCount())
        return {};
    return QString::fromStdString(setoran::sel(baris(r).sel, kolom));
}

int ModelSSP::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_baris.size());
}

int ModelSSP::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : JumlahKolom;
}

QVariant ModelSSP::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.column() < 1 || index.column() >= JumlahKolom)
        return {};
    const auto k = static_cast<KolomSSP>(index.column());
    if (role == Qt::DisplayRole)
        return teks(index.row(), k);
    if (role == Qt::TextAlignmentRole) {
        if (k == KolomSSP::No || k == KolomSSP::Tahun || k == KolomSSP::Nilai)
            return static_cast<int>(Qt::AlignRight | Qt::AlignVCenter);
        return static_cast<int>(Qt::AlignLeft | Qt::AlignVCenter);
    }
    // A late payment is told by its status text, a bold row and a warning sign beside the status, not by colour
    // alone.
    if (role == Qt::FontRole && baris(index.row()).terlambat) {
        QFont tebal;
        tebal.setBold(true);
        return tebal;
    }
    if (role == Qt::DecorationRole && k == KolomSSP::Status && baris(index.row()).terlambat)
        return QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning);
    if (role == Qt::ForegroundRole && k == KolomSSP::Status && baris(index.row()).terlambat)
        return QColor(170, 0, 0);
    if (role == Qt::ToolTipRole && k == KolomSSP::JatuhTempo) {
        const Baris& b = baris(index.row());
        if (setoran::sel(b.sel, k).empty() && !b.sebab.empty())
            return QString::fromStdString(b.sebab);
    }
    return {};
}

QVariant ModelSSP::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= JumlahKolom)
        return {};
    // The code columns are narrower than their titles: the whole title shows as the tooltip.
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole)
        return section == 0 ? QString() : QString::fromUtf8(setoran::JudulSSP[static_cast<std::size_t>(section - 1)]);
    if (role == Qt::TextAlignmentRole) {
        if (section >= 1 && section <= static_cast<int>(KolomSSP::Nilai))
            return static_cast<int>(Qt::AlignHCenter | Qt::AlignVCenter);
        return static_cast<int>(Qt::AlignLeft | Qt::AlignVCenter);
    }
    return {};
}

void ModelSSP::sort(int column, Qt::SortOrder order) {
    if (column < 1 || column >= JumlahKolom || !m_dok)
        return;
    // The current row stays on its payment.
    const QModelIndexList lama = persistentIndexList();
    std::vector<std::int32_t> posisiLama;
    posisiLama.reserve(static_cast<std::size_t>(lama.size()));
    for (const QModelIndex& i : lama)
        posisiLama.push_back(posisi(i.row()));

    m_kolomUrut = static_cast<KolomSSP>(column);
    m_arah = order;
    std::vector<std::int32_t> urut;
    setoran::KunciKolom kunciBaris;
    hitung(urut, kunciBaris);
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    m_baris = std::move(urut);
    m_kunci = std::move(kunciBaris);
    m_generasi = m_dok->generasi();
    // The new row of each position, by position.
    std::vector<int> barisBaru;
    if (!posisiLama.empty() && !m_baris.empty()) {
        barisBaru.assign(static_cast<std::size_t>(*std::max_element(m_baris.begin(), m_baris.end())) + 1, -1);
        for (std::size_t r = 0; r < m_baris.size(); ++r)
            barisBaru[static_cast<std::size_t>(m_baris[r])] = static_cast<int>(r);
    }
    QModelIndexList baru;
    for (std::size_t i = 0; i < posisiLama.size(); ++i) {
        const auto p = static_cast<std::size_t>(posisiLama[i]);
        const int r = p < barisBaru.size() ? barisBaru[p] : -1;
        baru << (r < 0 ? QModelIndex() : index(r, lama[static_cast<int>(i)].column()));
    }
    changePersistentIndexList(lama, baru);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}
