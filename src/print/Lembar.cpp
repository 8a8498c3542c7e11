#include "print/Lembar.h"

#include "text/Angka.h"
#include "text/NomorPajak.h"
#include "text/Skala.h"
#include "text/Terbilang.h"

#include <cmath>
#include <functional>
#include <utility>
#include <vector>

namespace setoran {

namespace {

using Kelompok = std::pair<int, int>; // first and last slot number of a group of boxes

// Ends a text cut to fit its box.
const char* const Elipsis = "\u2026";

// The characters of a UTF-8 text, each as its own text, so a comb box never gets half a character.
std::vector<std::string> hurufHuruf(const std::string& teks) {
    std::vector<std::string> hasil;
    for (std::size_t i = 0; i < teks.size();) {
        std::size_t n = 1;
        while (i + n < teks.size() && (static_cast<unsigned char>(teks[i + n]) & 0xC0) == 0x80)
            ++n;
        hasil.push_back(teks.substr(i, n));
        i += n;
    }
    return hasil;
}

std::string hurufBesar(std::string teks) {
    for (char& c : teks)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return teks;
}

bool nihil(const std::string& nilai) {
    return nilai.empty() || nilai == "0";
}

// Whether a text fits where it is to go, in the canvas's current font.
using Muat = std::function<bool(const std::string&)>;

// The longest start of teks that fits with "…" after it; "…" alone when none does. Widths grow with the
// characters kept, so the length is searched by halves.
std::string potong(const std::string& teks, const Muat& muat) {
    const std::vector<std::string> hh = hurufHuruf(teks);
    const auto awal = [&hh](std::size_t n) {
        std::string s;
        for (std::size_t i = 0; i < n; ++i)
            s += hh[i];
        while (!s.empty() && s.back() == ' ')
            s.pop_back();
        return s + Elipsis;
    };
    std::size_t bisa = 0, tidak = hh.size() + 1;
    while (tidak - bisa > 1) {
        const std::size_t n = (bisa + tidak) / 2;
        (muat(awal(n)) ? bisa : tidak) = n;
    }
    return awal(bisa);
}

class Penggambar {
public:
    Penggambar(Canvas& canvas, const IsiLembar& isi, const GayaLembar& gaya)
        : m_c(canvas), m_isi(isi), m_f(gaya.faktor), m_tebal(gaya.tebalGaris) {}

    void gambar() {
        m_left = S(100);
        m_top = S(100);
        m_right = S(2350);
        m_bottom = S(3220);
        m_row = m_top;
        // More than half the thickest pen, so a fitted text never touches the line that bounds it.
        m_jarak = S(10);
        // The emblem panel is 100 x 100 pixels; the rectangle's right and bottom are absolute edges.
        m_c.picture(Gambar::Lambang, 100, 100, {S(100) + S(40), S(100) + S(25), 100 * S(4), 100 * S(4)});
        // The thickness counts dots at 300 dots per inch, so a line is as thick in millimetres on every device.
        m_c.pen(S(m_tebal));
        kepala();
        wajibPajak();
        kode();
        masaPajak();
        ketetapan();
        jumlah();
        tandaTangan();
        validasi();
    }

private:
    std::int32_t S(std::int32_t n) const { return SkalaCetak(n, m_f); }

    void garis(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) { m_c.line(x1, y1, x2, y2); }
    void melintang(std::int32_t y) { garis(m_left, y, m_right, y); }

