/*
 * Checks that numbers survive the trip through JSON text, and that the parser refuses broken or
 * too deeply nested input with an empty result, not an exception. The member lookups at the end
 * likewise answer a wrong type with absence.
 */
#include <limits>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/Json.hpp"

namespace engine {
namespace {

TEST(Json, NumbersComeBackExactly) {
    // The odd integer is 2^53 + 1, which a double already rounds to 2^53, so both sides compare
    // the rounded value.
    for (const double number : {0.0, -3.0, 0.1, 1.0 / 3, 9007199254740993.0, 1.2345678901234567e60, 1e300}) {
        EXPECT_EQ(parseJson(toJsonText(number))->get<double>(), number);
    }
    EXPECT_EQ(toJsonText({{"whole", 12.0}}), R"({"whole":12})");
}

TEST(Json, NumbersThatJsonCannotSpellStayNumbers) {
    using Limits = std::numeric_limits<double>;
    // Infinity is written as the largest double and NaN as 0, so a reader still finds numbers here
    // and not null.
    const Json back = *parseJson(toJsonText({Limits::infinity(), Limits::quiet_NaN()}));
    EXPECT_EQ(back, Json({Limits::max(), 0}));
}

TEST(Json, BrokenAndHostileTextsAreRefused) {
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    for (const std::string& text : {std::string(), std::string("{\"a\":"), std::string("<html>"), deep}) {
        EXPECT_FALSE(parseJson(text));
    }
}

TEST(Json, OnlyNestingCountsTowardsTheDepthLimit) {
    const auto nested = [](int levels) { return std::string(levels, '[') + std::string(levels, ']'); };
    EXPECT_TRUE(parseJson(nested(128)));
    EXPECT_FALSE(parseJson(nested(129)));
    // A thousand brackets inside a string stay legal. The escaped quote after them must not end
    // the string, or the last bracket would count as structure.
    const std::string brackets(1000, '[');
    EXPECT_EQ(parseJson(R"({"a":")" + brackets + R"(\"]"})")->at("a"), brackets + "\"]");
}

// With a parse callback the library rescans each container as it closes: this took minutes.
TEST(Json, AWideObjectIsReadInOnePass) {
    std::string text = "{";
    constexpr int kMembers = 500000;
    for (int member = 0; member < kMembers; ++member) {
        text.append(member > 0 ? ",\"" : "\"").append(std::to_string(member)).append("\":0");
    }
    text += '}';
    EXPECT_EQ(parseJson(text)->size(), kMembers);
}

TEST(Json, MembersOfTheWrongTypeAreAbsent) {
    const Json record{{"count", "three"}, {"name", "Jo"}};
    EXPECT_FALSE(numberAt(record, "count"));
    EXPECT_FALSE(textAt(Json::array(), "name"));
    EXPECT_EQ(textAt(record, "name"), "Jo");
}

}  // namespace
}  // namespace engine
