#include "support/Tapping.hpp"

#include <algorithm>
#include <cmath>

#include "bvkit/BVLibrary.hpp"
#include "game/Screens/ScreenSignals.hpp"
#include "game/StartUp/Fiestora.hpp"
#include "support/JournalLines.hpp"

namespace support {
namespace {

bool markerOnTarget(TestHost& host) {
    const auto nodes = host::visibleNodes(host.runtime());
    const auto target = std::ranges::find(nodes, "target", &host::VisibleNode::frame);
    return target != nodes.end() && std::ranges::any_of(nodes, [&](const host::VisibleNode& node) {
               // One that was hit fades where it is.
               return node.frame.starts_with("rhythm_") && node.alpha == 1 &&
                      std::abs(node.bounds.center().x - target->bounds.center().x) < 2;
           });
}

}  // namespace

bool isMarkerOnTarget(Playthrough& play) {
    return markerOnTarget(play.host());
}

void waitForMarker(Playthrough& play) {
    play->step();
    play.waitUntil([&] { return markerOnTarget(play.host()); });
}

void letMarkerPass(Playthrough& play) {
    waitForMarker(play);
    play.waitUntil([&] { return !markerOnTarget(play.host()); });
}

void tapOnMarkers(Playthrough& play, int count) {
    for (int tap = 0; tap < count; ++tap) {
        waitForMarker(play);
        play->tap(kLawn);
    }
}

void reachCombo(Playthrough& play, int multiplier) {
    int combo = 1;
    const auto changes = play.game().library().core().notification.registerListener(
        game::kMultiplierChange, [&combo](int changed) { combo = changed; });
    for (int taps = 0; combo != multiplier; ++taps) {
        engine::require(taps < 1000, "the combo does not rise");
        tapOnMarkers(play);
    }
}

void tapOffTheBeat(Playthrough& play) {
    // No more than two windows are ever open at once.
    for (int tap = 0; tap < 3; ++tap) {
        play->tap(kLawn);
    }
}

std::vector<std::string> soundsPlayed(Playthrough& play) {
    std::vector<std::string> names;
    for (const std::string& file : journalLines(play->journal(), "sound", {"file"})) {
        names.push_back(std::filesystem::path(file).stem());
    }
    return names;
}

}  // namespace support