    // Fitting a text tries several sizes; a font already set is not set again.
    void huruf(int ukuran, bool tebal = false, bool miring = false) {
        if (ukuran == m_ukuran && tebal == m_hurufTebal && miring == m_hurufMiring)
            return;
        m_ukuran = ukuran;
        m_hurufTebal = tebal;
        m_hurufMiring = miring;
        m_c.font(HurufLembar, ukuran, tebal, miring);
    }
    void tulis(std::int32_t x, std::int32_t y, const std::string& teks, int ukuran, bool tebal = false,
               bool miring = false) {
        huruf(ukuran, tebal, miring);
        m_c.text(x, y, teks);
    }
    // A text of the user's data, a catalogue or the copy state, at y and at the x that letak gives for its width,
    // between kiri and kanan. It keeps its size when it fits, else it takes the largest smaller size that fits,
    // down to UkuranTerkecil; only in that size is it cut.
    void tulisMuat(std::int32_t y, const std::string& teks, std::int32_t kiri, std::int32_t kanan, int ukuran,
                   bool tebal, const std::function<std::int32_t(std::int32_t)>& letak) {
        const Muat muat = [&](const std::string& s) {
            const std::int32_t w = m_c.textWidth(s);
            const std::int32_t x = letak(w);
            return x >= kiri && x + w <= kanan;
        };
        std::string tampil = teks;
        for (int u = ukuran;; --u) {
            huruf(u, tebal);
            if (muat(teks))
                break;
            if (u <= UkuranTerkecil) {
                tampil = potong(teks, muat);
                break;
            }
        }
        m_c.text(letak(m_c.textWidth(tampil)), y, tampil);
    }
    // Such a text at (x, y) in a box whose right edge is the line at tepi.
    void tulisDalam(std::int32_t x, std::int32_t y, const std::string& teks, std::int32_t tepi, int ukuran,
                    bool tebal = false) {
        tulisMuat(y, teks, x, tepi - m_jarak, ukuran, tebal, [x](std::int32_t) { return x; });
    }
    // Such a text centred in the right column of the signature band, bold size 10.
    void tulisTengahKanan(std::int32_t y, const std::string& teks) {
        tulisMuat(y, teks, garisTengah() + m_jarak, m_right - m_jarak, 10, true,
                  [this](std::int32_t w) { return tengahKanan(w); });
    }

    // A bold label with its bold ":" at left + S(330).
    void label(std::int32_t y, const std::string& teks) {
        tulis(m_left + S(50), y, teks, 12, true);
        tulis(m_left + S(330), y, ":", 12, true);
    }

    // One character per box: characters first, then per group its bottom line, slot lines and closing line.
    void sisir(std::int32_t x0, std::int32_t y, std::int32_t p, const std::vector<Kelompok>& kelompok,
               const std::string& teks) {
        const std::vector<std::string> hh = hurufHuruf(teks);
        std::size_t k = 0;
        // A box ends at the next slot's line, the last one of a group at the group's closing line.
        for (const auto& [a, b] : kelompok)
            for (int n = a; n <= b; ++n, ++k)
                if (k < hh.size())
                    tulisDalam(x0 + n * p, y, hh[k], n < b ? x0 + (n + 1) * p - S(20) : x0 + b * p + S(50), 12);
        for (const auto& [a, b] : kelompok) {
            garis(x0 + a * p - S(20), y + S(70), x0 + b * p + S(50), y + S(70));
            for (int n = a; n <= b; ++n)
                garis(x0 + n * p - S(20), y, x0 + n * p - S(20), y + S(70));
            garis(x0 + b * p + S(50), y, x0 + b * p + S(50), y + S(70));
        }
    }

    // The right column's centring of a text w dots wide: a rounded on its own, halves to the even neighbour.
    std::int32_t tengahKanan(std::int32_t w) const {
        const double a = std::nearbyint(((m_right - (m_right - m_left) / 2.0) - w) / 2.0);
        return m_left + static_cast<std::int32_t>((m_right - m_left) / 2) + static_cast<std::int32_t>(a);
    }
    // The line between the two columns of the signature band.
    std::int32_t garisTengah() const { return m_left + (m_left + m_right) / 2; }
    std::int32_t tengahLembar(const std::string& teks) {
        const double w = m_c.textWidth(teks);
        return m_left + static_cast<std::int32_t>(std::nearbyint((m_right - m_left - w) / 2.0));
    }

    void kepala() {
        garis(m_left, m_top, m_right, m_top);
        garis(m_left + S(1000), m_top, m_left + S(1000), S(400));
        garis(m_left + S(1760), m_top, m_left + S(1760), S(400));
        tulis(m_left + S(330), S(185), "KEMENTERIAN KEUANGAN R.I.", 10);
        tulis(m_left + S(330), S(265), "DIREKTORAT JENDERAL PAJAK", 10);
        tulis(S(1130), S(150), "SURAT SETORAN PAJAK", 14);
        tulis(S(1310), S(225), "(SSP)", 30);
        tulis(S(1880), S(200), "LEMBAR", 12);
        tulis(S(2210), S(120), m_isi.NomorLembar, 36);
        garis(m_right - S(30), S(130), m_right - S(170), S(130));
        garis(m_right - S(30), S(280), m_right - S(170), S(280));
        garis(m_right - S(30), S(130), m_right - S(30), S(280));
        garis(m_right - S(170), S(130), m_right - S(170), S(280));
        const std::string& n = m_isi.NomorLembar;
        if (n == "1" || n == "2") {
            tulisDalam(S(1880), S(320), m_isi.Keterangan1, m_right, 12);
        } else if (n == "3" || n == "4" || n == "5") {
            tulisDalam(S(1880), S(290), m_isi.Keterangan1, m_right, n == "5" ? 10 : 12);
            tulisDalam(S(1880), S(340), m_isi.Keterangan2, m_right, 12);
        }
        melintang(m_top + S(300));
    }

