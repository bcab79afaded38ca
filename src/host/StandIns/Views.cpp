#include "host/StandIns/Views.hpp"

#include "engine/Runtime.hpp"
#include "engine/render/Display.hpp"
#include "engine/scene/Shapes.hpp"
#include "engine/scene/Stage.hpp"
#include "engine/scene/Text.hpp"

namespace host {
namespace {

using engine::Group;
using engine::Point;
using engine::Rect;
using engine::Ref;
using engine::Size;
using engine::TouchEvent;

constexpr engine::Color kShadeColor{0.02, 0.01, 0.08, 0.6};
constexpr double kCardRadius = 14;
constexpr double kButtonRadius = 9;
constexpr double kLabelMargin = 8;

}  // namespace

Ref<Group> makeShade(engine::Runtime& runtime) {
    const engine::Bounds screen = runtime.display().visibleBounds();
    auto view = std::make_shared<Group>();
    const auto shade = view->add<Rect>(screen.center(), screen.size(), kShadeColor);
    shade->onTouch.add([](const TouchEvent&) { return true; });
    shade->onTap.add([](const engine::TapEvent&) { return true; });
    return view;
}

Ref<Group> makeCard(Size size, const engine::Color& color) {
    auto card = std::make_shared<Group>();
    // Three faint layers pile up into a soft shadow that is darkest near the card. A card of 100
    // by 50 gets layers of 112 by 62, 108 by 58 and 104 by 54, with radii that grow along.
    for (const double spread : {6.0, 4.0, 2.0}) {
        card->add<Rect>(Point{0, 3}, Size{size.width + 2 * spread, size.height + 2 * spread},
                        engine::kBlack.withAlpha(0.08), kCardRadius + spread);
    }
    card->add<Rect>(Point{}, size, color, kCardRadius);
    return card;
}

Ref<Group> makeButton(engine::Runtime& runtime, const std::string& label, Size size, engine::Callback onPress) {
    auto button = std::make_shared<Group>();
    const auto face = button->add<Rect>(Point{}, size, kAccentColor, kButtonRadius);
    const auto text = button->add<engine::Text>(
        runtime.assets(),
        engine::TextOptions{.text = label, .font = std::string(engine::kSystemFontBold), .fontSize = 14});
    // A line leaves room for descenders, so its letters lie above its middle.
    text->setY(1.5);
    // Shrinks a long label but never enlarges a short one: a button 100 wide leaves 84, so a label
    // of 168 is halved. The inner max() avoids a division by zero for an empty label.
    text->setScale(std::min(1.0, (size.width - 2 * kLabelMargin) / std::max(text->width(), 1.0)));

    // The handler is stored in the face itself, so it captures a plain reference; a shared one
    // would form a cycle and keep the face alive.
    face->onTouch.add(
        [&overlay = runtime.overlay(), &face = *face, onPress = std::move(onPress)](const TouchEvent& touch) {
            if (touch.phase == engine::TouchPhase::Began) overlay.setFocus(face, touch.id);
            // A touch that began elsewhere has no focus here and is left to others, even when it
            // slides over the button.
            if (overlay.focus(touch.id) != &face) return false;
            const bool inside = face.contentBounds().contains(touch.position);
            face.setFillColor(inside && !touch.isOver() ? mix(kAccentColor, engine::kBlack, 0.3) : kAccentColor);
            if (inside && touch.phase == engine::TouchPhase::Ended) engine::call(onPress);
            return true;
        });
    return button;
}

}  // namespace host
