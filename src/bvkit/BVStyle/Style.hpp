/// How a builder is told its look: by a style record, by a function that gives one, or by an id in a stylesheet.
#pragma once

#include <concepts>
#include <string>
#include <string_view>
#include <variant>

namespace bvkit {

/// A number, or a view of a constant text.
class StyleId {
public:
    constexpr StyleId(int number) : key_(number) {}
    constexpr StyleId(std::string_view name) : key_(name) {}
    constexpr StyleId(const char* name) : key_(std::string_view(name)) {}

    /// A text in double quotes, a number as it is.
    std::string describe() const;

private:
    std::variant<int, std::string_view> key_;
};

/// Style records are plain structs that can be `constexpr`: the names in them are views, which no builder keeps.
template <typename Record>
class Style {
public:
    using Builder = Record (*)();

    /// No style.
    constexpr Style() = default;
    template <std::convertible_to<Record> Given>
    constexpr Style(const Given& record) : choice_(std::in_place_type<Record>, static_cast<Record>(record)) {}
    /// Called at every build.
    template <std::convertible_to<Builder> Given>
    constexpr Style(Given builder) : choice_(std::in_place_type<Builder>, builder) {}
    template <std::convertible_to<StyleId> Given>
    constexpr Style(Given id) : choice_(std::in_place_type<StyleId>, id) {}

    constexpr explicit operator bool() const { return choice_.index() != 0; }
    /// Null unless it was given in that form.
    template <typename Form>
    constexpr const Form* as() const {
        return std::get_if<Form>(&choice_);
    }

private:
    std::variant<std::monostate, Record, Builder, StyleId> choice_;
};

class Stylesheet;

/// Where ids are looked up: in this stylesheet, in the one that the loader holds under this path, or in the default
/// one.
using StylesheetChoice = std::variant<std::monostate, const Stylesheet*, std::string_view>;

}  // namespace bvkit
