/// The panel of `BVDebug`: texture memory, the current, worst and mean frame, and the program's memory.
#pragma once

#include <array>
#include <deque>
#include <string>

#include "bvkit/BVCore/BVDebug.hpp"
#include "engine/scene/Group.hpp"

namespace engine {
class Rect;
class Runtime;
class Text;
}  // namespace engine

namespace bvkit {

class FPSOverlay final : public engine::Group {
public:
    FPSOverlay(BVCore& core, const FPSOverlayParams& params);

private:
    /// The current, the longest and the mean frame.
    using Figures = std::array<Milliseconds, 3>;

    Ref<engine::Text> addText(std::string text, Point position, double xAnchor, double fontSize);
    void addFigures();
    void countFrame(Milliseconds time);
    void showFigures(const Figures& figures);
    void showMemory();

    engine::Runtime& runtime_;
    FPSOverlayParams params_;
    std::deque<Milliseconds> frameTimes_;
    int framesToRefresh_ = 0;
    Ref<engine::Text> textures_;
    // Each is null when it is not shown.
    Ref<engine::Text> figures_;
    std::array<Ref<engine::Rect>, 3> squares_;
    Ref<engine::Text> memory_;
    Subscription frames_;
};

}  // namespace bvkit
