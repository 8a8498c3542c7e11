#pragma once

#include <string>
#include <string_view>

namespace setoran {

// Taxpayer numbers and the proof of a payment, as texts. Each check returns an empty text when the value is
// right, else the message to show.

inline constexpr const char* PesanNPWP = "NPWP harus 15 atau 16 angka";
inline constexpr const char* PesanNITKU = "NITKU harus 22 angka, diawali NPWP 16 angka";
inline constexpr const char* PesanKodeBilling = "Kode Billing harus 15 angka";
inline constexpr const char* PesanNTPN = "NTPN harus 16 huruf besar atau angka";
inline constexpr const char* PesanNTB = "NTB paling banyak 20 huruf atau angka";
inline constexpr const char* PesanTanggalBayar = "Tanggal Bayar harus tanggal yang benar (TTTT-BB-HH) atau kosong";

/// Whether every character is an ASCII digit (an empty text is).
bool semuaAngka(std::string_view teks);

/// An NPWP of 15 digits (the old form) or 16 (an NPWP or a NIK).
bool npwpSah(std::string_view npwp);
/// The 16-digit form of a 15-digit NPWP: "0" and the 15 digits.
std::string npwp16(std::string_view npwp15);
/// The old 15-digit form of a 16-digit NPWP: its last 15 digits when it starts with "0"; empty for a NIK.
std::string npwp15(std::string_view npwp16);

/// The taxpayer's numbers: an NPWP of 15 or 16 digits, and a NITKU that is empty or 22 digits whose first 16
/// are the 16-digit form of the NPWP. An empty NPWP passes when kosongBoleh (a file without a taxpayer yet).
std::string cekNPWP(std::string_view npwp, std::string_view nitku, bool kosongBoleh);

/// The proof of a payment; each field may be empty. Kode Billing: 15 digits. NTPN: 16 digits or capital
/// letters. NTB: up to 20 printable ASCII characters. Tanggal Bayar: a real date written YYYY-MM-DD.
std::string cekBukti(std::string_view kodeBilling, std::string_view ntpn, std::string_view ntb,
                     std::string_view tanggalBayar);

/// The NTPN with its ASCII letters made capitals, as it is typed.
std::string ntpnBesar(std::string_view ntpn);
/// Whether teks is a real date written YYYY-MM-DD (year 1 to 9999).
bool tanggalSah(std::string_view teks);

} // namespace setoran
