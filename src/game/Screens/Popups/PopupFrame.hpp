/// What the game's popups share: the dimmed screen, the box that grows in and shrinks out, its title and its ways of
/// closing.
#pragma once

#include <string>
#include <string_view>

#include "bvkit/BVContents/BVContent.hpp"
#include "game/Screens/GameContext.hpp"
#include "game/Vocabulary.hpp"

namespace bvkit {
struct ButtonStyle;
struct TextStyle;
}  // namespace bvkit

namespace game {

struct PopupFrameOptions {
    std::string title;
    Size size;
    bool hasCloseButton = true;
    /// Once the popup has gone by `closeButtonEvent`.
    Callback onClosed;
};

class PopupFrame : public bvkit::BVContent {
protected:
    /// Between the middle of the box and each button of a pair.
    static constexpr double kPairOffset = 50;

    PopupFrame(bvkit::BVContentStack& stack, GameContext& game, PopupFrameOptions options);

    /// For the close button, the back key and the buttons that only close.
    virtual void closeButtonEvent();
    /// Closes as they do, without their sound.
    void close() { finish(options_.onClosed); }

    // These fill the box. Places count from its centre.
    double top() const { return -options_.size.height / 2; }
    double bottom() const { return options_.size.height / 2; }
    /// The line of the buttons in most popups.
    double buttonLine() const { return bottom() - 40; }
    Ref<Node> addIcon(std::string_view frame, double iconTop);
    /// Centred on `y`, and wrapped to that share of the box's width.
    Ref<Node> addText(const bvkit::TextStyle& style, std::string label, double y, double widthShare = 0.8);
    void addButton(const bvkit::ButtonStyle& style, std::string label, Point position, Callback onRelease);
    void addClosingButton(const bvkit::ButtonStyle& style, std::string label, Point position);

    GameContext& game() const { return game_; }
    Group& box() const { return *box_; }

private:
    void onStart() final;
    void onFinish(Callback callback) final;

    GameContext& game_;
    PopupFrameOptions options_;
    Ref<Group> box_;
};

}  // namespace game
