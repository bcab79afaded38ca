#include "host/StandIns/StandInData.hpp"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/Runtime.hpp"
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

}  // namespace host
