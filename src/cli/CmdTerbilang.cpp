#include "Command.h"
#include "Opsi.h"

#include "text/Terbilang.h"

#include <charconv>
#include <iostream>
#include <limits>

namespace setoran::cli {

namespace {

// Digits with an optional leading minus and an optional "." followed by digits.
bool isNumber(const std::string& s) {
    std::size_t i = s.size() > 0 && s[0] == '-' ? 1 : 0;
    const auto digitsFrom = [&](std::size_t& k) {
        const std::size_t start = k;
        while (k < s.size() && s[k] >= '0' && s[k] <= '9')
            ++k;
        return k > start;
    };
    if (!digitsFrom(i))
        return false;
    if (i < s.size() && s[i] == '.') {
        ++i;
        if (!digitsFrom(i))
            return false;
    }
    return i == s.size();
}

int terbilang(const std::vector<std::string>& args, std::ostream& keluar, std::ostream&) {
    const Opsi opsi({{"ANGKA"}}, args);
    const std::string& text = opsi.posisi(0);
    if (!isNumber(text))
        throw UsageError{"bukan angka: " + text +
                         " (angka, boleh diawali tanda minus dan boleh berpecahan setelah \".\")"};
    long double value = 0;
    const auto res = std::from_chars(text.data(), text.data() + text.size(), value);
    if (res.ec == std::errc::result_out_of_range) {
        // Beyond the type's range: huge numbers get the limit message, tiny ones count as zero.
        const std::size_t first = text.find_first_not_of("-0");
        const bool huge = first != std::string::npos && text[first] != '.';
        value = huge ? std::numeric_limits<long double>::infinity() : 0;
        if (text[0] == '-')
            value = -value;
    }
    keluar << Terbilang(value) << '\n';
    return Ok;
}

const Register reg("terbilang",
                   {"terbilang ANGKA", "ANGKA dalam kata-kata (2500 menjadi \"dua ribu lima ratus\")", terbilang});

} // namespace

} // namespace setoran::cli
