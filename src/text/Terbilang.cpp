#include "text/Terbilang.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>

namespace setoran {

namespace {

constexpr const char* TerlaluBesar = "Nilai Terlalu besar";

const std::array<const char*, 20> Kata = {"",           "satu",       "dua",         "tiga",          "empat",
                                          "lima",       "enam",       "tujuh",       "delapan",       "sembilan",
                                          "sepuluh",    "sebelas",    "dua belas",   "tiga belas",    "empat belas",
                                          "lima belas", "enam belas", "tujuh belas", "delapan belas", "sembilan belas"};
const std::array<const char*, 10> Digit = {"nol",  "satu", "dua",   "tiga",    "empat",
                                           "lima", "enam", "tujuh", "delapan", "sembilan"};

struct Langkah {
    std::int64_t pembagi;
    const char* skala;
};
const std::array<Langkah, 8> Langkahs = {{{100, ""},
                                          {10, "ratus"},
                                          {1000, "ribu"},
                                          {1000, "juta"},
                                          {1000, "milyar"},
                                          {1000, "trilyun"},
                                          {1000, "kwadrilyun"},
                                          {1000, "kwintilyun"}}};

// One pass, left to right, each pair of spaces becoming one (so three spaces leave two).
std::string replaceDoubleSpaces(const std::string& s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        out += s[i];
        if (s[i] == ' ' && i + 1 < s.size() && s[i + 1] == ' ')
            ++i;
    }
    return out;
}

// Removes leading and trailing blanks and control characters.
std::string trim(const std::string& s) {
    std::size_t b = 0;
    std::size_t e = s.size();
    while (b < e && static_cast<unsigned char>(s[b]) <= ' ')
        ++b;
    while (e > b && static_cast<unsigned char>(s[e - 1]) <= ' ')
        --e;
    return s.substr(b, e - b);
}

std::string bagian(std::int64_t g, std::size_t step) {
    if (g == 1)
        return (step == 1 || step == 2) ? "se" : "satu ";
    if (g < 20)
        return std::string(Kata[static_cast<std::size_t>(g)]) + " ";
    if (g < 100) {
        std::string part = std::string(Kata[static_cast<std::size_t>(g / 10)]) + " puluh ";
        if (g % 10 != 0)
            part += std::string(Kata[static_cast<std::size_t>(g % 10)]) + " ";
        return part;
    }
    return Terbilang(static_cast<long double>(g)) + " ";
}

} // namespace

std::string Terbilang(long double x) {
    if (x > 1e15L)
        return TerlaluBesar;
    if (x == 0)
        return "nol";
    const bool negative = x < 0;
    if (negative)
        x = -x;
    // Negative values beyond the same limit, and NaN, have no words either.
    if (!(x <= 1e15L))
        return TerlaluBesar;

    auto n = static_cast<std::int64_t>(x);
    std::string words = n == 0 ? "nol" : "";
    for (std::size_t step = 0; step < Langkahs.size() && n > 0; ++step) {
        const std::int64_t g = n % Langkahs[step].pembagi;
        n /= Langkahs[step].pembagi;
        if (g == 0)
            continue;
        words = bagian(g, step) + Langkahs[step].skala + " " + words;
    }
    words = trim(replaceDoubleSpaces(words));
    if (negative)
        words = "minus " + words;

    // The decimal places are read digit by digit from the general format, up to 15 significant digits.
    std::array<char, 64> buf{};
    const auto res = std::to_chars(buf.data(), buf.data() + buf.size(), x, std::chars_format::general, 15);
    const std::string_view s(buf.data(), static_cast<std::size_t>(res.ptr - buf.data()));
    if (const auto dot = s.find('.'); dot != std::string_view::npos) {
        words += " koma";
        for (const char c : s.substr(dot + 1))
            if (c >= '0' && c <= '9')
                words += std::string(" ") + Digit[static_cast<std::size_t>(c - '0')];
    }
    return words;
}

} // namespace setoran
