/// Text spelled out while compiling, which joins to more text, so that a folder is written once and the files within
/// it are named from it: `inline constexpr std::string_view kSheet = textOf<kArtFolder + "General-sheet.png">;`.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string_view>

namespace engine {

/// `Length` counts the closing zero, as the type of a literal does.
template <std::size_t Length>
struct FixedText {
    constexpr FixedText() = default;
    constexpr FixedText(const char (&text)[Length]) { std::copy_n(text, Length, chars); }

    constexpr std::size_t size() const { return Length - 1; }
    constexpr std::string_view view() const { return {chars, Length - 1}; }
    constexpr operator std::string_view() const { return view(); }

    template <std::size_t More>
    constexpr FixedText<Length + More - 1> operator+(const FixedText<More>& more) const {
        FixedText<Length + More - 1> joined;
        std::copy_n(more.chars, More, std::copy_n(chars, Length - 1, joined.chars));
        return joined;
    }
    template <std::size_t More>
    constexpr FixedText<Length + More - 1> operator+(const char (&more)[More]) const {
        return *this + FixedText<More>(more);
    }

    /// Public, so that the text can be a template argument.
    char chars[Length]{};
};

/// A joined text that lasts as long as the program.
template <FixedText Text>
inline constexpr auto kKeptText = Text;

template <FixedText Text>
inline constexpr std::string_view textOf = kKeptText<Text>;

}  // namespace engine
