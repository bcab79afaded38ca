/*
 * Overwrites a secret in a text with a fixed mask.
 */
#include "engine/net/Secrets.hpp"

#include "engine/net/Url.hpp"

namespace engine {

std::string masked(std::string text, std::string_view secret) {
    if (secret.empty()) return text;
    // The escaped form goes first: for the secret "%", masking the plain form first would leave
    // "***25" of "%25".
    for (const std::string& form : {urlEscape(secret), std::string(secret)}) {
        // Searching on behind the mask keeps a secret such as "*" from matching it endlessly.
        for (auto at = text.find(form); at != std::string::npos; at = text.find(form, at + kSecretMask.size())) {
            text.replace(at, form.size(), kSecretMask);
        }
    }
    return text;
}

}  // namespace engine
