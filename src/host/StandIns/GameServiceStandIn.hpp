/// The test game service. It signs the player in without asking, since a game may ask at every start, and lists this
/// run's achievements and scores in an alert.
#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>

#include "engine/device/GameService.hpp"
#include "host/StandIns/StandInData.hpp"
#include "host/StandIns/StandIns.hpp"

namespace host {

class GameServiceStandIn final : public engine::GameService {
public:
    explicit GameServiceStandIn(const StandInContext& context);

    /// For the calls from now on. The "service" of the setting "standIns.gameService" sets it at first.
    void setService(StandInService service) { service_ = service; }

    void init(Provider provider, Listener listener) override;
    bool isConnected() const override { return connected_; }
    void login(Listener listener) override;
    void logout() override;
    void unlockAchievement(const Unlock& unlock, Listener listener) override;
    void resetAchievements(Listener listener) override;
    void setHighScore(const std::string& category, double value) override;
    void showAchievements() override;
    void showLeaderboards(const std::optional<Leaderboard>& board) override;

private:
    /// Notes the call and answers it; gives whether it succeeds.
    bool take(std::string_view request, engine::Json fields, Listener listener = {});
    void showList(const std::string& lines, std::string_view whenEmpty);

    StandInContext context_;
    StandInService service_;
    bool connected_ = false;
    std::set<std::string> unlocked_;
    std::map<std::string, double> scores_;
};

}  // namespace host
