#pragma once

#include <cstdint>
#include <string>

namespace setoran {

/// The two pictures of the sheet.
enum class Gambar {
    Lambang, // the emblem in the header
    Stempel  // the taxpayer's stamp picture in the signature band
};

/// A rectangle by its edges in printer dots; right and bottom are edges, not sizes.
struct Kotak {
    std::int32_t kiri;
    std::int32_t atas;
    std::int32_t kanan;
    std::int32_t bawah;
    bool operator==(const Kotak& o) const {
        return kiri == o.kiri && atas == o.atas && kanan == o.kanan && bawah == o.bawah;
    }
};

/// What the sheet drawing needs of a printer's canvas. Coordinates are printer dots, origin at the top left
/// of the printable area, x to the right, y downward.
class Canvas {
public:
    virtual ~Canvas() = default;

    /// A straight segment with the current pen.
    virtual void line(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) = 0;
    /// A text whose cell has its top left corner at (x, y), in the current font.
    virtual void text(std::int32_t x, std::int32_t y, const std::string& utf8) = 0;
    /// Width in dots of the text in the current font.
    virtual std::int32_t textWidth(const std::string& utf8) = 0;
    /// Sets the font; sizePt is in points.
    virtual void font(const std::string& name, int sizePt, bool bold, bool italic) = 0;
    /// Sets the pen width in device dots; 0 is the thinnest pen the device has.
    virtual void pen(int width) = 0;
    /// Paints the picture into a panel of sourceW x sourceH pixels and copies the whole panel, stretched,
    /// into dest. Returns false when the picture is not available (nothing is drawn).
    virtual bool picture(Gambar which, int sourceW, int sourceH, const Kotak& dest) = 0;
};

} // namespace setoran
