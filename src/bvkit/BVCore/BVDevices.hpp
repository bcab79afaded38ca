/// The platform record: what kind of device the game runs on.
#pragma once

#include <string>

namespace engine {
struct DeviceInfo;
}

namespace bvkit {

struct BVPlatform {
    /// As the system reports it, in lower case.
    std::string name;
    bool android = false;
    bool ios = false;
    bool win = false;
    bool mac = false;
    bool iPad = false;
    bool kindle = false;
    bool tablet = false;
    bool simulator = false;
    bool shouldEnableHighP = false;
    int majorVersion = 0;

    static BVPlatform of(const engine::DeviceInfo& device);
};

}  // namespace bvkit
