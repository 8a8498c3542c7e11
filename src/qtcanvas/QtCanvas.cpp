#include "qtcanvas/QtCanvas.h"

#include "dasar/Error.h"
#include "store/Berkas.h"
#include "store/PenggantiBerkas.h"
#include "text/NomorPajak.h"
#include "text/Skala.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPen>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <exception>
#include <string>
#include <thread>

// The picture lives in a static library; its resource must be registered by hand, outside any namespace.
static void muatSumber() {
    Q_INIT_RESOURCE(cetak);
}

namespace {

// A panel of w x h pixels, white, with the picture stretched onto it at (x, y) in pw x ph pixels.
QImage panel(const QImage& gambar, int w, int h, const QRect& tempat) {
    QImage hasil(w, h, QImage::Format_RGB32);
    hasil.fill(Qt::white);
    QPainter p(&hasil);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(tempat, gambar);
    return hasil;
}

const QImage& panelLambang() {
    static const QImage hasil = panel(gambarLambang(), 100, 100, QRect(0, 0, 100, 100));
    return hasil;
}

// The PDF writer ignores failed writes; this device keeps the first one, so a PDF cut short by a full disk is
// never put in place.
class PerangkatPengganti : public QIODevice {
public:
    explicit PerangkatPengganti(setoran::PenggantiBerkas& berkas) : m_berkas(berkas) {}

    /// Throws the first write failure.
    void periksa() const {
        if (!m_galat.empty())
            throw setoran::IoError(m_galat);
    }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 len) override {
        if (!m_galat.empty())
            return -1;
        try {
            m_berkas.tulis(data, static_cast<std::size_t>(len));
        } catch (const setoran::IoError& e) {
            m_galat = e.what();
            return -1;
        }
        return len;
    }

private:
    setoran::PenggantiBerkas& m_berkas;
    std::string m_galat;
};

} // namespace

std::int32_t LebarTeks::lebar(const QPainter& painter, const QFont& f, const QString& kunciHuruf,
                              const std::string& teks) {
    // The user's texts differ from payment to payment; past this many the sheet's own are long since in.
    constexpr std::size_t Terbanyak = 4096;
    std::string kunci = kunciHuruf.toStdString();
    kunci += '\n';
    kunci += teks;
    if (const auto ada = m_lebar.find(kunci); ada != m_lebar.end())
        return ada->second;
    const QFontMetricsF fm(f, painter.device());
    const auto w = static_cast<std::int32_t>(std::lround(fm.horizontalAdvance(QString::fromStdString(teks))));
    if (m_lebar.size() < Terbanyak)
        m_lebar.emplace(std::move(kunci), w);
    return w;
}

QtCanvas::QtCanvas(QPainter& painter, QImage stempel, LebarTeks* lebar)
    : m_painter(painter), m_stempel(std::move(stempel)), m_lebar(lebar ? *lebar : m_lebarSendiri) {
    m_painter.setPen(QPen(Qt::black, 0));
}

void QtCanvas::line(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
    m_painter.drawLine(QPoint(x1, y1), QPoint(x2, y2));
}

void QtCanvas::text(std::int32_t x, std::int32_t y, const std::string& utf8) {
    // The painter draws at the baseline; the sheet gives the top of the text cell.
    const QFontMetricsF fm(m_font, m_painter.device());
    m_painter.drawText(QPointF(x, y + fm.ascent()), QString::fromStdString(utf8));
}

std::int32_t QtCanvas::textWidth(const std::string& utf8) {
    return m_lebar.lebar(m_painter, m_font, m_kunciHuruf, utf8);
}

void QtCanvas::font(const std::string& name, int sizePt, bool bold, bool italic) {
    QFont f(QString::fromStdString(name));
    f.setStyleHint(QFont::Serif);
    f.setPointSize(sizePt);
    f.setBold(bold);
    f.setItalic(italic);
    m_font = f;
    m_kunciHuruf = f.key();
    m_painter.setFont(m_font);
}

