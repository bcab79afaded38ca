/*
 * Lays out the whole list as numbers first, then lets a few row objects show the part in the
 * window. The y of `listItems_` is the scroll offset, and `setOffset` is the one place that
 * changes it, recycling rows and moving headers as it does. A touch goes through press, drag and
 * release; a frame subscription samples the speed during the press and then glides with it. A
 * glide that passes an end hands over to a tween. `runEachFrame` and `bounceTo` each stop the
 * other's motion, so the two do not pull at the list together.
 */
#include "bvkit/BVWidget/BVTableView.hpp"

#include <algorithm>
#include <cmath>

#include "bvkit/BVCore/BVCore.hpp"
#include "engine/scene/Image.hpp"
#include "engine/scene/Shapes.hpp"
#include "engine/scene/Stage.hpp"
#include "engine/scene/Text.hpp"

namespace bvkit {
namespace {

constexpr double kTextSize = 16;
constexpr Point kTextInset{20, 24};
constexpr double kHeaderHeight = 24;
constexpr Color kHeaderColor = Color::gray(0.3);
constexpr double kTapLimit = 10;
constexpr Milliseconds kHighlightDelay = 100ms;
// Applied once a frame, whatever the frame's length: a speed of 1 falls below the stop speed after
// 44 frames.
constexpr double kFriction = 0.9;
constexpr double kStopSpeed = 0.01;
constexpr double kScrollToSpeed = 100;
constexpr Milliseconds kBounceTime = 400ms;

}  // namespace

class BVTableView::Row : public Group {
public:
    // `over_` is built from `default_`, so the order in which the two are declared matters. Both
    // images go in before any content, which therefore lies above them.
    Row(engine::Assets& assets, const TableViewOptions& options)
        : default_(addImage(assets, options.defaultImage, options)),
          over_(default_ ? addImage(assets, options.overImage, options) : nullptr) {
        showOver(false);
    }

    int number = 0;

    void setContent(Ref<Node> content) {
        engine::removeAndReset(content_);
        content_ = insert(std::move(content));
    }

    void addBackdrop(const Color& color) {
        insertAt(0, std::make_shared<engine::Rect>(Point{0, height() / 2}, size(), color.withAlpha(1)));
    }

    void showOver(bool over) {
        if (!over_) return;
        default_->setVisible(!over);
        over_->setVisible(over);
    }

private:
    Ref<Node> addImage(engine::Assets& assets, const std::string& file, const TableViewOptions& options) {
        if (file.empty()) return nullptr;
        const auto image = add<engine::Image>(assets.image(file));
        image->setSize({options.bgWidth, options.bgHeight});
        image->setX(options.bgWidth / 2 + options.offsetX);
        return image;
    }

