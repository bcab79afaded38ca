/*
 * Pins down the exact texts that the number and time formatters return, with most cases chosen at
 * the edges where the format changes.
 */
#include <gtest/gtest.h>

#include "game/Util.hpp"

namespace game {
namespace {

TEST(UtilTest, AmountsAreExactBelowAMillionAndTakeASuffixFromThere) {
    // Without decimals the rest is cut off, with them it is rounded to tenths: 12.25 gives 12 and
    // 12.3. Yet 999999.96 reaches 1,000,000 in both columns. Past the last suffix the number
    // itself grows, as 1e66 shows.
    const std::tuple<double, std::string_view, std::string_view> cases[] = {
        {0, "0", "0"},
        {0.04, "0", "0"},
        {0.05, "0", "0.1"},
        {2.3, "2", "2.3"},
        {12.25, "12", "12.3"},
        {999, "999", "999"},
        {1000, "1,000", "1,000"},
        {123456.78, "123,456", "123,456.8"},
        {999999.94, "999,999", "999,999.9"},
        {999999.96, "1,000,000", "1,000,000"},
        {1234567, "1.2 Mi", "1.2 Mi"},
        {1e9 - 1, "1000.0 Mi", "1000.0 Mi"},
        {1.5e12, "1.5 Tri", "1.5 Tri"},
        {1e63, "1.0 j", "1.0 j"},
        {1e66, "1000.0 j", "1000.0 j"},
    };
    for (const auto& [value, plain, withDecimals] : cases) {
        EXPECT_EQ(formatHugeNumber(value), plain);
        EXPECT_EQ(formatHugeNumber(value, true), withDecimals);
    }
    // Here the suffixes begin at a thousand, not at a million.
    EXPECT_EQ(applySuffix(999.9), "999");
    EXPECT_EQ(applySuffix(1234.5), "1.2 k");
}

TEST(UtilTest, ATimeLabelShowsTheThreeLargestUnits) {
    // Fractions of a second are dropped, and less than one second gives no label. 90061 is 1 day,
    // 1 hour, 1 minute and 1 second, and the second falls away as the fourth unit.
    const std::pair<double, std::string_view> cases[] = {
        {0.5, ""},           {5.7, "05"},          {60, "01:00"},        {3599, "59:59"},
        {3600, " 01:00:00"}, {86400, " 1d 00:00"}, {90061, " 1d 01:01"}, {604800, " 1w 0d 00"},
    };
    for (const auto& [seconds, label] : cases) {
        EXPECT_EQ(newTimeLabel(engine::Seconds(seconds)), label);
    }
}

}  // namespace
}  // namespace game