void QtCanvas::pen(int width) {
    // Width 0 is Qt's cosmetic pen: one device dot whatever the resolution.
    QPen p(Qt::black, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    m_painter.setPen(p);
}

bool QtCanvas::picture(setoran::Gambar which, int sourceW, int sourceH, const setoran::Kotak& dest) {
    QImage sumber;
    if (which == setoran::Gambar::Lambang) {
        sumber = panelLambang();
    } else {
        if (m_stempel.isNull())
            return false;
        // The stamp panel is wider than its picture, which stands centred in it.
        sumber = panel(m_stempel, sourceW, sourceH, QRect((sourceW - 193) / 2, 0, 193, sourceH));
    }
    const QRect tujuan(dest.kiri, dest.atas, dest.kanan - dest.kiri, dest.bawah - dest.atas);
    m_painter.drawImage(tujuan, sumber, QRect(0, 0, sourceW, sourceH));
    return true;
}

QImage gambarLambang() {
    muatSumber();
    return QImage(QStringLiteral(":/cetak/lambang.png"));
}

QImage muatStempel(const QString& folder, const QString& npwp) {
    // Checked as UTF-8 bytes, so digits of other scripts and path characters never name a file.
    if (!setoran::npwpSah(npwp.toStdString()))
        return {};
    // Opened only as a regular file, without waiting (a pipe under the name never blocks the print), and read
    // whole before it is decoded; a picture larger than any stamp is left out.
    constexpr std::int64_t Terbesar = 32 << 20;
    setoran::Berkas berkas;
    setoran::Berkas::Keadaan k;
    if (!berkas.buka(QFile::encodeName(QDir(folder).filePath(npwp + QStringLiteral(".png"))).toStdString(),
                     setoran::Berkas::Mode::BacaSaja) ||
        !berkas.keadaan(k) || k.ukuran > Terbesar)
        return {};
    QByteArray isi(static_cast<qsizetype>(k.ukuran), Qt::Uninitialized);
    if (berkas.baca(isi.data(), static_cast<std::size_t>(isi.size()), 0) != k.ukuran)
        return {};
    return QImage::fromData(isi);
}

namespace {

// The copies of one payment; a new page before each but the very first of the device.
void gambarSalinan(QPainter& painter, QPagedPaintDevice& perangkat, const setoran::GayaLembar& gaya,
                   setoran::IsiLembar& isi, const std::vector<int>& lembar, const QImage& stempel, bool& pertama,
                   LebarTeks& ukur) {
    for (const int n : lembar) {
        if (!pertama)
            perangkat.newPage();
        pertama = false;
        setoran::setelLembar(isi, n);
        QtCanvas canvas(painter, stempel, &ukur);
        setoran::gambarLembar(canvas, isi, gaya);
    }
}

void gambarSemua(QPainter& painter, QPagedPaintDevice& perangkat, int dpi, std::vector<setoran::IsiLembar>& isi,
                 const std::vector<int>& lembar, std::uint8_t tebalGaris, const QImage& stempel, LebarTeks& ukur) {
    const setoran::GayaLembar gaya{setoran::FaktorCetak(dpi), tebalGaris};
    bool pertama = true;
    for (setoran::IsiLembar& satu : isi)
        gambarSalinan(painter, perangkat, gaya, satu, lembar, stempel, pertama, ukur);
}

void tulisPdfDengan(const QString& file, const QString& judul, std::vector<setoran::IsiLembar> isi,
                    const std::vector<int>& lembar, std::uint8_t tebalGaris, const QImage& stempel, int dpi,
                    const QPageLayout& halaman, bool sinkronFolder, LebarTeks& ukur) {
    setoran::PenggantiBerkas berkas(QFile::encodeName(file).toStdString(), setoran::PenggantiBerkas::Jenis::Keluaran);
    PerangkatPengganti perangkat(berkas);
    perangkat.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&perangkat);
    pdf.setResolution(dpi);
    pdf.setPageLayout(halaman);
    pdf.setTitle(judul);
    {
        QPainter painter;
        if (!painter.begin(&pdf))
            berkas.gagal("PDF tidak dapat dimulai");
        gambarSemua(painter, pdf, dpi, isi, lembar, tebalGaris, stempel, ukur);
        if (!painter.end())
            berkas.gagal("PDF tidak dapat diselesaikan");
    }
    perangkat.periksa();
    berkas.selesai(sinkronFolder);
}

} // namespace

