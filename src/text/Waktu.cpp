#include "text/Waktu.h"

#include "text/Angka.h"

namespace setoran {

namespace {

// Days from 1970-01-01 to the civil date (proleptic Gregorian calendar).
long long daysFromCivil(long long y, long long m, long long d) {
    y -= m <= 2;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const long long yoe = y - era * 400;
    const long long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

} // namespace

double KeWaktu(const Tanggal& t) {
    const long long days = daysFromCivil(t.tahun, t.bulan, t.hari) - daysFromCivil(1899, 12, 30);
    const long long ms = ((t.jam * 60LL + t.menit) * 60LL + t.detik) * 1000LL + t.milidetik;
    const double fraction = static_cast<double>(ms) / 86400000.0;
    // Before the epoch the time of day still counts away from zero, as in the stored format.
    return days >= 0 ? static_cast<double>(days) + fraction : static_cast<double>(days) - fraction;
}

std::string TanggalTeks(int hari, int bulan, int tahun) {
    return std::to_string(hari) + " " + NamaBulan(static_cast<unsigned>(bulan)) + " " + std::to_string(tahun);
}

} // namespace setoran
