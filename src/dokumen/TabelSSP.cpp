#include "dokumen/TabelSSP.h"

#include "store/FixedString.h"
#include "text/Angka.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <numeric>
#include <unordered_map>

#ifdef __linux__
#include <sys/mman.h>
#endif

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
                                                          "Tanggal Bayar",
                                                          "Jatuh Tempo",
                                                          "Status"};

namespace {

// FormatUmum into buf (64 bytes); whole amounts, the usual case, take the faster integer conversion.
std::string_view formatUmum(double nilai, char* buf) {
    std::to_chars_result r;
    if (nilai == std::trunc(nilai) && std::fabs(nilai) < 1e15 && !(nilai == 0 && std::signbit(nilai)))
        r = std::to_chars(buf, buf + 64, static_cast<std::int64_t>(nilai));
    else
        r = std::to_chars(buf, buf + 64, nilai, std::chars_format::general, 15);
    return {buf, static_cast<std::size_t>(r.ptr - buf)};
}

constexpr std::size_t UkuranTetap = 2 + 4 + 8 + 12;

// memcpy for the short pieces a row is made of: a call of the library's per piece costs more than the copy.
inline void salin(char* ke, const char* dari, std::size_t n) {
    if (n >= 8) {
        if (n > 16) {
            std::memcpy(ke, dari, n);
            return;
        }
        std::uint64_t a = 0;
        std::uint64_t b = 0;
        std::memcpy(&a, dari, 8);
        std::memcpy(&b, dari + n - 8, 8);
        std::memcpy(ke, &a, 8);
        std::memcpy(ke + n - 8, &b, 8);
    } else if (n >= 4) {
        std::uint32_t a = 0;
        std::uint32_t b = 0;
        std::memcpy(&a, dari, 4);
        std::memcpy(&b, dari + n - 4, 4);
        std::memcpy(ke, &a, 4);
        std::memcpy(ke + n - 4, &b, 4);
    } else if (n > 0) {
        ke[0] = dari[0];
        ke[n / 2] = dari[n / 2];
        ke[n - 1] = dari[n - 1];
    }
}

// Bit 7 of each byte of kata that equals c. Exact for the question whether any byte does, which is all it is
// asked.
inline std::uint64_t samaDengan(std::uint64_t kata, unsigned char c) {
    constexpr std::uint64_t satu = 0x0101010101010101ULL;
    const std::uint64_t x = kata ^ (satu * c);
    return (x - satu) & ~x & (satu * 0x80);
}

inline std::uint64_t khususCsv(std::uint64_t kata) {
    return samaDengan(kata, ',') | samaDengan(kata, '"') | samaDengan(kata, '\r') | samaDengan(kata, '\n');
}

// Looks at the n bytes at p eight at a time: whether they are all ASCII and whether CSV must quote them. Only the
// n bytes are read (the last word overlaps the one before it), and the text as stored, not its fresh copy: reading
// a word just written in other pieces would wait for the writes.
inline void periksa(const char* p, std::size_t n, bool& ascii, bool& kutip) {
    std::uint64_t atas = 0;
    std::uint64_t khusus = 0;
    const auto lihat = [&](std::uint64_t kata) {
        atas |= kata;
        khusus |= khususCsv(kata); // zero bytes are none of the four
    };
    if (n >= 8) {
        std::uint64_t kata = 0;
        for (std::size_t i = 0; i + 8 <= n; i += 8) {
            std::memcpy(&kata, p + i, 8);
            lihat(kata);
        }
        if (n % 8 != 0) {
            std::memcpy(&kata, p + n - 8, 8);
            lihat(kata);
        }
    } else if (n >= 4) {
        std::uint32_t a = 0;
        std::uint32_t b = 0;
        std::memcpy(&a, p, 4);
        std::memcpy(&b, p + n - 4, 4);
        lihat(a | (std::uint64_t{b} << 32));
    } else if (n > 0) {
        lihat(static_cast<unsigned char>(p[0]) | (std::uint64_t{static_cast<unsigned char>(p[n / 2])} << 8) |
              (std::uint64_t{static_cast<unsigned char>(p[n - 1])} << 16));
    }
    ascii = (atas & 0x8080808080808080ULL) == 0;
    kutip = khusus != 0;
}

} // namespace

