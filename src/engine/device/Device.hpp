/// What the game runs on: its description, and the services that the host provides, found by their interface.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <utility>

#include "engine/core/Error.hpp"

namespace engine {

struct DeviceInfo {
    /// "Android", "iPhone OS", "Win", "Mac OS X" or "Linux".
    std::string platformName;
    std::string platformVersion;
    std::string model;
    std::string architecture;
    bool simulator = false;
    std::string deviceId;
    std::optional<std::string> advertisingId;
    /// The language of the user interface ("en") and the locale ("en_US").
    std::string language = "en";
    std::string locale = "en_US";
    std::optional<double> widthInInches;
    std::optional<double> heightInInches;
    double dotsPerInch = 160;
};

class Device {
public:
    explicit Device(DeviceInfo description) : info(std::move(description)) {}

    DeviceInfo info;

    /// Offers, replaces or (with null) withdraws a service. `name` tells apart several of one interface. Gives
    /// the one that it replaces.
    template <typename Service>
    std::shared_ptr<Service> provide(std::type_identity_t<std::shared_ptr<Service>> service, std::string name = {}) {
        std::shared_ptr<void>& slot = services_[{typeid(Service), std::move(name)}];
        return std::static_pointer_cast<Service>(std::exchange(slot, std::move(service)));
    }

    /// Null when the device lacks it.
    template <typename Service>
    Service* find(std::string name = {}) const {
        const auto found = services_.find({typeid(Service), std::move(name)});
        return found == services_.end() ? nullptr : static_cast<Service*>(found->second.get());
    }

    /// For the services that every device has.
    template <typename Service>
    Service& get() const {
        Service* service = find<Service>();
        require(service != nullptr, "the device lacks a service that it must have");
        return *service;
    }

private:
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> services_;
};

}  // namespace engine
