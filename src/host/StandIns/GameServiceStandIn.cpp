#include "host/StandIns/GameServiceStandIn.hpp"

#include <fmt/format.h>

#include "engine/Runtime.hpp"
#include "engine/core/Numbers.hpp"
#include "host/StandIns/DialogStandIn.hpp"
#include "host/StandIns/Journal.hpp"

namespace host {

GameServiceStandIn::GameServiceStandIn(const StandInContext& context)
    : context_(context), service_(serviceOf(standInData(context.runtime, "gameService"))) {}

void GameServiceStandIn::init(Provider provider, Listener listener) {
    // Game Center signs the player in as it starts.
    const bool gameCenter = provider == Provider::GameCenter;
    connected_ = take("init", {{"id", gameCenter ? "gamecenter" : "google"}}, std::move(listener)) && gameCenter;
}

void GameServiceStandIn::login(Listener listener) {
    connected_ = take("login", {}, std::move(listener));
}

void GameServiceStandIn::logout() {
    take("logout", {});
    connected_ = false;
}

void GameServiceStandIn::unlockAchievement(const Unlock& unlock, Listener listener) {
    if (take("unlock", {{"id", unlock.identifier}, {"value", unlock.showsCompletionBanner}}, std::move(listener))) {
        unlocked_.insert(unlock.identifier);
    }
}

void GameServiceStandIn::resetAchievements(Listener listener) {
    if (take("reset", {}, std::move(listener))) unlocked_.clear();
}

void GameServiceStandIn::setHighScore(const std::string& category, double value) {
    if (!take("score", {{"id", category}, {"value", value}})) return;
    double& best = scores_.try_emplace(category, value).first->second;
    best = std::max(best, value);
}

void GameServiceStandIn::showAchievements() {
    take("achievements", {});
    showList(fmt::format("{}", fmt::join(unlocked_, "\n")), "No achievements yet.");
}

void GameServiceStandIn::showLeaderboards(const std::optional<Leaderboard>& board) {
    take("leaderboards", board ? engine::Json{{"id", board->category}, {"value", board->timeScope}} : engine::Json());
    std::string lines;
    for (const auto& [category, best] : scores_) {
        if (!board || board->category == category) lines += fmt::format("{}: {}\n", category, engine::toText(best));
    }
    showList(lines, "No scores yet.");
}

bool GameServiceStandIn::take(std::string_view request, engine::Json fields, Listener listener) {
    fields["request"] = request;
    context_.journal.add("gameService", std::move(fields));
    const bool working = service_ == StandInService::Working;
    if (listener && service_ != StandInService::Silent) {
        context_.runtime.timers().nextStep(
            [listener = std::move(listener), working] { listener({.isError = !working}); });
    }
    return working;
}

void GameServiceStandIn::showList(const std::string& lines, std::string_view whenEmpty) {
    context_.dialogs.showAlert({"Test game service", lines.empty() ? std::string(whenEmpty) : lines, {"OK"}});
}

}  // namespace host
