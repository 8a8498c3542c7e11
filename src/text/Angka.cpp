#include "text/Angka.h"

#include "dasar/Error.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>

namespace setoran {

namespace {

std::string_view trimBlanks(std::string_view s) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!s.empty() && blank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && blank(s.back()))
        s.remove_suffix(1);
    return s;
}

} // namespace

int SaringAngka(int key) {
    if (key == 8 || key == 127 || (key >= '0' && key <= '9'))
        return key;
    return 0;
}

std::string AmbilAngka(std::string_view text) {
    std::string digits;
    for (const char c : text)
        if (c >= '0' && c <= '9')
            digits += c;
    return digits;
}

std::string Ribuan(std::string_view digits) {
    const std::size_t len = digits.size();
    if (len == 0 || len > 15)
        return "Nilai Terlalu Besar";
    std::size_t head = len % 3;
    if (head == 0)
        head = 3;
    std::string out(digits.substr(0, head));
    for (std::size_t i = head; i < len; i += 3) {
        out += '.';
        out.append(digits.substr(i, 3));
    }
    return out;
}

std::string NamaBulan(unsigned bulan) {
    static const std::array<const char*, 12> names = {"Januari",   "Februari", "Maret",    "April",
                                                      "Mei",       "Juni",     "Juli",     "Agustus",
                                                      "September", "Oktober",  "November", "Desember"};
    if (bulan < 1 || bulan > 12)
        return {};
    return names[bulan - 1];
}

std::string FormatUmum(double value) {
    // to_chars ignores the locale, so the decimal mark is always ".".
    std::array<char, 64> buf{};
    const auto res = std::to_chars(buf.data(), buf.data() + buf.size(), value, std::chars_format::general, 15);
    return std::string(buf.data(), res.ptr);
}

std::int32_t KeBilanganBulat(std::string_view text) {
    const std::string_view s = trimBlanks(text);
    std::string_view digits = s;
    bool negative = false;
    if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) {
        negative = digits.front() == '-';
        digits.remove_prefix(1);
    }
    // from_chars takes a minus but no plus; the sign is applied here so "+-5" and "--5" stay invalid.
    std::int64_t magnitude = 0;
    const auto res = std::from_chars(digits.data(), digits.data() + digits.size(), magnitude);
    const bool whole =
        !digits.empty() && digits.front() != '-' && res.ec == std::errc() && res.ptr == digits.data() + digits.size();
    // The sign applies only to a valid magnitude: "--9223372036854775808" reads a magnitude that cannot be negated.
    const std::int64_t value = whole ? (negative ? -magnitude : magnitude) : 0;
    if (!whole || value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max())
        throw ConversionError("Bukan bilangan bulat: " + std::string(text));
    return static_cast<std::int32_t>(value);
}

double KeBilangan(std::string_view text) {
    std::string_view s = trimBlanks(text);
    bool negative = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    double value = 0;
    const bool digitFirst = !s.empty() && ((s.front() >= '0' && s.front() <= '9') || s.front() == '.');
    const auto res = std::from_chars(s.data(), s.data() + s.size(), value, std::chars_format::general);
    if (!digitFirst || res.ec != std::errc() || res.ptr != s.data() + s.size() || !std::isfinite(value))
        throw ConversionError("Bukan bilangan: " + std::string(text));
    return negative ? -value : value;
}

} // namespace setoran
