#include "report/Ekspor.h"

#include "dasar/Error.h"
#include "dokumen/TabelSSP.h"
#include "report/Baris.h"
#include "store/PenggantiBerkas.h"
#include "store/SebabSistem.h"
#include "text/Angka.h"
#include "text/NomorPajak.h"
#include "text/Waktu.h"

#if SETORAN_XLSX
#include <xlsxwriter.h>
#endif

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>

namespace setoran {

namespace {

namespace fs = std::filesystem;

std::string kecil(std::string teks) {
    for (char& c : teks)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return teks;
}

#if SETORAN_XLSX
// Excel reads "_xHHHH_" in a cell text as one escaped character, so such a pattern's own underscore is written
// escaped ("_x005F_") and the text reads back as typed. U+FFFE and U+FFFF, which XML does not allow, are written
// in that escaped form too (the library escapes the control characters itself).
std::string teksXlsx(std::string_view teks) {
    const auto heks = [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; };
    std::string hasil;
    hasil.reserve(teks.size());
    for (std::size_t i = 0; i < teks.size(); ++i) {
        if (teks.compare(i, 2, "\xEF\xBF") == 0 && i + 2 < teks.size() &&
            (teks[i + 2] == '\xBE' || teks[i + 2] == '\xBF')) {
            hasil += teks[i + 2] == '\xBE' ? "_xFFFE_" : "_xFFFF_";
            i += 2;
            continue;
        }
        if (teks[i] == '_' && i + 6 < teks.size() && (teks[i + 1] == 'x' || teks[i + 1] == 'X') && heks(teks[i + 2]) &&
            heks(teks[i + 3]) && heks(teks[i + 4]) && heks(teks[i + 5]) && teks[i + 6] == '_')
            hasil += "_x005F";
        hasil += teks[i];
    }
    return hasil;
}

// Characters in the longest line of the text; UTF-8 bytes that continue a sequence do not count.
std::size_t lebarTeks(std::string_view teks) {
    std::size_t terlebar = 0;
    std::size_t baris = 0;
    for (char c : teks) {
        if (c == '\n' || c == '\r')
            baris = 0;
        else if ((static_cast<unsigned char>(c) & 0xC0) != 0x80)
            terlebar = std::max(terlebar, ++baris);
    }
    return terlebar;
}
#endif

// A number as the tables write one: a minus sign, then digits grouped with "." (or a decimal ",").
bool angkaTabel(std::string_view t) {
    if (!t.empty() && t.front() == '-')
        t.remove_prefix(1);
    return !t.empty() && t.front() >= '0' && t.front() <= '9' &&
           std::all_of(t.begin(), t.end(), [](char c) { return (c >= '0' && c <= '9') || c == '.' || c == ','; });
}

bool perluKutip(std::string_view teks) {
    bool kutip = false;
    for (const char c : teks)
        kutip |= c == ',' || c == '"' || c == '\r' || c == '\n';
    return kutip;
}

// One CSV record of banyak cells, teks(k) and kutip(k) giving cell k and whether it is quoted; a cell a spreadsheet
// would take for a formula gets its apostrophe. Rows are written by the ten thousand: the record is measured first
// and then copied into its room in one go.
template <typename Teks, typename Kutip>
void BarisCsvDari(std::string& keluar, std::size_t banyak, Teks teks, Kutip kutip) {
    std::size_t panjang = banyak == 0 ? 2 : banyak + 1;
    for (std::size_t k = 0; k < banyak; ++k) {
        const std::string_view t = teks(k);
        panjang += t.size() + (SelCsvPerluApostrof(t) ? 1 : 0);
        if (kutip(k))
            panjang += 2 + static_cast<std::size_t>(std::count(t.begin(), t.end(), '"'));
    }
    const std::size_t awal = keluar.size();
    keluar.resize(awal + panjang);
    char* p = keluar.data() + awal;
    for (std::size_t k = 0; k < banyak; ++k) {
        if (k > 0)
            *p++ = ',';
        const std::string_view t = teks(k);
        const bool apostrof = SelCsvPerluApostrof(t);
        if (!kutip(k)) {
            if (apostrof)
                *p++ = '\'';
            std::memcpy(p, t.data(), t.size());
            p += t.size();
            continue;
        }
        *p++ = '"';
        if (apostrof)
            *p++ = '\'';
        for (const char c : t) {
            if (c == '"')
                *p++ = '"';
            *p++ = c;
        }
        *p++ = '"';
    }
    p[0] = '\r';
    p[1] = '\n';
}

// A payment's cell in column k: numbers stay numbers in a workbook, the amount with thousands grouping.
SelEkspor selEkspor(KolomSSP k, const PandanganSSP& p, const SelSSP& sel) {
    switch (k) {
    case KolomSSP::No:
        return SelEkspor::Angka(p.Nomor, sel[k]);
    case KolomSSP::Tahun:
        return SelEkspor::Angka(p.Tahun, sel[k]);
    case KolomSSP::Nilai:
        return SelEkspor::Nilai(p.Nilai, sel[k]);
    case KolomSSP::Bayar:
        return SelEkspor::Digit(p.Nilai, sel[k]);
    case KolomSSP::TanggalBayar:
    case KolomSSP::JatuhTempo:
        return SelEkspor::Tanggal(sel[k]);
    default:
        break;
    }
    const int bulan = static_cast<int>(k) - static_cast<int>(KolomSSP::Jan) + 1;
    if (bulan >= 1 && bulan <= 12)
        return SelEkspor::Angka(p.Bulan[static_cast<std::size_t>(bulan - 1)], sel[k]);
    return SelEkspor::Teks(sel[k]);
}

} // namespace

class PenulisEkspor::Isi {
public:
    Isi(const std::string& namaBerkas, FormatEkspor format, [[maybe_unused]] const std::string& namaLembar,
        const std::vector<std::string>& judul)
        : m_format(format), m_berkas(namaBerkas, PenggantiBerkas::Jenis::Keluaran), m_kolom(judul.size()) {
        if (format == FormatEkspor::Csv) {
            m_teks.assign(judul.begin(), judul.end());
            BarisCsv(m_csv, m_teks);
            return;
        }
#if SETORAN_XLSX
        // The workbook library opens its file by a name; this one stays the new file whatever its own name becomes.
        lxw_workbook_options opsi{};
        opsi.constant_memory = LXW_TRUE; // each row goes to disk as it is written
        m_buku = workbook_new_opt(m_berkas.jalurPenulis().c_str(), &opsi);
        if (!m_buku)
            m_berkas.gagal("buku kerja tidak dapat dibuat");
        m_lembar = workbook_add_worksheet(m_buku, namaLembar.c_str());
        lxw_format* tebal = workbook_add_format(m_buku);
        m_ribuan = workbook_add_format(m_buku);
        m_digit = workbook_add_format(m_buku);
        m_tanggal = workbook_add_format(m_buku);
        m_lipat = workbook_add_format(m_buku);
        if (!m_lembar || !tebal || !m_ribuan || !m_digit || !m_tanggal || !m_lipat)
            m_berkas.gagal("lembar kerja tidak dapat dibuat");
        format_set_bold(tebal);
        format_set_num_format(m_ribuan, "#,##0");
        format_set_num_format(m_digit, "0");
        format_set_num_format(m_tanggal, "yyyy-mm-dd");
        format_set_text_wrap(m_lipat); // so a description's line breaks show as lines
        m_lebar.assign(judul.size(), 0);
        for (std::size_t k = 0; k < judul.size(); ++k) {
            periksa(worksheet_write_string(m_lembar, 0, static_cast<lxw_col_t>(k), teksXlsx(judul[k]).c_str(), tebal));
            m_lebar[k] = lebarTeks(judul[k]);
        }
#endif
    }
#if SETORAN_XLSX
    ~Isi() {
        if (m_buku)
            lxw_workbook_free(m_buku);
    }
#endif
    Isi(const Isi&) = delete;
    Isi& operator=(const Isi&) = delete;

