#include "report/Laporan.h"

#include "dasar/Error.h"
#include "report/Baris.h"
#include "text/Angka.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <unordered_set>

namespace setoran {

namespace {

// The choice lists hold each value once in order of first appearance. The first payment's value is always taken;
// ada starts with the list's empty slot (0 or ""), so a later equal value adds nothing.
template <typename T> void ambil(std::vector<T>& daftar, std::unordered_set<T>& ada, const T& nilai, bool pertama) {
    if (ada.insert(nilai).second || pertama)
        daftar.push_back(nilai);
}

// A document that was never opened would read as one without payments.
void pastikanTerbuka(const Dokumen& dokumen) {
    if (!dokumen.terbuka())
        throw IoError("File belum dibuka");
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

const char* periksaKode(const std::string& kodeAkun, const std::string& kodeJenis) {
    if (kodeAkun.empty())
        return PesanAkunKosong;
    if (kodeJenis.empty())
        return PesanJenisKosong;
    return nullptr;
}

struct KotakTahunan {
    const char* pesan = nullptr;
    std::int32_t dari = 0;
    std::int32_t sampai = 0;
};

KotakTahunan periksaTahunan(const std::string& dariTahun, const std::string& sampaiTahun, const std::string& kodeAkun,
                            const std::string& kodeJenis) {
    KotakTahunan p;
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

struct KotakBulanan {
    const char* pesan = nullptr;
    std::int32_t tahun = 0;
};

KotakBulanan periksaBulanan(const std::string& bulan, const std::string& tahun, const std::string& kodeAkun,
                            const std::string& kodeJenis) {
    KotakBulanan p;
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

Laporan gagal(const char* pesan) {
    Laporan laporan;
    laporan.pesan = pesan;
    return laporan;
}

} // namespace

PilihanLaporan BuatPilihan(Dokumen& dokumen) {
    pastikanTerbuka(dokumen);
    PilihanLaporan p;
    std::unordered_set<std::int32_t> adaTahun{0};
    std::unordered_set<std::string> adaAkun{""};
    std::unordered_set<std::string> adaJenis{""};
    std::string tempat;
    bool pertama = true;
    dokumen.untukSetiapPembayaran([&](std::int32_t, const std::uint8_t* rekaman) {
        ambil(p.tahun, adaTahun, medan::Tahun(rekaman), pertama);
        ambil(p.kodeAkun, adaAkun, std::string(teksBersih(medan::KodeAkun(rekaman), tempat)), pertama);
        ambil(p.kodeJenis, adaJenis, std::string(teksBersih(medan::KodeJenis(rekaman), tempat)), pertama);
        pertama = false;
    });
    return p;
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

HitungLaporan HitungLaporan::Tahunan(const std::string& dariTahun, const std::string& sampaiTahun,
                                     const std::string& kodeAkun, const std::string& kodeJenis, SaringNTPN ntpn) {
    HitungLaporan h;
    const KotakTahunan p = periksaTahunan(dariTahun, sampaiTahun, kodeAkun, kodeJenis);
    if (p.pesan) {
        h.m_laporan = gagal(p.pesan);
        return h;
    }
    // The months play no part.
    h.m_ikut = [dari = p.dari, sampai = p.sampai](const std::uint8_t* rekaman) {
        const std::int32_t tahun = medan::Tahun(rekaman);
        return tahun >= dari && tahun <= sampai;
    };
    h.saring(kodeAkun, kodeJenis, ntpn);
    return h;
}

HitungLaporan HitungLaporan::Bulanan(const std::string& bulan, const std::string& tahun, const std::string& kodeAkun,
                                     const std::string& kodeJenis, SaringNTPN ntpn) {
    HitungLaporan h;
    const KotakBulanan p = periksaBulanan(bulan, tahun, kodeAkun, kodeJenis);
    if (p.pesan) {
        h.m_laporan = gagal(p.pesan);
        return h;
    }
    // The month test compares the box's text with "1" to "12", so "03" or " 3" matches no month; a payment
    // counts in each of its months' totals.
    unsigned dipilih = 0;
    for (unsigned m = 1; m <= 12; ++m)
        if (bulan == std::to_string(m))
            dipilih = m;
    h.m_ikut = [tahunnya = p.tahun, dipilih](const std::uint8_t* rekaman) {
        return medan::Tahun(rekaman) == tahunnya && dipilih != 0 && medan::Bulan(rekaman, dipilih);
    };
    h.saring(kodeAkun, kodeJenis, ntpn);
    return h;
}

void HitungLaporan::aturTempo(const AturanTempo& aturan) {
    m_aturan = aturan;
    m_sel = aturan.tempo ? std::make_unique<SelSSP>(aturan.tempo) : nullptr;
}

void HitungLaporan::saring(const std::string& kodeAkun, const std::string& kodeJenis, SaringNTPN ntpn) {
    m_akun = hurufBesar(kodeAkun);
    m_jenis = hurufBesar(kodeJenis);
    m_akunSemua = m_akun == "SEMUA";
    m_jenisSemua = m_jenis == "SEMUA";
    m_tanpaNTPN = ntpn == SaringNTPN::TanpaNTPN;
}

int HitungLaporan::tambah(std::int32_t posisi, const std::uint8_t* rekaman) {
    if (!m_ikut || !m_ikut(rekaman))
        return 0;
    // The four filter tests, made one after another; each that holds takes the payment once.
    const bool akunSama = m_akun == teksBersih(medan::KodeAkun(rekaman), m_tempatAkun);
    const bool jenisSama = m_jenis == teksBersih(medan::KodeJenis(rekaman), m_tempatJenis);
    const int n = int(m_akunSemua && m_jenisSemua) + int(akunSama && m_jenisSemua) + int(akunSama && jenisSama) +
                  int(m_akunSemua && jenisSama);
    // The proof is read (and its checksum reckoned) only for a payment the total would take.
    if (n == 0 || (m_tanpaNTPN && !medan::Bukti(rekaman).NTPN.empty()))
        return 0;
    std::int64_t bunga = 0;
    if (m_sel) {
        const PandanganSSP p = PandanganSSP::dari(rekaman);
        m_sel->isi(p);
        const StatusBayar& status = m_sel->status();
        if ((m_aturan.status == SaringStatus::Terlambat && status.jenis != StatusBayar::Terlambat) ||
            (m_aturan.status == SaringStatus::BelumBayar && status.jenis != StatusBayar::BelumBayar))
            return 0;
        if (status.jenis == StatusBayar::Terlambat)
            bunga = hitungBungaBaris(p);
    } else if (m_aturan.status != SaringStatus::SemuaPembayaran) {
        return 0; // no status without the payment book's data
    }
    for (int i = 0; i < n; ++i) {
        m_laporan.posisi.push_back(posisi);
        m_laporan.total.tambah(medan::Nilai(rekaman));
        m_laporan.bunga += bunga;
    }
    return n;
}

std::int64_t HitungLaporan::hitungBungaBaris(const PandanganSSP& p) {
    const auto dibayar = bacaHari(p.TanggalBayar.teks());
    const auto& jatuhTempo = m_sel->jatuhTempo().tanggal;
    if (!dibayar || !jatuhTempo)
        return 0;
    Bunga b = hitungBunga(p.Nilai, *jatuhTempo, *dibayar, m_aturan.tempo->tarif);
    // The typed rate stands in only for a month the table lacks.
    if (!b.sebab.empty() && m_aturan.tarif)
        b = hitungBunga(p.Nilai, *jatuhTempo, *dibayar, m_aturan.tempo->tarif, m_aturan.tarif);
    if (!b.sebab.empty()) {
        auto& tanpa = m_laporan.tanpaTarif;
        if (std::find(tanpa.begin(), tanpa.end(), b.sebab) == tanpa.end())
            tanpa.push_back(b.sebab);
        return 0;
    }
    return b.bunga;
}

Laporan HitungLaporan::selesai() {
    if (m_laporan.berhasil())
        m_laporan.teksTotal = Ribuan(m_laporan.total.teks());
    return std::move(m_laporan);
}

namespace {

// One pass over the document's payments, each handed to tiap once per time the total takes it.
Laporan hitung(Dokumen& dokumen, HitungLaporan h, const TiapPembayaranLaporan& tiap, const AturanTempo& tempo) {
    h.aturTempo(tempo);
    if (!h.pesan().empty())
        return h.selesai();
    pastikanTerbuka(dokumen);
    dokumen.untukSetiapPembayaran([&](std::int32_t posisi, const std::uint8_t* rekaman) {
        const int n = h.tambah(posisi, rekaman);
        if (tiap)
            for (int i = 0; i < n; ++i)
                tiap(posisi, rekaman);
    });
    return h.selesai();
}

} // namespace

Laporan TotalTahunan(Dokumen& dokumen, const std::string& dariTahun, const std::string& sampaiTahun,
                     const std::string& kodeAkun, const std::string& kodeJenis, SaringNTPN ntpn,
                     const TiapPembayaranLaporan& tiap, const AturanTempo& tempo) {
    return hitung(dokumen, HitungLaporan::Tahunan(dariTahun, sampaiTahun, kodeAkun, kodeJenis, ntpn), tiap, tempo);
}

Laporan TotalBulanan(Dokumen& dokumen, const std::string& bulan, const std::string& tahun, const std::string& kodeAkun,
                     const std::string& kodeJenis, SaringNTPN ntpn, const TiapPembayaranLaporan& tiap,
                     const AturanTempo& tempo) {
    return hitung(dokumen, HitungLaporan::Bulanan(bulan, tahun, kodeAkun, kodeJenis, ntpn), tiap, tempo);
}

const std::array<const char*, JumlahKolomLaporan> JudulLaporan = [] {
    std::array<const char*, JumlahKolomLaporan> judul{};
    for (std::size_t k = 0; k < KolomLaporan.size(); ++k)
        judul[k] = judulKolom(KolomLaporan[k]);
    return judul;
}();

std::array<std::string, JumlahKolomLaporan> BarisLaporan(const std::uint8_t* rekaman, const DataTempo* tempo) {
    SelSSP sel(tempo);
    sel.isi(PandanganSSP::dari(rekaman));
    std::array<std::string, JumlahKolomLaporan> hasil;
    for (std::size_t k = 0; k < KolomLaporan.size(); ++k)
        hasil[k] = sel[KolomLaporan[k]];
    return hasil;
}

} // namespace setoran
