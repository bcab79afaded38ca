/*
 * Pins down the small value helpers: number printing and parsing, UTF-8 decoding, easing curves,
 * seeded random draws and calendar arithmetic. Each test feeds fixed inputs and compares exact or
 * nearly exact results, with the edge cases beside the plain ones.
 */
#include <set>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Clock.hpp"
#include "engine/core/Easing.hpp"
#include "engine/core/Error.hpp"
#include "engine/core/Numbers.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Utf8.hpp"

namespace engine {
namespace {

TEST(NumbersTest, PrintWithoutNoiseAndParseOnlyWholeTexts) {
    // Fourteen significant digits hide the rounding error of 0.1 + 0.2, and negative zero loses
    // its sign.
    const std::pair<double, const char*> printed[] = {
        {3, "3"}, {-0.0, "0"}, {0.1 + 0.2, "0.3"}, {1.0 / 3, "0.33333333333333"}, {1e60, "1e+60"}};
    for (const auto& [number, text] : printed) {
        EXPECT_EQ(toText(number), text);
    }
    EXPECT_EQ(toNumber(" -1.5e3\n"), -1500);
    for (const char* text : {"", " ", "1x", "1 2", "nan", "inf", "1e999"}) {
        EXPECT_EQ(toNumber(text), std::nullopt) << text;
    }
}

TEST(Utf8Test, CountsCharactersAndReplacesMalformedBytes) {
    EXPECT_EQ(decodeUtf8("a©’🎉"), U"a©’🎉");
    // The limit counts characters, not bytes: these three take six bytes.
    EXPECT_EQ(utf8Prefix("a©’🎉", 3), "a©’");
    // Cut short, overlong, and a surrogate.
    EXPECT_EQ(decodeUtf8("\xE2\x80z\xC0\x80\xED\xA0\x80"), U"\uFFFD\uFFFDz\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD");
}

TEST(EasingTest, EveryCurveSpansItsRunAndItsCounterpartRetracesIt) {
    for (const std::string family :
         {"Quad", "Cubic", "Quart", "Quint", "Expo", "Sine", "Circ", "Elastic", "Back", "Bounce"}) {
        for (const std::string form : {"in", "out", "inOut"}) {
            SCOPED_TRACE(form + family);
            ASSERT_NE(easing::find(form + family), nullptr);
            const easing::Curve curve = *easing::find(form + family);
            EXPECT_NEAR(curve(0, 200, 10, 5), 10, 1e-9);
            EXPECT_NEAR(curve(200, 200, 10, 5), 15, 1e-9);
            // A curve takes the elapsed time, the duration, the start value and the change. Its
            // counterpart runs the way back, so 0.3 into the rise must equal 0.7 into the fall
            // from 1 by -1.
            EXPECT_NEAR(curve(0.3, 1, 0, 1), easing::counterpart(curve)(0.7, 1, 1, -1), 1e-9);
        }
    }
    EXPECT_DOUBLE_EQ(easing::outQuad(1, 2, 0, 1), 0.75);
    // This family first swings below its start value, so results may leave the range between start
    // and end.
    EXPECT_LT(easing::inBack(1, 4, 0, 1), 0);
    EXPECT_EQ(easing::find("sideways"), nullptr);
}

TEST(RandomTest, ASeedFixesTheDrawsAndBothEndsAreReached) {
    Random random(0);
    // The first 64 random bits are scaled by 2^-64 to a fraction of one.
    EXPECT_DOUBLE_EQ(random.uniform(), 0xe220a8397b1dcdafU * 0x1p-64);
    std::set<int> drawn;
    for (int draw = 0; draw < 200; ++draw) {
        drawn.insert(random.between(-1, 2));
    }
    EXPECT_THAT(drawn, testing::ElementsAre(-1, 0, 1, 2));
    EXPECT_THROW(random.index(0), Error);
}

TEST(ClockTest, TheCalendarCarriesOverAndWholeSecondsDoNotDrift) {
    ManualClock clock(Seconds(fromUtc({.year = 2024, .month = 2, .day = 28, .hour = 23, .minute = 59, .second = 59})));
    for (int step = 0; step < kStepsPerSecond; ++step) {
        clock.step();
    }
    const CalendarTime time = clock.toLocal(clock.epochSeconds());
    // One second after 23:59:59 on 28 February of a leap year is midnight on the 29th. It was a
    // Thursday, so weekdays count from Sunday as 1.
    EXPECT_EQ(std::tuple(time.month, time.day, time.hour, time.second, time.weekday), std::tuple(2, 29, 0, 0, 5));
    // Day 60 of January carries over: 31 days of January leave 29 February.
    EXPECT_EQ(clock.fromLocal({.year = 2024, .month = 1, .day = 60}), clock.epochSeconds());
}

}  // namespace
}  // namespace engine
