/// Which plural form a language uses for a count.
#pragma once

#include <functional>
#include <string_view>
#include <utility>

namespace bvkit {

enum class PluralCategory { Zero, One, Two, Few, Many, Other };

/// The key of that form in a translation file: "zero" to "other".
std::string_view toText(PluralCategory category);

class PluralRules {
public:
    /// Receives the count's absolute value.
    using Rule = std::function<PluralCategory(double n)>;

    PluralRules() { reset(); }

    PluralCategory get(std::string_view language, double n) const;
    /// The rule of the languages that have none of their own.
    void setDefaultFunction(Rule rule) { defaultRule_ = std::move(rule); }
    /// Makes the English rule the default again.
    void reset();

private:
    Rule defaultRule_;
};

}  // namespace bvkit
