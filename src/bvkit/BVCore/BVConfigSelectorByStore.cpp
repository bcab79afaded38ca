/*
 * Finds the target store from the build's flags and uses it to look up that store's entry in a
 * record.
 */
#include "bvkit/BVCore/BVConfigSelectorByStore.hpp"

#include <nlohmann/json.hpp>

namespace bvkit {

std::string_view storeName(StoreKind store) {
    return defaultMappings::names[store];
}

PerStore<std::string> textsPerStore(const engine::Json& record, const StoreMapping& mapping) {
    const auto text = [&record](std::string_view key) { return engine::textAt(record, key).value_or(""); };
    return {.apple = text(mapping.apple), .google = text(mapping.google), .amazon = text(mapping.amazon)};
}

// The flags add up as integers, so two that are set give 2 and count as multiple.
BVConfigSelectorByStore::BVConfigSelectorByStore(const BVStore& flags)
    : multiple_(flags.apple + flags.google + flags.amazon > 1) {
    // Later lines overwrite earlier ones: with Apple and Google both set, Google remains.
    if (flags.apple) current_ = StoreKind::Apple;
    if (flags.google) current_ = StoreKind::Google;
    if (flags.amazon) current_ = StoreKind::Amazon;
}

const engine::Json& BVConfigSelectorByStore::indexTable(const engine::Json& record, const StoreMapping& mapping) const {
    // Static because the result is returned by reference.
    static const engine::Json kAbsent;
    return current_ ? engine::member(record, mapping[*current_]) : kAbsent;
}

}  // namespace bvkit
