#include "report/Baris.h"

#include "store/FixedString.h"
#include "text/Angka.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

namespace setoran {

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

} // namespace

std::string_view teksBersih(std::string_view tersimpan, std::string& tempat) {
    // ASCII, the usual case, needs no check as UTF-8; eight bytes are looked at at once.
    std::uint64_t atas = 0;
    std::size_t i = 0;
    for (; i + 8 <= tersimpan.size(); i += 8) {
        std::uint64_t kata = 0;
        std::memcpy(&kata, tersimpan.data() + i, 8);
        atas |= kata;
    }
    for (; i < tersimpan.size(); ++i)
        atas |= static_cast<unsigned char>(tersimpan[i]);
    if ((atas & 0x8080808080808080ULL) == 0)
        return tersimpan;
    tempat = sanitizeUtf8(tersimpan);
    return tempat;
}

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
    return p;
}

void SelSSP::tambah(std::string_view teks) {
    std::memcpy(m_isi.data() + m_ujung, teks.data(), teks.size());
    m_ujung += teks.size();
}

void SelSSP::tambahTeks(std::string_view tersimpan) {
    tambah(teksBersih(tersimpan, m_tempat));
}

void SelSSP::tutupSel(KolomSSP k) {
    m_batas[static_cast<std::size_t>(k)] = static_cast<std::uint16_t>(m_ujung);
}

void SelSSP::isi(const PandanganSSP& p) {
    m_ujung = 0;
    char buf[64];
    const auto bilangan = [&](auto n) {
        const auto r = std::to_chars(buf, buf + sizeof buf, n);
        tambah({buf, static_cast<std::size_t>(r.ptr - buf)});
    };

    bilangan(p.Nomor);
    tutupSel(KolomSSP::No);
    bilangan(p.Tahun);
    tutupSel(KolomSSP::Tahun);
    for (unsigned m = 12; m > 0; --m) {
        if (p.Bulan[m - 1] == 1) {
            tambah(NamaBulan(m));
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

    tambahTeks(p.KodeAkun);
    tutupSel(KolomSSP::KodeAkun);
    tambahTeks(p.KodeJenis);
    tutupSel(KolomSSP::KodeJenis);
    tambahTeks(p.Uraian1);
    tutupSel(KolomSSP::Uraian);
    tambahTeks(p.NoKetetapan);
    tutupSel(KolomSSP::NoKetetapan);
    for (int m = 1; m <= 12; ++m) {
        bilangan(static_cast<unsigned>(p.Bulan[static_cast<std::size_t>(m - 1)]));
        tutupSel(kolomBulan(m));
    }
    tambah(nilai);
    tutupSel(KolomSSP::Bayar);
    tambahTeks(p.Uraian2);
    tutupSel(KolomSSP::Uraian2);
    tambahTeks(p.Uraian3);
    tutupSel(KolomSSP::Uraian3);
    tambahTeks(p.TTD);
    tutupSel(KolomSSP::TTD);
    tambahTeks(p.Tanggal);
    tutupSel(KolomSSP::Tanggal);
}

SimpananSSP::SimpananSSP(std::size_t banyak) {
    // The largest a payment can take; pages of the reserved room that stay unused are never touched.
    constexpr std::size_t terbesar = UkuranTetap + 8 + 6 + 3 + 50 + 50 + 50 + 15 + 30 + 25;
    m_isi.reserve(banyak * terbesar);
}

std::size_t SimpananSSP::simpan(const std::uint8_t* rekaman) {
    const PandanganSSP p = PandanganSSP::dari(rekaman);
    const std::size_t tanda = m_isi.size();
    char tetap[UkuranTetap];
    std::memcpy(tetap, &p.Nomor, 2);
    std::memcpy(tetap + 2, &p.Tahun, 4);
    std::memcpy(tetap + 6, &p.Nilai, 8);
    std::memcpy(tetap + 14, p.Bulan.data(), 12);
    m_isi.insert(m_isi.end(), tetap, tetap + UkuranTetap);
    for (const std::string_view teks :
         {p.KodeAkun, p.KodeJenis, p.Uraian1, p.Uraian2, p.Uraian3, p.NoKetetapan, p.TTD, p.Tanggal}) {
        m_isi.push_back(static_cast<char>(teks.size()));
        m_isi.insert(m_isi.end(), teks.begin(), teks.end());
    }
    return tanda;
}

PandanganSSP SimpananSSP::lihat(std::size_t tanda) const {
    const char* q = m_isi.data() + tanda;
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
    return p;
}

void untukSetiapBarisSSP(Dokumen& dokumen, const std::function<void(const PandanganSSP&, const SelSSP&)>& f) {
    constexpr std::size_t tidakAda = std::numeric_limits<std::size_t>::max();
    SimpananSSP simpanan(static_cast<std::size_t>(dokumen.jumlahPembayaran()));
    std::vector<std::size_t> tanda; // by position
    dokumen.untukSetiapPembayaran([&](std::int32_t posisi, const std::uint8_t* rekaman) {
        const auto i = static_cast<std::size_t>(posisi);
        if (tanda.size() <= i)
            tanda.resize(i + 1, tidakAda);
        tanda[i] = simpanan.simpan(rekaman);
    });
    SelSSP sel;
    for (const std::int32_t posisi : dokumen.urutanNomor()) {
        const auto i = static_cast<std::size_t>(posisi);
        // Another program may have changed the record since the index was made: what is no payment now is left out.
        if (i >= tanda.size() || tanda[i] == tidakAda)
            continue;
        const PandanganSSP p = simpanan.lihat(tanda[i]);
        sel.isi(p);
        f(p, sel);
    }
}

} // namespace setoran
