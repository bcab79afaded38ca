/// Reading texts by character.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

/// A malformed byte becomes U+FFFD.
std::u32string decodeUtf8(std::string_view text);
/// Whether `text` holds no malformed byte: no cut, overlong or surrogate sequence.
bool isUtf8(std::string_view text);

/// The first `characters` characters of `text`.
std::string_view utf8Prefix(std::string_view text, std::size_t characters);
/// The whole characters at the start of `text` that fit into `bytes`.
std::string_view utf8Within(std::string_view text, std::size_t bytes);

}  // namespace engine
