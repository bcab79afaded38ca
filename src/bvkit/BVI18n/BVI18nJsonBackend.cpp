#include "bvkit/BVI18n/BVI18nJsonBackend.hpp"

#include <nlohmann/json.hpp>

#include "bvkit/BVStorage/TableStore/BVTableToFile.hpp"
#include "engine/core/Files.hpp"

namespace bvkit {

engine::Json BVI18nJsonBackend::getLocaleData(const std::string& folder, const std::string& locale) const {
    return BVTableToFile(core_)
        .read(folder + locale + "/Strings.json", engine::Directory::Resources)
        .value_or(engine::Json::object());
}

}  // namespace bvkit
