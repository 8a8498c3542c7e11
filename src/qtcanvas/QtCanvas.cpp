#include "qtcanvas/QtCanvas.h"

#include "dasar/Error.h"
#include "text/Skala.h"

#include <QDir>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QImageReader>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPen>
#include <QPrinter>
#include <QTemporaryFile>

#include <cmath>
#include <filesystem>

#include <sys/stat.h>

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

bool npwpBerkas(const QString& npwp) {
    if (npwp.size() != 15)
        return false;
    for (const QChar c : npwp)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

} // namespace

QtCanvas::QtCanvas(QPainter& painter, QImage stempel) : m_painter(painter), m_stempel(std::move(stempel)) {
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
    const QFontMetricsF fm(m_font, m_painter.device());
    return static_cast<std::int32_t>(std::lround(fm.horizontalAdvance(QString::fromStdString(utf8))));
}

void QtCanvas::font(const std::string& name, int sizePt, bool bold, bool italic) {
    QFont f(QString::fromStdString(name));
    f.setStyleHint(QFont::Serif);
    f.setPointSize(sizePt);
    f.setBold(bold);
    f.setItalic(italic);
    m_font = f;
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
    if (!npwpBerkas(npwp))
        return {};
    QImageReader reader(QDir(folder).filePath(npwp + QStringLiteral(".png")));
    return reader.read();
}

void gambarLembarLembar(QPainter& painter, QPrinter& printer, setoran::IsiLembar& isi, const std::vector<int>& lembar,
                        std::uint8_t tebalGaris, const QImage& stempel) {
    const setoran::GayaLembar gaya{setoran::FaktorCetak(printer.resolution()), tebalGaris};
    bool pertama = true;
    for (const int n : lembar) {
        if (!pertama)
            printer.newPage();
        pertama = false;
        setoran::setelLembar(isi, n);
        QtCanvas canvas(painter, stempel);
        setoran::gambarLembar(canvas, isi, gaya);
    }
}

setoran::UkuranKertas ukuranKertas(const QPrinter& printer) {
    const QRectF kertas = printer.paperRect(QPrinter::DevicePixel);
    return {static_cast<std::int32_t>(std::lround(kertas.width())),
            static_cast<std::int32_t>(std::lround(kertas.height())), printer.resolution()};
}

void siapkanPdf(QPrinter& printer, const QString& file, int dpi) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    printer.setResolution(dpi);
    printer.setFullPage(true);
    printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
}

void tulisPdf(const QString& file, const QString& judul, setoran::IsiLembar isi, const std::vector<int>& lembar,
              std::uint8_t tebalGaris, const QImage& stempel, int dpi) {
    const QFileInfo info(file);
    QTemporaryFile sementara(info.absoluteDir().filePath(QStringLiteral(".setoran-XXXXXX.pdf")));
    if (!sementara.open())
        throw setoran::IoError("Berkas PDF tidak dapat ditulis: " + file.toStdString());
    sementara.close();
    // A temporary file is private to its owner; the PDF gets the permissions of any new file.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    std::filesystem::permissions(QFile::encodeName(sementara.fileName()).toStdString(),
                                 static_cast<std::filesystem::perms>(0666 & ~mask));

    QPrinter printer(QPrinter::HighResolution);
    siapkanPdf(printer, sementara.fileName(), dpi);
    printer.setDocName(judul);
    {
        QPainter painter;
        if (!painter.begin(&printer))
            throw setoran::IoError("Berkas PDF tidak dapat ditulis: " + file.toStdString());
        gambarLembarLembar(painter, printer, isi, lembar, tebalGaris, stempel);
        if (!painter.end())
            throw setoran::IoError("Berkas PDF tidak dapat ditulis: " + file.toStdString());
    }
    std::error_code ec;
    std::filesystem::rename(QFile::encodeName(sementara.fileName()).toStdString(),
                            QFile::encodeName(info.absoluteFilePath()).toStdString(), ec);
    if (ec)
        throw setoran::IoError("Berkas PDF tidak dapat ditulis: " + file.toStdString());
    sementara.setAutoRemove(false);
}
