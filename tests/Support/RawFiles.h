#pragma once

#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

namespace TestSupport {

// A file's bytes as they are on disk, past every text rule of the code under test; empty when missing.
inline std::string RawBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Writes exactly these bytes, replacing the file.
inline void PutBytes(const std::string& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

} // namespace TestSupport
