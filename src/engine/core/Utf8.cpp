/*
 * Reads UTF-8 one character at a time through a single decoder that the other functions step with.
 * A malformed sequence uses up only its first byte, so each step moves forward and reading resumes
 * at the next byte.
 */
#include "engine/core/Utf8.hpp"

#include <array>
#include <bit>

namespace engine {
namespace {

struct Character {
    char32_t code;
    std::size_t bytes;
};

Character firstOf(std::string_view text) {
    constexpr Character kMalformed{U'\uFFFD', 1};
    // The least code that needs each length; anything lower is overlong, as C0 80 is for zero.
    constexpr std::array<char32_t, 5> kLeastByLength{0, 0, 0x80, 0x800, 0x10000};

    const auto lead = static_cast<unsigned char>(text.front());
    // The leading one bits give the length: E2 is 11100010, so three bytes. A single one marks a
    // continuation byte, which cannot start a character.
    const auto length = static_cast<std::size_t>(std::countl_one(lead));
    if (length == 0) return {lead, 1};
    if (length == 1 || length > 4 || length > text.size()) return kMalformed;
    // Keeps the lead's payload bits: E2 leaves 2, and 82 AC then make it U+20AC.
    char32_t code = lead & (0x7FU >> length);
    for (const char byte : text.substr(1, length - 1)) {
        const auto bits = static_cast<unsigned char>(byte);
        if ((bits & 0xC0U) != 0x80U) return kMalformed;
        code = code << 6U | (bits & 0x3FU);
    }
    const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
    return code < kLeastByLength[length] || code > 0x10FFFF || surrogate ? kMalformed : Character{code, length};
}

}  // namespace

std::u32string decodeUtf8(std::string_view text) {
    std::u32string characters;
    // No character takes less than a byte, so this is always enough.
    characters.reserve(text.size());
    while (!text.empty()) {
        const auto [code, bytes] = firstOf(text);
        characters += code;
        text.remove_prefix(bytes);
    }
    return characters;
}

bool isUtf8(std::string_view text) {
    while (!text.empty()) {
        const auto [code, bytes] = firstOf(text);
        // A malformed byte stands alone; U+FFFD written out takes three.
        if (code == U'\uFFFD' && bytes == 1) return false;
        text.remove_prefix(bytes);
    }
    return true;
}

std::string_view utf8Prefix(std::string_view text, std::size_t characters) {
    std::size_t end = 0;
    for (; characters > 0 && end < text.size(); --characters)
        end += firstOf(text.substr(end)).bytes;
    return text.substr(0, end);
}

std::string_view utf8Within(std::string_view text, std::size_t bytes) {
    std::size_t end = 0;
    while (end < text.size()) {
        const std::size_t next = end + firstOf(text.substr(end)).bytes;
        // Stops before a character that would be cut: two of three bytes each within 4 give 3.
        if (next > bytes) break;
        end = next;
    }
    return text.substr(0, end);
}

}  // namespace engine
