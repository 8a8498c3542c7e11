#include "report/Laporan.h"

#include "dasar/Error.h"
#include "dokumen/TabelSSP.h"
#include "text/Angka.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace setoran {

namespace {

template <typename T> void tambahBaru(std::vector<T>& daftar, const T& nilai, const T& slotKosong) {
    // The list ends in an empty slot; a value equal to any element, the slot included, adds nothing.
    if (std::find(daftar.begin(), daftar.end(), nilai) != daftar.end())
        return;
    daftar.back() = nilai;
    daftar.push_back(slotKosong);
}

std::optional<std::int32_t> bilanganBulat(const std::string& teks) {
    try {
        return KeBilanganBulat(teks);
    } catch (const ConversionError&) {
        return std::nullopt;
    }
}

std::string hurufBesar(std::string teks) {
    for (char& c : teks)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return teks;
}

// The four filter tests, made one after another; each that holds passes the payment on once.
class Saringan {
public:
    Saringan(const std::string& kodeAkun, const std::string& kodeJenis)
        : m_akun(hurufBesar(kodeAkun)), m_jenis(hurufBesar(kodeJenis)), m_akunSemua(m_akun == "SEMUA"),
          m_jenisSemua(m_jenis == "SEMUA") {}

    int lolos(const TDataSSP& t) const {
        const bool akunSama = m_akun == t.KodeAkun;
        const bool jenisSama = m_jenis == t.KodeJenis;
        return int(m_akunSemua && m_jenisSemua) + int(akunSama && m_jenisSemua) + int(akunSama && jenisSama) +
               int(m_akunSemua && jenisSama);
    }

private:
    std::string m_akun;
    std::string m_jenis;
    bool m_akunSemua;
    bool m_jenisSemua;
};

const char* periksaKode(const std::string& kodeAkun, const std::string& kodeJenis) {
    if (kodeAkun.empty())
        return PesanAkunKosong;
    if (kodeJenis.empty())
        return PesanJenisKosong;
    return nullptr;
}

struct Tahunan {
    const char* pesan = nullptr;
    std::int32_t dari = 0;
    std::int32_t sampai = 0;
};

Tahunan periksaTahunan(const std::string& dariTahun, const std::string& sampaiTahun, const std::string& kodeAkun,
                       const std::string& kodeJenis) {
    Tahunan p;
    const auto dari = bilanganBulat(dariTahun);
    const auto sampai = bilanganBulat(sampaiTahun);
    if (!dari || !sampai)
        p.pesan = PesanTahunSalah;
    else if (*dari > *sampai)
        p.pesan = PesanTahunTerbalik;
    else {
        p.pesan = periksaKode(kodeAkun, kodeJenis);
        p.dari = *dari;
        p.sampai = *sampai;
    }
    return p;
}

struct Bulanan {
    const char* pesan = nullptr;
    std::int32_t tahun = 0;
};

Bulanan periksaBulanan(const std::string& bulan, const std::string& tahun, const std::string& kodeAkun,
                       const std::string& kodeJenis) {
    Bulanan p;
    const auto b = bilanganBulat(bulan);
    const auto t = bilanganBulat(tahun);
    if (!b || !t)
        p.pesan = PesanBulanSalah;
    else {
        p.pesan = periksaKode(kodeAkun, kodeJenis);
        p.tahun = *t;
    }
    return p;
}

void tambahKeLaporan(Laporan& laporan, const TDataSSP& t) {
    laporan.pembayaran.push_back(t);
    laporan.total.tambah(t.Nilai);
}

void tutup(Laporan& laporan) {
    laporan.teksTotal = Ribuan(laporan.total.teks());
}

Laporan hitungTahunan(const std::vector<TDataSSP>& pembayaran, const Tahunan& p, const Saringan& saringan) {
    Laporan laporan;
    for (const TDataSSP& t : pembayaran) {
        if (t.Tipe != TipeSSP || t.Tahun < p.dari || t.Tahun > p.sampai)
            continue;
        for (int n = saringan.lolos(t); n > 0; --n)
            tambahKeLaporan(laporan, t);
    }
    tutup(laporan);
    return laporan;
}

Laporan hitungBulanan(const std::vector<TDataSSP>& pembayaran, const std::string& bulan, const Bulanan& p,
                      const Saringan& saringan) {
    Laporan laporan;
    for (const TDataSSP& t : pembayaran) {
        if (t.Tipe != TipeSSP || t.Tahun != p.tahun)
            continue;
        for (int n = saringan.lolos(t); n > 0; --n) {
            // The month test compares the box's text, so "03" or " 3" matches no month.
            for (unsigned m = 1; m <= 12; ++m)
                if (t.Bulan[m - 1] == 1 && bulan == std::to_string(m))
                    tambahKeLaporan(laporan, t);
        }
    }
    tutup(laporan);
    return laporan;
}

Laporan gagal(const char* pesan) {
    Laporan laporan;
    laporan.pesan = pesan;
    return laporan;
}

} // namespace

