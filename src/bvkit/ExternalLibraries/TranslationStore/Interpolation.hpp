/// Fills the placeholders of a text.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace bvkit {

/// A text or a number that fills a placeholder.
class TextValue {
public:
    TextValue(std::string text) : text_(std::move(text)) {}
    TextValue(std::string_view text) : text_(text) {}
    TextValue(const char* text) : text_(text) {}
    TextValue(double number) : number_(number) {}
    TextValue(int number) : number_(number) {}

    /// A number has at most 14 significant digits.
    std::string text() const;
    /// Also of a text that spells one.
    std::optional<double> number() const;

    friend bool operator==(const TextValue&, const TextValue&) = default;

private:
    std::string text_;
    std::optional<double> number_;
};

using NamedValues = std::map<std::string, TextValue, std::less<>>;

/// Fills "%{name}", "%<name>.d" (with any conversion letter) and, from `list` in order, directives such as "%s" and
/// "%05.1f"; "%%" is a percent sign. A missing name gives "nil". A lone "%", and a directive for which the list has
/// nothing, stay as written. What is filled in is not read again.
std::string interpolate(std::string_view text, const NamedValues& values = {}, const std::vector<TextValue>& list = {});

}  // namespace bvkit
