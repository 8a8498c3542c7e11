#include "report/Ekspor.h"

#include "dasar/Error.h"
#include "dokumen/TabelSSP.h"
#include "store/Urut.h"
#include "text/Angka.h"

#include <xlsxwriter.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>

#include <fcntl.h>
#include <unistd.h>

namespace setoran {

namespace {

namespace fs = std::filesystem;

[[noreturn]] void gagalTulis(const std::string& namaBerkas, const std::string& sebab) {
    throw IoError("Gagal menulis berkas " + namaBerkas + ": " + sebab);
}

std::string kecil(std::string teks) {
    for (char& c : teks)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return teks;
}

// A file under a fresh name next to the target, so the finished export can replace the target by a rename.
// Created with the usual permissions (0666 less the umask), like any other new file.
class BerkasSementara {
public:
    explicit BerkasSementara(const std::string& namaBerkas) : m_tujuan(namaBerkas) {
        const fs::path tujuan(namaBerkas);
        const fs::path folder = tujuan.has_parent_path() ? tujuan.parent_path() : fs::path(".");
        std::random_device acak;
        for (int coba = 0; coba < 100; ++coba) {
            const std::string nama = ".setoran-ekspor-" + std::to_string(acak()) + ".tmp";
            m_path = (folder / nama).string();
            m_fd = ::open(m_path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (m_fd >= 0 || errno != EEXIST)
                break;
        }
        if (m_fd < 0)
            gagalTulis(m_tujuan, std::strerror(errno));
    }
    ~BerkasSementara() {
        tutup();
        if (!m_selesai)
            ::unlink(m_path.c_str());
    }
    BerkasSementara(const BerkasSementara&) = delete;
    BerkasSementara& operator=(const BerkasSementara&) = delete;

    const std::string& path() const { return m_path; }

    void tulis(const std::string& isi) {
        const char* p = isi.data();
        std::size_t sisa = isi.size();
        while (sisa > 0) {
            const ssize_t n = ::write(m_fd, p, sisa);
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0)
                gagalTulis(m_tujuan, std::strerror(errno));
            p += n;
            sisa -= static_cast<std::size_t>(n);
        }
    }

    /// Closes the handle so another writer can fill the file by its name.
    void tutup() {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
    }

