#pragma once

#include <string>

namespace setoran {

/// A calendar date and time of day.
struct Tanggal {
    int tahun = 1899;
    int bulan = 12;
    int hari = 30;
    int jam = 0;
    int menit = 0;
    int detik = 0;
    int milidetik = 0;
};

/// Days since 30 December 1899, the time of day as the fraction (the history file's Waktu).
double KeWaktu(const Tanggal& t);

/// The date as the entry panel writes it: "5 Maret 2026".
std::string TanggalTeks(int hari, int bulan, int tahun);

} // namespace setoran
