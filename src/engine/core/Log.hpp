/// The console: one line per message.
#pragma once

#include <functional>
#include <string_view>
#include <utility>

namespace engine {

class Log {
public:
    using Sink = std::function<void(std::string_view line)>;

    /// Writes to standard error.
    Log();

    void print(std::string_view line) const { sink_(line); }

    /// Sends later lines elsewhere; gives the sink that it replaces.
    Sink redirect(Sink sink) { return std::exchange(sink_, std::move(sink)); }

private:
    Sink sink_;
};

}  // namespace engine
