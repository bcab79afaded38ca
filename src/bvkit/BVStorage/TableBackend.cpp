#include "bvkit/BVStorage/TableBackend.hpp"

#include <nlohmann/json.hpp>

#include "engine/core/Error.hpp"

namespace bvkit {

std::optional<engine::Json> decodeRecord(std::string_view text) {
    std::optional<engine::Json> value = engine::parseJson(text);
    if (value && !value->is_structured()) value.reset();
    return value;
}

void requireWritable(engine::Directory directory) {
    engine::require(directory != engine::Directory::Resources, "Can't write to ResourceDirectory");
}

}  // namespace bvkit
