#include "dokumen/TabelSSP.h"

#include "text/Angka.h"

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

} // namespace setoran