    void tulis(const std::vector<SelEkspor>& baris) {
        const std::size_t banyak = std::min(baris.size(), m_kolom);
        if (m_format == FormatEkspor::Csv) {
            m_teks.resize(banyak);
            for (std::size_t k = 0; k < banyak; ++k)
                m_teks[k] = baris[k].teks;
            BarisCsv(m_csv, m_teks);
            kirimCsv();
            return;
        }
#if SETORAN_XLSX
        ++m_baris;
        for (std::size_t k = 0; k < banyak; ++k) {
            const SelEkspor& sel = baris[k];
            const auto kolom = static_cast<lxw_col_t>(k);
            // Excel refuses a workbook with a NaN or infinite number cell; such a value goes in as its text.
            if (sel.angka && std::isfinite(*sel.angka))
                periksa(worksheet_write_number(m_lembar, m_baris, kolom, *sel.angka, format(sel.gaya)));
            else if (!sel.teks.empty())
                periksa(worksheet_write_string(m_lembar, m_baris, kolom, teksXlsx(sel.teks).c_str(),
                                               sel.teks.find('\n') == std::string_view::npos ? nullptr : m_lipat));
            m_lebar[k] = std::max(m_lebar[k], lebarTeks(sel.teks));
        }
#endif
    }

    void tulis(const PandanganSSP& p, const SelSSP& sel, const KolomSSP* kolom, std::size_t banyak) {
        if (m_format == FormatEkspor::Csv) {
            BarisCsv(m_csv, sel, kolom, std::min(banyak, m_kolom));
            kirimCsv();
            return;
        }
        m_selBaris.clear();
        for (std::size_t k = 0; k < banyak; ++k)
            m_selBaris.push_back(selEkspor(kolom[k], p, sel));
        tulis(m_selBaris);
    }

