#include "bvkit/old/BVTrialsManagerV1.hpp"

#include <cmath>
#include <limits>

#include "bvkit/BVCore/BVCore.hpp"

namespace bvkit {
namespace {

constexpr const char* kSettingsKey = "kTrialsManagerKey";

}  // namespace

BVTrialsManagerV1::BVTrialsManagerV1(BVCore& core, BVSettingsFile& settings, BVCredits& credits)
    : core_(core), settings_(settings), credits_(credits) {}

void BVTrialsManagerV1::init(const BVTrialsConfigV1& config) {
    engine::require(!config.trialsCredit.empty(), "ERROR : BVTrialsManager : init - no trialsCredit");
    refill_.emplace(core_, settings_, credits_,
                    BVTrialsConfig{.key = kSettingsKey,
                                   .trialsCredit = config.trialsCredit,
                                   .trialsForUpdate = config.trialsForUpdate,
                                   .maxTrials = config.maxTrials,
                                   .minTrials = -std::numeric_limits<double>::infinity(),
                                   .updateTime = config.updateTime});
    refill_->init();
}

void BVTrialsManagerV1::check() {
    const double now = core_.epochSeconds();
    const double periods = std::floor(Seconds(now - refill().getLastUpdateTime()) / refill().getUpdateTime());
    if (!(periods >= 1)) return;
    settings_.write(kSettingsKey, {{"lastUpdateTime", now}}, Save::Now);
    update(periods);
}

void BVTrialsManagerV1::update(double multipleUpdates) {
    if (!isMaxed()) refill_->update(multipleUpdates);
}

Seconds BVTrialsManagerV1::timeToUpdate() const {
    return refill().timeToUpdate();
}

bool BVTrialsManagerV1::isMaxed() const {
    return refill().isMaxed();
}

Seconds BVTrialsManagerV1::timeToFullTrials() const {
    return isMaxed() ? Seconds(0) : refill().timeToFullTrials();
}

const BVTrialsManager& BVTrialsManagerV1::refill() const {
    engine::require(refill_.has_value(), "ERROR : BVTrialsManager : used before init");
    return *refill_;
}

}  // namespace bvkit
