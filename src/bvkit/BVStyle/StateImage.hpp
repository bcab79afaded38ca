/// An image that shows one frame for each value of a state.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Error.hpp"
#include "engine/scene/Image.hpp"

namespace bvkit {

template <typename State>
struct StateImageOptions {
    std::string_view imageSheet;
    /// The frame of each state.
    std::map<State, std::string> states;
    // When absent, a frame is shown all the same, but `imageState` stays empty until a state is
    // set.
    std::optional<State> initialState;
};

template <typename State>
class StateImage final : public engine::Image {
public:
    // The base is built before `states_`, which is why the first frame is read from the options
    // and not from the member.
    StateImage(engine::Assets& assets, const StateImageOptions<State>& options)
        : Image(assets.sheet(options.imageSheet), firstFrame(options)), states_(options.states) {
        if (options.initialState) setImageState(*options.initialState);
    }

    const std::optional<State>& imageState() const { return imageState_; }
    /// Throws for a state without a frame.
    void setImageState(const State& state) {
        // The lookup comes before any change, so an unknown state leaves both the frame and the
        // recorded state as they were.
        const auto found = states_.find(state);
        engine::require(found != states_.end(), "ERROR : BVStyle : setImageState - no such state");
        setFrame(found->second);
        imageState_ = state;
    }

private:
    // First in the order of the keys, not of writing: states given as 2 and then 1 start with the
    // frame of 1.
    static const std::string& firstFrame(const StateImageOptions<State>& options) {
        engine::require(!options.states.empty(), "ERROR : BVStyle : newStateImage - no states");
        return options.states.begin()->second;
    }

    std::map<State, std::string> states_;
    std::optional<State> imageState_;
};

}  // namespace bvkit
