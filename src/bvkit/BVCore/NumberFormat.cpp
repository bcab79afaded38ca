#include "bvkit/BVCore/NumberFormat.hpp"

#include <algorithm>
#include <cmath>
#include <optional>

#include <fmt/printf.h>

#include "engine/core/Numbers.hpp"

namespace bvkit {
namespace {

constexpr std::string_view kDigits = "0123456789";

/// Takes up to `most` characters of `set` off the front of `text`.
std::string take(std::string_view& text, std::string_view set, std::size_t most) {
    const std::string_view run = text.substr(0, std::min(text.find_first_not_of(set), most));
    text.remove_prefix(run.size());
    return std::string(run);
}

/// Reads the directive at the front of `text`, which follows its "%".
std::optional<std::string> convert(std::string_view& text, double number) {
    std::string head = "%" + take(text, "-+ 0", 4);
    head += take(text, kDigits, 2);
    std::string precision = take(text, ".", 1);
    if (!precision.empty()) precision += take(text, kDigits, 2);
    const std::string kind = take(text, "difegs%", 1);

    if (kind.empty()) return std::nullopt;
    if (kind == "%") return kind;
    if (kind == "s") return engine::toText(number);
    // Adding 0 turns the -0 of a small negative number into 0.
    if (kind == "d" || kind == "i") return fmt::sprintf(head + ".0f", std::trunc(number) + 0.0);
    return fmt::sprintf(head + precision + kind, number);
}

}  // namespace

std::string formatNumber(std::string_view format, double number) {
    std::string result;
    for (auto at = format.find('%'); at != std::string_view::npos; at = format.find('%')) {
        result += format.substr(0, at);
        format.remove_prefix(at + 1);
        std::string_view rest = format;
        const auto converted = convert(rest, number);
        result += converted.value_or("%");
        if (converted) format = rest;
    }
    return result += format;
}

}  // namespace bvkit
