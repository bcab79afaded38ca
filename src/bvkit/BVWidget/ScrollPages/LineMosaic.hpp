/// The page model of a list: packs pages into lines, stacks the lines, and keeps built only the pages in view.
#pragma once

#include <compare>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <vector>

#include "bvkit/BVWidget/ScrollPages/PageBuilder.hpp"

namespace bvkit {

class BVGameObject;

enum class ScrollAxis { X, Y };

/// A place in a list, across it and along it.
struct MosaicPosition {
    double limitedCoord = 0;
    double scrollCoord = 0;

    friend bool operator==(MosaicPosition, MosaicPosition) = default;
};

std::partial_ordering compareByOrder(const PageBuilder& a, const PageBuilder& b);

struct LineMosaicConfig {
    /// Lines are stacked along this axis, and filled along the other.
    ScrollAxis scrollableCoord = ScrollAxis::Y;
    /// The room in one line.
    double maxLimitedSize = 0;
    // The near and the far edge of the window.
    double minScrollableSize = 0;
    double maxScrollableSize = 0;
    /// Without one, every builder goes to the end and none is found again.
    std::function<std::partial_ordering(const PageBuilder&, const PageBuilder&)> comparator;
};

/// Indices count from 1. The model places a page when it builds it; moving pages is the controller's work.
class LineMosaic {
public:
    using Builders = std::vector<Ref<PageBuilder>>;

    struct Line {
        /// Its centre and its depth along the list.
        double scrollCoord = 0;
        double scrollSize = 0;
        Builders builders;
        /// The extent of the widest line up to and including this one.
        double widestSoFar = 0;

        double nearEdge() const { return scrollCoord - scrollSize / 2; }
        double farEdge() const { return scrollCoord + scrollSize / 2; }
    };

    struct Found {
        int index = 0;
        bool isEqual = false;

        friend bool operator==(Found, Found) = default;
    };

    /// Pages go into `content` and become child game objects of `scrollPages`.
    LineMosaic(BVGameObject& scrollPages, engine::Group& content, LineMosaicConfig config);

    /// The index of an equal builder, or the one at which `builder` would keep the list in order.
    Found indexOfBuilder(const PageBuilder& builder) const;
    /// Goes before an equal one. Builds nothing.
    Ref<PageBuilder> insertBuilder(PageBuilder builder);
    void removeBuilder(int index);
    /// For an owner that has changed its builders' sizes.
    void recalculateLinesAndSize() { layOutFrom(0); }

    /// Answers the builders whose pages are new.
    Builders loadVisiblePages();
    void unloadInvisiblePages();

    /// Where the page's centre belongs in the content.
    MosaicPosition getTargetPositionForBuilder(const PageBuilder& builder) const;
    /// Null while the page is not built.
    Ref<engine::Node> pageOf(const Ref<PageBuilder>& builder) const;
    /// Those that have a page, in list order.
    Builders builtBuilders() const;

    const LineMosaicConfig& config() const { return config_; }
    const Builders& builders() const { return builders_; }
    const std::vector<Line>& lines() const { return lines_; }
    double totalLimitedSize() const { return lines_.empty() ? 0 : lines_.back().widestSoFar; }
    double totalScrollableSize() const { return lines_.empty() ? 0 : lines_.back().farEdge(); }

    engine::Group& content() const { return content_; }
    /// The content's coordinate along the list: 0 at the start, negative further on.
    double offset() const;

    // Between the scene's axes and the list's.
    MosaicPosition toMosaic(Point point) const;
    MosaicPosition toMosaic(Size size) const { return toMosaic(Point{size.width, size.height}); }
    Point toPoint(MosaicPosition position) const;

private:
    void layOutAround(int changedIndex);
    void layOutFrom(std::size_t firstLine);
    std::span<const Line> visibleLines() const;
    const Line& lineOf(const PageBuilder& builder) const;
    bool isVisible(const PageBuilder& builder) const;
    void buildPage(const Ref<PageBuilder>& builder);
    void dropPage(const Ref<PageBuilder>& builder);

    BVGameObject& scrollPages_;
    engine::Group& content_;
    LineMosaicConfig config_;
    Builders builders_;
    std::vector<Line> lines_;
    std::map<Ref<PageBuilder>, std::weak_ptr<engine::Node>> pages_;
};

}  // namespace bvkit
