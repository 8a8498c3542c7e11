#pragma once

#include "print/Canvas.h"
#include "print/Lembar.h"

#include <QFont>
#include <QImage>
#include <QPageLayout>
#include <QString>

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

class QPagedPaintDevice;
class QPainter;

/// Text widths already measured, by font and text, at one resolution: the sheets of a run of copies or payments
/// measure their fixed texts once instead of shaping them again on every sheet.
class LebarTeks {
public:
    /// The width of teks in font f on painter's device, measured the first time only.
    std::int32_t lebar(const QPainter& painter, const QFont& f, const QString& kunciHuruf, const std::string& teks);

private:
    std::unordered_map<std::string, std::int32_t> m_lebar;
};

/// The sheet's canvas on a QPainter whose device dots are the printer's dots (a printer, a PDF file or a
/// preview page). Text positions are the top left of the text cell; lines are straight segments.
class QtCanvas : public setoran::Canvas {
public:
    /// stempel is the taxpayer's stamp picture; a null image leaves the stamp area blank. lebar keeps the widths
    /// measured for other sheets on devices of the same resolution; without it each sheet measures its own.
    QtCanvas(QPainter& painter, QImage stempel = {}, LebarTeks* lebar = nullptr);

    void line(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) override;
    void text(std::int32_t x, std::int32_t y, const std::string& utf8) override;
    std::int32_t textWidth(const std::string& utf8) override;
    void font(const std::string& name, int sizePt, bool bold, bool italic) override;
    void pen(int width) override;
    bool picture(setoran::Gambar which, int sourceW, int sourceH, const setoran::Kotak& dest) override;

private:
    QPainter& m_painter;
    QImage m_stempel;
    QFont m_font;
    QString m_kunciHuruf;
    LebarTeks m_lebarSendiri;
    LebarTeks& m_lebar;
};

/// The emblem built into the program, 181 x 175 pixels.
QImage gambarLambang();

/// The stamp picture of the taxpayer: the NPWP as typed + ".png" in folder. Only an NPWP of 15 or 16 digits
/// names a file; any other text, a missing file, anything but a regular file (a pipe, a folder) or an unreadable
/// one gives a null image, at once.
QImage muatStempel(const QString& folder, const QString& npwp);

/// Draws one sheet per copy on painter, which paints on perangkat at dpi dots per inch, a new page before every
/// copy but the first; the copy state of isi is set per copy.
void gambarLembarLembar(QPainter& painter, QPagedPaintDevice& perangkat, int dpi, setoran::IsiLembar& isi,
                        const std::vector<int>& lembar, std::uint8_t tebalGaris, const QImage& stempel);

/// The same for several payments, one after another: each payment's copies in the order of lembar.
void gambarLembarLembar(QPainter& painter, QPagedPaintDevice& perangkat, int dpi, std::vector<setoran::IsiLembar>& isi,
                        const std::vector<int>& lembar, std::uint8_t tebalGaris, const QImage& stempel);

/// A4 portrait without margins, the full page: the page of the PDF files the program writes of its own accord.
QPageLayout halamanA4();

/// Writes the copies to a PDF file on the page halaman (paper, orientation, margins, full page or not) at dpi,
/// one page per copy, titled judul. The file is replaced as an output through setoran::PenggantiBerkas: never one
/// of the program's own files or a read-only file, and only once the whole PDF is written and on disk. Throws
/// IoError naming the file and the cause when it cannot be written, and whatever the drawing throws. A caller that
/// writes many files into one folder flushes the folder once itself (sinkronFolder false).
void tulisPdf(const QString& file, const QString& judul, setoran::IsiLembar isi, const std::vector<int>& lembar,
              std::uint8_t tebalGaris, const QImage& stempel, int dpi, const QPageLayout& halaman = halamanA4(),
              bool sinkronFolder = true);
/// The same with the copies of several payments, one after another, in one file.
void tulisPdf(const QString& file, const QString& judul, std::vector<setoran::IsiLembar> isi,
              const std::vector<int>& lembar, std::uint8_t tebalGaris, const QImage& stempel, int dpi,
              const QPageLayout& halaman = halamanA4(), bool sinkronFolder = true);

/// One PDF per payment: file[i] holds the copies of the sheet isiKe(i), written as tulisPdf writes one on A4, each
/// sheet made only when its file is (a batch of thousands holds one at a time). The folders' entries are flushed
/// once at the end, also when a file fails, for those written. tertulis counts the files in place, so a caller
/// that catches the failure can say how many. With utas above 1 that many files are drawn at once, each on a thread
/// of its own (isiKe is then called from those threads); after a failure no file is begun, and the first failure in
/// the order of file is thrown.
void tulisPdfBanyak(const std::vector<QString>& file, const QString& judul,
                    const std::function<setoran::IsiLembar(std::size_t)>& isiKe, const std::vector<int>& lembar,
                    std::uint8_t tebalGaris, const QImage& stempel, int dpi, std::size_t& tertulis,
                    std::size_t utas = 1);
