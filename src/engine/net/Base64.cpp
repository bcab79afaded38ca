/*
 * Converts between bytes and Base64 with OpenSSL's block coders. Both directions share one helper
 * that sizes and trims the buffer, and decoding checks length and padding before the coder runs.
 */
#include "engine/net/Base64.hpp"

#include <algorithm>

#include <openssl/evp.h>

namespace engine {
namespace {

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

/// Runs one of the library's block coders, whose output is never longer than `room`.
std::string recode(decltype(&EVP_EncodeBlock) coder, std::string_view input, std::size_t room) {
    // The encoder ends its output with a null byte, which the extra place holds.
    std::string output(room + 1, '\0');
    const int length = coder(reinterpret_cast<unsigned char*>(output.data()),
                             reinterpret_cast<const unsigned char*>(input.data()), static_cast<int>(input.size()));
    output.resize(static_cast<std::size_t>(std::max(length, 0)));
    return output;
}

}  // namespace

std::string encodeBase64(std::string_view bytes) {
    return recode(EVP_EncodeBlock, bytes, (bytes.size() + 2) / 3 * 4);
}

std::optional<std::string> decodeBase64(std::string_view text) {
    if (text.empty()) return std::string();
    // Whatever follows the last leading alphabet character must be nothing, "=" or "==", so "A=BC"
    // is refused.
    const std::string_view padding = text.substr(std::min(text.find_first_not_of(kAlphabet), text.size()));
    if (text.size() % 4 != 0 || !std::string_view("==").starts_with(padding)) return std::nullopt;
    std::string bytes = recode(EVP_DecodeBlock, text, text.size());
    // The coder counts padding as zero bytes: "TQ==" comes back as 3 bytes, and 4 / 4 * 3 - 2
    // keeps 1.
    bytes.resize(text.size() / 4 * 3 - padding.size());
    return bytes;
}

}  // namespace engine
