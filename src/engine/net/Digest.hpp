/// SHA-1 digests and signatures.
#pragma once

#include <string>
#include <string_view>

namespace engine {

/// 40 lower-case hexadecimal digits.
std::string sha1Hex(std::string_view bytes);

/// The 20 raw bytes of the signature.
std::string hmacSha1(std::string_view key, std::string_view message);

/// Two lower-case digits a byte.
std::string toHex(std::string_view bytes);

}  // namespace engine
