/*
 * Splits addresses into their parts and converts name=value pairs to and from escaped text. The
 * parsing works on views that `cutAt` shortens step by step, so the order of the cuts decides
 * which part a separator belongs to. Escapes are left alone while splitting and decoded only in
 * the finished pieces, so an escaped "&" or "=" never separates anything.
 */
#include "engine/net/Url.hpp"

#include <algorithm>
#include <charconv>

#include <fmt/format.h>

namespace engine {
namespace {

constexpr auto kNowhere = std::string_view::npos;

// ASCII only, whatever the locale; `urlEscape` relies on this to escape each byte of a UTF-8
// letter.
bool isLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isAlphanumericOr(char c, std::string_view others) {
    return isLetter(c) || (c >= '0' && c <= '9') || others.find(c) != kNowhere;
}

bool isScheme(std::string_view text) {
    return !text.empty() && isLetter(text.front()) &&
           std::ranges::all_of(text, [](char c) { return isAlphanumericOr(c, "+-."); });
}

std::string lowerCase(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return lower;
}

/// Ends `text` before its first `separator` and answers what followed that.
std::string_view cutAt(std::string_view& text, char separator) {
    const std::size_t at = text.find(separator);
    // A missing separator and one at the very end both give an empty rest; callers can't tell them
    // apart.
    if (at == kNowhere) return {};
    const std::string_view rest = text.substr(at + 1);
    text = text.substr(0, at);
    return rest;
}

std::string hostOf(std::string_view authority) {
    if (const std::size_t at = authority.rfind('@'); at != kNowhere) authority.remove_prefix(at + 1);
    // "[::1]:8080" is cut at its last colon to "[::1]", while "[::1]" is kept whole. With no
    // colon, npos as the length keeps everything.
    const std::size_t colon = authority.rfind(':');
    // The colons inside the brackets of an IPv6 address start no port.
    return lowerCase(authority.ends_with(']') ? authority : authority.substr(0, colon));
}

/// The byte that a "%XX" at the start of `text` stands for.
std::optional<char> escapedByte(std::string_view text) {
    if (text.size() < 3 || text.front() != '%') return std::nullopt;
    unsigned char byte = 0;
    const char* end = text.data() + 3;
    // Parsing stops at the first character that is no hexadecimal digit, so "%4G" ends short of
    // `end` and is refused.
    if (std::from_chars(text.data() + 1, end, byte, 16).ptr != end) return std::nullopt;
    return static_cast<char>(byte);
}

std::string unescapeFormText(std::string_view text) {
    std::string spaced(text);
    // Before unescaping, or the plus sign that "%2B" stands for would turn into a blank too.
    std::ranges::replace(spaced, '+', ' ');
    return urlUnescape(spaced);
}

}  // namespace

std::string urlEscape(std::string_view bytes) {
    std::string text;
    for (const char byte : bytes) {
        if (isAlphanumericOr(byte, "-._~")) {
            text += byte;
        } else {
            text += fmt::format("%{:02X}", static_cast<unsigned char>(byte));
        }
    }
    return text;
}

std::string urlUnescape(std::string_view text) {
    std::string bytes;
    while (!text.empty()) {
        // Each escape is decoded once and its result is not looked at again: "%2541" gives "%41",
        // not "A".
        const std::optional<char> escaped = escapedByte(text);
        bytes += escaped.value_or(text.front());
        text.remove_prefix(escaped ? 3 : 1);
    }
    return bytes;
}

Url parseUrl(std::string_view text) {
    Url url;
    // The fragment is cut before the query because a "?" behind the "#" belongs to the fragment.
    url.fragment = cutAt(text, '#');
    url.query = cutAt(text, '?');
    // The text before the colon must look like a scheme, so the colon in "/a:b" stays part of the
    // path.
    if (const std::size_t colon = text.find(':'); colon != kNowhere && isScheme(text.substr(0, colon))) {
        url.scheme = lowerCase(text.substr(0, colon));
        text.remove_prefix(colon + 1);
    }
    if (text.starts_with("//")) {
        text.remove_prefix(2);
        url.authority = text.substr(0, text.find('/'));
        url.host = hostOf(url.authority);
        text.remove_prefix(url.authority.size());
    }
    url.params = cutAt(text, ';');
    url.path = text;
    return url;
}

std::string encodeForm(const FormFields& fields) {
    std::string text;
    for (const auto& [name, value] : fields) {
        // Every pair adds at least its "=", so `text` is empty only before the first one.
        text += fmt::format("{}{}={}", text.empty() ? "" : "&", urlEscape(name), urlEscape(value));
    }
    return text;
}

FormFields decodeForm(std::string_view text) {
    FormFields fields;
    while (!text.empty()) {
        std::string_view field = text;
        // `field` keeps the part before the "&" and `text` moves on to the rest, which ends the
        // loop once it is empty.
        text = cutAt(field, '&');
        // Skips the gap in "a=1&&b=2". A name without "=" is kept, with an empty value.
        if (field.empty()) continue;
        const std::string_view value = cutAt(field, '=');
        fields.emplace_back(unescapeFormText(field), unescapeFormText(value));
    }
    return fields;
}

std::optional<std::string> formValue(const FormFields& fields, std::string_view name) {
    const auto found = std::ranges::find(fields, name, &FormFields::value_type::first);
    return found == fields.end() ? std::nullopt : std::optional(found->second);
}

std::string withQuery(std::string_view url, const FormFields& fields) {
    if (fields.empty()) return std::string(url);
    // The new fields must go in front of the fragment: "p?a=1#f" with b=2 becomes "p?a=1&b=2#f".
    const std::string_view fragment = cutAt(url, '#');
    const std::string_view query = cutAt(url, '?');
    return fmt::format("{}?{}{}{}{}{}", url, query, query.empty() || query.ends_with('&') ? "" : "&",
                       encodeForm(fields), fragment.empty() ? "" : "#", fragment);
}

}  // namespace engine
