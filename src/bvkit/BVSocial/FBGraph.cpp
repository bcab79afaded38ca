#include "bvkit/BVSocial/FBGraph.hpp"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/net/Url.hpp"

namespace bvkit::FBGraph {
namespace {

using engine::Json;
using engine::member;

bool matches(const Json& entry, const Json& filters) {
    for (const auto& [field, value] : filters.items()) {
        if (member(entry, field) != value) return false;
    }
    return true;
}

}  // namespace

std::string path(std::string_view id, std::string_view edge) {
    return engine::urlEscape(id).append(edge);
}

std::string fieldsQuery(const FBFields& fields) {
    std::string names;
    for (const std::string& field : fields) {
        if (!names.empty()) names += ',';
        names += engine::urlEscape(field);
    }
    return "fields=" + names;
}

std::optional<std::string> idOf(const Json& record) {
    if (const Json& id = member(record, "id"); id.is_number()) return engine::toJsonText(id);
    const std::optional<std::string> id = engine::textAt(record, "id");
    return id == "" ? std::nullopt : id;
}

void collect(Json& buffer, const Json& page, const Json& filters) {
    const Json& data = member(page, "data");
    if (data.empty()) return;
    // A page of another shape than the ones before it is left out.
    if (data.is_object() && (buffer.is_object() || buffer.empty())) {
        if (buffer.empty()) buffer = Json::object();
        buffer.update(data);
    } else if (data.is_array() && buffer.is_array()) {
        std::ranges::copy_if(data, std::back_inserter(buffer),
                             [&](const Json& entry) { return matches(entry, filters); });
    }
}

std::optional<std::string> nextPath(const Json& page, std::string_view graphUrl) {
    const std::optional<std::string> link = engine::textAt(member(page, "paging"), "next");
    const std::string base = std::string(graphUrl) + '/';
    if (member(page, "data").is_null() || !link || !link->starts_with(base)) return std::nullopt;
    return link->substr(base.size());
}

}  // namespace bvkit::FBGraph