    void wajibPajak() {
        m_row = S(450);
        label(m_row, "NPWP");
        tulis(m_left + S(50), m_row + S(80), "Diisi sesuai dengan Nomor Pokok Wajib Pajak yang dimiliki", 8, false,
              true);
        // A 16-digit NPWP has no groups: its boxes stand side by side from the 15-digit form's first box.
        if (hurufHuruf(m_isi.npwp).size() == 16)
            sisir(m_left + S(350), m_row, S(70), {{1, 16}}, m_isi.npwp);
        else
            sisir(m_left + S(350), m_row, S(70), {{1, 2}, {4, 6}, {8, 10}, {12, 12}, {14, 16}, {18, 20}}, m_isi.npwp);
        m_row += S(180);
        label(m_row, "NAMA WP");
        tulisDalam(m_left + S(420), m_row, m_isi.namaWP, m_right, 12);
        m_row += S(100);
        label(m_row, "ALAMAT");
        tulisDalam(m_left + S(420), m_row, m_isi.alamat1, m_right, 12);
        m_row += S(80);
        tulisDalam(m_left + S(420), m_row, m_isi.alamat2, m_right, 12);
        m_row += S(70);
        melintang(m_row);
        m_row += S(100);
        label(m_row, "NOP");
        tulis(m_left + S(50), m_row + S(80), "Diisi sesuai dengan Nomor Objek Pajak", 8);
        sisir(m_left + S(350), m_row, S(70), {{1, 2}, {4, 5}, {7, 9}, {11, 13}, {15, 17}, {19, 22}, {24, 24}},
              m_isi.nop);
        m_row += S(180);
        label(m_row, "Alamat OP");
        tulisDalam(m_left + S(420), m_row, m_isi.alamatOP1, m_right, 12);
        m_row += S(80);
        tulisDalam(m_left + S(420), m_row, m_isi.alamatOP2, m_right, 12);
        m_row += S(70);
        melintang(m_row);
    }

    void kode() {
        garis(m_left + S(1100), m_row, m_left + S(1100), m_row + S(350));
        m_row += S(50);
        tulis(m_left + S(100), m_row, "Kode Akun Pajak", 12);
        tulis(m_left + S(670), m_row, "Kode Jenis Setoran", 12);
        tulis(m_left + S(1500), m_row, "Uraian Pembayaran", 12);
        std::int32_t y2 = m_row + S(30);
        for (const std::string* uraian : {&m_isi.uraian1, &m_isi.uraian2, &m_isi.uraian3}) {
            y2 += S(60);
            tulisDalam(m_left + S(1120), y2, *uraian, m_right, 12);
        }
        m_row += S(150);
        sisir(m_left + S(50), m_row, S(90), {{0, 5}}, m_isi.kodeAkun);
        sisir(m_left + S(750), m_row, S(90), {{0, 2}}, m_isi.kodeJenis);
        m_row += S(150);
        melintang(m_row);
    }

