/// Addresses: percent escapes, the parts of a URL, and the name=value pairs of queries and forms.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

/// Escapes every byte but letters, digits and "-._~", in upper-case hexadecimal.
std::string urlEscape(std::string_view bytes);

/// Decodes each "%" that two hexadecimal digits follow; all else, "+" included, stays.
std::string urlUnescape(std::string_view text);

/// scheme://authority/path;params?query#fragment. Nothing is unescaped, and a missing part is empty.
struct Url {
    /// In lower case.
    std::string scheme;
    std::string authority;
    /// The authority without user and port, in lower case.
    std::string host;
    std::string path;
    std::string params;
    std::string query;
    std::string fragment;

    bool isWeb() const { return scheme == "http" || scheme == "https"; }
};

Url parseUrl(std::string_view text);

using FormFields = std::vector<std::pair<std::string, std::string>>;

/// "a=1&b=x%20y", in the given order: a query or the body of a form.
std::string encodeForm(const FormFields& fields);

/// Reads a query or a form; "+" is a blank.
FormFields decodeForm(std::string_view text);

/// The value of the first field called `name`.
std::optional<std::string> formValue(const FormFields& fields, std::string_view name);

/// `url` with the fields added to its query.
std::string withQuery(std::string_view url, const FormFields& fields);

}  // namespace engine
