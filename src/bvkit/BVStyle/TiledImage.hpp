/// A row, a column or a block of tiles, centred on its position; and the same of sprites that play together.
#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "bvkit/BVStyle/ImageStyle.hpp"
#include "engine/scene/Group.hpp"
#include "engine/scene/Sprite.hpp"

namespace bvkit {

class TiledImage : public engine::Group {
public:
    using TileMaker = std::function<Ref<engine::Drawable>()>;

    /// `makeTile` takes the place of the style's image. Throws when it fails, or when the tiles make no headway.
    TiledImage(const TiledImageStyle& style, const TileMaker& makeTile);

    /// In the order of their making.
    const std::vector<Ref<engine::Drawable>>& images() const { return images_; }
    void setFillColor(const Color& color);

private:
    std::vector<Ref<engine::Drawable>> images_;
};

struct TiledSpriteOptions {
    std::string_view imageSheet;
    std::vector<engine::Sequence> sequenceData;
    /// The first sequence when empty.
    std::string_view sequenceName;
    double width = 0;
    double height = 0;
    double tileOffsetX = 0;
    double tileOffsetY = 0;
};

class TiledSprite final : public TiledImage {
public:
    /// It does not play yet.
    TiledSprite(BVCore& core, const TiledSpriteOptions& options);

    void play();
    void pause();
    void setSequence(std::string_view name);

private:
    void forEachSprite(const std::function<void(engine::Sprite&)>& visit);
};

}  // namespace bvkit