    Ref<Node> default_;
    Ref<Node> over_;
    Ref<Node> content_;
};

BVTableView::BVTableView(BVCore& core, TableViewOptions options)
    : core_(core),
      options_(std::move(options)),
      viewSize_(core.screen.contentHeight - options_.top - options_.bottom),
      listItems_(add<Group>()) {
    // `createRender` divides by this height.
    engine::require(options_.rowSize > 0, "BVTableView needs rows with a height");
    setY(options_.top);
    layOut();
    createRender();
    moveCat();
    // The subscription's callback holds a bare `this` and works on the list, so it ends together
    // with the list.
    listItems_->onFinalize.add([this] { frames_.reset(); });
}

void BVTableView::cleanUp() {
    listItems_->removeSelf();
}

// Rows

void BVTableView::layOut() {
    std::vector<std::string> categories;
    std::vector<std::string> order = options_.cat ? options_.order : std::vector<std::string>{};
    for (int row = 1; row <= std::ssize(options_.data); ++row) {
        const std::string& category = categories.emplace_back(options_.cat ? options_.cat(row) : "");
        if (std::ranges::find(order, category) == order.end()) order.push_back(category);
    }
    for (const std::string& category : order) {
        if (options_.cat) addHeader(category);
        for (int row = 1; row <= std::ssize(categories); ++row) {
            if (categories[row - 1] != category) continue;
            records_.push_back({row, totalHeight_});
            totalHeight_ += options_.rowSize;
        }
    }
}

void BVTableView::addHeader(const std::string& category) {
    const auto header = listItems_->add<Group>();
    header->add<engine::Rect>(Point{core_.screen.centerX, kHeaderHeight / 2},
                              Size{core_.screen.screenWidth, kHeaderHeight}, kHeaderColor);
    header->insert(newText(category, kHeaderHeight / 2));
    // The natural place is only recorded here; `moveCat` sets the node's y.
    headers_.push_back({header, totalHeight_});
    totalHeight_ += kHeaderHeight;
}

void BVTableView::createRender() {
    // A window of 412 with rows of 60 gives 7 + 2 = 9 rows. The clamp to 0 matters because a
    // negative number cannot be converted to an unsigned size.
    const double wanted = std::ceil(std::max(viewSize_, 0.0) / options_.rowSize) + 2;
    for (std::size_t place = 0; place < std::min(static_cast<std::size_t>(wanted), records_.size()); ++place) {
        Row* row = pool_.emplace_back(std::make_shared<Row>(core_.runtime.assets(), options_)).get();
        // The headers are already in the group, so inserting the rows at the lowest places keeps
        // the headers drawn above them.
        listItems_->insertAt(place, pool_.back());
        render(*row, place);
        // The backdrop takes its size from the row, so the row must have its content by now.
        if (options_.backgroundColor) row->addBackdrop(*options_.backgroundColor);
        // Captures a bare pointer, since a counted one would make the row keep itself alive. The
        // row's number is read at the touch, as recycling changes it.
        row->onTouch.add([this, row](const TouchEvent& event) { return onRowTouch(*row, event); });
    }
}

void BVTableView::render(Row& row, std::size_t place) {
    row.number = records_[place].number;
    row.setY(records_[place].y);
    const std::string& value = options_.data[row.number - 1];
    row.setContent(options_.callback ? options_.callback(value, row.number) : newText(value, kTextInset.y));
}

Ref<engine::Node> BVTableView::newText(const std::string& text, double centerY) const {
    const auto label = std::make_shared<engine::Text>(
        core_.runtime.assets(),
        engine::TextOptions{.text = text, .font = std::string(engine::kSystemFontBold), .fontSize = kTextSize});
    // The label is placed by its centre, so half its width is added to line up the left edges.
    label->setPosition({std::floor(label->width() / 2) + kTextInset.x, centerY});
    return label;
}

void BVTableView::setOffset(double offset) {
    listItems_->setY(offset);
    // Both calls read the new offset, so the list has to be moved before them.
    updateRender();
    moveCat();
}

// Moves rows from one end of the pool to the other until it covers the window again. In a long
// list without headers, with nine rows of 60, a window of 412 and an offset of -200, the window
// ends at 612. The last row but one ends at 480, then 540, then 600, so three rows move down and
// `firstPooled_` becomes 3. Pools of fewer than two rows are left alone, as there is no last row
// but one.
void BVTableView::updateRender() {
    if (pool_.size() < 2) return;
    while (!poolsLastRow() && pool_[pool_.size() - 2]->y() + options_.rowSize < viewSize_ - offset()) {
        const auto row = pool_.front();
        pool_.pop_front();
        pool_.push_back(row);
        // The last place among the rows, still behind the headers.
        listItems_->insertAt(pool_.size() - 1, row);
        render(*row, ++firstPooled_ + pool_.size() - 1);
    }
    while (!poolsFirstRow() && pool_.front()->y() > -offset()) {
        const auto row = pool_.back();
        pool_.pop_back();
        pool_.push_front(row);
        row->toBack();
        render(*row, --firstPooled_);
    }
}

void BVTableView::moveCat() {
    for (std::size_t i = 0; i < headers_.size(); ++i) {
        const double end = i + 1 < headers_.size() ? headers_[i + 1].y : totalHeight_;
        // A header sticks to the window's top until the next one pushes it out. With headers at 0
        // and 84, an offset of -30 puts the first at 30, but -70 puts it at 60, which is 10 above
        // the window. It does not rise above its own place when the list is pulled down.
        headers_[i].node->setY(std::max(headers_[i].y, std::min(-offset(), end - kHeaderHeight)));
    }
}

// Touches

bool BVTableView::onRowTouch(Row& row, const TouchEvent& event) {
    if (event.phase == TouchPhase::Began) {
        press(row, event);
    } else if (press_ && press_->row == &row) {
        if (event.isOver()) return release(row, event);
        drag(event.position.y);
    }
    return true;
}

void BVTableView::press(Row& row, const TouchEvent& event) {
    // With the focus, the row goes on getting this touch after the finger has left it.
    core_.runtime.stage().setFocus(row);
    press_ = Press{&row, event.position.y, event.time + kHighlightDelay, offset()};
    velocity_ = 0;
    // Replaces a running glide or bounce, so the list stops under the finger.
    runEachFrame(&BVTableView::whilePressed, event.time);
}

void BVTableView::drag(double y) {
    press_->highlightAt.reset();
    if (!selectable_) press_->row->showOver(false);
    const double delta = y - std::exchange(press_->lastY, y);
    const bool resists = (poolsFirstRow() && offset() > options_.top) || (poolsLastRow() && offset() < options_.bottom);
    setOffset(offset() + (resists ? delta / 2 : delta));
}

bool BVTableView::release(Row& row, const TouchEvent& event) {
    // `whilePressed` reads `press_`, so `glide` has to take over its subscription before the next
    // frame. The speed last sampled there is what the glide starts with.
    press_.reset();
    core_.runtime.stage().releaseFocus(row);
    runEachFrame(&BVTableView::glide, event.time);

    // A finger that moved 9 vertically still taps; at 10 it no longer does.
    const bool isTap =
        row.contentBounds().contains(event.position) && std::abs(event.position.y - event.start.y) < kTapLimit;
    if (isTap && highlighted_) highlight(row);
    if (!selectable_) row.showOver(false);
    // A copy, as the callback may destroy the table, and its function with it. Nothing of the
    // table is used after the call.
    const auto onRelease = options_.onRelease;
    return isTap && onRelease ? onRelease(event, row.number) : true;
}

void BVTableView::highlight(Row& row) {
    // The old row goes dark first, so highlighting the same row twice leaves it lit.
    if (highlighted_) highlighted_->showOver(false);
    row.showOver(true);
    highlighted_ = &row;
}

// Motion

void BVTableView::runEachFrame(void (BVTableView::*work)(Milliseconds), Milliseconds from) {
    bounce_.cancel();
    lastTime_ = from;
    frames_ = core_.runtime.loop().subscribe<engine::FrameEvent>([this, work](const engine::FrameEvent& frame) {
        // Frames no later than the start are skipped, so the elapsed time is above 0 and can be
        // divided by. `lastTime_` already holds the current frame's time when the work runs.
        if (frame.time > lastTime_) (this->*work)(frame.time - std::exchange(lastTime_, frame.time));
    });
}

void BVTableView::whilePressed(Milliseconds elapsed) {
    // Measured anew in each frame: 24 units in 16 ms give 1.5, and a finger that then rests for a
    // frame brings it back to 0, so its release does not fling the list.
    velocity_ = (offset() - std::exchange(press_->sampledOffset, offset())) / elapsed.count();
    if (press_->highlightAt && lastTime_ > *press_->highlightAt) {
        press_->highlightAt.reset();
        highlight(*press_->row);
    }
}

void BVTableView::scrollTo() {
    // After `cleanUp` the finalize listener has already run, and would not end a new subscription.
    if (listItems_->isRemoved()) return;
    velocity_ = kScrollToSpeed;
    runEachFrame(&BVTableView::glide, core_.runtime.now());
}

void BVTableView::glide(Milliseconds elapsed) {
    if (std::abs(velocity_) < kStopSpeed) {
        velocity_ = 0;
        // Does not return here: a list let go at rest beyond an end still needs the checks below
        // to bring it back.
        frames_.reset();
    }
    velocity_ *= kFriction;
    setOffset(std::floor(offset() + velocity_ * elapsed.count()));

    if (poolsFirstRow() && offset() > 0) return bounceTo(0);
    if (!poolsLastRow() || offset() >= 0) return;
    const double end = viewSize_ - totalHeight_;
    // The list is shorter than the window, so it belongs at its start.
    if (end >= 0) return bounceTo(0);
    // Up to half a row past the end is left as it is. With a window of 412 and a total of 1200 the
    // end is -788, and only an offset below -818 bounces back.
    if (offset() < end - options_.rowSize / 2) bounceTo(std::ceil(end));
}

void BVTableView::bounceTo(double target) {
    velocity_ = 0;
    frames_.reset();
    // Tweens through `setOffset` rather than the node's own y, so rows are recycled and headers
    // follow during the bounce too.
    const engine::TweenedValue scroll{[this] { return offset(); }, [this](double y) { setOffset(y); }, target};
    bounce_ =
        core_.runtime.tweens().to(*listItems_, {.values = {scroll}, .time = kBounceTime, .easing = easing::outQuad});
}

}  // namespace bvkit
