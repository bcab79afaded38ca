/// A row or column of tab buttons, and an area that shows the content of the chosen one.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "bvkit/BVAudio/SoundRecord.hpp"
#include "bvkit/BVContents/Presentation.hpp"
#include "bvkit/BVStyle/ButtonOptions.hpp"
#include "bvkit/BVStyle/ImageStyle.hpp"

namespace bvkit {

class BVTabView;

struct TabViewOptions {
    enum class Orientation { Horizontal, Vertical };

    struct Area {
        double x = 0;
        double y = 0;
        /// From 1 at the back. Without any, the buttons lie above the content.
        std::optional<int> zIndex;
        /// Its top left corner is at the area's origin.
        std::optional<ImageStyle> backgroundImage;
    };

    struct Tab {
        std::string label;
        Style<ButtonStyle> defaultStyle;
        Style<ButtonStyle> selectedStyle;
        SoundRef sound;
        /// For whatever the members above do not say.
        ButtonOptions defaultParams;
        ButtonOptions selectedParams;
    };

    Area buttonViewParams;
    Orientation orientation = Orientation::Horizontal;
    Area contentViewParams;
    int initialContentIndex = 1;
    std::vector<Tab> buttons;
    /// Added after each button.
    Point buttonOffset;
    /// Builds a fresh content at each call; null refuses the tab.
    std::function<Ref<engine::Node>(int index)> contentCallback;
    /// After a content is placed, and before one is destroyed.
    std::function<void(BVTabView&, engine::Node& content)> onInsert;
    std::function<void(BVTabView&, engine::Node& content)> onRemove;
    /// Leaves a content its own anchor, instead of its top left corner.
    bool ignoreReferencePoint = false;
};

/// Tabs count from 1.
class BVTabView : public engine::Group {
public:
    BVTabView(const Presentation& ui, TabViewOptions options);

    void setContentIndex(int index);
    // Both show that tab as the selected one, and leave the content as it is.
    void selectButton(int index) { deselectAllButtons(index); }
    void deselectAllButtons(int selectedIndex = 0);

    void insertTabViewContent(const Ref<Node>& content);
    void removeTabViewContent();
    Ref<Node> getContent() const { return content_; }

    const std::vector<Ref<BVStateButton>>& buttons() const { return buttons_; }

private:
    Ref<Group> addArea(const TabViewOptions::Area& area, int defaultZIndex);
    Ref<BVStateButton> newTabButton(const TabViewOptions::Tab& tab, int index);

    Presentation ui_;
    TabViewOptions options_;
    Ref<Group> contentView_;
    Ref<Group> buttonView_;
    std::vector<Ref<BVStateButton>> buttons_;
    Ref<Node> content_;
};

}  // namespace bvkit
