/// A menu's clipped list of equally high rows, of which only those in view exist.
#pragma once

#include <functional>

#include "bvkit/BVCore/BVGameObject.hpp"
#include "engine/scene/Container.hpp"
#include "game/Vocabulary.hpp"

namespace bvkit {
class LineMosaicScroll;
template <typename Controller>
class ScrollPages;
}  // namespace bvkit

namespace game {

class MenuList;

struct MenuListPlan {
    /// Names the list that it stops, because a menu may be replaced by another of its kind.
    Signal<const MenuList*> stopRows{""};
    double rowHeight = 0;
};

class MenuList final : public engine::Container, public bvkit::BVGameObject {
public:
    /// Makes a row of that size, each time that it comes into view.
    using RowBuilder = std::function<Ref<engine::Node>(Size)>;

    MenuList(bvkit::BVCore& core, const Bounds& area, const MenuListPlan& plan);

    int rowCount() const;
    /// At the bottom; it shows at once when the list is running.
    void addRow(RowBuilder build);
    void scrollToLastRow();

private:
    void onStart() override;

    MenuListPlan plan_;
    Ref<bvkit::ScrollPages<bvkit::LineMosaicScroll>> pages_;
};

}  // namespace game
