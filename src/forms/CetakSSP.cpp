#include "CetakSSP.h"

#include "Bersama.h"

#if __has_include("Unit1.h") && __has_include("Unit2.h")
#include "Unit1.h"
#include "Unit2.h"
#define SETORAN_HAS_FORMS 1
#endif

#include <QComboBox>
#include <QString>

const std::array<PerintahCetak, 9>& perintahCetak() {
    static const std::array<PerintahCetak, 9> daftar{{
        {"mnCetak1", "Cetak Hal 1", {1}},
        {"mnCetak2", "Cetak Hal 2", {2}},
        {"mnCetak3", "Cetak Hal 3", {3}},
        {"mnCetak4", "Cetak Hal 4", {4}},
        {"mnCetak5", "Cetak Hal 5", {5}},
        {"mnCetakall", "Cetak Hal 4 s/d 1", {4, 3, 2, 1}},
        {"mnCetak15", "Cetak Hal 5 s/d 1", {5, 4, 3, 2, 1}},
        {"MenuItem3", "Cetak Hal 1 s/d 4 ", {1, 2, 3, 4}},
        {"MenuItem4", "Cetak Hal 1 s/d 5", {1, 2, 3, 4, 5}},
    }};
    return daftar;
}

namespace {
// The pre-print check: false when the sheet cannot be filled.
bool CekCetak(Bersama& b) {
#ifdef SETORAN_HAS_FORMS
    if (b.form2->teksNPWP().toUcs4().size() != 15) {
        b.dialog->message(QStringLiteral("NPWP harus 15 Angka"));
        b.form2->tampilkanSaja();
        return false;
    }
    auto* ttd = b.form1->findChild<QComboBox*>(QStringLiteral("ComboBox3"));
    if (!ttd || ttd->currentText().isEmpty()) {
        b.dialog->message(QStringLiteral("Tanda Tangan Masih Kosong"));
        return false;
    }
    return true;
#else
    (void)b;
    return false;
#endif
}
} // namespace

void cetakSSP(Bersama& b, const std::vector<int>& lembar, KeluaranCetak keluaran) {
    (void)lembar;
    (void)keluaran;
    if (!CekCetak(b))
        return;
}
