#include "Bersama.h"

#include "text/Waktu.h"

double Bersama::waktuSekarang() const {
    const QDateTime now = sekarang();
    const QDate d = now.date();
    const QTime t = now.time();
    return setoran::KeWaktu({d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second(), t.msec()});
}
