/// Keeps secrets out of texts that are logged, reported or shown.
#pragma once

#include <string>
#include <string_view>

namespace engine {

inline constexpr std::string_view kSecretMask = "***";

/// `text` with the mask in place of every `secret`, plain or escaped for an address.
std::string masked(std::string text, std::string_view secret);

}  // namespace engine
