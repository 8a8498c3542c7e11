#include "report/Impor.h"

#if SETORAN_XLSX
#include "store/Berkas.h"
#include "text/Angka.h"

#include <expat.h>
#include <unzip.h>

#include <charconv>
#include <cmath>
#include <exception>
#include <memory>
#include <new>
#endif

namespace setoran {

#if SETORAN_XLSX

namespace {

std::string mib(std::uint64_t n) {
    return std::to_string(n >> 20) + " MiB";
}

// ---- the zip archive, read through Berkas ----

struct ArsipBerkas {
    Berkas berkas;
    std::uint64_t ukuran = 0;
    std::uint64_t posisi = 0;
    bool galat = false;
};

voidpf ZCALLBACK bukaArsip(voidpf opaque, const void*, int) {
    return opaque;
}

uLong ZCALLBACK bacaArsip(voidpf, voidpf stream, void* buf, uLong size) {
    auto* a = static_cast<ArsipBerkas*>(stream);
    const std::int64_t n = a->berkas.baca(buf, size, static_cast<std::int64_t>(a->posisi));
    if (n < 0) {
        a->galat = true;
        return 0;
    }
    a->posisi += static_cast<std::uint64_t>(n);
    return static_cast<uLong>(n);
}

uLong ZCALLBACK tulisArsip(voidpf, voidpf, const void*, uLong) {
    return 0;
}

ZPOS64_T ZCALLBACK posisiArsip(voidpf, voidpf stream) {
    return static_cast<ArsipBerkas*>(stream)->posisi;
}

long ZCALLBACK geserArsip(voidpf, voidpf stream, ZPOS64_T offset, int origin) {
    auto* a = static_cast<ArsipBerkas*>(stream);
    const std::uint64_t dasar = origin == ZLIB_FILEFUNC_SEEK_SET   ? 0
                                : origin == ZLIB_FILEFUNC_SEEK_CUR ? a->posisi
                                                                   : a->ukuran;
    // Past the end reads nothing; a position that no file has is refused.
    if (offset > (std::uint64_t{1} << 62) || dasar > (std::uint64_t{1} << 62))
        return -1;
    a->posisi = dasar + offset;
    return 0;
}

int ZCALLBACK tutupArsip(voidpf, voidpf) {
    return 0;
}

int ZCALLBACK galatArsip(voidpf, voidpf stream) {
    return static_cast<ArsipBerkas*>(stream)->galat ? 1 : 0;
}

GalatImpor bukanBuku(const std::string& sebab) {
    return GalatImpor(0, "", "bukan buku kerja .xlsx yang terbaca: " + sebab);
}

class Arsip {
public:
    explicit Arsip(const std::string& jalur) {
        if (!m_isi.berkas.buka(jalur, Berkas::Mode::BacaSaja))
            throw IoError("File tidak dapat dibuka: " + jalur + ": " + m_isi.berkas.sebab());
        Berkas::Keadaan keadaan;
        if (!m_isi.berkas.keadaan(keadaan))
            throw IoError("File tidak dapat dibaca: " + jalur + ": " + m_isi.berkas.sebab());
        m_isi.ukuran = static_cast<std::uint64_t>(keadaan.ukuran);
        zlib_filefunc64_def fungsi{};
        fungsi.zopen64_file = bukaArsip;
        fungsi.zread_file = bacaArsip;
        fungsi.zwrite_file = tulisArsip;
        fungsi.ztell64_file = posisiArsip;
        fungsi.zseek64_file = geserArsip;
        fungsi.zclose_file = tutupArsip;
        fungsi.zerror_file = galatArsip;
        fungsi.opaque = &m_isi;
        m_zip.reset(unzOpen2_64(jalur.c_str(), &fungsi));
        if (m_isi.galat)
            throw IoError("File tidak dapat dibaca: " + jalur + ": " + m_isi.berkas.sebab());
        if (!m_zip)
            throw bukanBuku("arsip zip rusak");
        unz_global_info64 info{};
        if (unzGetGlobalInfo64(m_zip.get(), &info) != UNZ_OK || info.number_entry > BatasIsiZip)
            throw bukanBuku("lebih dari " + std::to_string(BatasIsiZip) + " bagian");
    }
    Arsip(const Arsip&) = delete;
    Arsip& operator=(const Arsip&) = delete;

