#include "print/DariRekaman.h"

#include "dasar/Error.h"
#include "text/Angka.h"

namespace setoran {

IsiLembar isiLembar(const TDataSSP& wp, const TDataSSP& t) {
    IsiLembar isi;
    isi.npwp = wp.nomorNPWP();
    isi.namaWP = wp.NamaWP;
    isi.alamat1 = wp.Alamat1;
    isi.alamat2 = wp.Alamat2;
    isi.nop = wp.NOP;
    isi.alamatOP1 = wp.AlamatOP1;
    isi.alamatOP2 = wp.AlamatOP2;
    isi.kota = wp.Kota;
    isi.kodeAkun = t.KodeAkun;
    isi.kodeJenis = t.KodeJenis;
    isi.uraian1 = t.Uraian1;
    isi.uraian2 = t.Uraian2;
    isi.uraian3 = t.Uraian3;
    for (std::size_t m = 0; m < 12; ++m)
        isi.bulan[m] = t.Bulan[m] ? "X" : "";
    isi.tahun = std::to_string(t.Tahun);
    isi.noKetetapan = t.NoKetetapan;
    isi.nilai = TeksNilai(t.Nilai);
    isi.tanggal = t.Tanggal;
    isi.ttd = t.TTD;
    isi.kodeBilling = t.KodeBilling;
    isi.ntpn = t.NTPN;
    isi.ntb = t.NTB;
    isi.tanggalBayar = t.TanggalBayar;
    return isi;
}

std::vector<TolakCetak> periksaCetak(const TDataSSP& wp, const std::vector<TDataSSP::Bytes>& pembayaran) {
    std::vector<TolakCetak> tolak;
    for (const TDataSSP::Bytes& rekaman : pembayaran) {
        const TDataSSP t = TDataSSP::decode(rekaman.data());
        if (Temuan salah = cekCetak(wp, t); salah.ada()) {
            // The NPWP is checked first, so a wrong one is met at the first payment.
            if (salah.isian == Isian::NPWP)
                return {{t.Nomor, std::move(salah)}};
            tolak.push_back({t.Nomor, std::move(salah)});
            continue;
        }
        try {
            periksaLembar(isiLembar(wp, t));
        } catch (const Error& e) {
            tolak.push_back({t.Nomor, {e.what(), Isian::Tidak}});
        }
    }
    return tolak;
}

} // namespace setoran
