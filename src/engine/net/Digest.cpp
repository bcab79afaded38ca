/*
 * Computes SHA-1 digests and HMAC-SHA1 signatures with OpenSSL, which writes straight into strings
 * sized beforehand. The digest leaves as hexadecimal text, the signature as raw bytes that a
 * caller can pass to the same hexadecimal conversion.
 */
#include "engine/net/Digest.hpp"

#include <fmt/format.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/sha.h>

#include "engine/core/Error.hpp"

namespace engine {
namespace {

unsigned char* writable(std::string& bytes) {
    return reinterpret_cast<unsigned char*>(bytes.data());
}

}  // namespace

std::string sha1Hex(std::string_view bytes) {
    // The library fills exactly these 20 bytes, so no length is asked back.
    std::string digest(SHA_DIGEST_LENGTH, '\0');
    require(EVP_Digest(bytes.data(), bytes.size(), writable(digest), nullptr, EVP_sha1(), nullptr) == 1,
            "SHA-1 is not available");
    return toHex(digest);
}

std::string hmacSha1(std::string_view key, std::string_view message) {
    std::string signature(SHA_DIGEST_LENGTH, '\0');
    // The library takes a null key for a missing one, not for an empty one.
    const char* keyBytes = key.empty() ? "" : key.data();
    require(
        HMAC(EVP_sha1(), keyBytes, static_cast<int>(key.size()), reinterpret_cast<const unsigned char*>(message.data()),
             message.size(), writable(signature), nullptr) != nullptr,
        "HMAC-SHA1 is not available");
    return signature;
}

std::string toHex(std::string_view bytes) {
    std::string text;
    for (const char byte : bytes) {
        // As an unsigned char the value stays within 0 to 255 and fits two digits: 10 gives "0a",
        // 233 gives "e9".
        text += fmt::format("{:02x}", static_cast<unsigned char>(byte));
    }
    return text;
}

}  // namespace engine
