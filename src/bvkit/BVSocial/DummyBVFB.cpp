/*
 * Stands in for a real post with a two-button alert; the chosen button decides the printed line
 * and the event that the callback gets.
 */
#include "bvkit/BVSocial/DummyBVFB.hpp"

#include "bvkit/BVCore/BVCore.hpp"
#include "engine/device/Device.hpp"
#include "engine/device/Dialogs.hpp"

namespace bvkit::DummyBVFB {

void postToWall(BVCore& core, const FBWallPost& post, const std::string& analytics, FBCallback callback) {
    core.runtime.device().get<engine::Dialogs>().showAlert(
        {post.caption.value_or("DummyBVFB"), post.description.value_or(""), {"Share!", "No"}},
        [&log = core.runtime.log(), analytics, callback = std::move(callback)](int button) {
            // Buttons count from 1 in the order of the labels, so 1 is "Share!" and any other
            // value counts as a refusal.
            const bool shared = button == 1;
            log.print(shared ? "DummyBVFB: would send the social hit Facebook, " + analytics
                             : "DummyBVFB: would send the error hit FB-Error (" + analytics + ")");
            engine::call(callback, FBEvent{.isError = !shared});
        });
}

}  // namespace bvkit::DummyBVFB