    /// Flushes the content to disk and puts it under the target's name.
    void selesai() {
        const int fd = m_fd >= 0 ? m_fd : ::open(m_path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0 || ::fsync(fd) != 0)
            gagalTulis(m_tujuan, std::strerror(errno));
        if (fd != m_fd)
            ::close(fd);
        tutup();
        if (std::rename(m_path.c_str(), m_tujuan.c_str()) != 0)
            gagalTulis(m_tujuan, std::strerror(errno));
        m_selesai = true;
    }

private:
    std::string m_tujuan;
    std::string m_path;
    int m_fd = -1;
    bool m_selesai = false;
};

// Excel reads "_xHHHH_" in a cell text as one escaped character, so such a pattern's own underscore is written
// escaped ("_x005F_") and the text reads back as typed. U+FFFE and U+FFFF, which XML does not allow, are written
// in that escaped form too (the library escapes the control characters itself).
std::string teksXlsx(const std::string& teks) {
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
std::size_t lebarTeks(const std::string& teks) {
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

void tulisXlsx(const TabelEkspor& tabel, const std::string& namaBerkas) {
    BerkasSementara berkas(namaBerkas);
    berkas.tutup();

    lxw_workbook_options opsi{};
    opsi.constant_memory = LXW_TRUE;
    lxw_workbook* buku = workbook_new_opt(berkas.path().c_str(), &opsi);
    if (!buku)
        gagalTulis(namaBerkas, "buku kerja tidak dapat dibuat");
    lxw_worksheet* lembar = workbook_add_worksheet(buku, tabel.nama.c_str());
    lxw_format* tebal = workbook_add_format(buku);
    lxw_format* ribuan = workbook_add_format(buku);
    lxw_format* lipat = workbook_add_format(buku);
    if (!lembar || !tebal || !ribuan || !lipat) {
        lxw_workbook_free(buku);
        gagalTulis(namaBerkas, "lembar kerja tidak dapat dibuat");
    }
    format_set_bold(tebal);
    format_set_num_format(ribuan, "#,##0");
    format_set_text_wrap(lipat); // so a description's line breaks show as lines

    lxw_error salah = LXW_NO_ERROR;
    auto periksa = [&salah](lxw_error e) {
        if (salah == LXW_NO_ERROR)
            salah = e;
    };
    std::vector<std::size_t> lebar(tabel.judul.size(), 0);
    for (std::size_t k = 0; k < tabel.judul.size(); ++k) {
        periksa(worksheet_write_string(lembar, 0, static_cast<lxw_col_t>(k), teksXlsx(tabel.judul[k]).c_str(), tebal));
        lebar[k] = lebarTeks(tabel.judul[k]);
    }
    for (std::size_t r = 0; r < tabel.baris.size(); ++r) {
        const auto baris = static_cast<lxw_row_t>(r + 1);
        const std::vector<SelEkspor>& sel = tabel.baris[r];
        for (std::size_t k = 0; k < sel.size() && k < lebar.size(); ++k) {
            const auto kolom = static_cast<lxw_col_t>(k);
            // Excel refuses a workbook with a NaN or infinite number cell; such a value goes in as its text.
            if (sel[k].angka && std::isfinite(*sel[k].angka))
                periksa(worksheet_write_number(lembar, baris, kolom, *sel[k].angka, sel[k].ribuan ? ribuan : nullptr));
            else if (!sel[k].teks.empty())
                periksa(worksheet_write_string(lembar, baris, kolom, teksXlsx(sel[k].teks).c_str(),
                                               sel[k].teks.find('\n') == std::string::npos ? nullptr : lipat));
            lebar[k] = std::max(lebar[k], lebarTeks(sel[k].teks));
        }
    }
    if (salah != LXW_NO_ERROR) {
        lxw_workbook_free(buku);
        gagalTulis(namaBerkas, lxw_strerror(salah));
    }
    for (std::size_t k = 0; k < lebar.size(); ++k) {
        // Room for the widest text and a little margin, capped so one long description does not dominate.
        const double kolom = static_cast<double>(std::clamp<std::size_t>(lebar[k] + 2, 6, 60));
        worksheet_set_column(lembar, static_cast<lxw_col_t>(k), static_cast<lxw_col_t>(k), kolom, nullptr);
    }
    worksheet_freeze_panes(lembar, 1, 0);

    const lxw_error hasil = workbook_close(buku);
    if (hasil != LXW_NO_ERROR)
        gagalTulis(namaBerkas, lxw_strerror(hasil));
    berkas.selesai();
}

void tulisCsv(const TabelEkspor& tabel, const std::string& namaBerkas) {
    BerkasSementara berkas(namaBerkas);
    berkas.tulis(TeksCsv(tabel));
    berkas.selesai();
}

std::string selCsv(const std::string& teks) {
    if (teks.find_first_of(",\"\r\n") == std::string::npos)
        return teks;
    std::string hasil = "\"";
    for (char c : teks) {
        if (c == '"')
            hasil += '"';
        hasil += c;
    }
    hasil += '"';
    return hasil;
}

std::vector<std::string> teksBaris(const std::vector<SelEkspor>& sel) {
    std::vector<std::string> teks;
    teks.reserve(sel.size());
    for (const SelEkspor& s : sel)
        teks.push_back(s.teks);
    return teks;
}

} // namespace

SelEkspor SelEkspor::Teks(std::string teks) {
    return {std::move(teks), std::nullopt, false};
}

SelEkspor SelEkspor::Angka(double angka, std::string teks) {
    return {std::move(teks), angka, false};
}

SelEkspor SelEkspor::Nilai(double angka, std::string teks) {
    return {std::move(teks), angka, true};
}

std::optional<FormatEkspor> FormatDariNama(const std::string& namaBerkas) {
    const std::string ujung = kecil(fs::path(namaBerkas).extension().string());
    if (ujung == ".xlsx")
        return FormatEkspor::Xlsx;
    if (ujung == ".csv")
        return FormatEkspor::Csv;
    return std::nullopt;
}

void Ekspor(const TabelEkspor& tabel, const std::string& namaBerkas) {
    const auto format = FormatDariNama(namaBerkas);
    if (!format)
        throw Error("Nama berkas ekspor harus berakhiran .xlsx atau .csv: " + namaBerkas);
    if (*format == FormatEkspor::Xlsx)
        tulisXlsx(tabel, namaBerkas);
    else
        tulisCsv(tabel, namaBerkas);
}

std::string BarisCsv(const std::vector<std::string>& sel) {
    std::string hasil;
    for (std::size_t k = 0; k < sel.size(); ++k) {
        if (k > 0)
            hasil += ',';
        hasil += selCsv(sel[k]);
    }
    hasil += "\r\n";
    return hasil;
}

std::string TeksCsv(const TabelEkspor& tabel) {
    std::string hasil = BarisCsv(tabel.judul);
    for (const auto& baris : tabel.baris)
        hasil += BarisCsv(teksBaris(baris));
    return hasil;
}

TabelEkspor TabelLaporan(const std::vector<TDataSSP>& pembayaran, const Jumlah& total) {
    TabelEkspor tabel;
    tabel.nama = "Laporan";
    tabel.judul.assign(JudulLaporan.begin(), JudulLaporan.end());
    for (const TDataSSP& t : pembayaran) {
        std::array<std::string, 11> teks = BarisLaporan(t);
        std::vector<SelEkspor> sel;
        sel.reserve(teks.size());
        sel.push_back(SelEkspor::Angka(t.Nomor, std::move(teks[0])));
        sel.push_back(SelEkspor::Angka(t.Tahun, std::move(teks[1])));
        sel.push_back(SelEkspor::Teks(std::move(teks[2])));
        sel.push_back(SelEkspor::Nilai(t.Nilai, std::move(teks[3])));
        for (std::size_t k = 4; k < teks.size(); ++k)
            sel.push_back(SelEkspor::Teks(std::move(teks[k])));
        tabel.baris.push_back(std::move(sel));
    }
    std::vector<SelEkspor> jumlah(JudulLaporan.size(), SelEkspor::Teks(""));
    jumlah[0] = SelEkspor::Teks("Total");
    jumlah[3] = SelEkspor::Nilai(total.angka(), Ribuan(total.teks()));
    tabel.baris.push_back(std::move(jumlah));
    return tabel;
}

TabelEkspor TabelDataSSP(std::vector<TDataSSP> pembayaran) {
    // Columns of the transaction table by index (0 is column 1): the visible ones, then the month marks.
    static constexpr std::size_t kolom[] = {0, 1,  2,  3,  4,  5,  6,  21, 22, 23, 24, 8,
                                            9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19};
    UrutSSP(pembayaran);
    TabelEkspor tabel;
    tabel.nama = "Data SSP";
    for (std::size_t k : kolom)
        tabel.judul.emplace_back(JudulSSP[k]);
    for (const TDataSSP& t : pembayaran) {
        std::array<std::string, 25> teks = BarisSSP(t);
        std::vector<SelEkspor> sel;
        sel.reserve(std::size(kolom));
        for (std::size_t k : kolom) {
            if (k == 0)
                sel.push_back(SelEkspor::Angka(t.Nomor, std::move(teks[k])));
            else if (k == 1)
                sel.push_back(SelEkspor::Angka(t.Tahun, std::move(teks[k])));
            else if (k == 3)
                sel.push_back(SelEkspor::Nilai(t.Nilai, std::move(teks[k])));
            else if (k >= 8 && k <= 19)
                sel.push_back(SelEkspor::Angka(t.Bulan[k - 8], std::move(teks[k])));
            else
                sel.push_back(SelEkspor::Teks(std::move(teks[k])));
        }
        tabel.baris.push_back(std::move(sel));
    }
    return tabel;
}

} // namespace setoran
