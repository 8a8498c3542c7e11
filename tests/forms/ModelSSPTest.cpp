#include "ModelSSP.h"

#include "store/Urut.h"

#include "FileBytes.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>

using namespace setoran;

namespace {

// A file of payments with repeated numbers, empty and repeated texts, no month or several, a NaN amount, proof
// of payment on some, and records the table never shows (free slots, unknown kinds, a taxpayer).
class ModelSSPTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::mt19937 acak(2026);
        const auto pilih = [&acak](int n) { return std::uniform_int_distribution<int>(0, n - 1)(acak); };
        std::vector<std::uint8_t> bytes;
        for (int i = 0; i < 240; ++i) {
            TDataSSP t;
            t.Tipe = TipeSSP;
            t.Nomor = static_cast<std::uint16_t>(1 + pilih(150));
            t.Tahun = 2020 + pilih(5);
            t.Nilai = i == 17 ? std::numeric_limits<double>::quiet_NaN() : 1000.0 * pilih(40);
            for (int m = pilih(3); m > 0; --m)
                t.Bulan[static_cast<std::size_t>(pilih(12))] = 1;
            t.KodeAkun = std::to_string(411120 + pilih(4));
            t.KodeJenis = pilih(2) ? "420" : "100";
            t.Uraian1 = pilih(4) ? "Uraian " + std::to_string(pilih(30)) : "";
            t.Uraian2 = "Ä" + std::to_string(pilih(3));
            t.TTD = pilih(2) ? "Ani" : "Budi";
            t.Tanggal = std::to_string(1 + pilih(28)) + " Maret 2026";
            // Proof on some: whole, or a date alone; the dates sort as their text.
            if (pilih(3) > 0) {
                const auto dua = [](int n) { return (n < 10 ? "0" : "") + std::to_string(n); };
                t.TanggalBayar = "202" + std::to_string(pilih(6)) + "-" + dua(1 + pilih(12)) + "-" + dua(1 + pilih(28));
                if (pilih(2)) {
                    t.KodeBilling = std::to_string(100000000000000LL + pilih(50));
                    t.NTPN = "NTPN" + std::to_string(100000000000LL + pilih(50));
                    t.NTB = pilih(2) ? "B-" + std::to_string(pilih(9)) : "";
                }
            }
            TDataSSP::Bytes r = t.encode();
            if (i % 23 == 5)
                r[0] = static_cast<std::uint8_t>(i % 2 ? TipeKosong : 9);
            if (i == 40) {
                TDataSSP wp;
                wp.Tipe = TipeWP;
                r = wp.encode();
            }
            bytes.insert(bytes.end(), r.begin(), r.end());
        }
        m_path = m_dir.file("acak.dssp");
        test::writeBytes(m_path, bytes);
        m_dok = std::make_shared<Dokumen>();
        m_dok->buka(m_path);
        m_model.setDokumen(m_dok);
    }

    struct Pembayaran {
        std::int32_t posisi;
        TDataSSP t;
        BarisTabelSSP sel;
    };

    // Every payment decoded, with its position and cells, in file order.
    std::vector<Pembayaran> semua() {
        const auto bytes = test::readBytes(m_path);
        std::vector<Pembayaran> list;
        for (std::size_t off = 0; off + TDataSSP::Size <= bytes.size(); off += TDataSSP::Size)
            if (bytes[off] == TipeSSP)
                list.push_back({static_cast<std::int32_t>(off / TDataSSP::Size), TDataSSP::decode(bytes.data() + off),
                                BarisSSP(bytes.data() + off)});
        return list;
    }

    // The rows a full decode gives: highest number first, then a stable sort by what the column shows.
    std::vector<std::int32_t> harapan(int kolom, Qt::SortOrder arah) {
        auto list = semua();
        std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a.t.Nomor > b.t.Nomor; });
        if (kolom > 0) {
            const auto k = static_cast<KolomSSP>(kolom);
            const auto angka = [k](const TDataSSP& t) -> double {
                switch (k) {
                case KolomSSP::No:
                    return t.Nomor;
                case KolomSSP::Tahun:
                    return t.Tahun;
                case KolomSSP::Nilai:
                case KolomSSP::Bayar:
                    return std::isnan(t.Nilai) ? -std::numeric_limits<double>::infinity() : t.Nilai;
                case KolomSSP::Bulan:
                    for (int m = 12; m >= 1; --m)
                        if (t.Bulan[static_cast<std::size_t>(m - 1)] == 1)
                            return m;
                    return 0;
                default:
                    return 0;
                }
            };
            const auto kurang = [&](const auto& a, const auto& b) {
                const double x = angka(a.t);
                const double y = angka(b.t);
                if (x != y)
                    return x < y;
                return sel(a.sel, k) < sel(b.sel, k);
            };
            std::stable_sort(list.begin(), list.end(), [&](const auto& a, const auto& b) {
                return arah == Qt::AscendingOrder ? kurang(a, b) : kurang(b, a);
            });
        }
        std::vector<std::int32_t> posisi;
        for (const auto& p : list)
            posisi.push_back(p.posisi);
        return posisi;
    }

    std::vector<std::int32_t> baris() {
        std::vector<std::int32_t> p;
        for (int r = 0; r < m_model.rowCount(); ++r)
            p.push_back(m_model.posisi(r));
        return p;
    }

    test::TempDir m_dir;
    std::string m_path;
    std::shared_ptr<Dokumen> m_dok;
    ModelSSP m_model;
};