    bool ada(const std::string& nama) { return unzLocateFile(m_zip.get(), nama.c_str(), 1) == UNZ_OK; }

    /// Hands the unpacked bytes of the part to f, piece by piece, at most BatasBagian of them.
    template <typename F> void baca(const std::string& nama, F f) {
        unzFile zip = m_zip.get();
        if (!ada(nama))
            throw bukanBuku("bagian " + nama + " tidak ada");
        unz_file_info64 info{};
        if (unzGetCurrentFileInfo64(zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
            throw bukanBuku("bagian " + nama + " rusak");
        if (info.flag & 1U)
            throw bukanBuku("bagian " + nama + " terkunci dengan sandi");
        if (unzOpenCurrentFile(zip) != UNZ_OK)
            throw bukanBuku("bagian " + nama + " tidak dapat dibuka");
        struct Tutup {
            unzFile zip;
            ~Tutup() {
                if (zip)
                    unzCloseCurrentFile(zip);
            }
        } tutup{zip};
        std::vector<char> buf(64 * 1024);
        std::uint64_t jumlah = 0;
        while (true) {
            const int n = unzReadCurrentFile(zip, buf.data(), static_cast<unsigned>(buf.size()));
            if (n < 0)
                throw bukanBuku("bagian " + nama + " rusak");
            if (n == 0)
                break;
            jumlah += static_cast<std::uint64_t>(n);
            if (jumlah > BatasBagian)
                throw GalatImpor(0, "",
                                 "bagian " + nama + " lebih besar dari batas " + mib(BatasBagian) +
                                     " setelah dibuka, tidak dibaca");
            f(std::string_view(buf.data(), static_cast<std::size_t>(n)));
        }
        tutup.zip = nullptr;
        if (unzCloseCurrentFile(zip) != UNZ_OK)
            throw bukanBuku("bagian " + nama + " rusak (CRC tidak cocok)");
    }

private:
    struct TutupZip {
        void operator()(void* zip) const { unzClose(zip); }
    };

    ArsipBerkas m_isi; // before m_zip, which reads through it until closed
    std::unique_ptr<void, TutupZip> m_zip;
};

// ---- XML ----

std::string_view lokal(const XML_Char* nama) {
    const std::string_view n(nama);
    const std::size_t titikDua = n.rfind(':');
    return titikDua == std::string_view::npos ? n : n.substr(titikDua + 1);
}

const XML_Char* atribut(const XML_Char** a, std::string_view nama) {
    for (; *a; a += 2)
        if (nama == a[0])
            return a[1];
    return nullptr;
}

/// A part's XML fed in pieces to the element handlers of a subclass. An error thrown by a handler stops the
/// parser and is thrown again from umpan(); a document type with entity declarations is refused.
class Xml {
public:
    explicit Xml(std::string bagian) : m_bagian(std::move(bagian)), m_p(XML_ParserCreate(nullptr)) {
        if (!m_p)
            throw std::bad_alloc();
        XML_SetUserData(m_p, this);
        XML_SetElementHandler(m_p, mulaiC, selesaiC);
        XML_SetCharacterDataHandler(m_p, teksC);
        XML_SetEntityDeclHandler(m_p, entitasC);
    }
    virtual ~Xml() { XML_ParserFree(m_p); }
    Xml(const Xml&) = delete;
    Xml& operator=(const Xml&) = delete;

    void umpan(std::string_view potongan, bool akhir) {
        // The parser keeps an unfinished tag and scans it again with every piece after it, so a tag as long as a
        // part may be would take hours; no tag of a workbook comes near the limit.
        if (m_diumpan - m_terakhir > BatasTagXml)
            throw bukanBuku("XML bagian " + m_bagian + " memuat satu tag lebih dari " +
                            Ribuan(std::to_string(BatasTagXml)) + " byte, tidak dibaca");
        m_diumpan += potongan.size();
        if (XML_Parse(m_p, potongan.data(), static_cast<int>(potongan.size()), akhir ? XML_TRUE : XML_FALSE) ==
            XML_STATUS_OK)
            return;
        if (m_galat)
            std::rethrow_exception(m_galat);
        throw bukanBuku("XML bagian " + m_bagian + " rusak: " + XML_ErrorString(XML_GetErrorCode(m_p)) + " (baris " +
                        std::to_string(XML_GetCurrentLineNumber(m_p)) + ")");
    }

    /// Parses the whole part nama of the archive.
    void bacaDari(Arsip& arsip) {
        arsip.baca(m_bagian, [this](std::string_view potongan) { umpan(potongan, false); });
        umpan({}, true);
    }

protected:
    virtual void mulai(std::string_view nama, const XML_Char** atribut) = 0;
    virtual void selesai(std::string_view nama) = 0;
    virtual void teks(std::string_view) {}

private:
    template <typename F> static void jaga(void* data, F f) {
        auto* x = static_cast<Xml*>(data);
        if (x->m_galat)
            return;
        x->m_terakhir = static_cast<std::uint64_t>(XML_GetCurrentByteIndex(x->m_p));
        try {
            f(*x);
        } catch (...) {
            // An exception must not pass through the parser's C frames.
            x->m_galat = std::current_exception();
            XML_StopParser(x->m_p, XML_FALSE);
        }
    }
    static void XMLCALL mulaiC(void* data, const XML_Char* nama, const XML_Char** a) {
        jaga(data, [&](Xml& x) {
            // A workbook's parts nest a few levels; one that nests deeper is refused before it costs memory.
            if (++x.m_dalam > BatasKedalamanXml)
                throw bukanBuku("XML bagian " + x.m_bagian + " bersarang lebih dari " +
                                std::to_string(BatasKedalamanXml) + " tingkat, tidak dibaca");
            // Each element costs time however little it holds, and a small workbook can unpack to many millions.
            if (++x.m_elemen > BatasElemenXml)
                throw bukanBuku("XML bagian " + x.m_bagian + " memuat lebih dari " +
                                Ribuan(std::to_string(BatasElemenXml)) + " elemen, tidak dibaca");
            x.mulai(lokal(nama), a);
        });
    }
    static void XMLCALL selesaiC(void* data, const XML_Char* nama) {
        jaga(data, [&](Xml& x) {
            --x.m_dalam;
            x.selesai(lokal(nama));
        });
    }
    static void XMLCALL teksC(void* data, const XML_Char* s, int n) {
        jaga(data, [&](Xml& x) { x.teks({s, static_cast<std::size_t>(n)}); });
    }
    static void XMLCALL entitasC(void* data, const XML_Char*, int, const XML_Char*, int, const XML_Char*,
                                 const XML_Char*, const XML_Char*, const XML_Char*) {
        jaga(data, [](Xml& x) -> void {
            throw bukanBuku("bagian " + x.m_bagian + " memuat deklarasi entitas, yang tidak diterima");
        });
    }

    std::string m_bagian;
    XML_Parser m_p;
    std::exception_ptr m_galat;
    int m_dalam = 0;              // elements open
    std::uint64_t m_elemen = 0;   // elements met
    std::uint64_t m_diumpan = 0;  // bytes fed to the parser
    std::uint64_t m_terakhir = 0; // where the last element or text began
};

// Text of a workbook cell: Excel writes a character XML cannot hold, and "_x" followed by four hex digits and
// "_" itself, as "_xHHHH_".
std::string uraiEscape(std::string teks) {
    if (teks.find("_x") == std::string::npos)
        return teks;
    std::string hasil;
    for (std::size_t i = 0; i < teks.size(); ++i) {
        unsigned kode = 0;
        if (teks.compare(i, 2, "_x") == 0 && i + 6 < teks.size() && teks[i + 6] == '_' &&
            std::from_chars(teks.data() + i + 2, teks.data() + i + 6, kode, 16).ptr == teks.data() + i + 6 &&
            !(kode >= 0xD800 && kode <= 0xDFFF)) {
            if (kode < 0x80) {
                hasil += static_cast<char>(kode);
            } else if (kode < 0x800) {
                hasil += static_cast<char>(0xC0 | (kode >> 6));
                hasil += static_cast<char>(0x80 | (kode & 0x3F));
            } else {
                hasil += static_cast<char>(0xE0 | (kode >> 12));
                hasil += static_cast<char>(0x80 | ((kode >> 6) & 0x3F));
                hasil += static_cast<char>(0x80 | (kode & 0x3F));
            }
            i += 6;
            continue;
        }
        hasil += teks[i];
    }
    return hasil;
}

// A text gathered from the parser's pieces, at most BatasSel bytes.
void tambahTeks(std::string& isi, std::string_view potongan, std::uint64_t baris) {
    if (isi.size() + potongan.size() > BatasSel)
        throw GalatImpor(baris, "",
                         "sel lebih besar dari batas " + std::to_string(BatasSel >> 10) + " KiB, tidak dibaca");
    isi.append(potongan);
}

// xl/workbook.xml: the first sheet and the calendar of the day numbers.
class Buku : public Xml {
public:
    Buku() : Xml("xl/workbook.xml") {}
    std::string idLembar;
    bool tanggal1904 = false;

protected:
    void mulai(std::string_view nama, const XML_Char** a) override {
        if (nama == "workbookPr") {
            const XML_Char* v = atribut(a, "date1904");
            tanggal1904 = v && (std::string_view(v) == "1" || std::string_view(v) == "true");
        } else if (nama == "sheet" && idLembar.empty()) {
            for (; *a; a += 2)
                if (lokal(a[0]) == "id" && std::string_view(a[0]) != "id")
                    idLembar = a[1];
        }
    }
    void selesai(std::string_view) override {}
};

// xl/_rels/workbook.xml.rels: where the first sheet and the shared texts are.
class Relasi : public Xml {
public:
    explicit Relasi(std::string id) : Xml("xl/_rels/workbook.xml.rels"), m_id(std::move(id)) {}
    std::string lembar;
    std::string teksBersama;

protected:
    void mulai(std::string_view nama, const XML_Char** a) override {
        if (nama != "Relationship")
            return;
        const XML_Char* id = atribut(a, "Id");
        const XML_Char* jenis = atribut(a, "Type");
        const XML_Char* target = atribut(a, "Target");
        if (!target)
            return;
        if (id && m_id == id)
            lembar = jalur(target);
        const std::string_view ujung = "/sharedStrings";
        if (jenis && std::string_view(jenis).size() >= ujung.size() &&
            std::string_view(jenis).substr(std::string_view(jenis).size() - ujung.size()) == ujung)
            teksBersama = jalur(target);
    }
    void selesai(std::string_view) override {}

private:
    static std::string jalur(std::string_view target) {
        if (!target.empty() && target.front() == '/')
            return std::string(target.substr(1));
        return "xl/" + std::string(target);
    }
    std::string m_id;
};

// A workbook's shared texts, one after another in one block: a table of many short texts takes what they take.
class DaftarTeks {
public:
    std::size_t size() const { return m_akhir.size(); }
    std::string_view operator[](std::size_t i) const {
        const std::size_t mulai = i == 0 ? 0 : m_akhir[i - 1];
        return std::string_view(m_isi).substr(mulai, m_akhir[i] - mulai);
    }
    void tambah(std::string_view teks) {
        m_isi.append(teks);
        m_akhir.push_back(m_isi.size());
    }

private:
    std::string m_isi;
    std::vector<std::size_t> m_akhir;
};

// The shared texts, each the text of its runs without the phonetic ones.
class TeksBersama : public Xml {
public:
    TeksBersama(std::string bagian, DaftarTeks& teks) : Xml(std::move(bagian)), m_teks(teks) {}

protected:
    void mulai(std::string_view nama, const XML_Char**) override {
        if (nama == "si") {
            m_dalamSi = true;
            m_isi.clear();
        } else if (nama == "t") {
            m_dalamT = true;
        } else if (nama == "rPh") {
            ++m_fonetik;
        }
    }
    void selesai(std::string_view nama) override {
        if (nama == "t") {
            m_dalamT = false;
        } else if (nama == "rPh") {
            --m_fonetik;
        } else if (nama == "si" && m_dalamSi) {
            m_dalamSi = false;
            m_byte += m_isi.size();
            if (m_teks.size() >= BatasJumlahTeksBersama || m_byte > BatasTeksBersama)
                throw GalatImpor(0, "",
                                 "teks bersama buku kerja lebih besar dari batas " + mib(BatasTeksBersama) + " atau " +
                                     std::to_string(BatasJumlahTeksBersama) + " teks, tidak dibaca");
            m_teks.tambah(uraiEscape(std::move(m_isi)));
            m_isi.clear();
        }
    }
    void teks(std::string_view s) override {
        if (m_dalamSi && m_dalamT && m_fonetik == 0)
            tambahTeks(m_isi, s, 0);
    }

private:
    DaftarTeks& m_teks;
    std::string m_isi;
    std::size_t m_byte = 0;
    bool m_dalamSi = false;
    bool m_dalamT = false;
    int m_fonetik = 0;
};

// The worksheet: rows of cells, each row handed on when it ends.
class Lembar : public Xml {
public:
    Lembar(std::string bagian, const DaftarTeks& teks, const TerimaBarisImpor& terima)
        : Xml(std::move(bagian)), m_teksBersama(teks), m_terima(terima) {}

protected:
    void mulai(std::string_view nama, const XML_Char** a) override {
        if (nama == "row") {
            const XML_Char* r = atribut(a, "r");
            m_baris = r ? nomorBaris(r) : m_baris + 1;
            m_dalamBaris = true;
            m_sel.clear();
            m_ukuranBaris = 0;
            m_kolom = 0;
        } else if (nama == "c" && m_dalamBaris) {
            const XML_Char* r = atribut(a, "r");
            m_kolom = r ? nomorKolom(r) : m_kolom + 1;
            if (m_kolom > BatasKolom)
                throw GalatImpor(m_baris, "", "lebih dari " + std::to_string(BatasKolom) + " kolom, tidak dibaca");
            const XML_Char* t = atribut(a, "t");
            m_jenis = t ? t : "n";
            m_dalamSel = true;
            m_isi.clear();
        } else if (nama == "v" && m_dalamSel) {
            m_dalamV = true;
        } else if (nama == "is" && m_dalamSel) {
            m_dalamIs = true;
        } else if (nama == "t" && m_dalamIs) {
            m_dalamT = true;
        } else if (nama == "rPh") {
            ++m_fonetik;
        }
    }

    void selesai(std::string_view nama) override {
        if (nama == "v") {
            m_dalamV = false;
        } else if (nama == "t") {
            m_dalamT = false;
        } else if (nama == "is") {
            m_dalamIs = false;
        } else if (nama == "rPh") {
            --m_fonetik;
        } else if (nama == "c" && m_dalamSel) {
            m_dalamSel = false;
            tutupSel();
        } else if (nama == "row" && m_dalamBaris) {
            m_dalamBaris = false;
            m_terima(m_baris, m_sel);
        }
    }

    void teks(std::string_view s) override {
        if (m_dalamV || (m_dalamIs && m_dalamT && m_fonetik == 0))
            tambahTeks(m_isi, s, m_baris);
    }

private:
    std::uint64_t nomorBaris(std::string_view r) const {
        std::uint64_t n = 0;
        if (r.empty() || r.size() > 9 || std::from_chars(r.data(), r.data() + r.size(), n).ptr != r.data() + r.size())
            throw GalatImpor(m_baris, "", "nomor baris \"" + std::string(r.substr(0, 20)) + "\" tidak sah");
        return n;
    }

    std::size_t nomorKolom(std::string_view r) const {
        std::size_t n = 0;
        std::size_t i = 0;
        for (; i < r.size() && r[i] >= 'A' && r[i] <= 'Z' && i < 3; ++i)
            n = n * 26 + static_cast<std::size_t>(r[i] - 'A' + 1);
        if (i == 0 || (i < r.size() && (r[i] < '0' || r[i] > '9')))
            throw GalatImpor(m_baris, "", "rujukan sel \"" + std::string(r.substr(0, 20)) + "\" tidak sah");
        return n;
    }

    void tutupSel() {
        SelImpor sel;
        if (m_jenis == "s") {
            std::size_t i = 0;
            const auto r = std::from_chars(m_isi.data(), m_isi.data() + m_isi.size(), i);
            if (m_isi.empty() || r.ptr != m_isi.data() + m_isi.size() || i >= m_teksBersama.size())
                throw GalatImpor(m_baris, "", "sel merujuk teks bersama yang tidak ada");
            sel.teks.assign(m_teksBersama[i]);
        } else if (m_jenis == "inlineStr") {
            sel.teks = uraiEscape(m_isi);
        } else if (m_jenis == "n" || m_jenis == "b") {
            if (!m_isi.empty()) {
                double v = 0;
                const auto r = std::from_chars(m_isi.data(), m_isi.data() + m_isi.size(), v);
                if (r.ptr != m_isi.data() + m_isi.size() || !std::isfinite(v))
                    throw GalatImpor(m_baris, "", "angka \"" + m_isi.substr(0, 20) + "\" tidak terbaca");
                sel.angka = v;
                sel.teks = FormatUmum(v);
            }
        } else {
            sel.teks = m_isi; // a formula's text, an error value, a date written out
        }
        m_ukuranBaris += sel.teks.size();
        if (m_ukuranBaris > BatasBaris)
            throw GalatImpor(m_baris, "", "baris lebih besar dari batas " + mib(BatasBaris) + ", tidak dibaca");
        // Cells that name one long shared text again and again would make much of little.
        m_teksLembar += sel.teks.size();
        if (m_teksLembar > BatasTeksLembar)
            throw GalatImpor(m_baris, "",
                             "teks sel lembar kerja lebih besar dari batas " + mib(BatasTeksLembar) + ", tidak dibaca");
        // An empty cell is no cell: a row that names column XFD empty takes no room for the columns before it.
        if (sel.teks.empty() && !sel.angka)
            return;
        if (m_sel.size() < m_kolom)
            m_sel.resize(m_kolom);
        m_sel[m_kolom - 1] = std::move(sel);
    }

    const DaftarTeks& m_teksBersama;
    const TerimaBarisImpor& m_terima;
    std::uint64_t m_teksLembar = 0; // bytes of every cell's text so far
    std::uint64_t m_baris = 0;
    std::size_t m_kolom = 0; // 1 is column A
    std::string m_jenis;
    std::string m_isi;
    std::vector<SelImpor> m_sel;
    std::size_t m_ukuranBaris = 0;
    bool m_dalamBaris = false;
    bool m_dalamSel = false;
    bool m_dalamV = false;
    bool m_dalamIs = false;
    bool m_dalamT = false;
    int m_fonetik = 0;
};

} // namespace

void BacaXlsxImpor(const std::string& jalur, bool& tanggal1904, const TerimaBarisImpor& terima) {
    Arsip arsip(jalur);
    Buku buku;
    buku.bacaDari(arsip);
    if (buku.idLembar.empty())
        throw bukanBuku("buku kerja tanpa lembar kerja");
    tanggal1904 = buku.tanggal1904;
    Relasi relasi(buku.idLembar);
    relasi.bacaDari(arsip);
    if (relasi.lembar.empty())
        throw bukanBuku("lembar kerja pertama tidak ditemukan");
    DaftarTeks teks;
    if (!relasi.teksBersama.empty() && arsip.ada(relasi.teksBersama)) {
        TeksBersama bersama(relasi.teksBersama, teks);
        bersama.bacaDari(arsip);
    }
    Lembar lembar(relasi.lembar, teks, terima);
    lembar.bacaDari(arsip);
}

#else

void BacaXlsxImpor(const std::string& jalur, bool&, const TerimaBarisImpor&) {
    throw Error("Program ini dibuat tanpa .xlsx; pilih .csv: " + jalur);
}

#endif

} // namespace setoran
