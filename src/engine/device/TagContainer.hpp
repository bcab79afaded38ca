/// The container of remotely set tuning values, the plug-in `BVNTagsManager`. A device may lack it.
#pragma once

#include <optional>
#include <string>

namespace engine {

class TagContainer {
public:
    virtual ~TagContainer() = default;

    /// Opens the container; gives whether its values are available.
    virtual bool init(const std::string& containerId) = 0;

    /// The table's JSON text.
    virtual std::optional<std::string> getTable(const std::string& key) = 0;
    virtual std::optional<std::string> getString(const std::string& key) = 0;
    virtual std::optional<double> getNumber(const std::string& key) = 0;
    /// False for a key without a value.
    virtual bool getBoolean(const std::string& key) = 0;

    // Each hands a value to the container's data layer.
    virtual void pushString(const std::string& key, const std::string& value) = 0;
    virtual void pushNumber(const std::string& key, double value) = 0;
    virtual void pushBoolean(const std::string& key, bool value) = 0;
};

}  // namespace engine
