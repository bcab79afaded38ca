/*
 * Builds HTTP requests that carry an OAuth 1.0 signature. The protocol's fields join the caller's,
 * `signature` hashes them together with the method, the address and the address's own query, and
 * the result is added as one last field. The same list then becomes the query or the form, so what
 * is sent is what was signed.
 */
#include "engine/net/OAuth.hpp"

#include <algorithm>
#include <cctype>
#include <utility>

#include <fmt/format.h>

#include "engine/core/Numbers.hpp"
#include "engine/net/Base64.hpp"
#include "engine/net/Digest.hpp"

namespace engine {
namespace {

std::string baseAddress(const Url& url) {
    std::string authority = url.authority.substr(url.authority.rfind('@') + 1);
    std::ranges::transform(authority, authority.begin(), [](unsigned char c) { return std::tolower(c); });
    const std::string_view defaultPort = url.scheme == "https" ? ":443" : ":80";
    if (authority.ends_with(defaultPort)) authority.resize(authority.size() - defaultPort.size());
    return url.scheme + "://" + authority + (url.path.empty() ? "/" : url.path) +
           (url.params.empty() ? "" : ';' + url.params);
}

/// Ordered by their escaped names, then by their escaped values.
std::string normalized(FormFields fields) {
    // Escaping changes the order: "{" sorts after "a", but its escape "%7B" sorts before it.
    std::ranges::sort(fields, {},
                      [](const auto& field) { return std::pair(urlEscape(field.first), urlEscape(field.second)); });
    return encodeForm(fields);
}

std::string signature(HttpMethod method, const Url& url, const FormFields& fields,
                      const OAuthCredentials& credentials) {
    FormFields all = decodeForm(url.query);
    all.insert(all.end(), fields.begin(), fields.end());
    // The fields are escaped a second time here, so a blank in a value is "%20" in the list and
    // "%2520" in the base.
    const std::string base =
        fmt::format("{}&{}&{}", toText(method), urlEscape(baseAddress(url)), urlEscape(normalized(std::move(all))));
    // The "&" stays in the key even when there is no token secret yet.
    return encodeBase64(
        hmacSha1(urlEscape(credentials.consumerSecret) + '&' + urlEscape(credentials.tokenSecret), base));
}

}  // namespace

HttpRequest signedRequest(HttpMethod method, const std::string& url, FormFields fields,
                          const OAuthCredentials& credentials, const OAuthStamp& stamp) {
    fields.insert(fields.end(), {{"oauth_consumer_key", credentials.consumerKey},
                                 {"oauth_nonce", stamp.nonce},
                                 {"oauth_signature_method", "HMAC-SHA1"},
                                 {"oauth_timestamp", toText(stamp.epochSeconds)}});
    if (!credentials.token.empty()) fields.emplace_back("oauth_token", credentials.token);
    // Must come after all other fields, since the signature covers whatever the list holds at this
    // point, and before `withQuery`, or a GET would count its fields twice.
    fields.emplace_back("oauth_signature", signature(method, parseUrl(url), fields, credentials));
    if (method == HttpMethod::Get) return {.url = withQuery(url, fields)};
    return {.method = method, .url = url, .body = encodeForm(fields)};
}

}  // namespace engine
