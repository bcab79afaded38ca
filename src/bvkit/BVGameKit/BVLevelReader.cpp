/*
 * Parses a JSON export into layers of items whose `fields` refer into the parsed record, then
 * turns its links into pointers between items, in both directions. `readFile` builds every item
 * before `connect` takes addresses, since a vector that still grows would move them. Finished
 * levels are kept by path, so a later call returns the same object.
 */
#include "bvkit/BVGameKit/BVLevelReader.hpp"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "bvkit/BVCore/BVCore.hpp"
#include "engine/core/Files.hpp"

namespace bvkit {
namespace {

using engine::member;

[[noreturn]] void failToRead(std::string_view file, std::string_view problem) {
    throw engine::Error(fmt::format("ERROR : BVLevelReader : readFile - {}: {}", file, problem));
}

/// An absent list is an empty one.
const Json& listAt(const Json& record, std::string_view key, std::string_view file) {
    const Json& list = member(record, key);
    // nlohmann counts null and `{}` as empty, so both pass and a loop over them does nothing; a
    // string fails, even "".
    if (!list.is_array() && !list.empty()) failToRead(file, fmt::format("\"{}\" is no list", key));
    return list;
}

void connect(LevelExport& level, std::string_view file) {
    std::map<Json, LevelItem*> itemsById;
    for (auto& layer : level.layers) {
        for (LevelItem& item : layer.items) {
            // An item without a link id can't be linked to; of two with the same id, the later one
            // wins.
            if (const Json& id = member(item.fields, "linkId"); !id.is_null()) itemsById[id] = &item;
        }
    }
    const auto itemOf = [&](const Json& id) {
        if (!itemsById.contains(id)) failToRead(file, "no item has the link id " + engine::toJsonText(id));
        return itemsById.at(id);
    };
    for (const Json& link : listAt(*level.record, "links", file)) {
        LevelItem* from = itemOf(member(link, "from"));
        LevelItem* to = itemOf(member(link, "to"));
        from->linksTo.push_back(to);
        to->linksFrom.push_back(from);
    }
}

}  // namespace

const LevelExport& BVLevelReader::readFile(std::string_view filePath) {
    if (const auto known = levels_.find(filePath); known != levels_.end()) return *known->second;
    auto record = engine::parseJson(core_.runtime.files().read(filePath, engine::Directory::Resources).value_or(""));
    if (!record || !record->is_structured()) failToRead(filePath, "the file is missing or holds no record");

    const auto level = std::make_shared<LevelExport>();
    // Must be in place before the loops, which store references into it.
    level->record = std::make_unique<const Json>(std::move(*record));
    for (const Json& layer : listAt(*level->record, "layers", filePath)) {
        level->layers.push_back({layer});
        for (const Json& item : listAt(layer, "items", filePath))
            level->layers.back().items.push_back({item});
    }
    connect(*level, filePath);
    // Reached only once connecting has succeeded, so a file that failed is read again next time.
    return *levels_.emplace(filePath, level).first->second;
}

}  // namespace bvkit
