#include "report/Impor.h"

#include "dokumen/Aturan.h"
#include "dokumen/Ganda.h"
#include "dokumen/TabelSSP.h"
#include "report/Ekspor.h"
#include "store/Berkas.h"
#include "store/FixedString.h"
#include "text/Angka.h"
#include "text/NomorPajak.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace setoran {

namespace {

std::string teksGalat(std::uint64_t baris, const std::string& kolom, const std::string& pesan) {
    std::string tempat;
    if (baris > 0)
        tempat = "baris " + std::to_string(baris);
    if (!kolom.empty())
        tempat += (tempat.empty() ? "" : ", ") + std::string("kolom \"") + kolom + "\"";
    return tempat.empty() ? pesan : tempat + ": " + pesan;
}

std::string teksDitolak(const std::vector<GalatImpor>& ditolak, std::size_t lain) {
    std::string teks;
    for (const GalatImpor& g : ditolak)
        teks += (teks.empty() ? "" : "\n") + std::string(g.what());
    if (lain > 0)
        teks += "\ndan " + std::to_string(lain) + " baris lain ditolak";
    return teks;
}

std::string ukuran(std::size_t n) {
    return n >= (1U << 20) ? std::to_string(n >> 20) + " MiB" : std::to_string(n >> 10) + " KiB";
}

} // namespace

GalatImpor::GalatImpor(std::uint64_t baris, std::string kolom, const std::string& pesan)
    : Error(teksGalat(baris, kolom, pesan)), m_baris(baris), m_kolom(std::move(kolom)) {}

GalatImpor::GalatImpor(const std::vector<GalatImpor>& ditolak, std::size_t lain)
    : Error(teksDitolak(ditolak, lain)), m_baris(ditolak.front().baris()), m_kolom(ditolak.front().kolom()) {}

// ---- CSV ----

void PenguraiCsv::umpan(std::string_view potongan) {
    if (m_awal) {
        static constexpr std::string_view Bom = "\xEF\xBB\xBF";
        while (!potongan.empty() && m_bom.size() < Bom.size() && potongan.front() == Bom[m_bom.size()]) {
            m_bom += potongan.front();
            potongan.remove_prefix(1);
        }
        if (m_bom.size() < Bom.size() && potongan.empty())
            return; // it may still be one
        m_awal = false;
        if (m_bom.size() < Bom.size())
            baca(std::exchange(m_bom, {})); // it was text
    }
    baca(potongan);
}

void PenguraiCsv::akhir() {
    if (m_awal) {
        m_awal = false;
        baca(std::exchange(m_bom, {}));
    }
    switch (m_keadaan) {
    case Keadaan::Kutip:
        throw GalatImpor(m_baris, "", "tanda kutip tidak ditutup sampai akhir file");
    case Keadaan::AwalSel:
        if (m_sel.empty())
            return; // the last record ended with its line break
        tutupBaris();
        break;
    case Keadaan::Polos:
    case Keadaan::SetelahKutip:
        tutupBaris();
        break;
    }
    m_keadaan = Keadaan::AwalSel;
}

void PenguraiCsv::baca(std::string_view teks) {
    for (const char c : teks) {
        if (m_setelahCr) {
            m_setelahCr = false;
            if (c == '\n')
                continue;
        }
        switch (m_keadaan) {
        case Keadaan::Kutip:
            if (c == '"')
                m_keadaan = Keadaan::SetelahKutip;
            else
                tambah(c);
            continue;
        case Keadaan::SetelahKutip:
            if (c == '"') {
                tambah(c);
                m_keadaan = Keadaan::Kutip;
                continue;
            }
            if (c != ',' && c != '\r' && c != '\n')
                throw GalatImpor(m_baris, "", "setelah tanda kutip penutup harus ada koma atau akhir baris");
            break;
        case Keadaan::AwalSel:
            if (c == '"') {
                m_keadaan = Keadaan::Kutip;
                continue;
            }
            break;
        case Keadaan::Polos:
            if (c == '"')
                throw GalatImpor(m_baris, "", "tanda kutip di tengah sel yang tidak dikutip");
            break;
        }
        if (c == ',') {
            tutupSel();
            m_keadaan = Keadaan::AwalSel;
        } else if (c == '\r' || c == '\n') {
            tutupBaris();
            m_setelahCr = c == '\r';
            m_keadaan = Keadaan::AwalSel;
        } else {
            tambah(c);
            m_keadaan = Keadaan::Polos;
        }
    }
}

