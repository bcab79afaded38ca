#include "host/StandIns/TagContainerStandIn.hpp"

#include "host/StandIns/Journal.hpp"
#include "host/StandIns/StandInData.hpp"

namespace host {

bool TagContainerStandIn::init(const std::string& containerId) {
    values_ = standInData(context_.runtime, "tagContainer");
    context_.journal.add("tagContainer", {{"id", containerId}, {"loaded", values_.is_object()}});
    return values_.is_object();
}

std::optional<std::string> TagContainerStandIn::getTable(const std::string& key) {
    const engine::Json& table = engine::member(values_, key);
    // An object or array is turned into JSON text; a table already stored as text is given through
    // getString.
    return table.is_structured() ? engine::toJsonText(table) : getString(key);
}

std::optional<std::string> TagContainerStandIn::getString(const std::string& key) {
    return engine::textAt(values_, key);
}

std::optional<double> TagContainerStandIn::getNumber(const std::string& key) {
    return engine::numberAt(values_, key);
}

bool TagContainerStandIn::getBoolean(const std::string& key) {
    // A missing key cannot be told from a stored false.
    return engine::boolAt(values_, key).value_or(false);
}

void TagContainerStandIn::push(const std::string& key, const engine::Json& value) {
    context_.journal.add("tagPush", {{"key", key}, {"value", value}});
}

}  // namespace host
