/*
 * Wraps OpenSSL's hash, HMAC and random calls and returns their bytes as lowercase hex text.
 * Results are gathered in local buffers and pass through Hex, so no state is shared between calls.
 */
#include "Platform/Runtime/Crypto.h"

#include "Platform/Runtime/Exceptions.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

#include <vector>

namespace Platform {

namespace {

std::string Hex(const unsigned char* bytes, std::size_t count) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string text;
    text.reserve(count * 2);
    for (std::size_t i = 0; i < count; ++i) {
        // High four bits first: 0xAF becomes "af".
        text += digits[bytes[i] >> 4];
        text += digits[bytes[i] & 0x0F];
    }
    return text;
}

} // namespace

std::string Crypto::Sha256Hex(std::string_view bytes) {
    unsigned char digest[SHA256_DIGEST_LENGTH];
    SHA256(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), digest);
    return Hex(digest, sizeof digest);
}

std::string Crypto::RandomHex(std::size_t byteCount) {
    std::vector<unsigned char> bytes(byteCount);
    // A count of zero skips the source and gives an empty string.
    if (byteCount > 0 && RAND_bytes(bytes.data(), static_cast<int>(byteCount)) != 1) {
        throw InvalidOperationException("The cryptographic random source gave no bytes.");
    }
    return Hex(bytes.data(), bytes.size());
}

std::string Crypto::HmacSha256Hex(std::string_view key, std::string_view data) {
    // The buffer has room for the largest digest OpenSSL produces; HMAC reports the size used in
    // length, 32 for SHA-256, and only those bytes are turned into digits.
    unsigned char digest[EVP_MAX_MD_SIZE] = {};
    unsigned int length = 0;
    if (!HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()),
              reinterpret_cast<const unsigned char*>(data.data()), data.size(), digest, &length)) {
        throw InvalidOperationException("The HMAC could not be computed.");
    }
    return Hex(digest, length);
}

} // namespace Platform
