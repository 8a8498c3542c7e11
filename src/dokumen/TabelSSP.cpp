#include "dokumen/TabelSSP.h"

#include "text/Angka.h"

#include <cmath>

namespace setoran {

const std::array<const char*, 25> JudulSSP = {"No",
                                              "Tahun",
                                              "Bulan",
                                              "Nilai",
                                              "Kode Akun Pajak",
                                              "Kode Jenis Setoran",
                                              "Uraian",
                                              "No_Ketetapan",
                                              "Jan",
                                              "Feb",
                                              "Mar",
                                              "Apr",
                                              "Mei",
                                              "Jun",
                                              "Jul",
                                              "Ags",
                                              "Sep",
                                              "Okt",
                                              "Nov",
                                              "Des",
                                              "Bayar",
                                              "Uraian2",
                                              "Uraian3",
                                              "TTD",
                                              "Tanggal"};

std::array<std::string, 25> BarisSSP(const TDataSSP& t) {
    std::array<std::string, 25> row;
    const std::string nilai = FormatUmum(t.Nilai);
    row[0] = std::to_string(t.Nomor);
    row[1] = std::to_string(t.Tahun);
    row[2] = BulanTerakhir(t);
    row[3] = Ribuan(nilai);
    row[4] = t.KodeAkun;
    row[5] = t.KodeJenis;
    row[6] = t.Uraian1;
    row[7] = t.NoKetetapan;
    for (std::size_t m = 0; m < 12; ++m)
        row[8 + m] = std::to_string(t.Bulan[m]);
    row[20] = nilai;
    row[21] = t.Uraian2;
    row[22] = t.Uraian3;
    row[23] = t.TTD;
    row[24] = t.Tanggal;
    return row;
}

std::string BulanTerakhir(const TDataSSP& t) {
    for (std::size_t m = 12; m > 0; --m)
        if (t.Bulan[m - 1] == 1)
            return NamaBulan(static_cast<unsigned>(m));
    return {};
}

namespace {

int bulanTerakhir(const TDataSSP& t) {
    for (int m = 12; m > 0; --m)
        if (t.Bulan[static_cast<std::size_t>(m - 1)] == 1)
            return m;
    return 0;
}

} // namespace

KunciUrut kunciUrut(const TDataSSP& t, KolomSSP k) {
    KunciUrut kunci;
    switch (k) {
    case KolomSSP::No:
        kunci.angka = t.Nomor;
        break;
    case KolomSSP::Tahun:
        kunci.angka = t.Tahun;
        break;
    case KolomSSP::Bulan:
        kunci.angka = bulanTerakhir(t);
        break;
    case KolomSSP::Nilai:
    case KolomSSP::Bayar:
        kunci.angka = t.Nilai;
        break;
    default:
        kunci.teks = sel(BarisSSP(t), k);
        break;
    }
    return kunci;
}

bool lebihKecil(const KunciUrut& a, const KunciUrut& b) {
    if (std::isnan(a.angka) || std::isnan(b.angka))
        return std::isnan(a.angka) && !std::isnan(b.angka);
    if (a.angka != b.angka)
        return a.angka < b.angka;
    // UTF-8 byte order is code point order.
    return a.teks < b.teks;
}

} // namespace setoran
