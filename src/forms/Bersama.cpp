#include "Bersama.h"

#include "Unit1.h"

#include "text/Waktu.h"

double Bersama::waktuSekarang() const {
    const QDateTime now = sekarang();
    const QDate d = now.date();
    const QTime t = now.time();
    return setoran::KeWaktu({d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second(), t.msec()});
}

QString Bersama::namaFile() const {
    return kerja ? QString::fromStdString(kerja->nama()) : QString();
}

QWidget* Bersama::jendelaUtama() const {
    return form1;
}