void PenguraiCsv::tambah(char c) {
    if (m_isi.size() >= BatasSel)
        throw GalatImpor(m_baris, "", "sel lebih besar dari batas " + ukuran(BatasSel) + ", tidak dibaca");
    if (++m_ukuranBaris > BatasBaris)
        throw GalatImpor(m_baris, "", "baris lebih besar dari batas " + ukuran(BatasBaris) + ", tidak dibaca");
    m_isi += c;
}

void PenguraiCsv::tutupSel() {
    if (m_sel.size() >= BatasKolom)
        throw GalatImpor(m_baris, "", "lebih dari " + std::to_string(BatasKolom) + " kolom, tidak dibaca");
    // The apostrophe the writer put before a text a spreadsheet would take for a formula, and no other.
    if (!m_isi.empty() && m_isi.front() == '\'' && SelCsvPerluApostrof(std::string_view(m_isi).substr(1)))
        m_isi.erase(0, 1);
    m_sel.push_back({std::exchange(m_isi, {}), std::nullopt});
}

void PenguraiCsv::tutupBaris() {
    tutupSel();
    m_terima(m_baris, m_sel);
    m_sel.clear();
    m_ukuranBaris = 0;
    ++m_baris;
}

// ---- dates ----

std::string TanggalDariHari(double hari, bool tanggal1904) {
    // 1904: day 0 is 1 January 1904. 1900: day 1 is 1 January 1900 and day 60 the 29 February 1900 that never was,
    // so from day 61 on the days count from 30 December 1899.
    constexpr double Terakhir = 2958465; // 31 December 9999
    if (!std::isfinite(hari) || hari < 0 || hari > Terakhir)
        return {};
    hari = std::floor(hari);
    if (tanggal1904)
        hari += 1462;
    else if (hari == 0 || hari == 60)
        return {};
    else if (hari < 60)
        hari += 1;
    if (hari > Terakhir)
        return {};
    // Days since 1970-01-01 to the civil date (proleptic Gregorian calendar).
    const long long z = static_cast<long long>(hari) - 25569 + 719468;
    const long long era = z / 146097;
    const long long doe = z - era * 146097;
    const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long long mp = (5 * doy + 2) / 153;
    const long long d = doy - (153 * mp + 2) / 5 + 1;
    const long long m = mp < 10 ? mp + 3 : mp - 9;
    const long long y = yoe + era * 400 + (m <= 2 ? 1 : 0);
    const auto dua = [](long long n) { return (n < 10 ? "0" : "") + std::to_string(n); };
    return std::to_string(y) + "-" + dua(m) + "-" + dua(d);
}

// ---- rows to payments ----