    void masaPajak() {
        static const char* const namaBulan[12] = {"Jan", "Feb", "Mar", "Apr", "Mei", "Jun",
                                                  "Jul", "Ags", "Sep", "Okt", "Nov", "Des"};
        const std::int32_t p = S(150);
        const std::int32_t ujung = m_left + 12 * p - S(20);
        m_row += S(20);
        tulis(m_left + S(800), m_row, "Masa Pajak", 12);
        tulis(m_right - S(300), m_row, "Tahun", 12);
        m_row += S(70);
        garis(m_left, m_row, ujung, m_row);
        huruf(12);
        // The month names stand 10 device dots below the line, unscaled.
        for (int m = 1; m <= 12; ++m)
            m_c.text(m_left + S(20) + (m - 1) * p, m_row + 10, namaBulan[m - 1]);
        for (int m = 1; m <= 12; ++m)
            garis(m_left + m * p - S(20), m_row, m_left + m * p - S(20), m_row + S(190));
        for (int m = 1; m <= 12; ++m)
            if (m_isi.bulan[static_cast<std::size_t>(m - 1)] == "X")
                m_c.text(m_left - S(120) + m * p, m_row + S(110), "X");
        garis(ujung, m_row - S(90), ujung, m_row + S(260));
        m_row += S(90);
        garis(m_left, m_row, ujung, m_row);
        m_row += S(100);
        garis(m_left, m_row, ujung, m_row);
        m_row -= S(100);
        sisirTahun();
        m_row += S(100);
        tulis(m_left + S(1800), m_row, "Diisi Tahun Terutangnya Pajak", 8, false, true);
        m_row += S(20);
        tulis(m_left + S(20), m_row,
              "Beri tanda silang (x) pada kolom bulan sesuai dengan pembayaran untuk masa yang berkenaan", 8, false,
              true);
        m_row += S(50);
        melintang(m_row);
    }

    // The year's comb keeps the form's own offsets: characters 5 dots right of the slot, a shorter
    // closing line.
    void sisirTahun() {
        const std::int32_t x0 = m_left + S(1770);
        const std::int32_t p = S(95);
        const std::int32_t y = m_row;
        const std::vector<std::string> hh = hurufHuruf(m_isi.tahun);
        for (int n = 1; n <= 4 && static_cast<std::size_t>(n) <= hh.size(); ++n)
            tulisDalam(x0 + n * p + 5, y, hh[static_cast<std::size_t>(n - 1)],
                       n < 4 ? x0 + (n + 1) * p - S(20) : x0 + 5 * p - S(50), 12);
        garis(x0 + p - S(20), y + S(70), x0 + 4 * p + S(50), y + S(70));
        for (int n = 1; n <= 4; ++n)
            garis(x0 + n * p - S(20), y, x0 + n * p - S(20), y + S(70));
        garis(x0 + 5 * p - S(50), y, x0 + 5 * p - S(50), y + S(70));
    }

    void ketetapan() {
        m_row += S(50);
        tulis(m_left + S(20), m_row, "Nomor Ketetapan", 12, true);
        tulis(m_left + S(550), m_row, ":", 12, true);
        sisir(m_left + S(600), m_row, S(70), {{0, 4}, {6, 8}, {10, 11}, {13, 15}, {17, 18}}, m_isi.noKetetapan);
        m_row += S(80);
        tulis(m_left + S(20), m_row, "Diisi sesuai Nomor Ketetapan : STP, SKPKB, SKPKBT", 8, false, true);
        m_row += S(50);
        melintang(m_row);
    }

    void jumlah() {
        m_row += S(20);
        tulis(m_left + S(20), m_row, "Jumlah Pembayaran    :", 12, true);
        // The figures end before the hint beside them.
        tulisDalam(m_left + S(600), m_row, nihil(m_isi.nilai) ? "N i h i l" : Ribuan(m_isi.nilai) + ",-",
                   m_left + S(1750), 12, true);
        tulis(m_left + S(1750), m_row, "Diisi dengan rupiah penuh", 10, false, true);
        m_row += S(70);
        // 20 device dots, unscaled.
        tulis(m_left + 20, m_row, "Terbilang :", 10, true);
        terbilang();
        m_row += S(200);
        melintang(m_row);
    }

