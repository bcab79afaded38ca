#include "bvkit/BVStorage/BVDataAuth.hpp"

#include "engine/core/Error.hpp"
#include "engine/net/Digest.hpp"

namespace bvkit {

using engine::Json;

Json BVDataAuth::secureData(const Json& data, const SecureOptions& options) const {
    engine::require(!key_.empty(), "ERROR : BVDataAuth : secureData - no signing key is set!");
    Json contents = Json::object();
    if (!data.is_null()) contents["data"] = data;
    if (!options.types.is_null()) contents["options"] = options.types;
    return {{"contents", contents}, {"__hash", digest(contents)}};
}

AuthenticatedData BVDataAuth::authenticateData(const Json& record) const {
    const Json& contents = engine::member(record, "contents");
    return {.authentic = !key_.empty() && contents.is_object() && engine::textAt(record, "__hash") == digest(contents),
            .data = engine::member(contents, "data")};
}

std::string BVDataAuth::digest(const Json& contents) const {
    return engine::sha1Hex(key_ + engine::toJsonText(contents));
}

}  // namespace bvkit
