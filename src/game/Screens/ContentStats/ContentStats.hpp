/// The player's counters: those of this timeline and, after the first time travel, those of all time.
#pragma once

#include <map>
#include <vector>

#include "game/Screens/MenuFrame/MenuScreen.hpp"

namespace game {

class ContentStats final : public MenuScreen {
public:
    ContentStats(bvkit::BVContentStack& stack, GameContext& game, Params params);

private:
    struct Row {
        /// What a live update names.
        std::string_view key;
        std::string_view title;
        std::string value;
    };

    std::vector<Row> timelineRows() const;
    std::vector<Row> lifetimeRows() const;

    // Each takes the line that it starts on, and gives the next free one.
    double addRows(const std::vector<Row>& rows, double y);
    double addSection(std::string title, const std::vector<Row>& rows, double y);

    void onStart() override;

    engine::Group* content_;
    std::map<std::string, Ref<engine::Text>, std::less<>> texts_;
};

}  // namespace game
