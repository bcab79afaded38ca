/*
 * Signs requests with fixed stamps and compares the signatures with known ones. Fixing the nonce
 * and the time is what makes the outcome repeatable; the client's key and secret stay the same,
 * while the token changes from step to step.
 */
#include <gtest/gtest.h>

#include "engine/net/OAuth.hpp"

namespace engine {
namespace {

TEST(OAuth, SignsTheThreeRequestsOfTheStandardsExample) {
    const auto signatureOf = [](HttpMethod method, const char* url, const FormFields& fields, const char* token,
                                const char* tokenSecret, const OAuthStamp& stamp) {
        const HttpRequest request =
            signedRequest(method, url, fields, {"dpx95u4j0o4d8s18", "kd24iq12o263ja94", token, tokenSecret}, stamp);
        // A GET carries its signed fields in the address, the others in the body. Decoding undoes
        // the escaping of characters such as the slash and the equals sign.
        return formValue(decodeForm(method == HttpMethod::Get ? parseUrl(request.url).query : request.body),
                         "oauth_signature");
    };
    EXPECT_EQ(signatureOf(HttpMethod::Post, "https://photos.example.net/initiate",
                          {{"oauth_callback", "http://printer.example.com/ready"}}, "", "", {"wIjqoS", 137131200}),
              "74KNZJeDHnMBp0EMJ9ZHt/XKycU=");
    EXPECT_EQ(
        signatureOf(HttpMethod::Post, "https://photos.example.net/token", {{"oauth_verifier", "hfdp7dh39dks9884"}},
                    "hh5s93j4hdidpola", "hdhd0244k9j7ao03", {"walatlh", 137131201}),
        "gKgrFCywp7rO0OXSjdot/IHF7IU=");
    // Both spellings must give one signature: scheme and host are lowercased and the default port
    // is left out before signing. The field already in the address is signed too.
    for (const char* url :
         {"http://photos.example.net/photos?size=original", "HTTP://Photos.Example.net:80/photos?size=original"}) {
        EXPECT_EQ(signatureOf(HttpMethod::Get, url, {{"file", "vacation.jpg"}}, "nnch734d00sl2jdk", "pfkkdhi9sl3r4s00",
                              {"chapoH", 137131202}),
                  "MdpQcU8iPSUjWoN/UDMsK2sui9I=");
    }
}

}  // namespace
}  // namespace engine
