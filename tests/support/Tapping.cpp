#include "support/Tapping.hpp"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "bvkit/BVLibrary.hpp"
#include "engine/core/Error.hpp"
#include "game/Screens/ScreenSignals.hpp"
#include "game/StartUp/Fiestora.hpp"
#include "support/JournalLines.hpp"

namespace support {
namespace {

/// The untapped markers on the bar and the target, where they are across the screen.
struct Bar {
    struct Marker {
        const engine::Node* node;
        double x;
    };
    std::optional<double> target;
    std::vector<Marker> markers;
};

Bar readBar(TestHost& host) {
    Bar bar;
    const auto nodes = host::visibleNodes(host.runtime());
    const auto target = std::ranges::find(nodes, "target", &host::VisibleNode::frame);
    if (target != nodes.end()) bar.target = target->bounds.center().x;
    for (const host::VisibleNode& node : nodes) {
        // One that was hit fades where it is.
        if (node.frame.starts_with("rhythm_") && node.alpha == 1) {
            bar.markers.push_back({.node = node.node, .x = node.bounds.center().x});
        }
    }
    return bar;
}

bool markerOnTarget(TestHost& host) {
    const Bar bar = readBar(host);
    return bar.target && std::ranges::any_of(bar.markers, [&](const Bar::Marker& marker) {
               return std::abs(marker.x - *bar.target) < 2;
           });
}

/// How fast the markers come to the target, in points a millisecond, signed as they move across the screen: read from a
/// marker that moves between two steps, as every marker scrolls with the bar.
double markerSpeed(Playthrough& play) {
    constexpr int kMostTries = 120;
    for (int tries = 0; tries < kMostTries; ++tries) {
        const Bar before = readBar(play.host());
        const engine::Milliseconds from = play->runtime().now();
        play->step();
        const Bar after = readBar(play.host());
        const double elapsed = (play->runtime().now() - from).count();
        for (const Bar::Marker& marker : after.markers) {
            const auto same = std::ranges::find(before.markers, marker.node, &Bar::Marker::node);
            if (same != before.markers.end() && marker.x != same->x) return (marker.x - same->x) / elapsed;
        }
    }
    throw engine::Error("no marker moves on the rhythm bar");
}

}  // namespace

bool isMarkerOnTarget(Playthrough& play) {
    return markerOnTarget(play.host());
}

void waitForMarker(Playthrough& play) {
    play->step();
    play.waitUntil([&] { return markerOnTarget(play.host()); });
}

void waitUntilMarkerIsAhead(Playthrough& play, engine::Milliseconds ahead) {
    const double speed = markerSpeed(play);
    // The marker is chosen while it is still to come, so that one that passes within a step is not missed.
    const engine::Node* next = nullptr;
    play.waitUntil([&] {
        const Bar bar = readBar(play.host());
        if (!bar.target) return false;
        const auto timeToTarget = [&](const Bar::Marker& marker) { return (*bar.target - marker.x) / speed; };
        auto marker = std::ranges::find(bar.markers, next, &Bar::Marker::node);
        if (marker == bar.markers.end()) {
            next = nullptr;
            double nearest = HUGE_VAL;
            for (auto coming = bar.markers.begin(); coming != bar.markers.end(); ++coming) {
                const double time = timeToTarget(*coming);
                if (time <= 0 || time >= nearest) continue;
                nearest = time;
                marker = coming;
            }
            if (marker == bar.markers.end()) return false;
            next = marker->node;
        }
        return timeToTarget(*marker) <= ahead.count();
    });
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
