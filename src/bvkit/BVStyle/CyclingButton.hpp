/// The older form of the state button: legacy buttons in one place, each giving way to the next when it is released.
#pragma once

#include <vector>

#include "bvkit/BVStyle/LegacyButton.hpp"

namespace bvkit {

class CyclingButton final : public engine::Group {
public:
    struct Member {
        LegacyImage image;
        LegacyImage overImage;
        Callback onPress;
        /// Runs once the next member shows.
        Callback onRelease;
    };

    /// Takes at least two members. `defaultVisible` counts from 1; when it names no member, none shows.
    CyclingButton(BVCore& core, const std::vector<Member>& members, std::size_t defaultVisible);
};

}  // namespace bvkit