TEST_F(ModelSSPTest, RowsAndCellsAreThoseOfAFullDecode) {
    EXPECT_EQ(baris(), harapan(0, Qt::DescendingOrder));
    const auto list = semua();
    for (int r = 0; r < m_model.rowCount(); ++r) {
        const auto ada =
            std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.posisi == m_model.posisi(r); });
        ASSERT_NE(ada, list.end());
        for (int k = 1; k <= JumlahKolomSSP; ++k)
            ASSERT_EQ(m_model.index(r, k).data().toString().toStdString(), ada->sel[static_cast<std::size_t>(k - 1)])
                << "row " << r << " column " << k;
    }
}

TEST_F(ModelSSPTest, EverySortGivesTheOrderOfAFullDecode) {
    for (int kolom = 1; kolom <= JumlahKolomSSP; ++kolom) {
        for (const Qt::SortOrder arah : {Qt::AscendingOrder, Qt::DescendingOrder}) {
            m_model.sort(kolom, arah);
            EXPECT_EQ(baris(), harapan(kolom, arah)) << "column " << kolom << " order " << arah;
        }
    }
}

TEST_F(ModelSSPTest, ASaveOrADeleteChangesOnlyItsRow) {
    int dimasukkan = 0;
    int dihapus = 0;
    int diubah = 0;
    QObject::connect(&m_model, &QAbstractItemModel::rowsInserted, [&] { ++dimasukkan; });
    QObject::connect(&m_model, &QAbstractItemModel::rowsRemoved, [&] { ++dihapus; });
    QObject::connect(&m_model, &QAbstractItemModel::dataChanged, [&] { ++diubah; });
    QObject::connect(&m_model, &QAbstractItemModel::modelReset, [] { ADD_FAILURE() << "the whole table was rebuilt"; });

    const auto k = m_dok->cariPembayaran(m_dok->nomorDi(m_model.posisi(3)));
    ASSERT_TRUE(k);
    ASSERT_TRUE(m_dok->hapusPembayaran(*k).tersimpan());
    m_model.dihapus(k->posisi);
    TDataSSP baru = TDataSSP::decode(k->asli.data());
    baru.Nomor = 149;
    const Hasil h = m_dok->simpanPembayaran(baru);
    if (h.jenis == Hasil::Jenis::PerluKonfirmasi) {
        ASSERT_TRUE(m_dok->timpaPembayaran(h.konfirmasi, baru).tersimpan());
        m_model.tersimpan(h.konfirmasi.posisi, false);
        EXPECT_EQ(diubah, 1);
    } else {
        ASSERT_TRUE(h.tersimpan());
        m_model.tersimpan(h.posisi, true);
        EXPECT_EQ(dimasukkan, 1);
    }
    EXPECT_EQ(dihapus, 1);
    EXPECT_EQ(baris(), harapan(0, Qt::DescendingOrder));
}

TEST_F(ModelSSPTest, ASaveInASortedTableTakesThePlaceOfAFullSort) {
    for (const KolomSSP kolom : {KolomSSP::Uraian, KolomSSP::Nilai, KolomSSP::NTB}) {
        for (const Qt::SortOrder arah : {Qt::AscendingOrder, Qt::DescendingOrder}) {
            SCOPED_TRACE(static_cast<int>(kolom));
            m_model.sort(static_cast<int>(kolom), arah);
            // A new number is inserted among its neighbours.
            const auto k = m_dok->cariPembayaran(m_dok->nomorDi(m_model.posisi(5)));
            ASSERT_TRUE(k);
            TDataSSP t = TDataSSP::decode(k->asli.data());
            t.Nomor = static_cast<std::uint16_t>(m_dok->NomorBaru());
            t.Uraian1 = "Uraian 17 baru";
            t.Nilai += 500;
            const Hasil h = m_dok->simpanPembayaran(t);
            ASSERT_TRUE(h.tersimpan());
            m_model.tersimpan(h.posisi, true);
            // Equal keys keep the order they had, so only the keys are compared.
            const std::vector<std::int32_t> harap = harapan(static_cast<int>(kolom), arah);
            ASSERT_EQ(baris().size(), harap.size());
            const auto list = semua();
            const auto selDi = [&](std::int32_t posisi) {
                return sel(
                    std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.posisi == posisi; })->sel,
                    kolom);
            };
            for (std::size_t r = 0; r < harap.size(); ++r)
                EXPECT_EQ(selDi(baris()[r]), selDi(harap[r])) << "row " << r;
        }
    }
}

TEST_F(ModelSSPTest, AFileIndexedAgainIsShownAgain) {
    // Another program empties the file; the next save notices, and the table follows the file.
    test::writeBytes(m_path, {});
    TDataSSP t;
    t.Nomor = 1;
    t.KodeAkun = "411128";
    t.KodeJenis = "420";
    t.TTD = "Ani";
    const Hasil h = m_dok->simpanPembayaran(t);
    ASSERT_TRUE(h.tersimpan());
    EXPECT_EQ(h.posisi, 0);
    m_model.tersimpan(h.posisi, true);
    EXPECT_EQ(baris(), std::vector<std::int32_t>{0});
}

} // namespace