    void terbilang() {
        const std::int32_t x = m_left + S(300);
        if (nihil(m_isi.nilai)) {
            huruf(10, true);
            m_c.text(x, m_row, "N i h i l");
            return;
        }
        const std::string w = hurufBesar(Terbilang(KeBilangan(m_isi.nilai))) + " RUPIAH";
        // Words keep their trailing space; one more goes between them, so a line has two spaces between words.
        std::vector<std::string> kata;
        std::size_t awal = 0;
        for (std::size_t sp = w.find(' '); sp != std::string::npos; sp = w.find(' ', awal)) {
            kata.push_back(w.substr(awal, sp + 1 - awal));
            awal = sp + 1;
        }
        kata.push_back(w.substr(awal));

        // The width is compared with the position left + S(1800), as the form has it.
        const Muat muat = [this](const std::string& s) { return m_c.textWidth(s) <= m_left + S(1800); };
        // In u points lines stand S(6 u) apart, S(60) in the form's 10, and a line needs S(5 u) of height (1.2 em,
        // room for Times New Roman's 1.11 and a fallback serif's). The last line must end above the band's closing
        // line, S(200) below the first, so words that need more lines than that are drawn smaller.
        for (int u = 10;; --u) {
            huruf(u, true);
            const std::vector<std::string> baris = bungkus(kata, muat);
            const std::int32_t langkah = S(6 * u);
            std::size_t muatBaris = 1;
            while (muatBaris < baris.size() && static_cast<std::int32_t>(muatBaris) * langkah + S(5 * u) <= S(200))
                ++muatBaris;
            if (muatBaris == baris.size() || u <= UkuranTerkecil) {
                for (std::size_t i = 0; i < muatBaris; ++i) {
                    const bool terakhir = i + 1 == muatBaris && muatBaris < baris.size();
                    m_c.text(x, m_row + static_cast<std::int32_t>(i) * langkah,
                             terakhir ? potong(baris[i], muat) : baris[i]);
                }
                return;
            }
        }
    }

    // The form's line breaking: a word goes to a new line when the line with it would not fit.
    static std::vector<std::string> bungkus(const std::vector<std::string>& kata, const Muat& muat) {
        std::vector<std::string> baris;
        std::string b;
        for (const std::string& k : kata) {
            const std::size_t panjang = b.size();
            b += k + " ";
            if (!muat(b)) {
                baris.push_back(b.substr(0, panjang));
                b = k;
            }
        }
        baris.push_back(b);
        return baris;
    }

    void tandaTangan() {
        m_row += S(20);
        tulis(m_left + S(100), m_row, "Diterima oleh Kantor Penerima Pembayaran", 10, true);
        tulis(m_left + S(1580), m_row, "Wajib Pajak/Penyetor", 10, true);
        m_row += S(50);
        tulis(m_left + S(200), m_row, "Tanggal \u2026\u2026\u2026\u2026\u2026\u2026\u2026\u2026\u2026", 10, true);
        tulisTengahKanan(m_row, m_isi.kota + ", Tanggal " + m_isi.tanggal);
        m_row += S(50);
        tulis(m_left + S(300), m_row, "Cap dan tanda tangan", 8, false, true);
        tulis(m_left + S(1600), m_row, "  Cap dan tanda tangan", 8, false, true);
        m_row += S(230);
        tulis(m_left + S(100), m_row,
              "Nama Jelas : \u2026\u2026\u2026\u2026\u2026\u2026\u2026\u2026\u2026\u2026\u2026\u2026\u2026\u2026\u2026"
              "\u2026\u2026\u2026",
              10, true);
        tulisTengahKanan(m_row, m_isi.ttd);
        stempel();
        m_row += S(70);
        garis(garisTengah(), m_row, garisTengah(), m_row - S(420));
        melintang(m_row);
    }

    // A missing or unreadable stamp picture is the normal case: the area stays blank and the sheet goes on.
    void stempel() {
        try {
            m_c.picture(Gambar::Stempel, 211, 118, {S(100) + S(1470), S(100) + S(2500), 211 * S(10), 118 * S(24)});
        } catch (const std::exception&) {
        }
    }

    void validasi() {
        m_row += S(20);
        const std::string terimaKasih = "\"Terima Kasih Telah Membayar Pajak - Pajak Untuk Pembangunan Bangsa\"";
        huruf(10);
        m_c.text(tengahLembar(terimaKasih), m_row, terimaKasih);
        m_row += S(70);
        const std::string ruang = "Ruang Validasi Kantor Penerima Pembayaran";
        huruf(10, true);
        m_c.text(tengahLembar(ruang), m_row, ruang);
        bukti();
        tulis(m_left + S(10), m_bottom - S(50), "F.2.0.32.01", 8);
        garis(m_left, m_bottom, m_right, m_bottom);
        garis(m_left, m_top, m_left, m_bottom);
        garis(m_right, m_top, m_right, m_bottom);
    }

