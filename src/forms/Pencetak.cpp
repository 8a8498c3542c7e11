/*
 * Connects a QPrinter to the print core: each function here reads the printer's resolution and,
 * for PDFs, its file name, title and page layout, then passes them to the core overloads that take
 * these values directly.
 */
#include "Pencetak.h"

#include "qtcanvas/QtCanvas.h"

#include <QPrinter>

#include <cmath>

void gambarLembarLembar(QPainter& painter, QPrinter& printer, setoran::IsiLembar& isi, const std::vector<int>& lembar,
                        std::uint8_t tebalGaris, const QImage& stempel) {
    gambarLembarLembar(painter, printer, printer.resolution(), isi, lembar, tebalGaris, stempel);
}

void gambarLembarLembar(QPainter& painter, QPrinter& printer, std::vector<setoran::IsiLembar>& isi,
                        const std::vector<int>& lembar, std::uint8_t tebalGaris, const QImage& stempel) {
    gambarLembarLembar(painter, printer, printer.resolution(), isi, lembar, tebalGaris, stempel);
}

setoran::UkuranKertas ukuranKertas(const QPrinter& printer) {
    // DevicePixel gives the whole sheet in the printer's dots, so the size follows its resolution.
    const QRectF kertas = printer.paperRect(QPrinter::DevicePixel);
    // Rounds to the nearest dot: A4 at 300 dpi measures about 2480.3 by 3507.9 dots and becomes
    // 2480 by 3508.
    return {static_cast<std::int32_t>(std::lround(kertas.width())),
            static_cast<std::int32_t>(std::lround(kertas.height())), printer.resolution()};
}

void siapkanPdf(QPrinter& printer, const QString& file, int dpi) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    printer.setResolution(dpi);
    // Full page puts the origin at the paper's corner instead of at the printable area's.
    printer.setFullPage(true);
    printer.setPageLayout(halamanA4());
}

void tulisPdf(const QPrinter& printer, const setoran::IsiLembar& isi, const std::vector<int>& lembar,
              std::uint8_t tebalGaris, const QImage& stempel) {
    tulisPdf(printer.outputFileName(), printer.docName(), isi, lembar, tebalGaris, stempel, printer.resolution(),
             printer.pageLayout());
}

void tulisPdf(const QPrinter& printer, const std::vector<setoran::IsiLembar>& isi, const std::vector<int>& lembar,
              std::uint8_t tebalGaris, const QImage& stempel) {
    tulisPdf(printer.outputFileName(), printer.docName(), isi, lembar, tebalGaris, stempel, printer.resolution(),
             printer.pageLayout());
}
