// What the game asked of the device, for tests and the driver to read.
#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Json.hpp"

namespace engine {
class Loop;
}

namespace host {

class Journal {
public:
    explicit Journal(const engine::Loop& loop) : loop_(loop) {}

    /// Adds `fields`, an object, with `kind` and the time. When nobody reads, the oldest entries go.
    void add(std::string_view kind, engine::Json fields = engine::Json::object());
    /// From now on this text reads "***" in every entry.
    void maskSecret(std::string secret);

    /// The entries since the last `take`.
    std::vector<engine::Json> take();
    /// Those of one kind, without taking them.
    std::vector<engine::Json> entries(std::string_view kind) const;

private:
    const engine::Loop& loop_;
    std::deque<engine::Json> entries_;
    std::vector<std::string> secrets_;
};

}  // namespace host
