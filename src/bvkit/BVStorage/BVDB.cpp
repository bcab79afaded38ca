#include "bvkit/BVStorage/BVDB.hpp"

#include <algorithm>
#include <cctype>

#include <nlohmann/json.hpp>

#include "bvkit/BVCore/BVCore.hpp"
#include "engine/core/Error.hpp"

namespace bvkit {
namespace {

using vestra::Value;

Value fromJsonText(const Value& text) {
    return Value::fromJson(engine::parseJson(*text.text()).value_or(nullptr));
}

Value fromBooleanText(const Value& text) {
    return std::ranges::equal(*text.text(), std::string_view("true"), {},
                              [](unsigned char letter) { return std::tolower(letter); });
}

}  // namespace

BVDB::BVDB(BVCore& core, bool logsDatabaseFailures)
    : core_(core),
      model_({.log = [&core](std::string_view text) { core.print(text); },
              .quietDatabaseFailures = !logsDatabaseFailures}) {
    const auto anything = [](const Value&) { return true; };
    vestra::Types& types = model_.types();
    types.subtype("serializable", {.as = "table", .where = anything});
    types.coerce("serializable", {{"string", fromJsonText}});
    types.subtype("bool", {.as = "boolean", .where = anything});
    types.coerce("bool", {{"string", fromBooleanText}});
}

std::filesystem::path BVDB::path() const {
    return core_.runtime.files().path(fileName, engine::Directory::Documents);
}

void BVDB::copyDefaultDB(engine::Directory folder, std::string_view file) const {
    const engine::Files& files = core_.runtime.files();
    try {
        if (const auto bytes = files.read(file, folder)) files.write(fileName, engine::Directory::Documents, *bytes);
    } catch (const engine::Error& error) {
        core_.print(error.what());
    }
}

}  // namespace bvkit
