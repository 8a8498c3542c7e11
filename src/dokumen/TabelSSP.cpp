#include "dokumen/TabelSSP.h"

#include "text/Angka.h"

#include <cmath>

namespace setoran {

const std::array<const char*, JumlahKolomSSP> JudulSSP = {"No",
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
                                                          "Tanggal",
                                                          "Kode Billing",
                                                          "NTPN",
                                                          "NTB",
                                                          "Tanggal Bayar"};

std::string selKolom(const TDataSSP& t, KolomSSP k) {
    switch (k) {
    case KolomSSP::No:
        return std::to_string(t.Nomor);
    case KolomSSP::Tahun:
        return std::to_string(t.Tahun);
    case KolomSSP::Bulan:
        return BulanTerakhir(t);
    case KolomSSP::Nilai:
        return Ribuan(FormatUmum(t.Nilai));
    case KolomSSP::KodeAkun:
        return t.KodeAkun;
    case KolomSSP::KodeJenis:
        return t.KodeJenis;
    case KolomSSP::Uraian:
        return t.Uraian1;
    case KolomSSP::NoKetetapan:
        return t.NoKetetapan;
    case KolomSSP::Bayar:
        return FormatUmum(t.Nilai);
    case KolomSSP::Uraian2:
        return t.Uraian2;
    case KolomSSP::Uraian3:
        return t.Uraian3;
    case KolomSSP::TTD:
        return t.TTD;
    case KolomSSP::Tanggal:
        return t.Tanggal;
    case KolomSSP::KodeBilling:
        return t.KodeBilling;
    case KolomSSP::NTPN:
        return t.NTPN;
    case KolomSSP::NTB:
        return t.NTB;
    case KolomSSP::TanggalBayar:
        return t.TanggalBayar;
    default: // the month marks
        return std::to_string(t.Bulan[static_cast<std::size_t>(static_cast<int>(k) - static_cast<int>(KolomSSP::Jan))]);
    }
}

BarisTabelSSP BarisSSP(const TDataSSP& t) {
    BarisTabelSSP row;
    for (int k = 1; k <= JumlahKolomSSP; ++k)
        row[static_cast<std::size_t>(k - 1)] = selKolom(t, static_cast<KolomSSP>(k));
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
        kunci.teks = selKolom(t, k);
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
