/// The paths and the paged answers of the social network's graph, for every version of the client.
#pragma once

#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "engine/core/Json.hpp"

namespace bvkit {

using FBFields = std::set<std::string>;

/// The player's own id in a path.
inline constexpr const char* kFBMe = "me";
/// The network's name in hits.
inline constexpr const char* kFBNetwork = "Facebook";
inline constexpr std::string_view kBVFBDidLogin = "kBVFBDidLogin";

namespace FBGraph {

/// The escaped `id`, then `edge` as it is.
std::string path(std::string_view id, std::string_view edge = {});
/// "fields=a,b".
std::string fieldsQuery(const FBFields& fields);
/// The "id" of a record, whether a text or a number; nothing when it is missing or empty.
std::optional<std::string> idOf(const engine::Json& record);

/// Adds a page's "data" to `buffer`: of a list the entries that match every field of `filters`, of a record its fields.
void collect(engine::Json& buffer, const engine::Json& page, const engine::Json& filters);
/// What follows `graphUrl` and its slash in the page's link to the next. Nothing on the last page, and for a link
/// that leads elsewhere.
std::optional<std::string> nextPath(const engine::Json& page, std::string_view graphUrl);

}  // namespace FBGraph
}  // namespace bvkit