namespace {

const SelImpor SelKosong;

bool kosong(const SelImpor& s) {
    return s.teks.empty() && !s.angka;
}

// The whole number of a cell: a number cell's value, or decimal digits, a minus sign first when negatifBoleh;
// nothing for anything else or more than 15 digits.
std::optional<std::int64_t> bilanganBulat(const SelImpor& s, bool negatifBoleh) {
    if (s.angka) {
        const double v = *s.angka;
        if (v != std::trunc(v) || std::fabs(v) >= 1e15 || (v < 0 && !negatifBoleh))
            return std::nullopt;
        return static_cast<std::int64_t>(v);
    }
    std::string_view t = s.teks;
    const bool negatif = negatifBoleh && !t.empty() && t.front() == '-';
    if (negatif)
        t.remove_prefix(1);
    if (t.empty() || t.size() > 15 || !semuaAngka(t))
        return std::nullopt;
    std::int64_t n = 0;
    for (const char c : t)
        n = n * 10 + (c - '0');
    return negatif ? -n : n;
}

// The digits of an amount grouped in threes with "." as the table shows it ("1.500.000"), or of plain digits;
// nothing when the groups are not so.
std::optional<std::string> tanpaRibuan(std::string_view t) {
    if (t.find('.') == std::string_view::npos)
        return std::string(t);
    std::string angka;
    std::size_t awal = 0;
    while (true) {
        const std::size_t titik = t.find('.', awal);
        const std::string_view kelompok = t.substr(awal, titik == std::string_view::npos ? t.npos : titik - awal);
        const bool pertama = awal == 0;
        if (!semuaAngka(kelompok) || kelompok.empty() || kelompok.size() > 3 || (!pertama && kelompok.size() != 3))
            return std::nullopt;
        angka += kelompok;
        if (titik == std::string_view::npos)
            return angka;
        awal = titik + 1;
    }
}

// A text field and its column.
struct Teks {
    KolomSSP kolom;
    std::string TDataSSP::*medan;
};

constexpr Teks TeksSSP[] = {{KolomSSP::KodeAkun, &TDataSSP::KodeAkun}, {KolomSSP::KodeJenis, &TDataSSP::KodeJenis},
                            {KolomSSP::Uraian, &TDataSSP::Uraian1},    {KolomSSP::NoKetetapan, &TDataSSP::NoKetetapan},
                            {KolomSSP::Uraian2, &TDataSSP::Uraian2},   {KolomSSP::Uraian3, &TDataSSP::Uraian3},
                            {KolomSSP::TTD, &TDataSSP::TTD},           {KolomSSP::Tanggal, &TDataSSP::Tanggal}};

// The column that holds a box of the entry panel.
KolomSSP kolomIsian(Isian isian) {
    switch (isian) {
    case Isian::Nomor:
        return KolomSSP::No;
    case Isian::KodeAkun:
        return KolomSSP::KodeAkun;
    case Isian::KodeJenis:
        return KolomSSP::KodeJenis;
    case Isian::Uraian1:
        return KolomSSP::Uraian;
    case Isian::Uraian2:
        return KolomSSP::Uraian2;
    case Isian::Uraian3:
        return KolomSSP::Uraian3;
    case Isian::NoKetetapan:
        return KolomSSP::NoKetetapan;
    case Isian::Tanggal:
        return KolomSSP::Tanggal;
    case Isian::KodeBilling:
        return KolomSSP::KodeBilling;
    case Isian::NTPN:
        return KolomSSP::NTPN;
    case Isian::NTB:
        return KolomSSP::NTB;
    case Isian::TanggalBayar:
        return KolomSSP::TanggalBayar;
    case Isian::JatuhTempo:
        return KolomSSP::JatuhTempo;
    default:
        return KolomSSP::TTD;
    }
}

std::string pesanNomorAda(std::uint16_t nomor, const std::string& tempat) {
    return "No " + std::to_string(nomor) + " sudah ada " + tempat;
}

} // namespace

KelompokImpor::KelompokImpor() {
    m_rekaman.reserve(static_cast<std::size_t>(std::numeric_limits<std::uint16_t>::max()) * TDataSSP::Size);
}

void KelompokImpor::tambah(std::uint64_t baris, const TDataSSP& t) {
    const TDataSSP::Bytes b = t.encode();
    m_rekaman.insert(m_rekaman.end(), b.begin(), b.end());
    m_baris.push_back(baris);
    if (!t.TTD.empty() && m_dilihat.insert(t.TTD).second)
        m_penandaTangan.push_back(t.TTD);
}

PembayaranImpor KelompokImpor::operator[](std::size_t i) const {
    return {m_baris[i], TDataSSP::decode(m_rekaman.data() + i * TDataSSP::Size)};
}

void KelompokImpor::ganti(std::size_t i, const TDataSSP& t) {
    const TDataSSP::Bytes b = t.encode();
    std::copy(b.begin(), b.end(), m_rekaman.begin() + static_cast<std::ptrdiff_t>(i * TDataSSP::Size));
}

