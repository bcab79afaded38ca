/// An ordered pile of screens, menus or popups. It makes each content, starts and stops it, and removes it again.
#pragma once

#include <optional>
#include <vector>

#include "bvkit/BVContents/BVContent.hpp"
#include "bvkit/BVContents/ContentConfig.hpp"

namespace bvkit {

struct ContentStackConfig {
    /// Of the invisible rectangle that gives the stack its bounds: the visible screen and a margin, when absent.
    std::optional<double> width;
    std::optional<double> height;
    std::optional<double> anchorX;
    std::optional<double> anchorY;
    GameObjectCallbacks callbacks;
    GameObjectNotifications notifications;
};

struct LoadingConfig {
    Milliseconds loadingTime = 5000ms;
    /// Once the loading screen has removed itself.
    Callback callback;
    /// Makes the indicator instead of the built-in one. A game object starts and stops with the screen.
    std::function<Ref<engine::Node>()> loadingBuilder;
    /// 100 below the screen's centre when absent.
    std::optional<double> loadingX;
    std::optional<double> loadingY;
};

/// An index counts from 1 at the bottom; -1 is the top, -2 the one below it, and 0 the place above the top.
/// Whoever makes a stack inserts it into a group, or into the stage, and starts it. Stopping it pops everything.
class BVContentStack final : public engine::Group, public BVGameObject {
public:
    explicit BVContentStack(const Presentation& ui, ContentStackConfig config = {});
    ~BVContentStack() override;

    const Presentation& ui() const { return ui_; }

    int getAmountContents() const { return static_cast<int>(entries_.size()); }
    bool isEmpty() const { return entries_.empty(); }
    std::optional<int> getIndexOfContent(const BVContent& content) const;
    /// Here 0 is the top too. Null when no content stands there.
    BVContent* peekContent(int index = 0) const;

    Ref<BVContent> pushContentAtIndex(int index, const ContentConfig& config);
    Ref<BVContent> pushContent(const ContentConfig& config) { return pushContentAtIndex(0, config); }
    Ref<BVContent> pushContentAndStart(const ContentConfig& config);
    /// Pushes and starts `Content(*this, arguments...)`.
    template <std::derived_from<BVContent> Content, typename... Arguments>
    Ref<Content> pushContentAndStart(Arguments&&... arguments) {
        auto content = std::make_shared<Content>(*this, std::forward<Arguments>(arguments)...);
        pushContentAndStart([content](BVContentStack&) { return content; });
        return content;
    }
    /// Both give null, and make nothing, when `oldContent` is not in this stack.
    Ref<BVContent> pushUnderContent(const BVContent& oldContent, const ContentConfig& config);
    Ref<BVContent> pushUnderContentAndStart(const BVContent& oldContent, const ContentConfig& config);

    /// Shows the loading screen first, except in the simulator, and makes the content only when that has gone.
    void pushContentAndStartWithConfigurableLoading(LoadingConfig loading, ContentConfig config);
    void pushContentAndStartWithLoading(ContentConfig config);

    /// The content stays in the stack.
    void stopContent(BVContent& content) { content.gameObject_stop(); }
    /// Stops and removes the content, and then the marked ones that come to the top. Gives null, after a warning, when
    /// the stack is empty; throws when no content stands there.
    Ref<BVContent> popContentAtIndex(int index);
    Ref<BVContent> popContent() { return popContentAtIndex(-1); }
    void popAllContents();
    /// Marks the content to be popped as soon as a pop leaves it on top.
    void setWillPopContent(const BVContent& content);
    /// Pops the content when it is the top; otherwise marks and stops it.
    void popOrStopContent(BVContent& content);

private:
    struct Entry {
        Ref<BVContent> content;
        bool willAutoPop = false;
    };

    void onStop() override;
    int positionFor(int index) const { return index >= 1 ? index : index + getAmountContents() + 1; }
    void forget(const BVContent& content);

    Presentation ui_;
    Ref<Group> stack_;
    /// Bottom first. A content that is being popped has left this list before it is stopped.
    std::vector<Entry> entries_;
};

}  // namespace bvkit
