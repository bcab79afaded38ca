/// A discrete level as a row of markers: at level L the first L are full and the rest empty.
#pragma once

#include <optional>
#include <vector>

#include "bvkit/BVStyle/ImageStyle.hpp"
#include "engine/scene/Group.hpp"

namespace bvkit {

class BVStyle;

struct LevelIndicatorOptions {
    struct Level {
        ImageStyle emptyImage;
        ImageStyle fullImage;
    };

    /// The step between two markers. A width or height is the span of them all, and wins over the step.
    struct Offset {
        double x = 0, y = 0;
        std::optional<double> width, height;
    };

    std::vector<Level> levels;
    Offset offset;
    int initialLevel = 1;
};

class BVLevelIndicator final : public engine::Group {
public:
    class Marker final : public engine::Group {
    public:
        Marker(const BVStyle& style, const LevelIndicatorOptions::Level& level);

        void setFull(bool isFull);

        const Ref<engine::Image> emptyImage;
        const Ref<engine::Image> fullImage;
    };

    BVLevelIndicator(const BVStyle& style, const LevelIndicatorOptions& options);
    static Ref<BVLevelIndicator> newDiscreteIndicator(const BVStyle& style, const LevelIndicatorOptions& options = {});

    void setLevel(int level);
    const std::vector<Ref<Marker>>& markers() const { return markers_; }

private:
    std::vector<Ref<Marker>> markers_;
};

}  // namespace bvkit
