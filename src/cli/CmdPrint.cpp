#include "Cetak.h"
#include "Command.h"

#include "dasar/Error.h"
#include "dokumen/Aturan.h"
#include "dokumen/Dokumen.h"
#include "print/DariRekaman.h"
#include "print/Lembar.h"
#include "qtcanvas/QtCanvas.h"
#include "store/CodeFile.h"

#include <QFileInfo>
#include <QGuiApplication>

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <ostream>

namespace setoran::cli {

namespace {

struct Pilihan {
    std::string file;
    std::uint16_t nomor = 0;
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

Pilihan bacaArgumen(const std::vector<std::string>& args) {
    const Opsi opsi(AturanCetak, args);
    Pilihan p;
    p.file = opsi.posisi(0);
    const std::string teksNomor = *opsi.nilai("--nomor");
    const auto nomor = bilangan(teksNomor, 0, 65536);
    if (!nomor || cekNomor(*nomor).ada())
        throw UsageError{"--nomor salah: " + teksNomor + " (" + PesanNomor + ")"};
    p.nomor = static_cast<std::uint16_t>(*nomor);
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

void pesanQt(QtMsgType type, const QMessageLogContext&, const QString& msg) {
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

int print(const std::vector<std::string>& args, std::ostream&, std::ostream& galat) {
    const Pilihan p = bacaArgumen(args);

    // Only the taxpayer record and the one payment are decoded.
    KerjaFile kerja(p.file);
    Dokumen& data = kerja.pakaiFile(Dokumen::Akses::BacaSaja, false, galat);
    const std::optional<TDataSSP> wp = data.wajibPajak();
    if (!wp)
        throw Error("Data wajib pajak tidak ada di " + p.file);
    const auto pembayaran = data.cariPembayaran(p.nomor);
    if (!pembayaran)
        throw Error("SSP nomor " + std::to_string(p.nomor) + " tidak ada di " + p.file);
    // The document stays open to the end, so the PDF can never be written over it.
    const TDataSSP t = TDataSSP::decode(pembayaran->asli.data());
    if (const Temuan salah = cekCetak(*wp, t); salah.ada())
        throw Error(salah.pesan);
    const IsiLembar isi = isiLembar(*wp, t);
    const std::uint8_t tebal = tebalGaris(kerja.kerja);
    const std::string folder = kerja.kerja.folder();

    // Fonts and images need a GUI application; no display is needed or used.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const PesanQt pesan(galat);
    static int argc = 1;
    static char nama[] = "setoran-cli";
    static char* argv[] = {nama, nullptr};
    QGuiApplication app(argc, argv);

    const QImage stempel = muatStempel(QString::fromStdString(folder), QString::fromStdString(isi.npwp));
    const QString judul = p.lembar.size() == 1 ? QString::fromStdString(judulLembar(JudulProgram, p.lembar.front()))
                                               : QString::fromUtf8(JudulProgram);
    tulisPdf(QString::fromStdString(p.pdf), judul, isi, p.lembar, tebal, stempel, p.dpi);
    return Ok;
}

const Register daftar("print", {PerintahCetak, BantuanCetak, print});

} // namespace

} // namespace setoran::cli
