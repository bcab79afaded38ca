#include "host/StandIns/StandInData.hpp"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/Runtime.hpp"
#include "engine/core/Error.hpp"
#include "engine/core/Files.hpp"
#include "engine/net/Configured.hpp"

namespace host {

using engine::Json;

Json standInData(engine::Runtime& runtime, std::string_view name) {
    const Json& setting = engine::member(engine::member(runtime.settings(), "standIns"), name);
    // An object in the settings is the data itself, and a string names a file. A value of another
    // kind, such as a number, gives null without a log line.
    if (!setting.is_string()) return setting.is_object() ? setting : Json();

    const auto file = setting.get<std::string>();
    const auto text = engine::readFile(engine::configuredFile(runtime.files(), file));
    const std::optional<Json> data = engine::parseJson(text.value_or(""));
    // A file with a valid array or number is refused just like one that does not parse.
    if (data && data->is_object()) return *data;
    runtime.log().print(fmt::format("The file '{}' of the setting standIns.{} holds no JSON object", file, name));
    return {};
}

Json recall(engine::Runtime& runtime, std::string_view filename) {
    const std::string text = runtime.files().read(filename, engine::Directory::Documents).value_or("");
    return engine::parseJson(text).value_or(Json());
}

bool remember(engine::Runtime& runtime, std::string_view filename, const Json& record) {
    // Only engine::Error becomes a logged false; an exception of another type passes on to the
    // caller.
    try {
        runtime.files().write(filename, engine::Directory::Documents, engine::toJsonText(record));
        return true;
    } catch (const engine::Error& error) {
        logForgotten(runtime, error.what());
        return false;
    }
}

void logForgotten(engine::Runtime& runtime, std::string_view cause) {
    runtime.log().print(fmt::format("A test service will forget this: {}", cause));
}

std::set<std::string> recallNames(engine::Runtime& runtime, std::string_view filename) {
    const Json list = recall(runtime, filename);
    std::set<std::string> names;
    // Null has no elements, so a failed recall leaves the set empty. Entries that are not strings
    // are skipped.
    for (const Json& name : list) {
        if (name.is_string()) names.insert(name.get<std::string>());
    }
    return names;
}

void rememberNames(engine::Runtime& runtime, std::string_view filename, const std::set<std::string>& names) {
    remember(runtime, filename, names);
}

StandInService serviceOf(const engine::Json& data) {
    const std::optional<std::string> name = engine::textAt(data, "service");
    // An absent name equals neither text, so missing data and an unknown word such as "slow" both
    // mean Working.
    if (name == "failing") return StandInService::Failing;
    return name == "silent" ? StandInService::Silent : StandInService::Working;
}

}  // namespace host
