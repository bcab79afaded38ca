#include "bvkit/ExternalLibraries/TranslationStore/Interpolation.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include <fmt/format.h>

#include "engine/core/Numbers.hpp"

namespace bvkit {
namespace {

constexpr auto kNowhere = std::string_view::npos;
constexpr std::string_view kConversions = "cdEefgGiouXxsq";
constexpr int kDefaultPrecision = 6;
/// Keeps a hostile width from asking for a huge text.
constexpr int kMostDigits = 2;
constexpr double kIntegerLimit = 0x1p63;

struct Directive {
    char conversion = 's';
    std::string_view flags;
    int width = 0;
    std::optional<int> precision;

    bool has(char flag) const { return flags.find(flag) != kNowhere; }
};

bool take(std::string_view& text, char expected) {
    if (!text.starts_with(expected)) return false;
    text.remove_prefix(1);
    return true;
}

int takeNumber(std::string_view& text) {
    int number = 0;
    for (int digits = 0; digits < kMostDigits && !text.empty() && text[0] >= '0' && text[0] <= '9'; ++digits) {
        number = number * 10 + (text[0] - '0');
        text.remove_prefix(1);
    }
    return number;
}

std::optional<char> takeConversion(std::string_view& text) {
    if (text.empty() || kConversions.find(text.front()) == kNowhere) return std::nullopt;
    const char conversion = text.front();
    text.remove_prefix(1);
    return conversion;
}

/// Takes a name and the `closer` that ends it.
std::optional<std::string_view> takeName(std::string_view& text, char closer) {
    const std::size_t end = text.find(closer);
    if (end == kNowhere) return std::nullopt;
    std::string_view name = text.substr(0, end);
    text.remove_prefix(end + 1);
    name.remove_prefix(std::min(name.find_first_not_of(' '), name.size()));
    return name.substr(0, name.find_last_not_of(' ') + 1);
}

// A blank is no flag here, or "50% off" would hold a directive.
std::optional<Directive> takeDirective(std::string_view& text) {
    Directive directive{.flags = text.substr(0, text.find_first_not_of("-+0#"))};
    text.remove_prefix(directive.flags.size());
    directive.width = takeNumber(text);
    if (take(text, '.')) directive.precision = takeNumber(text);
    const std::optional<char> conversion = takeConversion(text);
    if (!conversion) return std::nullopt;
    directive.conversion = *conversion;
    return directive;
}

std::string quote(std::string_view text) {
    std::string literal = "\"";
    for (const char c : text) {
        switch (c) {
            case '"':
            case '\\': literal += {'\\', c}; break;
            case '\n': literal += "\\n"; break;
            case '\r': literal += "\\r"; break;
            case '\0': literal += "\\000"; break;
            default: literal += c;
        }
    }
    return literal + '"';
}

std::string formatNumber(double number, const Directive& directive) {
    const bool isWhole = std::string_view("diouXx").find(directive.conversion) != kNowhere;
    const bool padsWithZeros = directive.has('0') && !directive.has('-') && directive.width > 0;
    const std::string start = fmt::format("{{:{}{}{}", directive.has('+') ? "+" : "", directive.has('#') ? "#" : "",
                                          padsWithZeros ? fmt::format("0{}", directive.width) : "");
    if (!isWhole) {
        const int precision = directive.precision.value_or(kDefaultPrecision);
        return fmt::format(fmt::runtime(fmt::format("{}.{}{}}}", start, precision, directive.conversion)), number);
    }
    if (!(std::abs(number) < kIntegerLimit)) return fmt::format("{:.0f}", number);
    const char base = directive.conversion == 'i' || directive.conversion == 'u' ? 'd' : directive.conversion;
    return fmt::format(fmt::runtime(fmt::format("{}{}}}", start, base)), static_cast<std::int64_t>(number));
}

std::string convert(const TextValue& value, const Directive& directive) {
    if (directive.conversion == 'q') return quote(value.text());
    if (directive.conversion == 's') {
        return directive.precision ? value.text().substr(0, static_cast<std::size_t>(*directive.precision))
                                   : value.text();
    }
    const std::optional<double> number = value.number();
    if (!number) return value.text();
    if (directive.conversion != 'c') return formatNumber(*number, directive);
    return *number >= 0 && *number <= UINT8_MAX ? std::string(1, static_cast<char>(static_cast<int>(*number))) : "";
}

std::string format(const TextValue& value, const Directive& directive) {
    const std::string text = convert(value, directive);
    const std::string padding(std::max(static_cast<std::size_t>(directive.width), text.size()) - text.size(), ' ');
    return directive.has('-') ? text + padding : padding + text;
}

class Filler {
public:
    Filler(const NamedValues& values, const std::vector<TextValue>& list) : values_(values), list_(list) {}

    /// Takes the placeholder whose "%" came just before `text` and answers what it stands for.
    std::optional<std::string> takePlaceholder(std::string_view& text) {
        if (take(text, '%')) return "%";
        if (take(text, '{')) {
            const auto name = takeName(text, '}');
            return name ? std::optional(valueOf(*name).text()) : std::nullopt;
        }
        if (take(text, '<')) {
            const auto name = takeName(text, '>');
            const auto conversion = name && take(text, '.') ? takeConversion(text) : std::nullopt;
            return conversion ? std::optional(format(valueOf(*name), {.conversion = *conversion})) : std::nullopt;
        }
        const std::optional<Directive> directive = takeDirective(text);
        if (!directive || next_ == list_.size()) return std::nullopt;
        return format(list_[next_++], *directive);
    }

private:
    TextValue valueOf(std::string_view name) const {
        const auto found = values_.find(name);
        return found == values_.end() ? TextValue("nil") : found->second;
    }

    const NamedValues& values_;
    const std::vector<TextValue>& list_;
    std::size_t next_ = 0;
};

}  // namespace

std::string TextValue::text() const {
    return number_ ? engine::toText(*number_) : text_;
}

std::optional<double> TextValue::number() const {
    return number_ ? number_ : engine::toNumber(text_);
}

std::string interpolate(std::string_view text, const NamedValues& values, const std::vector<TextValue>& list) {
    Filler filler(values, list);
    std::string result;
    for (std::size_t percent = text.find('%'); percent != kNowhere; percent = text.find('%')) {
        result += text.substr(0, percent);
        text.remove_prefix(percent + 1);
        std::string_view rest = text;
        const std::optional<std::string> filled = filler.takePlaceholder(rest);
        result += filled.value_or("%");
        if (filled) text = rest;
    }
    return result.append(text);
}

}  // namespace bvkit