PandanganSSP PandanganSSP::dari(const std::uint8_t* rekaman) {
    PandanganSSP p;
    p.Nomor = medan::Nomor(rekaman);
    p.Tahun = medan::Tahun(rekaman);
    p.Nilai = medan::Nilai(rekaman);
    for (unsigned m = 1; m <= 12; ++m)
        p.Bulan[m - 1] = medan::TandaBulan(rekaman, m);
    p.KodeAkun = medan::KodeAkun(rekaman);
    p.KodeJenis = medan::KodeJenis(rekaman);
    p.Uraian1 = medan::Uraian1(rekaman);
    p.Uraian2 = medan::Uraian2(rekaman);
    p.Uraian3 = medan::Uraian3(rekaman);
    p.NoKetetapan = medan::NoKetetapan(rekaman);
    p.TTD = medan::TTD(rekaman);
    p.Tanggal = medan::Tanggal(rekaman);
    medan::BuktiDiRekaman bukti;
    if (bukti.baca(rekaman)) {
        p.KodeBilling.atur(bukti.KodeBilling);
        p.NTPN.atur(bukti.NTPN);
        p.NTB.atur(bukti.NTB);
        p.TanggalBayar.atur(bukti.TanggalBayar());
    }
    p.JatuhTempo.atur(medan::JatuhTempo(rekaman));
    return p;
}

inline void SelSSP::tambah(std::string_view teks) {
    salin(m_isi.data() + m_ujung, teks.data(), teks.size());
    m_ujung += teks.size();
}

void SelSSP::tambahTeks(std::string_view tersimpan, KolomSSP k) {
    // A text that is not all ASCII is copied as decoding shows it.
    char* ke = m_isi.data() + m_ujung;
    bool ascii = false;
    bool kutip = false;
    periksa(tersimpan.data(), tersimpan.size(), ascii, kutip);
    if (!ascii) {
        m_tempat = sanitizeUtf8(tersimpan);
        tersimpan = m_tempat;
        periksa(tersimpan.data(), tersimpan.size(), ascii, kutip);
    }
    salin(ke, tersimpan.data(), tersimpan.size());
    if (kutip)
        m_kutip |= 1U << static_cast<unsigned>(k);
    m_ujung += tersimpan.size();
}

void SelSSP::tutupSel(KolomSSP k) {
    const auto i = static_cast<std::size_t>(k);
    m_akhir[i] = static_cast<std::uint16_t>(m_ujung);
    m_isi[m_ujung++] = ',';
    m_mulai[i + 1] = static_cast<std::uint16_t>(m_ujung);
}