    // The proof of payment below the validation title, one line per field that is there, in the small font.
    // Four lines S(40) apart fit between the title's cell and the frame's bottom edge; the block stands in the
    // middle of the sheet, clear of the form code at the left.
    void bukti() {
        const std::pair<const char*, std::string> medan[] = {
            {"NTPN", m_isi.ntpn},
            {"Kode Billing", m_isi.kodeBilling},
            {"NTB", m_isi.ntb},
            {"Tanggal Bayar", tanggalBayar(m_isi.tanggalBayar)},
        };
        std::int32_t y = m_row + S(55);
        for (const auto& [label, nilai] : medan) {
            if (nilai.empty())
                continue;
            tulis(m_left + S(800), y, label, 8, true);
            tulis(m_left + S(1060), y, ":", 8, true);
            tulisDalam(m_left + S(1090), y, nilai, m_right, 8);
            y += S(40);
        }
    }

    // A payment date YYYY-MM-DD in the order Indonesian receipts write it, DD-MM-YYYY; anything else as it is.
    static std::string tanggalBayar(const std::string& iso) {
        if (!tanggalSah(iso))
            return iso;
        return iso.substr(8, 2) + "-" + iso.substr(5, 2) + "-" + iso.substr(0, 4);
    }

    Canvas& m_c;
    const IsiLembar& m_isi;
    float m_f;
    int m_tebal;
    std::int32_t m_left = 0;
    std::int32_t m_top = 0;
    std::int32_t m_right = 0;
    std::int32_t m_bottom = 0;
    std::int32_t m_row = 0;
    std::int32_t m_jarak = 0; // the least room between a fitted text and its box's edge
    int m_ukuran = 0;         // the font last set
    bool m_hurufTebal = false;
    bool m_hurufMiring = false;
};

} // namespace

void setelLembar(IsiLembar& isi, int lembar) {
    static const char* const keterangan[5][2] = {
        {"Untuk Arsip WP", nullptr},
        {"Untuk KPPN", nullptr},
        {"Untuk Dilaporkan Oleh", "Wajib Pajak ke KPP"},
        {"Untuk Bank Persepsi/", "Kantor Pos dan Giro"},
        {"Untuk Arsip Wajib Pungut", "Atau Pihak Lain"},
    };
    if (lembar < 1 || lembar > 5)
        return;
    const auto& k = keterangan[lembar - 1];
    isi.NomorLembar = std::to_string(lembar);
    isi.Keterangan1 = k[0];
    if (k[1])
        isi.Keterangan2 = k[1];
}

std::string judulLembar(const std::string& judul, int lembar) {
    return judul + " Hal " + std::to_string(lembar);
}

void gambarLembar(Canvas& canvas, const IsiLembar& isi, const GayaLembar& gaya) {
    Penggambar(canvas, isi, gaya).gambar();
}

namespace {

class KanvasKosong : public Canvas {
public:
    void line(std::int32_t, std::int32_t, std::int32_t, std::int32_t) override {}
    void text(std::int32_t, std::int32_t, const std::string&) override {}
    std::int32_t textWidth(const std::string&) override { return 0; }
    void font(const std::string&, int, bool, bool) override {}
    void pen(int) override {}
    bool picture(Gambar, int, int, const Kotak&) override { return false; }
};

} // namespace

void periksaLembar(const IsiLembar& isi) {
    KanvasKosong kosong;
    gambarLembar(kosong, isi, {});
}

namespace {

// Dots at dpi in cm with one decimal and a decimal comma, the way the messages write 27,9 cm.
std::string cm(std::int32_t titik, int dpi) {
    const long mm = std::lround(titik * 25.4 / dpi);
    return std::to_string(mm / 10) + "," + std::to_string(mm % 10);
}

std::string kertasDipilih(const UkuranKertas& k) {
    return "kertas yang dipilih " + cm(k.lebar, k.dpi) + " x " + cm(k.tinggi, k.dpi) + " cm";
}

} // namespace

std::optional<std::string> Pkertas(const UkuranKertas& kertas) {
    if (kertas.tinggi < SkalaCetak(3220, FaktorCetak(kertas.dpi)))
        return "Panjang kertas kurang dari 27,9 cm (Letter): " + kertasDipilih(kertas);
    return std::nullopt;
}

std::optional<std::string> Lkertas(const UkuranKertas& kertas) {
    if (kertas.lebar < SkalaCetak(2350, FaktorCetak(kertas.dpi)))
        return "Lebar kertas kurang dari 21 cm (A4): " + kertasDipilih(kertas);
    return std::nullopt;
}

} // namespace setoran
