/*
 * Pins the exact SQL text built from column maps, and the counting of two list helpers.
 */
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "bvkit/ExternalLibraries/QuarnSql.hpp"
#include "bvkit/ExternalLibraries/TableExtra.hpp"

namespace bvkit {
namespace {

TEST(QuarnSqlTest, QuotesEverythingButExpressions) {
    // The string "(1)" is quoted like other text; only the `subselect` value goes in bare, and an
    // empty value becomes NULL.
    const quarn::Columns columns{{"a", "it's"}, {"b", "(1)"}, {"c", {}}, {"d", quarn::subselect("max(d)", "t")}};
    EXPECT_EQ(quarn::insert("t", columns),
              "insert into t ('a','b','c','d') values ('it''s','(1)',NULL,(select max(d) from t))");
    // Columns and conditions come out in name order, not as written here.
    EXPECT_EQ(quarn::update("t", {{"b", 2.5}, {"a", 1.0}}, quarn::AND({{"id", 3.0}, {"a", "x"}})),
              "update t set a='1',b='2.5' where a='x' AND id='3'");
    EXPECT_EQ(quarn::select("*", "t", {}, "limit 1"), "select * from t limit 1");
    EXPECT_EQ(quarn::deleteRows("t"), "delete from t");
    EXPECT_EQ(quarn::escape("a b\tc"), "a' b'\tc");
}

TEST(TableExtraTest, CountsPositionsFromOneAndCyclesOverAPrefix) {
    const std::vector<std::string> list{"a", "b", "c"};
    EXPECT_EQ(extra::arraytorecord(list).at("c"), 3);
    const auto next = extra::cycle(list, 2);
    // Braces evaluate left to right, so the third call is the one that wraps to "a".
    EXPECT_THAT((std::vector{next(), next(), next()}), testing::ElementsAre("a", "b", "a"));
}

}  // namespace
}  // namespace bvkit
