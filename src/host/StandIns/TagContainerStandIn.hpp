/// The tag container of a desktop: the object that the setting "standIns.tagContainer" holds or names.
#pragma once

#include <nlohmann/json.hpp>

#include "engine/device/TagContainer.hpp"
#include "host/StandIns/StandIns.hpp"

namespace host {

// The pushes and getters share one JSON value. What a key holds is known by its JSON type alone.
class TagContainerStandIn final : public engine::TagContainer {
public:
    explicit TagContainerStandIn(const StandInContext& context) : context_(context) {}

    bool init(const std::string& containerId) override;

    std::optional<std::string> getTable(const std::string& key) override;
    std::optional<std::string> getString(const std::string& key) override;
    std::optional<double> getNumber(const std::string& key) override;
    // The return type leaves no room for "absent", unlike the optionals of the other getters.
    bool getBoolean(const std::string& key) override;

    // The typed pushes differ only in the JSON type that the implicit conversion gives.
    void pushString(const std::string& key, const std::string& value) override { push(key, value); }
    void pushNumber(const std::string& key, double value) override { push(key, value); }
    void pushBoolean(const std::string& key, bool value) override { push(key, value); }

private:
    void push(const std::string& key, const nlohmann::json& value);

    StandInContext context_;
    // Starts as JSON null, not as an empty object: contains() then answers false, while at()
    // throws.
    nlohmann::json values_;
};

}  // namespace host