void PembacaImpor::terima(std::uint64_t baris, std::vector<SelImpor>& sel) {
    if (std::all_of(sel.begin(), sel.end(), kosong))
        return;
    if (!m_adaJudul) {
        judul(baris, sel);
        return;
    }
    const auto tolak = [this](GalatImpor g) {
        if (m_ditolak.size() < BatasDitolakDisebut)
            m_ditolak.push_back(std::move(g));
        else
            ++m_ditolakLain;
    };
    TDataSSP t;
    try {
        t = pembayaran(baris, sel);
    } catch (const GalatImpor& g) {
        tolak(g);
        return;
    }
    std::uint64_t& lain = m_barisNomor[t.Nomor];
    if (lain != 0) {
        tolak(GalatImpor(baris, judulKolom(KolomSSP::No), pesanNomorAda(t.Nomor, "di baris " + std::to_string(lain))));
        return;
    }
    lain = baris;
    m_hasil.tambah(baris, t);
}

void PembacaImpor::judul(std::uint64_t baris, const std::vector<SelImpor>& sel) {
    m_kolom.assign(JumlahKolomSSP + 1, -1);
    for (std::size_t i = 0; i < sel.size(); ++i) {
        for (int k = 1; k <= JumlahKolomSSP; ++k) {
            const auto kolom = static_cast<KolomSSP>(k);
            if (sel[i].teks != judulKolom(kolom))
                continue;
            int& tempat = m_kolom[static_cast<std::size_t>(k)];
            if (tempat != -1)
                throw GalatImpor(baris, sel[i].teks, "judul kolom ini ada lebih dari sekali");
            tempat = static_cast<int>(i);
        }
    }
    if (m_kolom[static_cast<std::size_t>(KolomSSP::No)] == -1)
        throw GalatImpor(baris, judulKolom(KolomSSP::No), "kolom ini tidak ada di baris judul");
    const int bayar = m_kolom[static_cast<std::size_t>(KolomSSP::Bayar)];
    m_kolomNilai = bayar != -1 ? bayar : m_kolom[static_cast<std::size_t>(KolomSSP::Nilai)];
    m_barisNomor.assign(std::numeric_limits<std::uint16_t>::max() + 1, 0);
    m_adaJudul = true;
}

