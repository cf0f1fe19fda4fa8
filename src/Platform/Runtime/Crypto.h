#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace Platform {

// The cryptographic primitives the system needs, over the platform's crypto library (kept out of this
// header). Thread-safe.
class Crypto {
public:
    // The SHA-256 digest of the bytes, as 64 lowercase hexadecimal digits (two per byte, in byte order).
    static std::string Sha256Hex(std::string_view bytes);
    // The HMAC-SHA256 of the data under the key, as 64 lowercase hexadecimal digits. Throws
    // InvalidOperationException when the library fails.
    static std::string HmacSha256Hex(std::string_view key, std::string_view data);
    // `byteCount` bytes from the cryptographic random source, as lowercase hexadecimal digits. Throws
    // InvalidOperationException when the source gives none.
    static std::string RandomHex(std::size_t byteCount);
};

} // namespace Platform
