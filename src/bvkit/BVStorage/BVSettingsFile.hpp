/// The application's one persistent key-value record. Memory is the truth; storage follows at each save, and at suspend
/// and exit.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/Json.hpp"
#include "engine/core/Subscription.hpp"

namespace bvkit {

class BVCore;
class BVTableToDisk;
class ErrorSink;

/// A write on a frequent path is deferred: it reaches storage with the next save of any kind.
enum class Save { Now, Deferred };

/// Key to the value that it has while nothing is stored and the reader gives no default.
using BVSettingsConfig = std::map<std::string, engine::Json, std::less<>>;

class BVSettingsFile {
public:
    static constexpr std::string_view kFileName = "BVSettingsFile.json";

    BVSettingsFile(BVCore& core, BVTableToDisk& store, BVSettingsConfig defaults = {});
    BVSettingsFile(const BVSettingsFile&) = delete;
    BVSettingsFile& operator=(const BVSettingsFile&) = delete;

    /// The stored value, else the configured one, else null. The reference holds until the key is written.
    const engine::Json& read(std::string_view key) const;

    // A stored value of another type counts as absent.
    double readNumber(std::string_view key, double fallback) const;
    bool readBool(std::string_view key, bool fallback) const;
    std::string readText(std::string_view key, std::string_view fallback) const;
    std::optional<double> readNumber(std::string_view key) const;
    std::optional<bool> readBool(std::string_view key) const;
    std::optional<std::string> readText(std::string_view key) const;

    /// Null removes the key. A number that is not finite is reported and changes nothing.
    void write(std::string_view key, engine::Json value, Save when = Save::Now);
    void save();

    /// The live record, always an object. What is changed in it goes out with the next save.
    engine::Json& get() { return record_; }

private:
    ErrorSink& errors_;
    BVTableToDisk& store_;
    engine::Json defaults_;
    engine::Json record_;
    engine::Subscription suspendOrExit_;
};

}  // namespace bvkit
