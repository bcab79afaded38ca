/// The application-wide event by which the device tells of local and push notifications.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Json.hpp"

namespace engine {

struct NotificationEvent {
    enum class Type { Local, Remote, RemoteRegistration };

    Type type = Type::Local;
    std::string alert;
    /// What the sender attached.
    Json custom;
    /// With `RemoteRegistration`: the device's token.
    std::string token;
    /// It arrived while the player was in the application; otherwise it has just brought them there.
    bool inForeground = false;
};

}  // namespace engine
