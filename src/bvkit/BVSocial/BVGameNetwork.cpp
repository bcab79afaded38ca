/*
 * Records achievements in the settings and passes them, with high scores, to the platform's game
 * service. Each achievement is first marked unlocked and marked sent once the service confirms it;
 * after a successful connection, those unlocked but not sent are sent again. Without a service, as
 * on the simulator, the operations do nothing. The provider follows from the build's store and
 * decides which identifiers are used.
 */
#include "bvkit/BVSocial/BVGameNetwork.hpp"

#include <utility>

#include "bvkit/BVCore/BVCore.hpp"
#include "bvkit/BVStorage/BVSettingsFile.hpp"
#include "engine/device/Device.hpp"

namespace bvkit {
namespace {

using Answer = engine::GameService::Answer;

// Unlocked means that the player has earned it, sent that the service has confirmed it. The pair
// must stay separate for achievements earned offline to be sent later.
constexpr const char* kUnlocked = "unlocked";
constexpr const char* kSent = "sent";
constexpr const char* kShowBanner = "showBanner";
constexpr const char* kGameCenterId = "gamecenterID";
constexpr const char* kGoogleId = "gpgsID";

bool isSet(const Json& entry, const char* flag) {
    return engine::boolAt(entry, flag).value_or(false);
}

}  // namespace

BVGameNetwork::BVGameNetwork(BVCore& core, BVSettingsFile& settings, BVGameNetworkConfig config)
    : core_(core),
      settings_(settings),
      config_(std::move(config)),
      service_(core.platform.simulator ? nullptr : core.runtime.device().find<engine::GameService>()) {
    // Has to precede init, which reads the provider. For any other store it stays unset: unlocks
    // are still recorded, but not sent.
    if (core.config.store.apple) {
        provider_ = Provider::GameCenter;
    } else if (core.config.store.google) {
        provider_ = Provider::GooglePlayGames;
    }
    init();
}

// Merges the configured identifiers into the saved records. emplace leaves existing keys alone, so
// {"unlocked": true} gains its identifiers and keeps its flag, and running this again does no harm
// to progress.
void BVGameNetwork::init() {
    if (!service_) return;
    Json stored = settings_.read(kAchievementsKey);
    if (!stored.is_object()) stored = Json::object();
    for (const auto& [id, ids] : config_.achievements) {
        Json& record = stored[id];
        if (!record.is_object()) record = Json::object();
        if (ids.gamecenterID) record.emplace(kGameCenterId, *ids.gamecenterID);
        if (ids.gpgsID) record.emplace(kGoogleId, *ids.gpgsID);
    }
    settings_.write(kAchievementsKey, std::move(stored));

    if (!provider_) return;
    service_->init(*provider_, lifetime_.guard([this](const Answer& answer) {
        // Google Play Games needs a login after its init, and that login's answer reaches
        // onConnection. For Game Center the init answer itself reports the connection.
        if (provider_ == Provider::GooglePlayGames) return login();
        onConnection(answer);
    }));
}

// Pending achievements are sent before the caller's callback runs.
void BVGameNetwork::login(Listener callback) {
    if (!service_) return;
    service_->login(lifetime_.guard([this, callback = std::move(callback)](const Answer& answer) {
        onConnection(answer);
        engine::call(callback, answer);
    }));
}

void BVGameNetwork::logout(Listener callback) {
    if (!service_) return;
    service_->logout();
    // The service's logout gives no answer, so the callback gets a default one from a timer, after
    // this call has returned.
    if (callback) core_.runtime.timers().after(1ms, [callback = std::move(callback)] { callback({}); });
}

void BVGameNetwork::onConnection(const Answer& answer) {
    if (!answer.ok()) return;
    // Iterates over a copy, since unlockAchievement changes the live records. The saved banner
    // choice is used again for the resend.
    const Json stored = settings_.read(kAchievementsKey);
    for (const auto& [id, record] : stored.items()) {
        if (isSet(record, kUnlocked) && !isSet(record, kSent)) unlockAchievement(id, {}, isSet(record, kShowBanner));
    }
}

// Marks and saves the unlock before contacting the service, so it survives a failed request or an
// early exit. An unknown id, a confirmed achievement or a missing identifier ends here, without
// running the callback.
void BVGameNetwork::unlockAchievement(const std::string& id, Callback extraCallback, bool showBanner) {
    Json* record = entry(id);
    if (!record) return;
    (*record)[kShowBanner] = showBanner;
    (*record)[kUnlocked] = true;
    const bool sent = isSet(*record, kSent);
    const auto identifier = engine::textAt(*record, provider_ == Provider::GameCenter ? kGameCenterId : kGoogleId);
    settings_.save();
    if (sent || !provider_ || !identifier) return;

    service_->unlockAchievement({.identifier = *identifier, .showsCompletionBanner = showBanner},
                                lifetime_.guard([this, id, then = std::move(extraCallback)](const Answer& answer) {
                                    // Looked up afresh, because the settings may have changed
                                    // while the request was under way. After a failure the record
                                    // stays unsent and waits for the next connection.
                                    if (Json* confirmed = answer.ok() ? entry(id) : nullptr) {
                                        (*confirmed)[kSent] = true;
                                        settings_.save();
                                    }
                                    engine::call(then);
                                }));
}

// Answers from the saved record, not from the service. Nothing is returned for an unknown id or
// without a service, which differs from false, a known but locked achievement.
std::optional<bool> BVGameNetwork::isAchievementUnlocked(std::string_view id) const {
    const Json& record = engine::member(settings_.read(kAchievementsKey), id);
    return service_ && record.is_object() ? std::optional(isSet(record, kUnlocked)) : std::nullopt;
}

// The sent flags go first and the unlocked ones after the service agrees. If it refuses, the
// achievements count as unsent and the next connection sends them again.
void BVGameNetwork::resetAchievements() {
    if (!service_ || provider_ != Provider::GameCenter) return;
    clearInAllEntries(kSent);
    service_->resetAchievements(lifetime_.guard([this](const Answer& answer) {
        if (answer.ok()) clearInAllEntries(kUnlocked);
    }));
}

void BVGameNetwork::showAchievements() {
    if (service_) service_->showAchievements();
}

// A missing score just prints a warning, but an empty or unknown board throws.
void BVGameNetwork::postHighScore(std::string_view boardID, std::optional<double> score) {
    if (!service_) return;
    if (!score) return core_.print("WARNING : BVGameNetwork : trying to post nil score to Game Center");
    engine::require(!boardID.empty(), "ERROR : BVGameNetwork : postHighScore - boardID cannot be nil");
    const auto found = config_.leaderboards.find(boardID);
    engine::require(
        found != config_.leaderboards.end(),
        "ERROR : BVGameNetwork : postHighScore - No leaderboard was found with boardID " + std::string(boardID));

    const auto& [ids, multiplier] = found->second;
    // The multiplier applies to Google Play Games alone: a score of 12.5 with multiplier 100 goes
    // out as 1250 there and as 12.5 to Game Center.
    if (provider_ == Provider::GameCenter && ids.gamecenterID) service_->setHighScore(*ids.gamecenterID, *score);
    if (provider_ == Provider::GooglePlayGames && ids.gpgsID) service_->setHighScore(*ids.gpgsID, *score * multiplier);
}

// Opens the board's weekly view on Game Center; an unknown board or another provider gets the
// general list.
void BVGameNetwork::showLeaderboard(std::string_view boardID) {
    if (!service_) return;
    const auto found = config_.leaderboards.find(boardID);
    if (provider_ == Provider::GameCenter && found != config_.leaderboards.end() && found->second.ids.gamecenterID) {
        return service_->showLeaderboards({{.category = *found->second.ids.gamecenterID, .timeScope = "Week"}});
    }
    service_->showLeaderboards(std::nullopt);
}

// Points into the live settings, so the caller must save after changing the record. The check
// comes first because indexing would create a record for an unknown id.
Json* BVGameNetwork::entry(const std::string& id) {
    if (!service_ || !engine::member(settings_.read(kAchievementsKey), id).is_object()) return nullptr;
    return &settings_.get()[std::string(kAchievementsKey)][id];
}

void BVGameNetwork::clearInAllEntries(const char* flag) {
    Json stored = settings_.read(kAchievementsKey);
    for (Json& record : stored) {
        if (record.is_object()) record.erase(flag);
    }
    settings_.write(kAchievementsKey, std::move(stored));
}

}  // namespace bvkit