void SelSSP::isi(const PandanganSSP& p) {
    m_ujung = 0;
    m_kutip = 0;
    m_mulai[static_cast<std::size_t>(KolomSSP::No)] = 0;
    char buf[64];
    const auto bilangan = [&](auto n) {
        const auto r = std::to_chars(buf, buf + sizeof buf, n);
        tambah({buf, static_cast<std::size_t>(r.ptr - buf)});
    };

    bilangan(p.Nomor);
    tutupSel(KolomSSP::No);
    bilangan(p.Tahun);
    tutupSel(KolomSSP::Tahun);
    static const std::array<std::string, 12> namaBulan = [] {
        std::array<std::string, 12> nama;
        for (unsigned m = 1; m <= 12; ++m)
            nama[m - 1] = NamaBulan(m);
        return nama;
    }();
    for (unsigned m = 12; m > 0; --m) {
        if (p.Bulan[m - 1] == 1) {
            tambah(namaBulan[m - 1]);
            break;
        }
    }
    tutupSel(KolomSSP::Bulan);

    char nilaiBuf[64];
    const std::string_view nilai = formatUmum(p.Nilai, nilaiBuf);
    // Ribuan: grouped in threes from the right, the characters not examined.
    if (nilai.empty() || nilai.size() > 15) {
        tambah("Nilai Terlalu Besar");
    } else {
        const std::size_t kepala = nilai.size() % 3 == 0 ? 3 : nilai.size() % 3;
        tambah(nilai.substr(0, kepala));
        for (std::size_t i = kepala; i < nilai.size(); i += 3) {
            tambah(".");
            tambah(nilai.substr(i, 3));
        }
    }
    tutupSel(KolomSSP::Nilai);

    tambahTeks(p.KodeAkun, KolomSSP::KodeAkun);
    tutupSel(KolomSSP::KodeAkun);
    tambahTeks(p.KodeJenis, KolomSSP::KodeJenis);
    tutupSel(KolomSSP::KodeJenis);
    tambahTeks(p.Uraian1, KolomSSP::Uraian);
    tutupSel(KolomSSP::Uraian);
    tambahTeks(p.NoKetetapan, KolomSSP::NoKetetapan);
    tutupSel(KolomSSP::NoKetetapan);
    for (int m = 1; m <= 12; ++m) {
        const unsigned tanda = p.Bulan[static_cast<std::size_t>(m - 1)];
        if (tanda < 10)
            m_isi[m_ujung++] = static_cast<char>('0' + tanda);
        else
            bilangan(tanda);
        tutupSel(kolomBulan(m));
    }
    tambah(nilai);
    tutupSel(KolomSSP::Bayar);
    tambahTeks(p.Uraian2, KolomSSP::Uraian2);
    tutupSel(KolomSSP::Uraian2);
    tambahTeks(p.Uraian3, KolomSSP::Uraian3);
    tutupSel(KolomSSP::Uraian3);
    tambahTeks(p.TTD, KolomSSP::TTD);
    tutupSel(KolomSSP::TTD);
    tambahTeks(p.Tanggal, KolomSSP::Tanggal);
    tutupSel(KolomSSP::Tanggal);
    // ASCII, checked as read; an NTB may still hold a comma or a quote.
    tambah(p.KodeBilling.teks());
    tutupSel(KolomSSP::KodeBilling);
    tambah(p.NTPN.teks());
    tutupSel(KolomSSP::NTPN);
    tambahTeks(p.NTB.teks(), KolomSSP::NTB);
    tutupSel(KolomSSP::NTB);
    tambah(p.TanggalBayar.teks());
    tutupSel(KolomSSP::TanggalBayar);
    isiTempo(p);
    if (m_jatuhTempo.tanggal)
        tambah(teksHari(*m_jatuhTempo.tanggal));
    tutupSel(KolomSSP::JatuhTempo);
    tambah(m_status.teks());
    tutupSel(KolomSSP::Status);
}

void SelSSP::isiTempo(const PandanganSSP& p) {
    m_jatuhTempo = {};
    m_status = {};
    if (!m_tempo)
        return;
    // The rules read a stored payment; its fields are set in place, so their room is reused.
    m_rekaman.Tipe = TipeSSP;
    m_rekaman.KodeAkun.assign(p.KodeAkun);
    m_rekaman.KodeJenis.assign(p.KodeJenis);
    m_rekaman.Bulan = p.Bulan;
    m_rekaman.Tahun = p.Tahun;
    m_rekaman.Nilai = p.Nilai;
    m_rekaman.NTPN.assign(p.NTPN.teks());
    m_rekaman.TanggalBayar.assign(p.TanggalBayar.teks());
    m_rekaman.JatuhTempo.assign(p.JatuhTempo.teks());
    m_jatuhTempo = jatuhTempoPembayaran(m_rekaman, *m_tempo);
    m_status = statusPembayaran(m_rekaman, m_jatuhTempo);
}

SimpananSSP::SimpananSSP(std::size_t banyak)
    : m_isi(new char[std::max<std::size_t>(banyak, 1) * Terbesar]),
      m_kapasitas(std::max<std::size_t>(banyak, 1) * Terbesar) {
    static_assert(Terbesar == UkuranTetap + 13 + 6 + 3 + 50 + 50 + 50 + 15 + 30 + 25 + 15 + 16 + 20 + 10 + 10);
#ifdef __linux__
    // Megabytes are filled at once: large pages take one fault where small ones take hundreds. (Linux only: other
    // systems give large pages to privileged programs alone.)
    constexpr std::uintptr_t besar = 2 << 20;
    const auto awal = (reinterpret_cast<std::uintptr_t>(m_isi.get()) + besar - 1) & ~(besar - 1);
    const auto akhir = (reinterpret_cast<std::uintptr_t>(m_isi.get()) + m_kapasitas) & ~(besar - 1);
    if (akhir > awal)
        ::madvise(reinterpret_cast<void*>(awal), akhir - awal, MADV_HUGEPAGE);
#endif
}

