/*
 * Compares digests, Base64 and URL handling with fixed texts, in both directions where there are
 * two. Malformed Base64 is refused as a whole, while a malformed URL escape is passed through
 * unchanged.
 */
#include <gtest/gtest.h>

#include "engine/net/Base64.hpp"
#include "engine/net/Digest.hpp"
#include "engine/net/Url.hpp"

namespace engine {
namespace {

using namespace std::string_literals;

TEST(DigestTest, MatchesThePublishedVectors) {
    EXPECT_EQ(sha1Hex("abc"), "a9993e364706816aba3e25717850c26c9cd0d89d");
    EXPECT_EQ(toHex(hmacSha1("Jefe", "what do ya want for nothing?")), "effcdf6ae5eb2fa2d27416d5f184df9c259a7c79");
    EXPECT_EQ(toHex(hmacSha1({}, {})), "fbdb1d1b18aa6c08324b7d64b71fb76370690e1d");
}

TEST(Base64Test, RoundTripsEveryPaddingAndRejectsOtherText) {
    // The s suffix makes a std::string that keeps the zero bytes; a plain literal would end at the
    // first of them.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"\xff\xfe\0\0"s, "//4AAA=="}};
    for (const auto& [bytes, text] : cases) {
        EXPECT_EQ(encodeBase64(bytes), text);
        EXPECT_EQ(decodeBase64(text), bytes);
    }
    // Missing padding, too much of it, text after it and inner spaces are all refused.
    for (const char* text : {"Zg", "Z===", "Zg=a", "Zm9v Zg=", "===="}) {
        EXPECT_EQ(decodeBase64(text), std::nullopt) << text;
    }
}

TEST(UrlTest, EscapesBytesAndLeavesBrokenEscapesAlone) {
    EXPECT_EQ(urlEscape("a-._~ +/\0\xc3\xa9"s), "a-._~%20%2B%2F%00%C3%A9");
    // A plus sign stays a plus here; only form decoding turns it into a space. A sign does not
    // count as a hex digit, and the last escape is cut short.
    EXPECT_EQ(urlUnescape("%41%c3%A9+%zz%-1%4"), "A\xc3\xa9+%zz%-1%4");
}

TEST(UrlTest, SplitsAddresses) {
    const Url web = parseUrl("HTTPS://me:pw@Example.org:8080/a/b;p=1?q=x;y#top?");
    EXPECT_TRUE(web.isWeb());
    // The authority keeps its case, login and port, while the host is lowercased and stripped of
    // them. A question mark after the # belongs to the fragment.
    EXPECT_EQ((std::vector{web.authority, web.host, web.path, web.params, web.query, web.fragment}),
              (std::vector<std::string>{"me:pw@Example.org:8080", "example.org", "/a/b", "p=1", "q=x;y", "top?"}));
    EXPECT_EQ(parseUrl("http://[::1]:80/").host, "[::1]");
    EXPECT_EQ(parseUrl("market://details?id=a").host, "details");
    // A colon after a slash starts no scheme.
    EXPECT_EQ(parseUrl("folder/a:b.json").scheme, "");
}

TEST(UrlTest, FormsRoundTripAndJoinAQuery) {
    const FormFields fields{{"a b", "1&2=3"}, {"empty", ""}};
    EXPECT_EQ(decodeForm(encodeForm(fields)), fields);
    // Empty fields are passed over, and of two equal names the first one wins.
    EXPECT_EQ(formValue(decodeForm("&x=a+b%2B&flag&x=2"), "x"), "a b+");
    EXPECT_EQ(withQuery("http://h/p", {{"a", "1"}}), "http://h/p?a=1");
    // The new field goes before the fragment and joins the existing query with an ampersand.
    EXPECT_EQ(withQuery("http://h/p?z=0#f", {{"a", "1"}}), "http://h/p?z=0&a=1#f");
}

}  // namespace
}  // namespace engine
