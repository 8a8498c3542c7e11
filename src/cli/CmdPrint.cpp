#include "Cetak.h"
#include "Command.h"

#include "dasar/Error.h"
#include "dokumen/Aturan.h"
#include "dokumen/Dokumen.h"
#include "print/DariRekaman.h"
#include "print/Lembar.h"
#include "qtcanvas/QtCanvas.h"
#include "store/CodeFile.h"

#include <QGuiApplication>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <ostream>
#include <thread>
#include <utility>

#ifndef _WIN32
#include <fontconfig/fontconfig.h>
#endif

namespace setoran::cli {

namespace {

struct Pilihan {
    std::string file;
    std::vector<std::uint16_t> nomor; // each once, in the order given
    std::vector<int> lembar;
    std::string pdf;
    int dpi = 300;
};

// A whole decimal number from lo to hi, nothing else.
std::optional<int> bilangan(const std::string& s, int lo, int hi) {
    int v = 0;
    const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    if (s.empty() || r.ec != std::errc() || r.ptr != s.data() + s.size() || v < lo || v > hi)
        return std::nullopt;
    return v;
}

// "1,3,5" in that order, or a range "1-5" / "4-1" walked from its first copy to its last.
std::vector<int> daftarLembar(const std::string& s) {
    const auto salah = [&] {
        return UsageError{"--lembar salah: " + s + " (lembar 1 sampai 5, seperti 1,3,5 atau 4-1)"};
    };
    std::vector<int> hasil;
    const auto strip = s.find('-');
    if (strip != std::string::npos) {
        const auto a = bilangan(s.substr(0, strip), 1, 5);
        const auto b = bilangan(s.substr(strip + 1), 1, 5);
        if (!a || !b)
            throw salah();
        for (int n = *a;; n += *a < *b ? 1 : -1) {
            hasil.push_back(n);
            if (n == *b)
                break;
        }
        return hasil;
    }
    std::size_t awal = 0;
    for (;;) {
        const auto koma = s.find(',', awal);
        const auto n = bilangan(s.substr(awal, koma - awal), 1, 5);
        if (!n)
            throw salah();
        hasil.push_back(*n);
        if (koma == std::string::npos)
            return hasil;
        awal = koma + 1;
    }
}

// "1,5,9", "1-100", "100-1" or a mix such as "1-3,7"; a number named again is printed once.
std::vector<std::uint16_t> daftarNomor(const std::string& s) {
    const auto salah = [&] {
        return UsageError{"--nomor salah: " + s + " (" + PesanNomor + ", seperti 7 atau 1,5,9 atau 1-100)"};
    };
    const auto nomor = [&](const std::string& teks) {
        const auto n = bilangan(teks, 0, 65536);
        if (!n || cekNomor(*n).ada())
            throw salah();
        return *n;
    };
    std::vector<std::uint16_t> hasil;
    std::vector<bool> ada(65536, false);
    const auto tambah = [&](int n) {
        if (!ada[static_cast<std::size_t>(n)])
            hasil.push_back(static_cast<std::uint16_t>(n));
        ada[static_cast<std::size_t>(n)] = true;
    };
    for (std::size_t awal = 0;;) {
        const auto koma = s.find(',', awal);
        const std::string bagian = s.substr(awal, koma == std::string::npos ? std::string::npos : koma - awal);
        const auto strip = bagian.find('-');
        if (strip == std::string::npos) {
            tambah(nomor(bagian));
        } else {
            const int a = nomor(bagian.substr(0, strip));
            const int b = nomor(bagian.substr(strip + 1));
            for (int n = a;; n += a < b ? 1 : -1) {
                tambah(n);
                if (n == b)
                    break;
            }
        }
        if (koma == std::string::npos)
            return hasil;
        awal = koma + 1;
    }
}

Pilihan bacaArgumen(const std::vector<std::string>& args) {
    const Opsi opsi(AturanCetak, args);
    Pilihan p;
    p.file = opsi.posisi(0);
    p.nomor = daftarNomor(*opsi.nilai("--nomor"));
    p.lembar = daftarLembar(*opsi.nilai("--lembar"));
    p.pdf = *opsi.nilai("--pdf");
    if (p.pdf.empty())
        throw UsageError{"--pdf tidak boleh kosong"};
    if (const auto teksDpi = opsi.nilai("--dpi")) {
        const auto dpi = bilangan(*teksDpi, 72, 2400);
        if (!dpi)
            throw UsageError{"--dpi salah: " + *teksDpi + " (titik per inci 72 sampai 2400)"};
        p.dpi = *dpi;
    }
    return p;
}

// The line thickness of the code file beside the data file, 0 without one.
std::uint8_t tebalGaris(const RuangKerja& kerja) {
    CodeFile kode = kerja.fileKode();
    if (!std::filesystem::is_regular_file(std::filesystem::u8path(kode.path())))
        return 0;
    const auto tebal = kode.readThickness();
    return tebal ? tebal->nilai : 0;
}

// Qt's own notes (no runtime folder and the like) are not the command's output; its errors go to the command's
// error stream while a sheet is printed. The handler has no context of its own, hence the pointer.
std::ostream* galatQt = nullptr;

std::mutex galatQtKunci; // the sheets are drawn on several threads

void pesanQt(QtMsgType type, const QMessageLogContext&, const QString& msg) {
    const std::lock_guard<std::mutex> kunci(galatQtKunci);
    if ((type == QtCriticalMsg || type == QtFatalMsg) && galatQt)
        *galatQt << qPrintable(msg) << '\n';
}

class PesanQt {
public:
    explicit PesanQt(std::ostream& galat) {
        galatQt = &galat;
        m_lama = qInstallMessageHandler(pesanQt);
    }
    ~PesanQt() {
        qInstallMessageHandler(m_lama);
        galatQt = nullptr;
    }
    PesanQt(const PesanQt&) = delete;
    PesanQt& operator=(const PesanQt&) = delete;

private:
    QtMessageHandler m_lama = nullptr;
};

#ifndef _WIN32
// Before its first match fontconfig reads some sixty rule files and the caches of every font folder, while the sheet
// uses one family and, for a character that family lacks, the serif fallback. This configuration names only their
// folders and the system's rules that choose among them: Times New Roman where installed, else Liberation Serif,
// which has its metrics; DejaVu Serif as the serif fallback; slight hinting, which sets the advances of the text.
constexpr const char* KonfigurasiHuruf = R"(<?xml version="1.0"?>
<fontconfig>
  <dir>/usr/share/fonts/truetype/msttcorefonts</dir>
  <dir>/usr/share/fonts/truetype/liberation2</dir>
  <dir>/usr/share/fonts/truetype/liberation</dir>
  <dir>/usr/share/fonts/truetype/dejavu</dir>
  <cachedir>/var/cache/fontconfig</cachedir>
  <cachedir prefix="xdg">fontconfig</cachedir>
  <alias binding="same"><family>Times New Roman</family><accept><family>Liberation Serif</family></accept></alias>
  <alias><family>serif</family><prefer><family>DejaVu Serif</family></prefer></alias>
  <match target="pattern"><edit name="hintstyle" mode="assign"><const>hintslight</const></edit></match>
</fontconfig>
)";

// Sets the configuration above as fontconfig's before Qt first starts it, when those folders hold the sheet's family;
// a configuration of the user's own (FONTCONFIG_FILE, FONTCONFIG_PATH) or a system without the family keeps the
// system's. Once a process: Qt's font engines keep what the configuration in use gave them.
void aturHuruf() {
    static bool sudah = false;
    if (std::exchange(sudah, true) || qEnvironmentVariableIsSet("FONTCONFIG_FILE") ||
        qEnvironmentVariableIsSet("FONTCONFIG_PATH"))
        return;
    FcConfig* konfig = FcConfigCreate();
    if (!konfig)
        return;
    bool ada = false;
    if (FcConfigParseAndLoadFromMemory(konfig, reinterpret_cast<const FcChar8*>(KonfigurasiHuruf), FcFalse) &&
        FcConfigBuildFonts(konfig)) {
        const FcFontSet* huruf = FcConfigGetFonts(konfig, FcSetSystem);
        for (int i = 0; huruf && i < huruf->nfont && !ada; ++i) {
            FcChar8* keluarga = nullptr;
            for (int j = 0; FcPatternGetString(huruf->fonts[i], FC_FAMILY, j, &keluarga) == FcResultMatch; ++j)
                ada = ada || std::strcmp(reinterpret_cast<const char*>(keluarga), HurufLembar) == 0 ||
                      std::strcmp(reinterpret_cast<const char*>(keluarga), "Liberation Serif") == 0;
        }
    }
    if (ada)
        FcConfigSetCurrent(konfig);
    FcConfigDestroy(konfig);
}
#endif

// The PDF of each number: TUJUAN itself for one number; for more, TUJUAN with {nomor} replaced by the number, or
// "SSP-<nomor>.pdf" in the folder TUJUAN, made when missing. Nothing is written before every name is known.
std::vector<std::string> namaPdf(const std::string& tujuan, const std::vector<std::uint16_t>& nomor) {
    constexpr std::string_view tanda = "{nomor}";
    std::vector<std::string> hasil;
    if (tujuan.find(tanda) != std::string::npos) {
        for (const std::uint16_t n : nomor) {
            std::string nama = tujuan;
            for (auto i = nama.find(tanda); i != std::string::npos; i = nama.find(tanda, i))
                nama.replace(i, tanda.size(), std::to_string(n));
            hasil.push_back(nama);
        }
        return hasil;
    }
    if (nomor.size() == 1)
        return {tujuan};
    namespace fs = std::filesystem;
    const fs::path folder = fs::u8path(tujuan);
    std::error_code ec;
    if (fs::exists(folder, ec) && !fs::is_directory(folder, ec))
        throw Error("--pdf untuk lebih dari satu nomor harus folder atau pola dengan {nomor}, bukan file: " + tujuan);
    fs::create_directories(folder, ec);
    if (ec)
        throw IoError("Folder tidak dapat dibuat: " + tujuan + ": " + ec.message());
    for (const std::uint16_t n : nomor)
        hasil.push_back((folder / ("SSP-" + std::to_string(n) + ".pdf")).u8string());
    return hasil;
}

} // namespace

