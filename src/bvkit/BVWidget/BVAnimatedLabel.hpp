/// A text that floats up, grows and fades out. It stays where that leaves it; removing it is the caller's business.
#pragma once

#include <optional>
#include <string>

#include "bvkit/BVCore/BVTransitionImproved.hpp"
#include "bvkit/BVStyle/TextStyle.hpp"
#include "engine/scene/Group.hpp"

namespace bvkit {

class BVCore;
class BVStyle;

struct AnimatedLabelOptions {
    std::string label;
    Style<TextStyle> defaultStyle = 1;
    /// No shadow without one.
    Style<TextStyle> shadowStyle;
    Point shadowOffset{-1, 1};
    /// The screen's centre when absent.
    std::optional<double> x, y;
};

class BVAnimatedLabel : public engine::Group, public ImprovedTransitionControls {
public:
    explicit BVAnimatedLabel(const BVStyle& style, const AnimatedLabelOptions& options = {});

    /// Takes the place of a play that is running, and of its callback.
    void play(Callback callback = {});
    void pause() { pauseAllTransitions(); }
    void resume() { resumeAllTransitions(); }
    /// Ends the play where it is, and calls back.
    void stop();

private:
    void onCompleteAnimation() { engine::call(std::exchange(callback_, nullptr)); }

    BVCore& core_;
    Callback callback_;
};

}  // namespace bvkit
