/// A test host with the settings store and, once started, the analytics channel.
#pragma once

#include <optional>

#include "bvkit/BVAnalytics/BVAnalytics.hpp"
#include "bvkit/BVCore/BVCore.hpp"
#include "bvkit/BVStorage/BVSettingsFile.hpp"
#include "bvkit/BVStorage/TableStore/BVTableToDisk.hpp"
#include "support/JournalLines.hpp"
#include "support/TestHost.hpp"

namespace bvkit {

struct AnalyticsRig {
    explicit AnalyticsRig(BVConfig config = {}, const support::TestOptions& options = {})
        : host(options), core(host.runtime(), std::move(config)) {}

    // Kept apart from construction so that a test can first prepare settings, devices or early
    // errors. A second call would destroy the first channel and leave references to it dangling.
    // Without an address there is no sampling file to download.
    BVAnalytics& start(std::string samplingUrl = {}) {
        return analytics.emplace(core, settings,
                                 BVAnalyticsConfig{.propertyId = {{"UA-1-1", "UA-1-2", ""}},
                                                   .flurry = {{"APPLEKEY", "GOOGLEKEY", ""}},
                                                   .url = std::move(samplingUrl)});
    }

    std::vector<std::string> hits() { return support::eventHits(host.journal()); }
    std::vector<std::string> errors() { return support::errorHits(host.journal()); }
    std::vector<std::string> lines(std::string_view kind, const std::vector<std::string_view>& fields) {
        return support::journalLines(host.journal(), kind, fields);
    }

    // The order matters: each member below is built on those above it. Destruction runs the other
    // way, so the analytics channel goes before the settings and the core it uses.
    support::TestHost host;
    BVCore core;
    BVTableToDisk tables{core};
    BVSettingsFile settings{core, tables};
    std::optional<BVAnalytics> analytics;
};

}  // namespace bvkit
