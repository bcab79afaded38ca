/*
 * Keeps ranks in two tables, one by ad type and one by type and screen, and looks in the narrower
 * one first.
 */
#include "bvkit/BVNatives/AdNetworkAdapter.hpp"

#include <fmt/format.h>

namespace bvkit {

std::optional<std::string> NetworkParams::text(std::string_view key) const {
    const auto found = texts.find(key);
    return found == texts.end() ? std::nullopt : std::optional(found->second);
}

std::string AdNetworkAdapter::describe() const {
    return fmt::format("[network: {} @ {}]", name_, fmt::ptr(this));
}

void AdNetworkAdapter::addExtraConfiguration(AdType type, const std::string& screen, const NetworkRank& rank) {
    extraConfiguration_[{type, screen}] = rank;
}

std::optional<double> AdNetworkAdapter::getConfigurationField(AdType type, const std::string& screen,
                                                              RankField field) const {
    const auto extra = extraConfiguration_.find({type, screen});
    // The fallback works per field, not per record: if the screen sets only a weight of 3 and the
    // type a priority of 2, the answers are 3 and 2.
    if (extra != extraConfiguration_.end() && extra->second.*field) return extra->second.*field;
    const auto general = configuration_.find(type);
    return general == configuration_.end() ? std::nullopt : general->second.*field;
}

}  // namespace bvkit
