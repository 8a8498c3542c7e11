#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace setoran {

/// The longest prefix of text that fits in room bytes without splitting a UTF-8 character.
std::string cutUtf8(std::string_view text, std::size_t room);

/// Valid UTF-8 of the bytes, each invalid sequence replaced by U+FFFD.
std::string sanitizeUtf8(std::string_view bytes);

/// Reads a string[room] at p: length byte, then min(L, room) bytes, sanitized.
std::string readPString(const std::uint8_t* p, std::size_t room);

/// Writes a string[room] at p: text cut with cutUtf8, length byte, text, the rest of the room zeroed.
void writePString(std::uint8_t* p, std::size_t room, std::string_view text);

} // namespace setoran
