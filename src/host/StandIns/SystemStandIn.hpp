// The operating system's switches on a desktop: the screen saver, and the browser for web and mail addresses.
#pragma once

#include "engine/device/System.hpp"
#include "host/HostOptions.hpp"

namespace host {

class Journal;

class SystemStandIn final : public engine::System {
public:
    SystemStandIn(Journal& journal, Reach reach) : journal_(journal), reach_(reach) {}

    void setStatusBarHidden(bool hidden) override;
    void setIdleTimer(bool enabled) override;
    bool canOpenUrl(const std::string& url) const override;
    bool openUrl(const std::string& url) override;

private:
    Journal& journal_;
    Reach reach_;
};

}  // namespace host