TDataSSP PembacaImpor::pembayaran(std::uint64_t baris, const std::vector<SelImpor>& sel) const {
    const auto diSel = [&sel](int i) -> const SelImpor& {
        return i >= 0 && static_cast<std::size_t>(i) < sel.size() ? sel[static_cast<std::size_t>(i)] : SelKosong;
    };
    const auto ambil = [&](KolomSSP k) -> const SelImpor& { return diSel(m_kolom[static_cast<std::size_t>(k)]); };
    const auto salah = [baris](KolomSSP k, const std::string& pesan) {
        return GalatImpor(baris, judulKolom(k), pesan);
    };

    TDataSSP t;
    t.Tipe = TipeSSP;
    const auto nomor = bilanganBulat(ambil(KolomSSP::No), false);
    if (!nomor)
        throw salah(KolomSSP::No, PesanNomor);
    if (const Temuan temuan = cekNomor(*nomor); temuan.ada())
        throw salah(KolomSSP::No, temuan.pesan);
    t.Nomor = static_cast<std::uint16_t>(*nomor);

    if (m_kolom[static_cast<std::size_t>(KolomSSP::Tahun)] != -1) {
        const auto tahun = bilanganBulat(ambil(KolomSSP::Tahun), true);
        if (!tahun || *tahun < std::numeric_limits<std::int32_t>::min() ||
            *tahun > std::numeric_limits<std::int32_t>::max())
            throw salah(KolomSSP::Tahun, "harus bilangan bulat");
        t.Tahun = static_cast<std::int32_t>(*tahun);
    }

    if (m_kolomNilai != -1) {
        const SelImpor& s = diSel(m_kolomNilai);
        const KolomSSP kolom =
            m_kolom[static_cast<std::size_t>(KolomSSP::Bayar)] != -1 ? KolomSSP::Bayar : KolomSSP::Nilai;
        if (!kosong(s)) {
            std::optional<std::int64_t> nilai;
            if (s.angka || kolom == KolomSSP::Bayar)
                nilai = bilanganBulat(s, false);
            else if (const auto digit = tanpaRibuan(s.teks))
                nilai = bilanganBulat({*digit, std::nullopt}, false);
            if (!nilai)
                throw salah(kolom, "harus jumlah rupiah yang bulat, paling banyak 15 angka");
            t.Nilai = static_cast<double>(*nilai);
        }
    }

    for (int m = 1; m <= 12; ++m) {
        const SelImpor& s = ambil(kolomBulan(m));
        if (kosong(s))
            continue;
        const auto tanda = bilanganBulat(s, false);
        if (!tanda || *tanda > 1)
            throw salah(kolomBulan(m), "harus 1 (bulan ditandai) atau 0");
        t.Bulan[static_cast<std::size_t>(m - 1)] = static_cast<std::uint8_t>(*tanda);
    }

    for (const Teks& teks : TeksSSP)
        t.*teks.medan = ambil(teks.kolom).teks;
    t.KodeBilling = ambil(KolomSSP::KodeBilling).teks;
    t.NTPN = ntpnBesar(ambil(KolomSSP::NTPN).teks);
    t.NTB = ambil(KolomSSP::NTB).teks;
    const SelImpor& tanggal = ambil(KolomSSP::TanggalBayar);
    t.TanggalBayar = tanggal.angka ? TanggalDariHari(*tanggal.angka, m_tanggal1904) : tanggal.teks;
    if (tanggal.angka && t.TanggalBayar.empty())
        throw salah(KolomSSP::TanggalBayar, PesanTanggalBayar);
    const SelImpor& tempo = ambil(KolomSSP::JatuhTempo);
    t.JatuhTempo = tempo.angka ? TanggalDariHari(*tempo.angka, m_tanggal1904) : tempo.teks;
    if (tempo.angka && t.JatuhTempo.empty())
        throw salah(KolomSSP::JatuhTempo, PesanJatuhTempo);
    // The rules of a payment's save, the message naming the column of the box at fault.
    if (const Temuan temuan = cekPembayaran(t); temuan.ada())
        throw salah(kolomIsian(temuan.isian), temuan.pesan);
    return t;
}

KelompokImpor PembacaImpor::selesai() {
    if (!m_adaJudul)
        throw GalatImpor(1, "", "tidak ada baris judul; baris pertama harus memuat judul kolom seperti \"No\"");
    if (!m_ditolak.empty())
        throw GalatImpor(m_ditolak, m_ditolakLain);
    return std::move(m_hasil);
}

// ---- files ----

KelompokImpor BacaImpor(const std::string& jalur) {
    const auto format = FormatDariNama(jalur);
    if (!format)
        throw Error("Nama berkas impor harus berakhiran .xlsx atau .csv: " + jalur);
    if (*format == FormatEkspor::Xlsx) {
        bool tanggal1904 = false;
        std::optional<PembacaImpor> pembaca;
        BacaXlsxImpor(jalur, tanggal1904, [&](std::uint64_t baris, std::vector<SelImpor>& sel) {
            if (!pembaca)
                pembaca.emplace(tanggal1904);
            pembaca->terima(baris, sel);
        });
        if (!pembaca)
            pembaca.emplace(tanggal1904);
        return pembaca->selesai();
    }
    Berkas berkas;
    if (!berkas.buka(jalur, Berkas::Mode::BacaSaja))
        throw IoError("File tidak dapat dibuka: " + jalur + ": " + berkas.sebab());
    PembacaImpor pembaca;
    PenguraiCsv csv([&pembaca](std::uint64_t baris, std::vector<SelImpor>& sel) { pembaca.terima(baris, sel); });
    std::string buf(64 * 1024, '\0');
    for (std::int64_t posisi = 0;;) {
        const std::int64_t n = berkas.baca(buf.data(), buf.size(), posisi);
        if (n < 0)
            throw IoError("File tidak dapat dibaca: " + jalur + ": " + berkas.sebab());
        if (n == 0)
            break;
        csv.umpan({buf.data(), static_cast<std::size_t>(n)});
        posisi += n;
    }
    csv.akhir();
    return pembaca.selesai();
}

