/// A scrolling list that holds display objects only for the pages in view. Its origin is the window's top left corner;
/// it draws no clip of its own.
#pragma once

#include <functional>
#include <utility>

#include "bvkit/BVWidget/ScrollPages/LineMosaicScroll.hpp"
#include "engine/scene/Group.hpp"

namespace bvkit {

/// `Controller` is `LineMosaicScroll` or `LineSnapScroll`. The first pages are built when the list starts:
///
///     auto list = adopt(clip->add<ScrollList>(core, verticalList({320, 400})));
///     list->model().insertBuilder({.order = 1, .scrollSize = {320, 80}, .build = makeRow});
template <typename Controller>
class ScrollPages : public engine::Group, public BVGameObject {
public:
    struct Config {
        LineMosaicConfig modelConfig;
        typename Controller::Config controllerConfig;
        /// Makes the group that holds the pages.
        std::function<Ref<engine::Group>()> contentBuilder;
        GameObjectNotifications gameObjectNotifications;
    };

    ScrollPages(BVCore& core, Config config)
        : BVGameObject(core, {}, std::move(config.gameObjectNotifications)),
          content_(config.contentBuilder ? insert(config.contentBuilder()) : add<engine::Group>()),
          model_(*this, *content_, std::move(config.modelConfig)),
          controller_(core, *this, model_, std::move(config.controllerConfig)) {
        gameObject_insert(controller_);
    }

    engine::Group& content() { return *content_; }
    LineMosaic& model() { return model_; }
    Controller& controller() { return controller_; }

private:
    Ref<engine::Group> content_;
    LineMosaic model_;
    Controller controller_;
};

using ScrollList = ScrollPages<LineMosaicScroll>;

/// Rows from the top down by their `order`, in a window of that size.
inline ScrollList::Config verticalList(Size window) {
    return {.modelConfig = {.maxLimitedSize = window.width,
                            .maxScrollableSize = window.height,
                            .comparator = compareByOrder},
            .controllerConfig = {.scrollSize = window.height}};
}

}  // namespace bvkit
