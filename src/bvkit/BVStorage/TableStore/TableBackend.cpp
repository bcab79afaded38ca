/*
 * Holds the rules that places for named records share: what text counts as a record, how kept
 * copies age, and where nothing may be written.
 */
#include "bvkit/BVStorage/TableStore/TableBackend.hpp"

#include <system_error>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/Error.hpp"

namespace bvkit {

std::optional<engine::Json> decodeRecord(std::string_view text) {
    std::optional<engine::Json> value = engine::parseJson(text);
    // Valid JSON is not enough: `5` gives nothing, while `[]` passes.
    if (value && !value->is_structured()) value.reset();
    return value;
}

void keepNewestCopy(std::string_view name, const std::string& text,
                    const std::function<std::optional<std::string>(const std::string&)>& find,
                    const std::function<void(const std::string&, const std::string&)>& save) {
    if (find(keptCopyName(name, 1)) == text) return;
    // Runs from the oldest down, so each copy is moved on before it is overwritten. If three are
    // kept, 2 goes to 3, then 1 to 2, and the old 3 is lost.
    for (int generation = kKeptCopies - 1; generation >= 1; --generation) {
        if (const auto older = find(keptCopyName(name, generation))) save(keptCopyName(name, generation + 1), *older);
    }
    save(keptCopyName(name, 1), text);
}

bool isIrregular(engine::FileCalls& calls, const std::filesystem::path& place) {
    const engine::FileKind kind = engine::kindOf(calls, place);
    return kind == engine::FileKind::Folder || kind == engine::FileKind::Other;
}

void requireWritable(engine::Directory directory) {
    engine::require(directory != engine::Directory::Resources, "Can't write to ResourceDirectory");
}

}  // namespace bvkit
