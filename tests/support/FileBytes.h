/*
 * Reads and writes whole files as raw bytes through UTF-8 paths, and appends a record's encoded
 * bytes to a byte vector, so that tests can build or damage record files byte by byte.
 */
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace setoran::test {

inline std::vector<std::uint8_t> readBytes(const std::string& path) {
    std::ifstream in(std::filesystem::u8path(path), std::ios::binary);
    // A file that fails to open gives an empty vector: the stream yields no characters.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    // trunc drops the file's earlier contents, so the file ends up holding exactly bytes.
    std::ofstream out(std::filesystem::u8path(path), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

template <typename Record> void appendRecord(std::vector<std::uint8_t>& file, const Record& r) {
    // Record must have an encode() whose result is a range of bytes.
    const auto raw = r.encode();
    file.insert(file.end(), raw.begin(), raw.end());
}

} // namespace setoran::test
