/*
 * Sends hits to a web tracker and events to a separate usage service, each with an id chosen for
 * the current store. The constructor starts the tracker, subscribes to errors and then starts the
 * usage service. A downloaded sampling file later sets the tracker's rate and decides, by a stored
 * random draw, whether this installation keeps sending sampled hits. Until then collectingHits_
 * lets them through, and error and purchase hits do not consult it.
 */
#include "bvkit/BVAnalytics/BVAnalytics.hpp"

#include <algorithm>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "bvkit/BVAnalytics/OpenReporter.hpp"
#include "bvkit/BVAnalytics/PrintingTracker.hpp"
#include "bvkit/BVCore/BVCore.hpp"
#include "bvkit/BVPluginWrappers/BVGoogleAnalytics.hpp"
#include "bvkit/BVStorage/BVSettingsFile.hpp"
#include "engine/core/Numbers.hpp"
#include "engine/core/Random.hpp"
#include "engine/device/Device.hpp"
#include "engine/net/Configured.hpp"

namespace bvkit {

/// What a sampling file says, in percent.
struct SamplingRates {
    /// For the tracker's own sampling.
    double tracker;
    /// For this channel's draw.
    double channel;
};

namespace {

constexpr std::string_view kSamplingKey = "BVCurrentVelSampleRate";
constexpr double kFullRate = 100;

std::unique_ptr<engine::WebTracker> makeTracker(BVCore& core) {
    if (core.config.debug) return std::make_unique<PrintingTracker>(core.runtime.log());
    return std::make_unique<BVGoogleAnalytics>(core);
}

/// A rate of the sampling file: one number for all stores, or one for each.
std::optional<double> rateAt(const Json& file, std::string_view key, const BVConfigSelectorByStore& selector) {
    const Json& field = engine::member(file, key);
    const Json& rate = field.is_object() ? selector.indexTable(field, defaultMappings::analytics) : field;
    // Anything but a number counts as absent, so the caller's fallback applies.
    return rate.is_number() ? std::optional(rate.get<double>()) : std::nullopt;
}

/// Nothing unless the file is a JSON object. Read off the frame's thread, where the parsed file is freed as well: only
/// the two rates reach the frame, whatever the shape of the file and wherever its bulk lies.
std::optional<SamplingRates> samplingIn(std::string_view text, const BVConfigSelectorByStore& selector) {
    const std::optional<Json> file = engine::parseJson(text);
    if (!file || !file->is_object()) return std::nullopt;
    const double commonRate = engine::numberAt(*file, "sampleRate").value_or(kFullRate);
    // The common rate stands in for the tracker's rate but not for the channel's. A file with just
    // "sampleRate" 20 gives 20 for the tracker and 100 for the channel.
    return SamplingRates{.tracker = rateAt(*file, "nativeSampleRate", selector).value_or(commonRate),
                         .channel = rateAt(*file, "velSampleRate", selector).value_or(kFullRate)};
}

std::string segmentLabel(std::span<const double> segments, double value) {
    engine::require(!segments.empty(), "ERROR : BVAnalytics : sendSegmentedValueHit - no segments!");
    // This finds the first segment strictly above the value, so a value on a border belongs to the
    // range above it: with 10 and 20, the value 10 gives "10~20" and 20 gives ">20". The segments
    // must be ascending.
    const auto above = std::ranges::upper_bound(segments, value);
    if (above == segments.begin()) return "<" + engine::toText(*above);
    if (above == segments.end()) return ">" + engine::toText(segments.back());
    return engine::toText(*std::prev(above)) + "~" + engine::toText(*above);
}

}  // namespace

BVAnalytics::BVAnalytics(BVCore& core, BVSettingsFile& settings, const BVAnalyticsConfig& config)
    : core_(core), settings_(settings), tracker_(makeTracker(core)) {
    startTracker(config);
    // The subscription and lifetime_ are declared after tracker_, so they are destroyed before the
    // tracker that these callbacks use.
    unhandledErrors_ = core.runtime.loop().subscribe<engine::UnhandledErrorEvent>([this](const auto& error) {
        sendErrorHit(error.safeCall ? "(safecall) " + error.errorMessage : error.errorMessage);
    });
    startUsageAnalytics(config);
    core.errors.connect(lifetime_.guard([this](const std::string& description) { sendErrorHit(description); }));
}

// Defined here because destroying the OpenReporter needs its full type, which the header merely
// declares.
BVAnalytics::~BVAnalytics() = default;

void BVAnalytics::startTracker(const BVAnalyticsConfig& config) {
    // Without any property id there is no OpenReporter and no sampling file either, and
    // collectingHits_ stays true. An id that is missing just for this store skips newTracker
    // alone.
    if (!config.propertyId) {
        core_.print("BVAnalytics:: WARNING :: Analytics configuration not found");
        return;
    }
    const std::string propertyId = core_.storeSelector.indexTable(*config.propertyId).value_or("");
    if (propertyId.empty()) {
        core_.print(fmt::format("BVAnalytics:: WARNING :: Missing GA id for store '{}'",
                                core_.storeSelector.currentStoreName()));
    } else {
        tracker_->newTracker(propertyId);
    }
    openReporter_ = std::make_unique<OpenReporter>(
        core_, settings_,
        [this](const auto& category, const auto& action, const auto& label) { sendEventHit(category, action, label); });
    // A long reply is read off the frame's thread.
    engine::getConfigured<std::optional<SamplingRates>>(
        core_.runtime.http(), core_.runtime.files(), config.url,
        [selector = core_.storeSelector](const engine::HttpResponse& reply) {
            // This runs off the frame's thread, so it works on a captured copy of the selector and
            // does not touch this object.
            return reply.ok() ? samplingIn(reply.body, selector) : std::nullopt;
        },
        lifetime_.guard([this](const engine::HttpResponse& reply, std::optional<SamplingRates>& rates) {
            applySampling(reply, rates);
        }));
}

void BVAnalytics::startUsageAnalytics(const BVAnalyticsConfig& config) {
    const BVPlatform& platform = core_.platform;
    auto* service = core_.runtime.device().find<engine::UsageAnalytics>();
    // Usage events are for real iOS and Android devices. On any other platform logsEvents_ stays
    // false and logEvent does nothing.
    if (!service || platform.simulator || !(platform.ios || platform.android)) return;
    if (!config.flurry) {
        core_.print("BVAnalytics :: Warning :: No flurry configuration found, loading empty module");
        return;
    }
    logsEvents_ = true;
    const std::string key = core_.storeSelector.indexTable(*config.flurry).value_or("");
    if (key.empty()) {
        core_.print(fmt::format("BVAnalytics:: WARNING :: Missing flurry id for store '{}'",
                                core_.storeSelector.currentStoreName()));
    } else {
        service->init(key);
    }
}

void BVAnalytics::applySampling(const engine::HttpResponse& reply, const std::optional<SamplingRates>& rates) {
    if (!reply.ok() || reply.body.empty()) {
        core_.print("BVAnalytics :: Error ::  Download of analytics information failed");
        return;
    }
    // A reply that is not a JSON object changes neither the tracker's rate nor collectingHits_.
    if (!rates) return;

    setSampleRate(rates->tracker);
    // The draw comes first in the condition, so it is made and stored in a debug build too, where
    // its result is then overruled.
    collectingHits_ = isDrawnAt(rates->channel) || core_.config.debug;
}

bool BVAnalytics::isDrawnAt(double rate) {
    const Json& stored = settings_.read(kSamplingKey);
    const std::optional<bool> earlier = engine::boolAt(stored, "collecting");
    // The earlier draw counts for the very same rate. One stored as not collecting at 20 holds
    // while the file says 20; once the file says 50, a new draw replaces it.
    if (earlier && engine::numberAt(stored, "rate") == rate) return *earlier;

    // At a rate of 25 the limit is 0.25, so a random 0.2 collects and 0.6 does not.
    const bool collecting = core_.runtime.random().uniform() <= rate / kFullRate;
    settings_.write(kSamplingKey, {{"rate", rate}, {"collecting", collecting}});
    return collecting;
}

void BVAnalytics::setScreenName(const std::string& name) {
    // The tracker learns the name even when sampling holds back the view hit, so that later hits
    // of other kinds belong to the right screen.
    tracker_->setScreenName(name);
    sendViewHit();
}

void BVAnalytics::pushScreenName(const std::string& name) {
    screenNamesStack_.push_back(name);
    setScreenName(name);
}

void BVAnalytics::popScreenName(const std::string& name) {
    // The search runs from the top. In a stack of Menu, Shop, Menu, popping Menu removes the last
    // one and makes Shop current, while popping Shop removes it without a view hit.
    const auto found = std::find(screenNamesStack_.rbegin(), screenNamesStack_.rend(), name);
    if (found == screenNamesStack_.rend()) {
        core_.print("WARNING : BVAnalytics : popScreenName - could not find stacked screenName " + name + ".");
        return;
    }
    // Must be settled before the erase, which invalidates the iterator.
    const bool wasTop = found == screenNamesStack_.rbegin();
    // The base of a reverse iterator points one past its element, hence the step back.
    screenNamesStack_.erase(std::prev(found.base()));
    // When the last name is popped, the tracker keeps it as its current screen.
    if (wasTop && !screenNamesStack_.empty()) setScreenName(screenNamesStack_.back());
}

void BVAnalytics::setGameLevel(int level) {
    setScreenName(fmt::format("GameLevel-Level{}", level));
}

void BVAnalytics::setGameLevel(int pack, int level) {
    // Level names bypass the stack, so a pop that uncovers a stacked screen replaces them. Pack 2,
    // level 7 becomes "GameLevel-Pack2-Level7".
    setScreenName(fmt::format("GameLevel-Pack{}-Level{}", pack, level));
}

void BVAnalytics::sendViewHit() {
    if (collectingHits_) tracker_->sendViewHit();
}

void BVAnalytics::sendEventHit(const std::string& category, const std::string& action,
                               const std::optional<std::string>& label, std::optional<double> value) {
    if (collectingHits_) tracker_->sendEventHit(category, action, label, value);
}

void BVAnalytics::sendMultipleHits(const MultipleHits& hits) {
    for (const auto& [category, actions] : hits) {
        for (const auto& [action, details] : actions) {
            sendEventHit(category, action, details.label, details.value);
        }
    }
}

void BVAnalytics::sendSocialHit(const std::string& network, const std::string& action,
                                const std::optional<std::string>& target) {
    if (collectingHits_) tracker_->sendSocialHit(network, action, target);
    // The same action is repeated as an event, with the network as its action and the social
    // action as its label; the target is left out. sendEventHit applies the sampling itself.
    sendEventHit("BV-Social", network, action);
}

void BVAnalytics::sendTimingHit(const std::string& category, double value, const std::string& name,
                                const std::string& label) {
    if (collectingHits_) tracker_->sendTimingHit(category, value, name, label);
}

std::vector<double> BVAnalytics::buildSegments(double step, double maxValue) {
    // A step of zero would keep the loop from ending.
    engine::require(step > 0, "ERROR : BVAnalytics : buildSegments - step must be above 0!");
    std::vector<double> segments;
    // Step 10 with a maximum of 25 gives 10 and 20. A step above the maximum gives an empty list,
    // which sendSegmentedValueHit rejects.
    for (double value = step; value <= maxValue; value += step) {
        segments.push_back(value);
    }
    return segments;
}

void BVAnalytics::sendSegmentedValueHit(const std::string& category, const std::string& action,
                                        std::span<const double> segments, double value) {
    // The exact value travels with the label. The label is made before sampling is consulted, so
    // an empty list fails even for an installation that sends no hits.
    sendEventHit(category, action, segmentLabel(segments, value), value);
}

void BVAnalytics::logEvent(const std::string& name, const engine::UsageAnalytics::Parameters& parameters) {
    // Looked up each time, since "BVAnalytics-v1" puts itself in front of the service.
    auto* service = core_.runtime.device().find<engine::UsageAnalytics>();
    // The condition is logsEvents_ and not collectingHits_, so the sampling draw has no effect on
    // these events.
    if (service && logsEvents_) service->logEvent(name, parameters);
}

}  // namespace bvkit
