/*
 * Stacks one legacy button per member and keeps their order, so a member's position is also its
 * child index. Releasing a button hides it and shows the next one, wrapping round after the last.
 * Other children inserted among them would break that match.
 */
#include "bvkit/BVStyle/CyclingButton.hpp"

namespace bvkit {

CyclingButton::CyclingButton(BVCore& core, const std::vector<Member>& members, std::size_t defaultVisible) {
    engine::require(members.size() > 1, "ERROR : BVStateButton : new - at least two buttons are needed");
    for (std::size_t position = 0; position < members.size(); ++position) {
        const Member& member = members[position];
        const auto onPress = [callback = member.onPress](const TouchEvent&) {
            engine::call(callback);
            return false;
        };
        const auto onRelease = [this, position, callback = member.onRelease](const TouchEvent&) {
            children()[position]->setVisible(false);
            // With three members, releasing the last (position 2) shows position 0.
            children()[(position + 1) % numChildren()]->setVisible(true);
            engine::call(callback);
            return false;
        };
        const LegacyButtonOptions options{
            .defaultSrc = member.image, .overSrc = member.overImage, .onPress = onPress, .onRelease = onRelease};
        // `defaultVisible` counts from 1 and `position` from 0, so 0 shows no member.
        add<LegacyButton>(core, options)->setVisible(position + 1 == defaultVisible);
    }
}

}  // namespace bvkit
