#pragma once

// The payment book's data of the tests, in a year no shipped file holds, and payments whose status covers every
// case: on time, a day late, late past a month without a rate, unpaid, and without a due date.

#include "dokumen/Tempo.h"
#include "store/TDataSSP.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace setoran::test {

// 15 February 2031 is a Saturday and the 17th a day off: January's taxes fall due on the 18th. 15 April is a
// Tuesday. The table has February's rate, not April's.
inline constexpr const char* KalenderUji = "tahun 2031 | Keputusan uji\n2031-02-17 | libur | Hari libur uji\n";
inline constexpr const char* TarifUji = "2031-02 | 0,61 | Keputusan uji 2/2031\n";
inline constexpr const char* KatalogUji = "411121 | 100 | PPh Pasal 21 | 15 | | Peraturan uji\n"
                                          "411121 | 300 | STP PPh Pasal 21 | - | | Peraturan uji\n"
                                          "411128 | 100 | PPh Final Dividen | 15 | | Peraturan uji\n"
                                          "411128 | 419 | PPh Final Dividen (lama) | - | 411128-100 | Peraturan uji\n";

inline DataTempo DataTempoUji() {
    DataTempo d;
    EXPECT_TRUE(d.kalender.baca(KalenderUji).empty());
    EXPECT_TRUE(d.tarif.baca(TarifUji).empty());
    EXPECT_TRUE(d.katalog.baca(KatalogUji).empty());
    return d;
}

/// The tests' payment book as the working folder's own files, which extend the shipped ones.
inline void TulisDataTempoUji(const std::string& folder) {
    for (const auto& [nama, isi] : {std::pair{NamaKalenderLibur, KalenderUji}, std::pair{NamaTabelTarif, TarifUji},
                                    std::pair{NamaKatalogPajak, KatalogUji}})
        std::ofstream(std::filesystem::u8path(folder) / nama, std::ios::binary) << isi;
}

inline TDataSSP pembayaranTempo(std::uint16_t nomor, const char* jenis, int masa, const char* ntpn,
                                const char* tanggalBayar) {
    TDataSSP t;
    t.Tipe = TipeSSP;
    t.Nomor = nomor;
    t.Tahun = 2031;
    t.Bulan[static_cast<std::size_t>(masa - 1)] = 1;
    t.Nilai = 1000000;
    t.KodeAkun = "411121";
    t.KodeJenis = jenis;
    t.Uraian1 = "PPh Pasal 21";
    t.TTD = "Ani";
    t.Tanggal = "1 Januari 2031";
    if (*ntpn) {
        t.KodeBilling = "123456789012345";
        t.NTPN = ntpn;
    }
    t.TanggalBayar = tanggalBayar;
    return t;
}

/// One payment of each status, with the due date and status the table shows.
struct KasusStatus {
    TDataSSP t;
    std::string jatuhTempo;
    std::string status;
};

inline std::vector<KasusStatus> KasusStatusUji() {
    return {
        {pembayaranTempo(1, "100", 1, "A1B2C3D4E5F6G7H8", "2031-02-18"), "2031-02-18", "Lunas"},
        {pembayaranTempo(2, "100", 1, "B1B2C3D4E5F6G7H8", "2031-02-19"), "2031-02-18", "Terlambat 1 bulan"},
        {pembayaranTempo(3, "100", 1, "", ""), "2031-02-18", "Belum Bayar"},
        {pembayaranTempo(4, "300", 1, "D1B2C3D4E5F6G7H8", "2031-03-01"), "", ""},
        // Due 15 April, paid a month and five days later: two months, at a rate the table lacks.
        {pembayaranTempo(5, "100", 3, "E1B2C3D4E5F6G7H8", "2031-05-20"), "2031-04-15", "Terlambat 2 bulan"},
    };
}

} // namespace setoran::test
