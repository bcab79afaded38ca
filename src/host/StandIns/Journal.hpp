/// What the game asked of the device, for tests and the driver to read.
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
    static constexpr std::size_t kCapacity = 10000;

    explicit Journal(const engine::Loop& loop) : loop_(loop) {}

    /// Adds `fields`, an object, with `kind` and the time. When nobody reads, the oldest entries go.
    void add(std::string_view kind, engine::Json fields = engine::Json::object());
    /// From now on this text reads "***" in every entry.
    void maskSecret(std::string secret);
    /// The same for each text in `settings` whose name speaks of a secret, a password, a token or a key. Parameters of
    /// addresses with such a name are always masked.
    void maskSecretsIn(const engine::Json& settings);
    /// `text` as an entry would hold it.
    std::string masked(std::string text) const;

    /// The entries since the last `take`.
    std::vector<engine::Json> take();
    /// Those of one kind, without taking them.
    std::vector<engine::Json> entries(std::string_view kind) const;

private:
    void mask(engine::Json& value) const;

    const engine::Loop& loop_;
    std::deque<engine::Json> entries_;
    std::vector<std::string> secrets_;
};

}  // namespace host
