/// The operating system's switches on a desktop: the screen saver, and the browser for web and mail addresses.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <utility>

#include "engine/device/System.hpp"
#include "host/HostOptions.hpp"

namespace host {

class Journal;

class SystemStandIn final : public engine::System {
public:
    SystemStandIn(Journal& journal, Reach reach) : journal_(journal), reach_(reach) {}

    /// From now on the addresses of that scheme go to `open`, as if to another application.
    void installApplication(std::string scheme, std::function<void(const std::string& url)> open) {
        applications_[std::move(scheme)] = std::move(open);
    }

    void setStatusBarHidden(bool hidden) override;
    void setIdleTimer(bool enabled) override;
    void setAccelerometerFrequency(double frequency) override;
    bool canOpenUrl(const std::string& url) const override;
    bool openUrl(const std::string& url) override;

private:
    Journal& journal_;
    Reach reach_;
    std::map<std::string, std::function<void(const std::string&)>> applications_;
};

}  // namespace host