int cetak(const std::vector<std::string>& args, std::ostream&, std::ostream& galat) {
    const Pilihan p = bacaArgumen(args);

    // Every payment is found and checked before anything is written; only the taxpayer record and these payments
    // are decoded.
    KerjaFile kerja(p.file);
    Dokumen& data = kerja.pakaiFile(Dokumen::Akses::BacaSaja, false, galat);
    const std::optional<TDataSSP> wp = data.wajibPajak();
    if (!wp)
        throw Error("Data wajib pajak tidak ada di " + p.file);
    std::vector<TDataSSP::Bytes> rekaman;
    rekaman.reserve(p.nomor.size());
    for (const std::uint16_t nomor : p.nomor) {
        const auto pembayaran = data.cariPembayaran(nomor);
        if (!pembayaran)
            throw Error("SSP nomor " + std::to_string(nomor) + " tidak ada di " + p.file);
        rekaman.push_back(pembayaran->asli);
    }
    if (const std::vector<TolakCetak> tolak = periksaCetak(*wp, rekaman); !tolak.empty()) {
        const TolakCetak& salah = tolak.front();
        throw Error(p.nomor.size() == 1 ? salah.temuan.pesan
                                        : "SSP nomor " + std::to_string(salah.nomor) + ": " + salah.temuan.pesan);
    }
    // The document stays open to the end, so no PDF can ever be written over it.
    const std::vector<std::string> nama = namaPdf(p.pdf, p.nomor);
    const std::uint8_t tebal = tebalGaris(kerja.kerja);
    const std::string folder = kerja.kerja.folder();

    // Fonts and images need a GUI application; no display is needed or used. Windows draws text without one on
    // its own platform, which is the one that has the system's fonts.
#ifndef _WIN32
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    aturHuruf();
#endif
    const PesanQt pesan(galat);
    static int argc = 1;
    static char namaProgram[] = "setoran-cli";
    static char* argv[] = {namaProgram, nullptr};
#ifdef _WIN32
    // Qt for Windows registers its window classes once a process and warns when an application is made again: the
    // first stays for the process's later prints.
    static QGuiApplication* const app = new QGuiApplication(argc, argv);
    Q_UNUSED(app);
#else
    QGuiApplication app(argc, argv);
#endif

    // The stamp is the taxpayer's, the same on every sheet.
    const QImage stempel =
        muatStempel(QString::fromStdString(folder),
                    QString::fromStdString(isiLembar(*wp, TDataSSP::decode(rekaman[0].data())).npwp));
    const QString judul = p.lembar.size() == 1 ? QString::fromStdString(judulLembar(JudulProgram, p.lembar.front()))
                                               : QString::fromUtf8(JudulProgram);
    // Many payments are drawn on the machine's cores, each PDF on one thread: its drawing and the fonts it embeds
    // are the cost, and they share only what they read.
    std::vector<QString> file;
    for (const std::string& n : nama)
        file.push_back(QString::fromStdString(n));
    std::size_t tertulis = 0;
    tulisPdfBanyak(
        file, judul, [&](std::size_t i) { return isiLembar(*wp, TDataSSP::decode(rekaman[i].data())); }, p.lembar,
        tebal, stempel, p.dpi, tertulis, std::max(1U, std::thread::hardware_concurrency()));
    return Ok;
}

} // namespace setoran::cli