std::size_t SimpananSSP::simpan(const std::uint8_t* rekaman) {
    if (m_kapasitas - m_ukuran < Terbesar) {
        // More than was set aside: a file that grew since it was indexed.
        std::unique_ptr<char[]> baru(new char[m_kapasitas * 2]);
        std::memcpy(baru.get(), m_isi.get(), m_ukuran);
        m_isi = std::move(baru);
        m_kapasitas *= 2;
    }
    const PandanganSSP p = PandanganSSP::dari(rekaman);
    const std::size_t tanda = m_ukuran;
    char* q = m_isi.get() + m_ukuran;
    std::memcpy(q, &p.Nomor, 2);
    std::memcpy(q + 2, &p.Tahun, 4);
    std::memcpy(q + 6, &p.Nilai, 8);
    std::memcpy(q + 14, p.Bulan.data(), 12);
    q += UkuranTetap;
    for (const std::string_view teks :
         {p.KodeAkun, p.KodeJenis, p.Uraian1, p.Uraian2, p.Uraian3, p.NoKetetapan, p.TTD, p.Tanggal,
          p.KodeBilling.teks(), p.NTPN.teks(), p.NTB.teks(), p.TanggalBayar.teks(), p.JatuhTempo.teks()}) {
        *q++ = static_cast<char>(teks.size());
        salin(q, teks.data(), teks.size());
        q += teks.size();
    }
    m_ukuran = static_cast<std::size_t>(q - m_isi.get());
    return tanda;
}

PandanganSSP SimpananSSP::lihat(std::size_t tanda) const {
    const char* q = m_isi.get() + tanda;
    PandanganSSP p;
    std::memcpy(&p.Nomor, q, 2);
    std::memcpy(&p.Tahun, q + 2, 4);
    std::memcpy(&p.Nilai, q + 6, 8);
    std::memcpy(p.Bulan.data(), q + 14, 12);
    q += UkuranTetap;
    for (std::string_view* teks :
         {&p.KodeAkun, &p.KodeJenis, &p.Uraian1, &p.Uraian2, &p.Uraian3, &p.NoKetetapan, &p.TTD, &p.Tanggal}) {
        const auto panjang = static_cast<unsigned char>(*q);
        *teks = {q + 1, panjang};
        q += 1 + panjang;
    }
    const auto berikut = [&q] {
        const auto panjang = static_cast<unsigned char>(*q);
        const std::string_view teks{q + 1, panjang};
        q += 1 + panjang;
        return teks;
    };
    p.KodeBilling.atur(berikut());
    p.NTPN.atur(berikut());
    p.NTB.atur(berikut());
    p.TanggalBayar.atur(berikut());
    p.JatuhTempo.atur(berikut());
    return p;
}

BarisTabelSSP BarisSSP(const std::uint8_t* rekaman, const DataTempo* tempo) {
    SelSSP sel(tempo);
    sel.isi(PandanganSSP::dari(rekaman));
    BarisTabelSSP baris;
    for (int k = 1; k <= JumlahKolomSSP; ++k)
        baris[static_cast<std::size_t>(k - 1)] = sel[static_cast<KolomSSP>(k)];
    return baris;
}

