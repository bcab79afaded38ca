/// Base64 in the standard alphabet, padded, on one line.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

std::string encodeBase64(std::string_view bytes);

/// Nothing when `text` is not Base64.
std::optional<std::string> decodeBase64(std::string_view text);

}  // namespace engine