    void tulisCsv(std::string_view rekaman) {
        if (m_format != FormatEkspor::Csv)
            throw Error("Rekaman CSV hanya untuk berkas .csv");
        m_csv.append(rekaman);
        kirimCsv();
    }

    void selesai() {
        if (m_format == FormatEkspor::Csv) {
            m_berkas.tulis(m_csv.data(), m_csv.size());
            m_csv.clear();
            m_berkas.selesai();
            return;
        }
#if SETORAN_XLSX
        for (std::size_t k = 0; k < m_lebar.size(); ++k) {
            // Room for the widest text and a little margin, capped so one long description does not dominate.
            const double lebar = static_cast<double>(std::clamp<std::size_t>(m_lebar[k] + 2, 6, 60));
            worksheet_set_column(m_lembar, static_cast<lxw_col_t>(k), static_cast<lxw_col_t>(k), lebar, nullptr);
        }
        worksheet_freeze_panes(m_lembar, 1, 0);
        // Closing writes the file and frees the workbook, whatever the outcome.
        errno = 0;
        const lxw_error hasil = workbook_close(m_buku);
        const int sebab = errno;
        m_buku = nullptr;
        periksa(hasil, sebab);
        m_berkas.selesai();
#endif
    }

private:
    // The records go to the file some 64 KiB at a time.
    void kirimCsv() {
        if (m_csv.size() >= 64 * 1024) {
            m_berkas.tulis(m_csv.data(), m_csv.size());
            m_csv.clear();
        }
    }

#if SETORAN_XLSX
    lxw_format* format(SelEkspor::Gaya gaya) const {
        switch (gaya) {
        case SelEkspor::Gaya::Ribuan:
            return m_ribuan;
        case SelEkspor::Gaya::Digit:
            return m_digit;
        case SelEkspor::Gaya::Tanggal:
            return m_tanggal;
        case SelEkspor::Gaya::Umum:
            break;
        }
        return nullptr;
    }

