#include "store/FixedString.h"

#include <algorithm>
#include <cstring>

namespace setoran {

namespace {

constexpr std::string_view Replacement = "\xEF\xBF\xBD";

// Length of the well-formed UTF-8 sequence at s[i], or the length of its longest valid-looking start
// (at least 1) with ok = false, so that each maximal invalid part becomes one replacement character.
std::size_t sequenceAt(std::string_view s, std::size_t i, bool& ok) {
    const auto c = static_cast<unsigned char>(s[i]);
    ok = true;
    if (c < 0x80)
        return 1;
    std::size_t need = 0;
    unsigned char lo = 0x80;
    unsigned char hi = 0xBF;
    if (c >= 0xC2 && c <= 0xDF) {
        need = 1;
    } else if (c == 0xE0) {
        need = 2;
        lo = 0xA0;
    } else if ((c >= 0xE1 && c <= 0xEC) || c == 0xEE || c == 0xEF) {
        need = 2;
    } else if (c == 0xED) {
        need = 2;
        hi = 0x9F;
    } else if (c == 0xF0) {
        need = 3;
        lo = 0x90;
    } else if (c >= 0xF1 && c <= 0xF3) {
        need = 3;
    } else if (c == 0xF4) {
        need = 3;
        hi = 0x8F;
    } else {
        ok = false;
        return 1;
    }
    std::size_t k = 0;
    for (; k < need; ++k) {
        const std::size_t j = i + 1 + k;
        if (j >= s.size())
            break;
        const auto d = static_cast<unsigned char>(s[j]);
        if (d < (k == 0 ? lo : 0x80) || d > (k == 0 ? hi : 0xBF))
            break;
    }
    ok = k == need;
    return 1 + k;
}

} // namespace

std::string cutUtf8(std::string_view text, std::size_t room) {
    if (text.size() <= room)
        return std::string(text);
    std::size_t end = 0;
    while (end < text.size()) {
        bool ok = false;
        const std::size_t len = sequenceAt(text, end, ok);
        // An invalid byte counts as a character of its own.
        const std::size_t step = ok ? len : 1;
        if (end + step > room)
            break;
        end += step;
    }
    return std::string(text.substr(0, end));
}

std::string sanitizeUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    std::size_t i = 0;
    while (i < bytes.size()) {
        bool ok = false;
        const std::size_t len = sequenceAt(bytes, i, ok);
        if (ok)
            out.append(bytes.substr(i, len));
        else
            out.append(Replacement);
        i += len;
    }
    return out;
}

std::string readPString(const std::uint8_t* p, std::size_t room) {
    const std::size_t len = std::min<std::size_t>(p[0], room);
    return sanitizeUtf8(std::string_view(reinterpret_cast<const char*>(p + 1), len));
}

void writePString(std::uint8_t* p, std::size_t room, std::string_view text) {
    const std::string cut = cutUtf8(text, std::min<std::size_t>(room, 255));
    p[0] = static_cast<std::uint8_t>(cut.size());
    std::memcpy(p + 1, cut.data(), cut.size());
    std::memset(p + 1 + cut.size(), 0, room - cut.size());
}

} // namespace setoran
