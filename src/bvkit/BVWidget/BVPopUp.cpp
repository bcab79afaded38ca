#include "bvkit/BVWidget/BVPopUp.hpp"

#include <fmt/format.h>

#include "bvkit/BVCore/BVCore.hpp"
#include "engine/scene/Shapes.hpp"
#include "engine/scene/Stage.hpp"

namespace bvkit {

void BVPopUp::openPopUp(std::string_view name, const std::any& params) {
    const PopUpModule* module = core_.loader.require<PopUpModule>(name);
    if (!module) return;
    closePopUp();
    // Made before the underlay, so that a content that fails cannot leave the screen locked.
    const auto content = module->create ? module->create(params) : nullptr;
    if (!content) return core_.print(fmt::format("Module {} must return a table object", name));

    // The old content's `clean` or the new one's making may have opened another, which nothing could close later.
    closePopUp();
    layer_ = core_.runtime.stage().add<engine::Group>();
    const auto underlay = layer_->add<engine::Rect>(core_.screen.center(), core_.screen.size());
    underlay->setAlpha(0.5);
    underlay->onTouch.add([](const TouchEvent&) { return true; });
    content_ = layer_->insert(content);
}

void BVPopUp::closePopUp(const Callback& runFunction) {
    // A copy, since it may belong to the content.
    const Callback then = runFunction;
    auto layer = std::exchange(layer_, nullptr);
    if (const auto content = std::dynamic_pointer_cast<PopUpContent>(std::exchange(content_, nullptr))) {
        content->clean();
    }
    engine::removeAndReset(layer);
    engine::call(then);
}

}  // namespace bvkit