    // The library's own words are English and name its internals; the system's cause is the one the user can act
    // on (a full disk, no permission).
    void periksa(lxw_error e, int sebab = 0) const {
        if (e == LXW_NO_ERROR)
            return;
        if (sebab != 0)
            m_berkas.gagal(sebabSistem(sebab));
        if (e == LXW_ERROR_MEMORY_MALLOC_FAILED)
            m_berkas.gagal("memori tidak cukup");
        m_berkas.gagal("buku kerja tidak dapat ditulis (kode " + std::to_string(static_cast<int>(e)) + ")");
    }
#endif

    FormatEkspor m_format;
    PenggantiBerkas m_berkas;
    std::size_t m_kolom;
    // CSV: the records not yet written, and one row's texts
    std::string m_csv;
    std::vector<std::string_view> m_teks;
    std::vector<SelEkspor> m_selBaris; // a payment's row for the workbook
#if SETORAN_XLSX
    // workbook
    lxw_workbook* m_buku = nullptr;
    lxw_worksheet* m_lembar = nullptr;
    lxw_format* m_ribuan = nullptr;
    lxw_format* m_digit = nullptr;
    lxw_format* m_tanggal = nullptr;
    lxw_format* m_lipat = nullptr;
    lxw_row_t m_baris = 0;
    std::vector<std::size_t> m_lebar; // characters of each column's longest line so far
#endif
};

SelEkspor SelEkspor::Teks(std::string_view teks) {
    return {teks, std::nullopt, Gaya::Umum};
}

SelEkspor SelEkspor::Angka(double angka, std::string_view teks) {
    return {teks, angka, Gaya::Umum};
}

SelEkspor SelEkspor::Nilai(double angka, std::string_view teks) {
    return {teks, angka, Gaya::Ribuan};
}

SelEkspor SelEkspor::Digit(double angka, std::string_view teks) {
    return {teks, angka, Gaya::Digit};
}

SelEkspor SelEkspor::Tanggal(std::string_view teks) {
    if (!tanggalSah(teks))
        return Teks(teks);
    const auto bagian = [teks](std::size_t dari, std::size_t panjang) {
        int n = 0;
        for (const char c : teks.substr(dari, panjang))
            n = n * 10 + (c - '0');
        return n;
    };
    setoran::Tanggal t;
    t.tahun = bagian(0, 4);
    t.bulan = bagian(5, 2);
    t.hari = bagian(8, 2);
    // A workbook counts days from 1900 as if 29 February 1900 had been; from 1 March 1900 on, its day numbers are
    // those since 30 December 1899.
    const double hari = KeWaktu(t);
    if (hari < 61)
        return Teks(teks);
    return {teks, hari, Gaya::Tanggal};
}

std::optional<FormatEkspor> FormatDariNama(const std::string& namaBerkas) {
    const std::string ujung = kecil(fs::u8path(namaBerkas).extension().u8string());
    if (ujung == ".xlsx")
        return FormatEkspor::Xlsx;
    if (ujung == ".csv")
        return FormatEkspor::Csv;
    return std::nullopt;
}

PenulisEkspor::PenulisEkspor(const std::string& namaBerkas, const std::string& namaLembar,
                             const std::vector<std::string>& judul) {
    const auto format = FormatDariNama(namaBerkas);
    if (!format)
        throw Error("Nama berkas ekspor harus berakhiran .xlsx atau .csv: " + namaBerkas);
    if (!SETORAN_XLSX && *format == FormatEkspor::Xlsx)
        throw Error("Program ini dibuat tanpa ekspor .xlsx; pilih .csv: " + namaBerkas);
    m_isi = std::make_unique<Isi>(namaBerkas, *format, namaLembar, judul);
}

PenulisEkspor::~PenulisEkspor() = default;

void PenulisEkspor::tulis(const std::vector<SelEkspor>& baris) {
    m_isi->tulis(baris);
}

void PenulisEkspor::tulis(const PandanganSSP& p, const SelSSP& sel, const KolomSSP* kolom, std::size_t banyak) {
    m_isi->tulis(p, sel, kolom, banyak);
}

void PenulisEkspor::tulisCsv(std::string_view rekaman) {
    m_isi->tulisCsv(rekaman);
}

void PenulisEkspor::selesai() {
    m_isi->selesai();
}

bool SelCsvPerluApostrof(std::string_view teks) {
    if (teks.empty())
        return false;
    const char c = teks.front();
    if (c == '\'')
        return SelCsvPerluApostrof(teks.substr(1));
    return (c == '=' || c == '+' || c == '-' || c == '@' || c == '\t' || c == '\r') && !angkaTabel(teks);
}

void BarisCsv(std::string& keluar, const std::vector<std::string_view>& sel) {
    BarisCsvDari(
        keluar, sel.size(), [&sel](std::size_t k) { return sel[k]; },
        [&sel](std::size_t k) { return perluKutip(sel[k]); });
}

namespace {

// Whether a cell starting with c may want the apostrophe; most cells do not, and are not looked at further.
inline bool mungkinRumus(char c) {
    return c == '=' || c == '+' || c == '-' || c == '@' || c == '\t' || c == '\r' || c == '\'';
}

} // namespace

std::size_t UkuranBarisCsv(const SelSSP& sel, const KolomSSP* kolom, std::size_t banyak) {
    // A quote doubles, and a cell adds at most two quotes, an apostrophe and its comma.
    std::size_t ukuran = 2;
    for (std::size_t k = 0; k < banyak; ++k)
        ukuran += 2 * sel[kolom[k]].size() + 4;
    return ukuran;
}

char* TulisBarisCsv(char* ke, const SelSSP& sel, const KolomSSP* kolom, std::size_t banyak) {
    const auto apostrof = [&sel](KolomSSP k) {
        const std::string_view t = sel[k];
        return !t.empty() && mungkinRumus(t.front()) && SelCsvPerluApostrof(t);
    };
    for (std::size_t k = 0; k < banyak;) {
        const KolomSSP awal = kolom[k];
        const std::string_view t = sel[awal];
        if (sel.perluKutip(awal)) {
            *ke++ = '"';
            if (apostrof(awal))
                *ke++ = '\'';
            for (const char c : t) {
                if (c == '"')
                    *ke++ = '"';
                *ke++ = c;
            }
            *ke++ = '"';
            *ke++ = ',';
            ++k;
            continue;
        }
        if (apostrof(awal))
            *ke++ = '\'';
        // Neighbouring columns that need neither quotes nor an apostrophe go in as one piece, commas included.
        std::size_t akhir = k;
        while (akhir + 1 < banyak && static_cast<int>(kolom[akhir + 1]) == static_cast<int>(kolom[akhir]) + 1 &&
               !sel.perluKutip(kolom[akhir + 1]) && !apostrof(kolom[akhir + 1]))
            ++akhir;
        const std::string_view potong = sel.rentang(awal, kolom[akhir]);
        std::memcpy(ke, potong.data(), potong.size());
        ke += potong.size();
        *ke++ = ',';
        k = akhir + 1;
    }
    if (banyak > 0)
        --ke; // the last comma
    ke[0] = '\r';
    ke[1] = '\n';
    return ke + 2;
}

void BarisCsv(std::string& keluar, const SelSSP& sel, const KolomSSP* kolom, std::size_t banyak) {
    const std::size_t awal = keluar.size();
    keluar.resize(awal + UkuranBarisCsv(sel, kolom, banyak));
    char* mulai = keluar.data();
    keluar.resize(static_cast<std::size_t>(TulisBarisCsv(mulai + awal, sel, kolom, banyak) - mulai));
}

namespace {

void tulisDataSSP(PenulisEkspor& penulis, const Dokumen& dokumen, const KumpulanBarisSSP& kumpulan) {
    kumpulan.untukSetiapBaris(dokumen, [&](const PandanganSSP& p, const SelSSP& sel) {
        penulis.tulis(p, sel, KolomDataSSP.data(), KolomDataSSP.size());
    });
    penulis.selesai();
}

} // namespace

std::vector<std::string> JudulDataSSP() {
    std::vector<std::string> hasil;
    for (const KolomSSP k : KolomDataSSP)
        hasil.emplace_back(judulKolom(k));
    return hasil;
}

void cekMuatEkspor(const std::string& namaBerkas, std::uint64_t baris) {
    if (FormatDariNama(namaBerkas) == FormatEkspor::Xlsx && baris > BarisLembarXlsx)
        throw Error("Berkas " + namaBerkas + " tidak dapat memuat " + Ribuan(std::to_string(baris)) +
                    " baris: satu lembar .xlsx paling banyak " + Ribuan(std::to_string(BarisLembarXlsx)) +
                    " baris, judul termasuk; tidak ada yang ditulis. Ekspor ke .csv tidak berbatas.");
}

void EksporDataSSP(Dokumen& dokumen, const std::string& namaBerkas, const DataTempo& tempo) {
    // The target is checked before the file is read.
    cekMuatEkspor(namaBerkas, static_cast<std::uint64_t>(dokumen.jumlahPembayaran()) + 1);
    PenulisEkspor penulis(namaBerkas, "Data SSP", JudulDataSSP());
    KumpulanBarisSSP kumpulan(static_cast<std::size_t>(dokumen.jumlahPembayaran()), &tempo);
    dokumen.untukSetiapPembayaran(
        [&kumpulan](std::int32_t posisi, const std::uint8_t* rekaman) { kumpulan.simpan(posisi, rekaman); });
    tulisDataSSP(penulis, dokumen, kumpulan);
}

void EksporDataSSP(const Dokumen& dokumen, const KumpulanBarisSSP& kumpulan, const std::string& namaBerkas) {
    PenulisEkspor penulis(namaBerkas, "Data SSP", JudulDataSSP());
    tulisDataSSP(penulis, dokumen, kumpulan);
}

void EksporDataSSP(const Dokumen& dokumen, KumpulanCsvSSP& kumpulan, const std::string& namaBerkas) {
    PenulisEkspor penulis(namaBerkas, "Data SSP", JudulDataSSP());
    kumpulan.tulis(dokumen, [&penulis](std::string_view rekaman) { penulis.tulisCsv(rekaman); });
    penulis.selesai();
}

void EksporLaporan(Dokumen& dokumen, const std::vector<std::int32_t>& posisi, const Jumlah& total,
                   const std::string& namaBerkas, const DataTempo& tempo) {
    cekMuatEkspor(namaBerkas, posisi.size() + 2);
    PenulisEkspor penulis(namaBerkas, "Laporan", {JudulLaporan.begin(), JudulLaporan.end()});
    TDataSSP::Bytes rekaman;
    SelSSP sel(&tempo);
    std::vector<SelEkspor> baris;
    for (const std::int32_t p : posisi) {
        dokumen.bacaMentah(p, rekaman);
        const PandanganSSP pandangan = PandanganSSP::dari(rekaman.data());
        sel.isi(pandangan);
        penulis.tulis(pandangan, sel, KolomLaporan.data(), KolomLaporan.size());
    }
    const std::string jumlah = Ribuan(total.teks());
    baris.assign(KolomLaporan.size(), SelEkspor::Teks(""));
    baris[0] = SelEkspor::Teks("Total");
    baris[3] = SelEkspor::Nilai(total.angka(), jumlah);
    penulis.tulis(baris);
    penulis.selesai();
}

} // namespace setoran