namespace {

// The rows that look like a payment paid already (Ganda): like one of the data file's payments tersimpan (those
// an overwrite replaces left out) or like an earlier row. One line each, naming the row and the payment it
// repeats: "baris 3: No 7 sama dengan No 2: ...".
std::vector<std::string> gandaImpor(const std::vector<TDataSSP>& tersimpan, const KelompokImpor& pembayaran,
                                    bool timpa) {
    // The stored payments first, so a row is always the later of a pair it is in; a stored payment an overwrite
    // replaces is no longer there to be repeated.
    constexpr std::size_t tidakAda = static_cast<std::size_t>(-1);
    std::vector<std::size_t> diImpor(std::numeric_limits<std::uint16_t>::max() + 1, tidakAda); // by number: its row
    for (std::size_t i = 0; i < pembayaran.size(); ++i)
        diImpor[pembayaran.nomor(i)] = i;
    std::vector<TDataSSP> semua;
    semua.reserve(tersimpan.size() + pembayaran.size());
    for (const TDataSSP& t : tersimpan)
        if (!(timpa && diImpor[t.Nomor] != tidakAda))
            semua.push_back(t);
    const std::size_t awalImpor = semua.size();
    for (std::size_t i = 0; i < pembayaran.size(); ++i)
        semua.push_back(pembayaran[i].data);
    std::vector<std::string> hasil;
    for (const Ganda& g : cariGanda(semua)) {
        // Payments of the data file that repeat each other are not the import's doing.
        const std::size_t i = diImpor[g.nomor];
        if (i == tidakAda)
            continue;
        const std::size_t j = diImpor[g.pertama];
        const std::string tempat =
            j != tidakAda ? " (baris " + std::to_string(pembayaran.baris(j)) + ")" : std::string(" (di file data)");
        hasil.push_back("baris " + std::to_string(pembayaran.baris(i)) + ": " + teksGanda(g, semua[awalImpor + i]) +
                        tempat);
    }
    return hasil;
}

// Refuses the import when rows look paid already, listing them.
void tolakGanda(const std::string& sumber, const std::vector<std::string>& ganda, const OpsiImpor& opsi) {
    if (ganda.empty())
        return;
    std::string pesan = sumber + ": pembayaran yang tampaknya sudah dibayar:";
    for (std::size_t i = 0; i < ganda.size() && i < BatasDitolakDisebut; ++i)
        pesan += "\n  " + ganda[i];
    if (ganda.size() > BatasDitolakDisebut)
        pesan += "\n  dan " + std::to_string(ganda.size() - BatasDitolakDisebut) + " baris lain";
    pesan += "\ntidak ada pembayaran yang diimpor";
    throw Error(pesan + (opsi.saranGanda.empty() ? "." : "; " + opsi.saranGanda + "."));
}

// A table's "Jatuh Tempo" stays the payment's own due date only where the catalogue gives its pair no rule (a tax
// bill or assessment, whose document gives it); elsewhere the rule's date stands, as the table showed it. Each row
// of a retired pair is told.
void periksaKode(KelompokImpor& pembayaran, const OpsiImpor& opsi) {
    for (std::size_t i = 0; i < pembayaran.size(); ++i) {
        const std::uint8_t* r = pembayaran.rekaman().data() + i * TDataSSP::Size;
        const std::string_view akun = medan::KodeAkun(r);
        const std::string_view jenis = medan::KodeJenis(r);
        if (opsi.peringatan)
            if (const std::string lama = pesanKodeLama(*opsi.katalog, akun, jenis); !lama.empty())
                opsi.peringatan("baris " + std::to_string(pembayaran.baris(i)) + ": " + lama);
        const KatalogPajak::Pasangan* pasangan = opsi.katalog->cari(akun, jenis);
        if (pasangan && pasangan->aturan != KatalogPajak::Aturan::Tidak && !medan::JatuhTempo(r).empty()) {
            TDataSSP t = pembayaran[i].data;
            t.JatuhTempo.clear();
            pembayaran.ganti(i, t);
        }
    }
}

} // namespace

