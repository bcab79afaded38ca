/// The one place where a host gives the device its services.
#pragma once

#include "host/HostOptions.hpp"

namespace engine {
class Runtime;
}

namespace host {

class DialogStandIn;
class Journal;

/// What a stand-in may use; all of it outlives the game.
struct StandInContext {
    engine::Runtime& runtime;
    Journal& journal;
    DialogStandIn& dialogs;
    Reach reach;
};

void provideStandIns(const StandInContext& context);

}  // namespace host
