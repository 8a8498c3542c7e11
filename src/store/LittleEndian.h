/*
 * Reads and writes fixed-width fields at a byte pointer, lowest byte first, building each value
 * one byte at a time so the result is the same on any host. Signed values go through the unsigned
 * form of the same width, and doubles go through their 64-bit pattern.
 */
#pragma once

#include <cstdint>
#include <cstring>

// Little-endian fields of the record layouts, independent of the host's byte order.
namespace setoran::le {

inline std::uint16_t getU16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

inline void putU16(std::uint8_t* p, std::uint16_t v) {
    p[0] = static_cast<std::uint8_t>(v);
    p[1] = static_cast<std::uint8_t>(v >> 8);
}

// Each byte is widened to 32 bits before shifting, so p[3] << 24 cannot overflow an int: bytes 01
// 02 03 04 give 0x04030201.
inline std::uint32_t getU32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

inline void putU32(std::uint8_t* p, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

inline std::int32_t getI32(const std::uint8_t* p) {
    return static_cast<std::int32_t>(getU32(p));
}
inline void putI32(std::uint8_t* p, std::int32_t v) {
    putU32(p, static_cast<std::uint32_t>(v));
}

inline double getF64(const std::uint8_t* p) {
    std::uint64_t bits = 0;
    for (int i = 0; i < 8; ++i)
        bits |= static_cast<std::uint64_t>(p[i]) << (8 * i);
    double v;
    // memcpy moves the assembled bit pattern into the double without reading the integer through a
    // double pointer.
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

inline void putF64(std::uint8_t* p, double v) {
    std::uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    for (int i = 0; i < 8; ++i)
        p[i] = static_cast<std::uint8_t>(bits >> (8 * i));
}

} // namespace setoran::le
