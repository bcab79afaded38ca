/// The operating system's switches, and its way of opening addresses. Every device has it.
#pragma once

#include <string>

namespace engine {

class System {
public:
    virtual ~System() = default;

    virtual void setStatusBarHidden(bool hidden) = 0;
    /// Switched off, the screen neither dims nor locks.
    virtual void setIdleTimer(bool enabled) = 0;
    /// How many `AccelerometerEvent`s a second are wanted.
    virtual void setAccelerometerFrequency(double frequency) = 0;

    virtual bool canOpenUrl(const std::string& url) const = 0;
    /// Gives whether something took the address.
    virtual bool openUrl(const std::string& url) = 0;
};

}  // namespace engine