void gambarLembarLembar(QPainter& painter, QPagedPaintDevice& perangkat, int dpi, setoran::IsiLembar& isi,
                        const std::vector<int>& lembar, std::uint8_t tebalGaris, const QImage& stempel) {
    LebarTeks ukur;
    bool pertama = true;
    gambarSalinan(painter, perangkat, {setoran::FaktorCetak(dpi), tebalGaris}, isi, lembar, stempel, pertama, ukur);
}

void gambarLembarLembar(QPainter& painter, QPagedPaintDevice& perangkat, int dpi, std::vector<setoran::IsiLembar>& isi,
                        const std::vector<int>& lembar, std::uint8_t tebalGaris, const QImage& stempel) {
    LebarTeks ukur;
    gambarSemua(painter, perangkat, dpi, isi, lembar, tebalGaris, stempel, ukur);
}

QPageLayout halamanA4() {
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0));
}

void tulisPdf(const QString& file, const QString& judul, setoran::IsiLembar isi, const std::vector<int>& lembar,
              std::uint8_t tebalGaris, const QImage& stempel, int dpi, const QPageLayout& halaman, bool sinkronFolder) {
    std::vector<setoran::IsiLembar> satu;
    satu.push_back(std::move(isi));
    tulisPdf(file, judul, std::move(satu), lembar, tebalGaris, stempel, dpi, halaman, sinkronFolder);
}

void tulisPdf(const QString& file, const QString& judul, std::vector<setoran::IsiLembar> isi,
              const std::vector<int>& lembar, std::uint8_t tebalGaris, const QImage& stempel, int dpi,
              const QPageLayout& halaman, bool sinkronFolder) {
    LebarTeks ukur;
    tulisPdfDengan(file, judul, std::move(isi), lembar, tebalGaris, stempel, dpi, halaman, sinkronFolder, ukur);
}

void tulisPdfBanyak(const std::vector<QString>& file, const QString& judul,
                    const std::function<setoran::IsiLembar(std::size_t)>& isiKe, const std::vector<int>& lembar,
                    std::uint8_t tebalGaris, const QImage& stempel, int dpi, std::size_t& tertulis, std::size_t utas) {
    std::vector<std::exception_ptr> gagal(file.size());
    std::vector<char> jadi(file.size(), 0);
    std::atomic<std::size_t> berikut{0};
    std::atomic<bool> berhenti{false};
    const auto kerjakan = [&] {
        // Every file is drawn at the same resolution: the widths one thread measured serve its other files.
        LebarTeks ukur;
        for (std::size_t i = berikut++; i < file.size() && !berhenti; i = berikut++) {
            try {
                tulisPdfDengan(file[i], judul, {isiKe(i)}, lembar, tebalGaris, stempel, dpi, halamanA4(), false, ukur);
                jadi[i] = 1;
            } catch (...) {
                gagal[i] = std::current_exception();
                berhenti = true;
            }
        }
    };
    std::vector<std::thread> lain(std::min(file.size(), std::max<std::size_t>(utas, 1)) - 1);
    for (std::thread& t : lain)
        t = std::thread(kerjakan);
    kerjakan();
    for (std::thread& t : lain)
        t.join();

    std::vector<std::string> folder;
    tertulis = 0;
    for (std::size_t i = 0; i < file.size(); ++i) {
        if (!jadi[i])
            continue;
        ++tertulis;
        folder.push_back(QFile::encodeName(QFileInfo(file[i]).path()).toStdString());
    }
    std::sort(folder.begin(), folder.end());
    folder.erase(std::unique(folder.begin(), folder.end()), folder.end());
    setoran::Berkas berkas;
    for (const std::string& f : folder)
        berkas.sinkronFolder(f);
    for (const std::exception_ptr& e : gagal)
        if (e)
            std::rethrow_exception(e);
}
