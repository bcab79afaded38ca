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
    if (!setting.is_string()) return setting.is_object() ? setting : Json();

    const auto file = setting.get<std::string>();
    const auto text = engine::readFile(engine::configuredFile(runtime.files(), file));
    const std::optional<Json> data = engine::parseJson(text.value_or(""));
    if (data && data->is_object()) return *data;
    runtime.log().print(fmt::format("The file '{}' of the setting standIns.{} holds no JSON object", file, name));
    return {};
}

std::set<std::string> recallNames(engine::Runtime& runtime, std::string_view filename) {
    const std::string text = runtime.files().read(filename, engine::Directory::Documents).value_or("");
    const engine::Json list = engine::parseJson(text).value_or(engine::Json());
    std::set<std::string> names;
    for (const engine::Json& name : list) {
        if (name.is_string()) names.insert(name.get<std::string>());
    }
    return names;
}

void rememberNames(engine::Runtime& runtime, std::string_view filename, const std::set<std::string>& names) {
    try {
        runtime.files().write(filename, engine::Directory::Documents, engine::toJsonText(names));
    } catch (const engine::Error& error) {
        runtime.log().print(std::string("A test service will forget this: ") + error.what());
    }
}

StandInService serviceOf(const engine::Json& data) {
    const std::optional<std::string> name = engine::textAt(data, "service");
    if (name == "failing") return StandInService::Failing;
    return name == "silent" ? StandInService::Silent : StandInService::Working;
}

}  // namespace host
