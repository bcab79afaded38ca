/// A desktop has no store page to open, so an alert says which one a phone would show.
#pragma once

#include "engine/device/RateAppPopup.hpp"
#include "host/StandIns/StandIns.hpp"

namespace host {

class RateAppStandIn final : public engine::RateAppPopup {
public:
    explicit RateAppStandIn(const StandInContext& context) : context_(context) {}

    bool show(const engine::RateAppOptions& options) override;

private:
    StandInContext context_;
};

}  // namespace host
