/// A desktop cannot vibrate, so each pulse is only noted.
#pragma once

#include "engine/device/Vibrator.hpp"
#include "host/StandIns/Journal.hpp"

namespace host {

class VibratorStandIn final : public engine::Vibrator {
public:
    explicit VibratorStandIn(Journal& journal) : journal_(journal) {}

    void vibrate() override { journal_.add("vibrate"); }

private:
    Journal& journal_;
};

}  // namespace host
