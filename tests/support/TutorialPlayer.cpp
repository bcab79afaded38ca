/*
 * Plays the tutorial by polling the screen. One function waits for a prompt that can be answered,
 * a second answers it by what shows at that moment, and followTutorial alternates the two until
 * the wait reports that nothing is left. The answer relies on the wait having just returned true,
 * because it looks at the screen afresh and takes the arrow for granted when neither guide nor
 * label shows.
 */
#include "support/TutorialPlayer.hpp"

#include <algorithm>
#include <ranges>

#include "engine/core/Error.hpp"
#include "support/Tapping.hpp"

namespace support {
namespace {

constexpr std::string_view kNextButton = "bt_next_notpressed";
constexpr std::string_view kLabel = "Tap when the circles overlap";
/// How far from its target an arrow may stop.
constexpr int kReach = 24;
constexpr int kMostPrompts = 200;
constexpr auto kLongestEntrance = 30s;

// A node that is still fading in does not count, so a prompt is not answered during its entrance.
bool showsInFull(Playthrough& play, std::string_view frame) {
    return std::ranges::any_of(play->findFrame(frame), [](const auto& node) { return node.alpha > 0.999; });
}

bool showsGuide(Playthrough& play) {
    return play->showsFrame("tutorial_character1") || play->showsFrame("tutorial_character2");
}

}  // namespace

bool awaitTutorialPrompt(Playthrough& play) {
    // Long enough for what has been answered to leave.
    play->wait(500ms);
    const auto giveUpAt = play->runtime().now() + kLongestEntrance;
    // Time counts as quiet while neither guide nor arrow shows, and any sight of them starts it
    // again from zero. Five empty polls of 100 ms in a row end the loop.
    for (auto quiet = 0ms; quiet < 500ms; play->wait(100ms)) {
        engine::require(play->runtime().now() < giveUpAt, "The tutorial shows, but never asks for anything.");
        const bool guide = showsGuide(play);
        // The conditional binds last: with a guide on screen the next button alone decides,
        // otherwise a full arrow or the label does.
        if (guide ? showsInFull(play, kNextButton) : showsInFull(play, "arrow") || play->showsText(kLabel)) return true;
        quiet = guide || play->showsFrame("arrow") ? 0ms : quiet + 100ms;
    }
    return false;
}

void answerTutorialPrompt(Playthrough& play) {
    if (showsGuide(play)) return play->tapFrame(kNextButton);
    if (play->showsText(kLabel)) return tapOnMarkers(play);
    const auto button = pointedAt(play, [](const auto& node) { return node.frame.starts_with("bt_"); });
    engine::require(button.has_value(), "The tutorial's arrow points at no button.");
    play->tap(button->bounds.center());
}

void followTutorial(Playthrough& play) {
    for (int prompts = 0; awaitTutorialPrompt(play); ++prompts) {
        engine::require(prompts < kMostPrompts, "The tutorial does not end.");
        answerTutorialPrompt(play);
    }
}

std::optional<host::VisibleNode> pointedAt(Playthrough& play,
                                           const std::function<bool(const host::VisibleNode&)>& counts) {
    const auto arrows = play->findFrame("arrow");
    if (arrows.empty()) return std::nullopt;
    // The arrow bobs inside a group that stands at the tip and is turned along its axis.
    const engine::Group& axis = *arrows.back().node->parent();
    const auto nodes = host::visibleNodes(play->runtime());
    // Probes one unit at a time from the tip, 0 to 24, so a nearer node wins over a farther one.
    // At equal distance the node listed last wins.
    for (int distance = 0; distance <= kReach; ++distance) {
        const engine::Point ahead = axis.localToContent({0, -1.0 * distance});
        for (const host::VisibleNode& node : nodes | std::views::reverse) {
            if (node.shown.contains(ahead) && counts(node)) return node;
        }
    }
    return std::nullopt;
}

}  // namespace support
