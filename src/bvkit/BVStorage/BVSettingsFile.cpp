#include "bvkit/BVStorage/BVSettingsFile.hpp"

#include <cmath>
#include <utility>

#include <fmt/format.h>

#include "bvkit/BVCore/BVCore.hpp"
#include "bvkit/BVCore/ErrorSink.hpp"
#include "bvkit/BVStorage/TableStore/BVTableToDisk.hpp"

namespace bvkit {
namespace {

template <typename T>
std::optional<T> firstOf(std::optional<T> stored, std::optional<T> configured) {
    return stored ? std::move(stored) : std::move(configured);
}

}  // namespace

BVSettingsFile::BVSettingsFile(BVCore& core, BVTableToDisk& store, BVSettingsConfig defaults)
    : errors_(core.errors),
      store_(store),
      defaults_(std::move(defaults)),
      record_(store.readObject(kFileName)),
      suspendOrExit_(core.onSuspendOrExit([this] { save(); })) {}

const Json& BVSettingsFile::read(std::string_view key) const {
    const Json& stored = engine::member(record_, key);
    return stored.is_null() ? engine::member(defaults_, key) : stored;
}

double BVSettingsFile::readNumber(std::string_view key, double fallback) const {
    return engine::numberAt(record_, key).value_or(fallback);
}

bool BVSettingsFile::readBool(std::string_view key, bool fallback) const {
    return engine::boolAt(record_, key).value_or(fallback);
}

std::string BVSettingsFile::readText(std::string_view key, std::string_view fallback) const {
    return engine::textAt(record_, key).value_or(std::string(fallback));
}

std::optional<double> BVSettingsFile::readNumber(std::string_view key) const {
    return firstOf(engine::numberAt(record_, key), engine::numberAt(defaults_, key));
}

std::optional<bool> BVSettingsFile::readBool(std::string_view key) const {
    return firstOf(engine::boolAt(record_, key), engine::boolAt(defaults_, key));
}

std::optional<std::string> BVSettingsFile::readText(std::string_view key) const {
    return firstOf(engine::textAt(record_, key), engine::textAt(defaults_, key));
}

void BVSettingsFile::write(std::string_view key, Json value, Save when) {
    if (value.is_number_float() && !std::isfinite(value.get<double>())) {
        errors_.sendErrorHit(fmt::format("BVSettingsFile: write - '{}' would be {}; it stays {}", key,
                                         value.get<double>(), read(key).dump()));
        return;
    }
    if (value.is_null()) {
        record_.erase(key);
    } else {
        record_[key] = std::move(value);
    }
    if (when == Save::Now) save();
}

void BVSettingsFile::save() {
    store_.write(record_, kFileName);
}

}  // namespace bvkit
