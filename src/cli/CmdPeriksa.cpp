#include "Command.h"
#include "DataTempo.h"
#include "Opsi.h"

#include "dokumen/Ganda.h"
#include "dokumen/Tempo.h"
#include "text/Angka.h"

#include <algorithm>
#include <iostream>

namespace setoran::cli {

namespace {

std::string rupiah(std::int64_t n) {
    return Ribuan(std::to_string(n));
}

// What a careful bookkeeper looks at in one payment, besides its twins.
void temuan(const TDataSSP& p, const DataTempo& data, const Hari& hariIni, std::vector<std::string>& keluar) {
    const std::string no = "No " + std::to_string(p.Nomor) + ": ";
    if (std::string lama = pesanKodeLama(data.katalog, p.KodeAkun, p.KodeJenis); !lama.empty())
        keluar.push_back(no + lama);
    const JatuhTempo tempo = jatuhTempoPembayaran(p, data);
    if (!tempo.tanggal) {
        if (tempo.tahunTanpaKalender != 0)
            keluar.push_back(no + "jatuh tempo tidak diketahui: " + tempo.sebab);
        return;
    }
    const std::string jatuhTempo = teksHari(*tempo.tanggal);
    const StatusBayar status = statusPembayaran(p, tempo);
    switch (status.jenis) {
    case StatusBayar::BelumBayar:
        if (hariIni > *tempo.tanggal)
            keluar.push_back(no + "belum bayar (tanpa NTPN), jatuh tempo " + jatuhTempo + " sudah lewat");
        break;
    case StatusBayar::Terlambat: {
        const Bunga b = hitungBunga(p.Nilai, *tempo.tanggal, *bacaHari(p.TanggalBayar), data.tarif);
        std::string baris = no + status.teks() + " (jatuh tempo " + jatuhTempo + ", dibayar " + p.TanggalBayar + "), ";
        if (b.sebab.empty())
            baris += "bunga Rp " + rupiah(b.bunga) + " (" + teksPersen(b.tarif) + "% per bulan)";
        else
            baris += "bunga tidak dapat dihitung: " + b.sebab;
        keluar.push_back(baris);
        break;
    }
    case StatusBayar::Kosong:
        if (!p.NTPN.empty())
            keluar.push_back(no + "ada NTPN tanpa Tanggal Bayar, tepat waktu atau tidak belum dapat diketahui");
        break;
    case StatusBayar::Lunas:
        break;
    }
}

int periksa(const std::vector<std::string>& args, std::ostream& keluar, std::ostream& galat) {
    const Opsi opsi({{"FILE"}}, args);
    KerjaFile kerja(opsi.posisi(0));
    const DataTempo& data = muatTempo(kerja.kerja, galat);
    std::vector<TDataSSP> pembayaran;
    pembayaran.reserve(perkiraanPembayaran(opsi.posisi(0)));
    kerja.pakaiFile(Dokumen::Akses::BacaSaja, false, galat, [&](std::int32_t, const std::uint8_t* rekaman) {
        pembayaran.push_back(TDataSSP::decode(rekaman));
    });
    std::stable_sort(pembayaran.begin(), pembayaran.end(),
                     [](const TDataSSP& a, const TDataSSP& b) { return a.Nomor < b.Nomor; });

    // Each payment's findings together, its twins first.
    std::vector<std::vector<std::string>> perBayar(pembayaran.size());
    std::size_t i = 0;
    for (const Ganda& g : cariGanda(pembayaran)) {
        while (pembayaran[i].Nomor != g.nomor)
            ++i;
        perBayar[i].push_back(teksGanda(g, pembayaran[i]));
    }
    const Hari sekarang = hariIni();
    bool ada = false;
    for (std::size_t k = 0; k < pembayaran.size(); ++k) {
        temuan(pembayaran[k], data, sekarang, perBayar[k]);
        for (const std::string& baris : perBayar[k])
            keluar << baris << '\n';
        ada = ada || !perBayar[k].empty();
    }
    return ada ? DataProblem : Ok;
}

const Register reg("periksa",
                   {"periksa FILE",
                    "yang perlu diperiksa di file .dssp, satu baris tiap temuan: pembayaran ganda, NTPN dipakai dua "
                    "kali, kode yang sudah tidak berlaku, keterlambatan dan bunganya, jatuh tempo lewat tanpa NTPN",
                    periksa});

} // namespace

} // namespace setoran::cli
