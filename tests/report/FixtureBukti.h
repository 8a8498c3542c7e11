#pragma once

// A data file whose payments carry everything the table's columns show: proof of payment whole, in part or not
// at all, texts with commas, quotes and line breaks, letters beyond ASCII, the largest amount; between them a
// freed payment, a record of an unknown kind, the taxpayer and a signer.

#include "FixtureLaporan.h"

#include <string>
#include <vector>

namespace setoran::test {

/// The payments of the fixture, in file order (numbers 3, 12, 1, 7, 2).
inline std::vector<TDataSSP> PembayaranBukti() {
    TDataSSP lengkap = pembayaran(3, 2024, "411128", "420", {2}, 1500000, "Sewa, \"gudang\"\nlantai 2");
    lengkap.KodeBilling = "123456789012345";
    lengkap.NTPN = "0A1B2C3D4E5F6G7H";
    lengkap.NTB = "BRI,01 \"x\"";
    lengkap.TanggalBayar = "2024-02-29";
    lengkap.NoKetetapan = "KET/01,2024";

    TDataSSP tanpaBukti = pembayaran(12, 2025, "411211", "100", {1, 12}, 999999999999999, "Jasa _x0041_ konsultan");
    tanpaBukti.Uraian2 = "";
    tanpaBukti.Uraian3 = "baris\r\nbaru";
    tanpaBukti.TTD = "Siti Äminah";
    tanpaBukti.Tanggal = "1 Januari 2025";

    // A date a workbook cannot hold as a date, and nothing else of the proof.
    TDataSSP tanggalSaja = pembayaran(1, 0, "", "", {}, 0);
    tanggalSaja.TanggalBayar = "1899-12-31";

    TDataSSP ntpnSaja = pembayaran(7, 2023, "411121", "100", {6}, 250000);
    ntpnSaja.NTPN = "ZZZZ000011112222";
    ntpnSaja.Uraian1 = "satu\ndua\ntiga";

    TDataSSP akhirBulan = pembayaran(2, 2024, "411128", "420", {3}, 75000);
    akhirBulan.TanggalBayar = "2024-03-31";
    akhirBulan.TTD = "Budi";
    return {lengkap, tanpaBukti, tanggalSaja, ntpnSaja, akhirBulan};
}

/// Writes the fixture. File order: taxpayer, 3, signer, a freed payment 9, 12, a record of kind 9, 1, 7, 2.
inline void BuatFixtureBukti(const std::string& path) {
    TDataSSP wp;
    wp.Tipe = TipeWP;
    wp.NPWP = "012345678901234";
    wp.NamaWP = "PT Contoh";
    TDataSSP ttd;
    ttd.Tipe = TipeTTD;
    ttd.NamaTTD = "Budi";
    const std::vector<TDataSSP> bayar = PembayaranBukti();
    std::vector<std::uint8_t> isi;
    appendRecord(isi, wp);
    appendRecord(isi, bayar[0]);
    appendRecord(isi, ttd);
    const std::size_t lepas = isi.size();
    appendRecord(isi, pembayaran(9, 2013, "411128", "420", {12}, 777000));
    isi[lepas] = TipeKosong;
    appendRecord(isi, bayar[1]);
    const std::size_t asing = isi.size();
    appendRecord(isi, pembayaran(4, 2013, "411128", "420", {12}, 5000));
    isi[asing] = 9;
    for (std::size_t i = 2; i < bayar.size(); ++i)
        appendRecord(isi, bayar[i]);
    writeBytes(path, isi);
}

} // namespace setoran::test
