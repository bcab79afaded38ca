#include "bvkit/BVStorage/BVBuildSettingsInfo.hpp"

#include <nlohmann/json.hpp>

#include "bvkit/BVCore/BVCore.hpp"
#include "bvkit/BVStorage/TableStore/BVTableToFile.hpp"
#include "engine/core/Numbers.hpp"

namespace bvkit {

BVBuildSettingsInfo BVBuildSettingsInfo::read(BVCore& core) {
    const Json record = BVTableToFile(core).read("BVBuildSettings.json", engine::Directory::Resources).value_or(Json());
    const std::optional<std::string> codeAsText = engine::textAt(record, "versionCode");
    return {.appName = engine::textAt(record, "appName"),
            .bundleId = engine::textAt(record, "bundleId"),
            .version = engine::textAt(record, "version"),
            .versionCode = codeAsText ? engine::toNumber(*codeAsText) : engine::numberAt(record, "versionCode")};
}

}  // namespace bvkit