PilihanLaporan BuatPilihan(const std::vector<TDataSSP>& pembayaran) {
    std::vector<std::int32_t> tahun{0};
    std::vector<std::string> akun{""};
    std::vector<std::string> jenis{""};
    bool pertama = true;
    for (const TDataSSP& t : pembayaran) {
        if (t.Tipe != TipeSSP)
            continue;
        if (pertama) {
            tahun.back() = t.Tahun;
            akun.back() = t.KodeAkun;
            jenis.back() = t.KodeJenis;
            tahun.push_back(0);
            akun.emplace_back();
            jenis.emplace_back();
            pertama = false;
            continue;
        }
        tambahBaru(tahun, t.Tahun, 0);
        tambahBaru(akun, t.KodeAkun, std::string());
        tambahBaru(jenis, t.KodeJenis, std::string());
    }
    tahun.pop_back();
    akun.pop_back();
    jenis.pop_back();
    return {std::move(tahun), std::move(akun), std::move(jenis)};
}

std::vector<std::string> ItemTahun(const std::vector<std::int32_t>& tahun) {
    std::vector<std::string> item;
    item.reserve(tahun.size());
    for (std::int32_t t : tahun)
        item.push_back(std::to_string(t));
    std::stable_sort(item.begin(), item.end());
    return item;
}

std::vector<std::string> ItemKode(const std::vector<std::string>& kode) {
    std::vector<std::string> item{Semua};
    item.insert(item.end(), kode.begin(), kode.end());
    return item;
}

void Jumlah::tambah(double amount) {
    nilai += amount;
    if (!bulat)
        return;
    // Doubles of magnitude 2^63 and above do not fit; whole doubles below it convert exactly.
    constexpr double batas = 9223372036854775808.0;
    std::int64_t hasil = 0;
    if (std::trunc(amount) != amount || amount >= batas || amount < -batas ||
        __builtin_add_overflow(rupiah, static_cast<std::int64_t>(amount), &hasil)) {
        bulat = false;
        return;
    }
    rupiah = hasil;
}

double Jumlah::angka() const {
    return bulat ? static_cast<double>(rupiah) : nilai;
}

std::string Jumlah::teks() const {
    return bulat ? std::to_string(rupiah) : FormatUmum(nilai);
}

Laporan TotalTahunan(const std::vector<TDataSSP>& pembayaran, const std::string& dariTahun,
                     const std::string& sampaiTahun, const std::string& kodeAkun, const std::string& kodeJenis) {
    const Tahunan p = periksaTahunan(dariTahun, sampaiTahun, kodeAkun, kodeJenis);
    if (p.pesan)
        return gagal(p.pesan);
    return hitungTahunan(pembayaran, p, Saringan(kodeAkun, kodeJenis));
}

Laporan TotalBulanan(const std::vector<TDataSSP>& pembayaran, const std::string& bulan, const std::string& tahun,
                     const std::string& kodeAkun, const std::string& kodeJenis) {
    const Bulanan p = periksaBulanan(bulan, tahun, kodeAkun, kodeJenis);
    if (p.pesan)
        return gagal(p.pesan);
    return hitungBulanan(pembayaran, bulan, p, Saringan(kodeAkun, kodeJenis));
}

Laporan TotalTahunan(DataFile& file, const std::string& dariTahun, const std::string& sampaiTahun,
                     const std::string& kodeAkun, const std::string& kodeJenis) {
    const Tahunan p = periksaTahunan(dariTahun, sampaiTahun, kodeAkun, kodeJenis);
    if (p.pesan)
        return gagal(p.pesan);
    return hitungTahunan(file.transactions(), p, Saringan(kodeAkun, kodeJenis));
}

Laporan TotalBulanan(DataFile& file, const std::string& bulan, const std::string& tahun, const std::string& kodeAkun,
                     const std::string& kodeJenis) {
    const Bulanan p = periksaBulanan(bulan, tahun, kodeAkun, kodeJenis);
    if (p.pesan)
        return gagal(p.pesan);
    return hitungBulanan(file.transactions(), bulan, p, Saringan(kodeAkun, kodeJenis));
}

const std::array<const char*, 11> JudulLaporan = {
    "No",     "Tahun",   "Bulan",   "Nilai", "Kode Akun Pajak", "Kode Jenis Setoran",
    "Uraian", "Uraian2", "Uraian3", "TTD",   "Tanggal"};

std::array<std::string, 11> BarisLaporan(const TDataSSP& t) {
    // The same cells as the transaction table's visible columns 1 to 7 and 22 to 25.
    std::array<std::string, 25> baris = BarisSSP(t);
    return {std::move(baris[0]),  std::move(baris[1]),  std::move(baris[2]), std::move(baris[3]),
            std::move(baris[4]),  std::move(baris[5]),  std::move(baris[6]), std::move(baris[21]),
            std::move(baris[22]), std::move(baris[23]), std::move(baris[24])};
}

} // namespace setoran
