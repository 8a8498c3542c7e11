#pragma once

#include "print/Lembar.h"

#include <QImage>

#include <cstdint>
#include <vector>

class QPainter;
class QPrinter;

/// Draws one sheet per copy on painter, which paints on printer, a new page before every copy but the first; the
/// print factor comes from printer's resolution.
void gambarLembarLembar(QPainter& painter, QPrinter& printer, setoran::IsiLembar& isi, const std::vector<int>& lembar,
                        std::uint8_t tebalGaris, const QImage& stempel);
/// The same for several payments, one after another.
void gambarLembarLembar(QPainter& painter, QPrinter& printer, std::vector<setoran::IsiLembar>& isi,
                        const std::vector<int>& lembar, std::uint8_t tebalGaris, const QImage& stempel);

/// The paper printer prints on, in its device dots: the whole sheet, not the printable area inside its margins.
setoran::UkuranKertas ukuranKertas(const QPrinter& printer);

/// Sets printer up as an A4 portrait PDF at dpi dots per inch, full page with the origin at the paper's
/// top left corner.
void siapkanPdf(QPrinter& printer, const QString& file, int dpi);

/// The pages printer would print to its output file, written there as a PDF with its title, page and resolution
/// and replaced only once whole: a print dialog's "print to file".
void tulisPdf(const QPrinter& printer, const setoran::IsiLembar& isi, const std::vector<int>& lembar,
              std::uint8_t tebalGaris, const QImage& stempel);
/// The same for several payments, one after another.
void tulisPdf(const QPrinter& printer, const std::vector<setoran::IsiLembar>& isi, const std::vector<int>& lembar,
              std::uint8_t tebalGaris, const QImage& stempel);
