#include "print/Lembar.h"

#include "text/Angka.h"
#include "text/Skala.h"
#include "text/Terbilang.h"

#include <cmath>
#include <utility>
#include <vector>

namespace setoran {

namespace {

using Kelompok = std::pair<int, int>; // first and last slot number of a group of boxes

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

    void huruf(int ukuran, bool tebal = false, bool miring = false) { m_c.font(HurufLembar, ukuran, tebal, miring); }
    void tulis(std::int32_t x, std::int32_t y, const std::string& teks, int ukuran, bool tebal = false,
               bool miring = false) {
        huruf(ukuran, tebal, miring);
        m_c.text(x, y, teks);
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
        huruf(12);
        std::size_t k = 0;
        for (const auto& [a, b] : kelompok)
            for (int n = a; n <= b; ++n, ++k)
                if (k < hh.size())
                    m_c.text(x0 + n * p, y, hh[k]);
        for (const auto& [a, b] : kelompok) {
            garis(x0 + a * p - S(20), y + S(70), x0 + b * p + S(50), y + S(70));
            for (int n = a; n <= b; ++n)
                garis(x0 + n * p - S(20), y, x0 + n * p - S(20), y + S(70));
            garis(x0 + b * p + S(50), y, x0 + b * p + S(50), y + S(70));
        }
    }

    // The right column's centring: a rounded on its own, halves to the even neighbour.
    std::int32_t tengahKanan(const std::string& teks) {
        const double w = m_c.textWidth(teks);
        const double a = std::nearbyint(((m_right - (m_right - m_left) / 2.0) - w) / 2.0);
        return m_left + static_cast<std::int32_t>((m_right - m_left) / 2) + static_cast<std::int32_t>(a);
    }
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
            tulis(S(1880), S(320), m_isi.Keterangan1, 12);
        } else if (n == "3" || n == "4" || n == "5") {
            tulis(S(1880), S(290), m_isi.Keterangan1, n == "5" ? 10 : 12);
            tulis(S(1880), S(340), m_isi.Keterangan2, 12);
        }
        melintang(m_top + S(300));
    }

    void wajibPajak() {
        m_row = S(450);
        label(m_row, "NPWP");
        tulis(m_left + S(50), m_row + S(80), "Diisi sesuai dengan Nomor Pokok Wajib Pajak yang dimiliki", 8, false,
              true);
        sisir(m_left + S(350), m_row, S(70), {{1, 2}, {4, 6}, {8, 10}, {12, 12}, {14, 16}, {18, 20}}, m_isi.npwp);
        m_row += S(180);
        label(m_row, "NAMA WP");
        tulis(m_left + S(420), m_row, m_isi.namaWP, 12);
        m_row += S(100);
        label(m_row, "ALAMAT");
        tulis(m_left + S(420), m_row, m_isi.alamat1, 12);
        m_row += S(80);
        tulis(m_left + S(420), m_row, m_isi.alamat2, 12);
        m_row += S(70);
        melintang(m_row);
        m_row += S(100);
        label(m_row, "NOP");
        tulis(m_left + S(50), m_row + S(80), "Diisi sesuai dengan Nomor Objek Pajak", 8);
        sisir(m_left + S(350), m_row, S(70), {{1, 2}, {4, 5}, {7, 9}, {11, 13}, {15, 17}, {19, 22}, {24, 24}},
              m_isi.nop);
        m_row += S(180);
        label(m_row, "Alamat OP");
        tulis(m_left + S(420), m_row, m_isi.alamatOP1, 12);
        m_row += S(80);
        tulis(m_left + S(420), m_row, m_isi.alamatOP2, 12);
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
            tulis(m_left + S(1120), y2, *uraian, 12);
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
        huruf(12);
        for (int n = 1; n <= 4 && static_cast<std::size_t>(n) <= hh.size(); ++n)
            m_c.text(x0 + n * p + 5, y, hh[static_cast<std::size_t>(n - 1)]);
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
        tulis(m_left + S(600), m_row, nihil(m_isi.nilai) ? "N i h i l" : Ribuan(m_isi.nilai) + ",-", 12, true);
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
        huruf(10, true);
        if (nihil(m_isi.nilai)) {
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

        std::string baris;
        std::int32_t y2 = m_row;
        for (const std::string& k : kata) {
            const std::size_t panjang = baris.size();
            baris += k + " ";
            // The width is compared with the position left + S(1800), as the form has it.
            if (m_c.textWidth(baris) > m_left + S(1800)) {
                m_c.text(x, y2, baris.substr(0, panjang));
                baris = k;
                y2 += S(60);
            }
        }
        m_c.text(x, y2, baris);
    }

    void tandaTangan() {
        m_row += S(20);
        tulis(m_left + S(100), m_row, "Diterima oleh Kantor Penerima Pembayaran", 10, true);
        tulis(m_left + S(1580), m_row, "Wajib Pajak/Penyetor", 10, true);
        m_row += S(50);
        tulis(m_left + S(200), m_row, "Tanggal \u2026\u2026\u2026\u2026\u2026\u2026\u2026\u2026\u2026", 10, true);
        const std::string tempat = m_isi.kota + ", Tanggal " + m_isi.tanggal;
        huruf(10, true);
        m_c.text(tengahKanan(tempat), m_row, tempat);
        m_row += S(50);
        tulis(m_left + S(300), m_row, "Cap dan tanda tangan", 8, false, true);
        tulis(m_left + S(1600), m_row, "  Cap dan tanda tangan", 8, false, true);
        m_row += S(230);
        tulis(m_left + S(100), m_row,
              "Nama Jelas : \u2026\u2026\u2026\u2026\u2026\u2026\u2026\u2026\u2026\u2026\u2026\u2026\u2026\u2026\u2026"
              "\u2026\u2026\u2026",
              10, true);
        huruf(10, true);
        m_c.text(tengahKanan(m_isi.ttd), m_row, m_isi.ttd);
        stempel();
        m_row += S(70);
        const std::int32_t tengah = m_left + (m_left + m_right) / 2;
        garis(tengah, m_row, tengah, m_row - S(420));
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
        tulis(m_left + S(10), m_bottom - S(50), "F.2.0.32.01", 8);
        garis(m_left, m_bottom, m_right, m_bottom);
        garis(m_left, m_top, m_left, m_bottom);
        garis(m_right, m_top, m_right, m_bottom);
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
