/// Streams items into a group: queued records become items as they near the screen, and items that have left it go.
/// It has no clock; its owner moves the group and calls `update`.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "bvkit/BVCore/Vocabulary.hpp"
#include "engine/scene/Group.hpp"

namespace bvkit {

class BVCore;
class BVStage;

struct StageItemParams {
    /// The rectangle, in the group's coordinates, whose arrival in the insert frame makes the item.
    double triggerX = 0;
    double triggerY = 0;
    double triggerWidth = 0;
    double triggerHeight = 0;
    /// Updates to wait, from the first at which the trigger met the frame; the stage notes that in `startingTick`.
    std::optional<int> triggerTick;
    std::optional<int> startingTick;
    /// Dropped from the buffer once the trigger meets neither frame.
    bool isRemovable = false;
    std::function<Ref<engine::Node>(const StageItemParams&)> newItem;
};

struct StageConfiguration {
    bool shouldAddItemOnUpdate = true;
    /// A buffer with fewer records is low.
    std::size_t minimumBufferSize = 0;
    /// The insert frame, in content coordinates. An absent side lies 30 beyond the screen's.
    std::optional<double> stageOffsetLeft, stageOffsetRight, stageOffsetTop, stageOffsetBottom;
    /// The remove frame. An absent side is the insert frame's.
    std::optional<double> stageExitOffsetLeft, stageExitOffsetRight, stageExitOffsetTop, stageExitOffsetBottom;
    std::function<void(BVStage&)> onFinish;
};

struct StageOptions {
    Ref<engine::Group> group;
    StageConfiguration configuration;
    /// Refills a low buffer.
    std::function<void(BVStage&)> addItemParamsToBuffer;
};

/// "stage": sent to the stage's own listeners, then application-wide.
struct StageEvent {
    enum class Phase { Add, Remove, DidRemove, LowBuffer };

    Phase phase;
    BVStage* target = nullptr;
    /// Null with `LowBuffer`.
    Ref<engine::Node> item;
};

class BVStage {
public:
    using Item = Ref<engine::Node>;
    /// Records are known by their identity.
    using Record = std::shared_ptr<StageItemParams>;

    BVStage(BVCore& core, StageOptions options);
    virtual ~BVStage() = default;

    engine::Listeners<void(const StageEvent&)> onStage;

    void init() { update(); }
    /// Without a tick, the count goes on by one.
    virtual void update(std::optional<int> tick = {});
    /// Empties the stage, which can be filled again.
    void finish();
    /// Clears the buffer.
    void setConfiguration(StageConfiguration configuration);

    engine::Group& group() const { return *group_; }
    int tick() const { return tick_; }
    // Both hold the newest first.
    const std::deque<Item>& items() const { return items_; }
    const std::deque<Record>& itemParamsBuffer() const { return buffer_; }
    // The oldest and the newest; null on an empty stage.
    Item firstItem() const { return items_.empty() ? nullptr : items_.back(); }
    Item lastItem() const { return items_.empty() ? nullptr : items_.front(); }

    // Positions in the buffer count from 1.
    Record addParamsToBuffer(StageItemParams params);
    void addParamsToBuffer(Record record) { buffer_.push_front(std::move(record)); }
    void removeParamsFromBuffer(const Record& record);
    void removeParamsFromBuffer(int position) { removeParamsFromBuffer(recordAt(position)); }
    void clearBuffer() { buffer_.clear(); }
    /// Announces and refills a low buffer.
    void updateBuffer();

    void addItemToStage(const StageItemParams& params);
    void addItemFromBuffer(int position) { addFromBuffer(recordAt(position)); }
    void removeItemOnUpdate(Item item) { itemsToRemove_.push_back(std::move(item)); }
    void removeItemFromStage(Item item);
    /// From the last to the first.
    void removeItemsFromStage(const std::vector<Item>& items);
    void removeAllItemsFromStage();

    // In content coordinates.
    Bounds getItemParamsRect(const StageItemParams& params) const;
    Bounds getInsertFrameAbsolute() const;
    Bounds getRemoveFrameAbsolute() const;
    bool rectIsInFrame(const Bounds& rect) const;
    bool rectIsOutOfFrame(const Bounds& rect) const;
    // In the group's.
    Bounds getInsertFrame() const { return inGroup(getInsertFrameAbsolute()); }
    Bounds getRemoveFrame() const { return inGroup(getRemoveFrameAbsolute()); }
    Point getStageOffset() const { return group_->contentToLocal({}); }

    virtual bool shouldInsertItemWithParams(StageItemParams& params) const;
    virtual bool shouldRemoveItemParams(const StageItemParams& params) const;
    virtual bool shouldRemoveItem(const engine::Node& item) const { return rectIsOutOfFrame(item.contentBounds()); }

protected:
    virtual Item addItem(const StageItemParams& params) { return group_->insert(params.newItem(params)); }
    virtual void removeItem(engine::Node& item) { item.removeSelf(); }

    BVCore& core() const { return core_; }
    const Lifetime& lifetime() const { return lifetime_; }

private:
    Bounds inGroup(const Bounds& frame) const { return group_->contentTransform().inverse().apply(frame); }
    Record recordAt(int position) const;
    void addFromBuffer(const Record& record);
    void removeItemsOutOfFrame();
    void drainBuffer();
    /// Gives whether the stage outlived its listeners.
    bool dispatchStageEvent(StageEvent::Phase phase, Item item = nullptr);

    BVCore& core_;
    Ref<engine::Group> group_;
    std::function<void(BVStage&)> refill_;
    StageConfiguration configuration_;
    std::deque<Item> items_;
    std::vector<Item> itemsToRemove_;
    std::deque<Record> buffer_;
    int tick_ = 0;
    Lifetime lifetime_;
};

}  // namespace bvkit