HasilImpor SimpanImpor(Dokumen& dokumen, KelompokImpor& pembayaran, bool timpa) {
    if (!timpa) {
        for (std::size_t i = 0; i < pembayaran.size(); ++i)
            if (dokumen.jumlahNomor(pembayaran.nomor(i)) > 0)
                throw GalatImpor(pembayaran.baris(i), judulKolom(KolomSSP::No),
                                 pesanNomorAda(pembayaran.nomor(i), "di file data; --timpa menimpanya"));
    }
    HasilImpor hasil;
    hasil.nomor.reserve(pembayaran.size());
    for (std::size_t i = 0; i < pembayaran.size(); ++i)
        hasil.nomor.push_back(pembayaran.nomor(i));
    Dokumen::JumlahKelompok jumlah;
    Hasil h;
    try {
        h = dokumen.simpanKelompok(pembayaran.rekaman(), timpa, pembayaran.penandaTangan(), jumlah);
    } catch (const IoError& e) {
        throw IoError(std::string(e.what()) + PesanTidakDiimpor);
    }
    if (h.jenis == Hasil::Jenis::Ditolak)
        throw Error(h.pesan);
    hasil.baru = jumlah.baru;
    hasil.ditimpa = jumlah.ditimpa;
    hasil.penandaTangan = jumlah.penandaTangan;
    return hasil;
}

HasilImpor ImporDataSSP(const std::string& sumber, const std::function<Dokumen&()>& dokumen, const OpsiImpor& opsi) {
    try {
        KelompokImpor pembayaran = BacaImpor(sumber);
        if (opsi.katalog)
            periksaKode(pembayaran, opsi);
        // Rows that repeat each other are refused before a missing data file is made.
        if (!opsi.izinkanGanda && !opsi.dataAda)
            tolakGanda(sumber, gandaImpor({}, pembayaran, false), opsi);
        Dokumen& dok = dokumen();
        std::vector<std::size_t> ada;
        std::vector<std::uint16_t> nomorAda;
        for (std::size_t i = 0; i < pembayaran.size(); ++i) {
            if (dok.jumlahNomor(pembayaran.nomor(i)) > 0) {
                ada.push_back(i);
                nomorAda.push_back(pembayaran.nomor(i));
            }
        }
        const bool timpa = !ada.empty() && opsi.timpa && opsi.timpa(nomorAda);
        if (!ada.empty() && !timpa) {
            std::vector<GalatImpor> ditolak;
            for (std::size_t i = 0; i < ada.size() && i < BatasDitolakDisebut; ++i)
                ditolak.emplace_back(pembayaran.baris(ada[i]), judulKolom(KolomSSP::No),
                                     pesanNomorAda(pembayaran.nomor(ada[i]), "di file data; " + opsi.saranTimpa));
            throw GalatImpor(ditolak, ada.size() - ditolak.size());
        }
        // A number stored already is told before payments that only look paid twice.
        if (!opsi.izinkanGanda && opsi.dataAda) {
            std::vector<TDataSSP> tersimpan;
            dok.untukSetiapPembayaran([&tersimpan](std::int32_t, const std::uint8_t* rekaman) {
                tersimpan.push_back(TDataSSP::decode(rekaman));
            });
            tolakGanda(sumber, gandaImpor(tersimpan, pembayaran, timpa), opsi);
        }
        return SimpanImpor(dok, pembayaran, timpa);
    } catch (const GalatImpor& e) {
        throw Error(sumber + ": " + e.what());
    }
}

HasilImpor SimpanImpor(Dokumen& dokumen, const std::vector<PembayaranImpor>& pembayaran, bool timpa) {
    KelompokImpor kelompok;
    for (const PembayaranImpor& p : pembayaran)
        kelompok.tambah(p.baris, p.data);
    return SimpanImpor(dokumen, kelompok, timpa);
}

} // namespace setoran