namespace {

bool kolomAngka(KolomSSP k) {
    return k == KolomSSP::No || k == KolomSSP::Tahun || k == KolomSSP::Bulan || k == KolomSSP::Nilai ||
           k == KolomSSP::Bayar || k == KolomSSP::Status;
}

double angkaKunci(const std::uint8_t* rekaman, KolomSSP k, const DataTempo* tempo) {
    switch (k) {
    case KolomSSP::No:
        return medan::Nomor(rekaman);
    case KolomSSP::Tahun:
        return medan::Tahun(rekaman);
    case KolomSSP::Bulan:
        for (unsigned m = 12; m > 0; --m)
            if (medan::Bulan(rekaman, m))
                return m;
        return 0;
    case KolomSSP::Status: {
        // Late payments by their months, after the paid ones and before the unpaid ones.
        SelSSP sel(tempo);
        sel.isi(PandanganSSP::dari(rekaman));
        const StatusBayar& s = sel.status();
        return s.jenis == StatusBayar::Kosong      ? 0
               : s.jenis == StatusBayar::Lunas     ? 1
               : s.jenis == StatusBayar::Terlambat ? 1 + s.bulan
                                                   : 100;
    }
    default:
        return medan::Nilai(rekaman);
    }
}

// A stored text as decoding shows it; tempat holds it when it had to change.
std::string_view bersih(std::string_view tersimpan, std::string& tempat) {
    if (std::all_of(tersimpan.begin(), tersimpan.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
        return tersimpan;
    tempat = sanitizeUtf8(tersimpan);
    return tempat;
}

// A text column's key: its one field as the cell shows it, the rest of the record not looked at. tempat holds
// the text when it is not the record's own bytes.
std::string_view teksKunci(const std::uint8_t* rekaman, KolomSSP k, const DataTempo* tempo, std::string& tempat) {
    switch (k) {
    case KolomSSP::KodeAkun:
        return bersih(medan::KodeAkun(rekaman), tempat);
    case KolomSSP::KodeJenis:
        return bersih(medan::KodeJenis(rekaman), tempat);
    case KolomSSP::Uraian:
        return bersih(medan::Uraian1(rekaman), tempat);
    case KolomSSP::NoKetetapan:
        return bersih(medan::NoKetetapan(rekaman), tempat);
    case KolomSSP::Uraian2:
        return bersih(medan::Uraian2(rekaman), tempat);
    case KolomSSP::Uraian3:
        return bersih(medan::Uraian3(rekaman), tempat);
    case KolomSSP::TTD:
        return bersih(medan::TTD(rekaman), tempat);
    case KolomSSP::Tanggal:
        return bersih(medan::Tanggal(rekaman), tempat);
    default: {
        // The other cells as the row shows them.
        SelSSP sel(tempo);
        sel.isi(PandanganSSP::dari(rekaman));
        tempat = sel[k];
        return tempat;
    }
    }
}

} // namespace

KunciUrut kunciUrut(const std::uint8_t* rekaman, KolomSSP k, const DataTempo* tempo) {
    KunciUrut kunci;
    if (kolomAngka(k)) {
        kunci.angka = angkaKunci(rekaman, k, tempo);
    } else {
        const std::string_view teks = teksKunci(rekaman, k, tempo, kunci.teks);
        if (teks.data() != kunci.teks.data())
            kunci.teks = teks;
    }
    return kunci;
}

KunciKolom::KunciKolom(KolomSSP k, const DataTempo* tempo) : m_kolom(k), m_angka(kolomAngka(k)), m_tempo(tempo) {}

void KunciKolom::ubahUkuran(std::size_t n) {
    m_kunci.assign(n, Kunci{});
}

void KunciKolom::atur(std::size_t i, const std::uint8_t* rekaman) {
    Kunci& kunci = m_kunci[i];
    if (m_angka) {
        kunci.angka = angkaKunci(rekaman, m_kolom, m_tempo);
        return;
    }
    const std::string_view teks = teksKunci(rekaman, m_kolom, m_tempo, m_tempat);
    // The first eight bytes as one number in their order decide most comparisons without looking at the block.
    std::array<unsigned char, 8> awal{};
    std::copy_n(teks.begin(), std::min<std::size_t>(teks.size(), 8), awal.begin());
    kunci.awal = 0;
    for (const unsigned char c : awal)
        kunci.awal = (kunci.awal << 8) | c;
    kunci.mulai = m_teks.size();
    kunci.panjang = static_cast<std::uint32_t>(teks.size());
    m_teks.append(teks);
}

void KunciKolom::aturAngka(std::size_t i, double angka) {
    m_kunci[i].angka = angka;
}

void KunciKolom::pindah(std::size_t dari, std::size_t ke) {
    if (dari < ke)
        std::rotate(m_kunci.begin() + static_cast<std::ptrdiff_t>(dari),
                    m_kunci.begin() + static_cast<std::ptrdiff_t>(dari) + 1,
                    m_kunci.begin() + static_cast<std::ptrdiff_t>(ke) + 1);
    else
        std::rotate(m_kunci.begin() + static_cast<std::ptrdiff_t>(ke),
                    m_kunci.begin() + static_cast<std::ptrdiff_t>(dari),
                    m_kunci.begin() + static_cast<std::ptrdiff_t>(dari) + 1);
}

void KunciKolom::hapus(std::size_t i) {
    m_kunci.erase(m_kunci.begin() + static_cast<std::ptrdiff_t>(i));
}

void KunciKolom::susun(const std::vector<std::size_t>& urut) {
    std::vector<Kunci> baru(urut.size());
    for (std::size_t i = 0; i < urut.size(); ++i)
        baru[i] = m_kunci[urut[i]];
    m_kunci = std::move(baru);
}

bool KunciKolom::lebihKecil(std::size_t a, std::size_t b) const {
    const Kunci& x = m_kunci[a];
    const Kunci& y = m_kunci[b];
    if (m_angka) {
        if (std::isnan(x.angka) || std::isnan(y.angka))
            return std::isnan(x.angka) && !std::isnan(y.angka);
        return x.angka < y.angka;
    }
    if (x.awal != y.awal)
        return x.awal < y.awal;
    // UTF-8 byte order is code point order.
    return teks(a) < teks(b);
}

std::string_view KunciKolom::teks(std::size_t i) const {
    return std::string_view(m_teks).substr(m_kunci[i].mulai, m_kunci[i].panjang);
}

void KunciKolom::urutkan(std::vector<std::size_t>& urut, bool naik) const {
    if (m_angka) {
        if (naik)
            std::stable_sort(urut.begin(), urut.end(),
                             [this](std::size_t a, std::size_t b) { return lebihKecil(a, b); });
        else
            std::stable_sort(urut.begin(), urut.end(),
                             [this](std::size_t a, std::size_t b) { return lebihKecil(b, a); });
        return;
    }
    // Each distinct text is sorted once, then every key by its text's rank: a column repeats its texts often, and
    // texts that begin alike cost a comparison of the whole text each time they meet.
    std::unordered_map<std::string_view, std::uint32_t> nomor;
    nomor.reserve(urut.size());
    std::vector<std::uint32_t> nomorKunci(m_kunci.size());
    std::vector<std::size_t> wakil; // a key of each distinct text
    for (const std::size_t i : urut) {
        const auto [tempat, baru] = nomor.try_emplace(teks(i), static_cast<std::uint32_t>(wakil.size()));
        if (baru)
            wakil.push_back(i);
        nomorKunci[i] = tempat->second;
    }
    std::vector<std::uint32_t> urutTeks(wakil.size());
    std::iota(urutTeks.begin(), urutTeks.end(), 0U);
    std::sort(urutTeks.begin(), urutTeks.end(),
              [&](std::uint32_t a, std::uint32_t b) { return lebihKecil(wakil[a], wakil[b]); });
    std::vector<std::uint32_t> peringkat(wakil.size());
    for (std::size_t r = 0; r < urutTeks.size(); ++r)
        peringkat[urutTeks[r]] = static_cast<std::uint32_t>(naik ? r : urutTeks.size() - 1 - r);
    for (std::uint32_t& n : nomorKunci)
        n = n < peringkat.size() ? peringkat[n] : 0;
    std::stable_sort(urut.begin(), urut.end(),
                     [&](std::size_t a, std::size_t b) { return nomorKunci[a] < nomorKunci[b]; });
}

KunciUrut KunciKolom::kunci(std::size_t i) const {
    KunciUrut k;
    if (m_angka)
        k.angka = m_kunci[i].angka;
    else
        k.teks = m_teks.substr(m_kunci[i].mulai, m_kunci[i].panjang);
    return k;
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
