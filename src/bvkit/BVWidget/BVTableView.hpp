/// A long list of rows of one height, drawn by a small pool of row objects that are recycled as it scrolls.
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "bvkit/BVCore/Vocabulary.hpp"
#include "engine/scene/Group.hpp"
#include "engine/scene/Tweens.hpp"

namespace bvkit {

class BVCore;

/// Rows are numbered from 1, by their place in `data`.
struct TableViewOptions {
    std::vector<std::string> data;
    /// Builds a row's content; a line of text when absent. The number serves to look up a record of the caller's.
    std::function<Ref<engine::Node>(const std::string& value, int row)> callback;
    /// Image files behind a row, at rest and while pressed or selected. The second needs the first.
    std::string defaultImage;
    std::string overImage;
    double bgWidth = 0;
    double bgHeight = 0;
    /// Hears a tap, and answers whether it handled the touch.
    std::function<bool(const TouchEvent&, int row)> onRelease;
    /// The margins of the window. Nothing is clipped to it.
    double top = 20;
    double bottom = 48;
    /// The left edge of the images.
    double offsetX = 0;
    double rowSize = 60;
    std::optional<Color> backgroundColor;
    /// Gives a row's category. The rows are then grouped under headers, which stay at the top while their rows pass.
    std::function<std::string(int row)> cat;
    /// Categories that are not listed follow as they appear.
    std::vector<std::string> order;
};

class BVTableView : public engine::Group {
public:
    BVTableView(BVCore& core, TableViewOptions options);

    /// 0 at the start of the list, negative further on.
    double offset() const { return listItems_->y(); }
    double viewSize() const { return viewSize_; }
    std::size_t numRender() const { return pool_.size(); }

    /// Flings the list towards its start.
    void scrollTo();
    /// From now on a highlighted row stays so after its release.
    void enableSelected() { selectable_ = true; }
    /// Ends all motion and removes the rows.
    void cleanUp();

private:
    class Row;
    struct RowRecord {
        int number;
        double y;
    };
    struct Header {
        Ref<Node> node;
        double y;
    };
    struct Press {
        Row* row;
        double lastY;
        /// When the row is due to light up; nothing once it has, or the finger has moved.
        std::optional<Milliseconds> highlightAt;
        double sampledOffset;
    };

    void layOut();
    void addHeader(const std::string& category);
    void createRender();
    void render(Row& row, std::size_t place);
    Ref<Node> newText(const std::string& text, double centerY) const;
    void setOffset(double offset);
    void updateRender();
    void moveCat();
    bool poolsFirstRow() const { return firstPooled_ == 0; }
    bool poolsLastRow() const { return firstPooled_ + pool_.size() == records_.size(); }

    bool onRowTouch(Row& row, const TouchEvent& event);
    void press(Row& row, const TouchEvent& event);
    void drag(double y);
    bool release(Row& row, const TouchEvent& event);
    void highlight(Row& row);

    void runEachFrame(void (BVTableView::*work)(Milliseconds elapsed), Milliseconds from);
    void whilePressed(Milliseconds elapsed);
    void glide(Milliseconds elapsed);
    void bounceTo(double offset);

    BVCore& core_;
    TableViewOptions options_;
    double viewSize_;
    double totalHeight_ = 0;
    Ref<Group> listItems_;
    std::vector<RowRecord> records_;
    std::vector<Header> headers_;
    /// Shows the records from `firstPooled_` on.
    std::deque<Ref<Row>> pool_;
    std::size_t firstPooled_ = 0;

    bool selectable_ = false;
    Row* highlighted_ = nullptr;
    std::optional<Press> press_;
    /// In units a millisecond.
    double velocity_ = 0;
    Milliseconds lastTime_{};
    Subscription frames_;
    engine::Tween bounce_;
};

}  // namespace bvkit
