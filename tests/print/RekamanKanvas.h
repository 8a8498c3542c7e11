#pragma once

#include "print/Canvas.h"
#include "print/Lembar.h"
#include "text/Skala.h"

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace setoran::test {

/// One canvas call as the sheet made it.
struct Langkah {
    enum Jenis { Garis, Teks, Huruf, Pena, Gambar };
    explicit Langkah(Jenis j = Teks) : jenis(j) {}
    Jenis jenis;
    std::int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0; // line ends; a text's top left in x1, y1
    std::string teks;
    // The font in force (for texts) or set (for font calls).
    std::string nama;
    int ukuran = 0;
    bool tebal = false;
    bool miring = false;
    int pena = -1;
    setoran::Gambar gambar = setoran::Gambar::Lambang;
    int lebarSumber = 0, tinggiSumber = 0;
    setoran::Kotak tujuan{};
};

/// Number of characters of a UTF-8 text.
inline int jumlahHuruf(const std::string& s) {
    int n = 0;
    for (unsigned char c : s)
        n += (c & 0xC0) != 0x80;
    return n;
}

/// Records every call. Text widths are made up: by default 15/8 dots per character per point of the font size
/// at 300 dots per inch, about the average letter of the sheet's typeface, so texts fit their boxes as on paper.
/// They are scaled with the factor, so a sheet's words wrap the same at every resolution.
class RekamanKanvas : public setoran::Canvas {
public:
    explicit RekamanKanvas(float faktor = 1.0f)
        : lebar([faktor](const std::string& s, int ukuran) {
              return static_cast<std::int32_t>(static_cast<float>(jumlahHuruf(s) * ukuran * 15 / 8) * faktor);
          }) {}

    std::vector<Langkah> langkah;
    /// The width of a text in the font of the given size; replace to pick exact widths.
    std::function<std::int32_t(const std::string&, int)> lebar;
    bool adaStempel = false;   // whether the stamp picture exists
    bool stempelGagal = false; // the stamp picture throws, as an unreadable file may

    void line(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) override {
        Langkah l{Langkah::Garis};
        l.x1 = x1, l.y1 = y1, l.x2 = x2, l.y2 = y2;
        langkah.push_back(l);
    }
    void text(std::int32_t x, std::int32_t y, const std::string& utf8) override {
        Langkah l = m_huruf;
        l.jenis = Langkah::Teks;
        l.x1 = x, l.y1 = y, l.teks = utf8;
        langkah.push_back(l);
    }
    std::int32_t textWidth(const std::string& utf8) override { return lebar(utf8, m_huruf.ukuran); }
    void font(const std::string& name, int sizePt, bool bold, bool italic) override {
        m_huruf = Langkah{Langkah::Huruf};
        m_huruf.nama = name, m_huruf.ukuran = sizePt, m_huruf.tebal = bold, m_huruf.miring = italic;
        langkah.push_back(m_huruf);
    }
    void pen(int width) override {
        Langkah l{Langkah::Pena};
        l.pena = width;
        langkah.push_back(l);
    }
    bool picture(setoran::Gambar which, int sourceW, int sourceH, const setoran::Kotak& dest) override {
        if (which == setoran::Gambar::Stempel && stempelGagal)
            throw std::runtime_error("gambar rusak");
        const bool ada = which == setoran::Gambar::Lambang || adaStempel;
        if (ada) {
            Langkah l{Langkah::Gambar};
            l.gambar = which, l.lebarSumber = sourceW, l.tinggiSumber = sourceH, l.tujuan = dest;
            langkah.push_back(l);
        }
        return ada;
    }

    std::vector<Langkah> semua(Langkah::Jenis jenis) const {
        std::vector<Langkah> hasil;
        for (const Langkah& l : langkah)
            if (l.jenis == jenis)
                hasil.push_back(l);
        return hasil;
    }
    /// Every text drawn with exactly this content.
    std::vector<Langkah> teks(const std::string& isi) const {
        std::vector<Langkah> hasil;
        for (const Langkah& l : langkah)
            if (l.jenis == Langkah::Teks && l.teks == isi)
                hasil.push_back(l);
        return hasil;
    }
    /// Texts drawn with their top at y.
    std::vector<Langkah> teksPadaBaris(std::int32_t y) const {
        std::vector<Langkah> hasil;
        for (const Langkah& l : langkah)
            if (l.jenis == Langkah::Teks && l.y1 == y)
                hasil.push_back(l);
        return hasil;
    }
    bool adaGaris(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) const {
        for (const Langkah& l : langkah)
            if (l.jenis == Langkah::Garis && l.x1 == x1 && l.y1 == y1 && l.x2 == x2 && l.y2 == y2)
                return true;
        return false;
    }

private:
    Langkah m_huruf{Langkah::Huruf};
};

/// A filled-in payment of a taxpayer, copy 1.
inline setoran::IsiLembar contohIsi() {
    setoran::IsiLembar isi;
    isi.npwp = "012345678901234";
    isi.namaWP = "CV Maju Bersama";
    isi.alamat1 = "Jl. Merdeka 10";
    isi.alamat2 = "Bandung 40111";
    isi.nop = "123456789012345678";
    isi.alamatOP1 = "Jl. Asia Afrika 5";
    isi.alamatOP2 = "Bandung";
    isi.kota = "Bandung";
    isi.kodeAkun = "411128";
    isi.kodeJenis = "420";
    isi.uraian1 = "PPh Final PP46";
    isi.uraian2 = "Masa Mei";
    isi.uraian3 = "Tahun 2026";
    isi.bulan[4] = "X";
    isi.tahun = "2026";
    isi.noKetetapan = "123456789012345";
    isi.nilai = "1000000";
    isi.tanggal = "15 Juni 2026";
    isi.ttd = "Budi Santoso";
    setoran::setelLembar(isi, 1);
    return isi;
}

/// The payment of contohIsi made by a taxpayer with a 16-digit NPWP (a NIK), with its whole proof.
inline setoran::IsiLembar contohIsiBukti() {
    setoran::IsiLembar isi = contohIsi();
    isi.npwp = "3201234567890123";
    isi.kodeBilling = "123456789012345";
    isi.ntpn = "A1B2C3D4E5F6G7H8";
    isi.ntb = "BNI0123456789ABCDEFG";
    isi.tanggalBayar = "2026-06-17";
    return isi;
}

/// The sheet drawn at dpi dots per inch on a recording canvas.
inline RekamanKanvas gambar(const setoran::IsiLembar& isi, int dpi = 300, std::uint8_t tebal = 0,
                            bool adaStempel = false) {
    const float faktor = setoran::FaktorCetak(dpi);
    RekamanKanvas c(faktor);
    c.adaStempel = adaStempel;
    setoran::gambarLembar(c, isi, {faktor, tebal});
    return c;
}

} // namespace setoran::test
