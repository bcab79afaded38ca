/// Reads a level editor's export, a JSON file among the resources, and connects the items that its links name.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Json.hpp"

namespace bvkit {

class BVCore;

struct LevelItem {
    const engine::Json& fields;
    // One entry for each link, in the order of the export's links.
    std::vector<const LevelItem*> linksTo;
    std::vector<const LevelItem*> linksFrom;
};

struct LevelExport {
    struct Layer {
        const engine::Json& fields;
        std::vector<LevelItem> items;
    };

    /// The whole file.
    std::unique_ptr<const engine::Json> record;
    std::vector<Layer> layers;
};

class BVLevelReader {
public:
    explicit BVLevelReader(BVCore& core) : core_(core) {}

    /// A file is read once, and lasts as long as the reader. One that is missing or malformed, or that links an unknown
    /// id, throws an `Error` that names it.
    const LevelExport& readFile(std::string_view filePath);

private:
    BVCore& core_;
    std::map<std::string, std::shared_ptr<const LevelExport>, std::less<>> levels_;
};

}  // namespace bvkit
