/*
 * Draws an editable text field in the runtime's overlay and turns key and typing events into edits
 * of its text. open() notes the field in the journal and hands out a Field, which takes the shared
 * keyboard slot from the field that held it. Key events bring downs and ups, Typing events bring
 * characters and repeats; what they change passes through press() or replace(), which redraw.
 * Edits and submissions are reported through onInput. The caret is a byte offset into UTF-8 text
 * and has to stay on a character boundary.
 */
#include "host/StandIns/TextEntryStandIn.hpp"

#include <algorithm>

#include "engine/Runtime.hpp"
#include "engine/core/Utf8.hpp"
#include "engine/scene/Container.hpp"
#include "engine/scene/Shapes.hpp"
#include "engine/scene/Stage.hpp"
#include "engine/scene/Text.hpp"
#include "host/StandIns/Journal.hpp"

namespace host {
namespace {

using engine::Align;
using engine::Point;
using engine::TextInput;

constexpr double kCaretWidth = 1;

// The field leaves these keys unclaimed even while it has the keyboard. A prefix is enough, so
// "volumeup" and "volumedown" both match.
bool belongsToTheDevice(std::string_view key) {
    return key == "back" || key.starts_with("volume");
}

}  // namespace

class TextEntryStandIn::Field final : public engine::NativeTextField {
public:
    // options_ is declared before caret_ and so is ready when the caret is put at the end of its
    // text. The subscriptions capture `this` and are declared last, so they are destroyed before
    // the members that their handlers use.
    Field(engine::Runtime& runtime, std::shared_ptr<const Field*> keyboard, engine::NativeTextFieldOptions options)
        : runtime_(runtime),
          keyboard_(std::move(keyboard)),
          options_(std::move(options)),
          caret_(options_.text.size()),
          view_(runtime.overlay().add<engine::Container>(options_.bounds.size())),
          keys_(runtime.onOverlayKey.subscribe([this](const engine::KeyEvent& event) { return onKey(event); })),
          typing_(runtime.loop().subscribe<Typing>([this](const Typing& typing) { onTyping(typing); })) {
        *keyboard_ = this;
        view_->setPosition(options_.bounds.center());
        draw();
    }

    // The overlay holds the view too, so without this the drawing would stay on screen after the
    // field is gone.
    ~Field() override { view_->removeSelf(); }

    const std::string& text() const override { return options_.text; }

    // onInput is not called, so a change made by the program is not reported back to it.
    void setText(std::string text) override {
        options_.text = std::move(text);
        caret_ = boundaryAt(caret_);
        draw();
    }

private:
    bool hasKeyboard() const { return *keyboard_ == this; }
    /// The start of the character that holds this byte.
    std::size_t boundaryAt(std::size_t byte) const { return engine::utf8Within(text(), byte).size(); }
    // The byte before the caret belongs to the character on its left. After a one-byte and a
    // two-byte character the caret is 3, and byte 2 leads back to 1.
    std::size_t previous() const { return caret_ == 0 ? 0 : boundaryAt(caret_ - 1); }
    // substr() throws if caret_ lies beyond the text, so every change of the text must also settle
    // the caret.
    std::size_t next() const { return caret_ + engine::utf8Prefix(text().substr(caret_), 1).size(); }

    // Ups are claimed like downs, but only downs act.
    bool onKey(const engine::KeyEvent& event) {
        if (!hasKeyboard() || belongsToTheDevice(event.keyName)) return false;
        if (event.phase == engine::KeyEvent::Phase::Down) press(event.keyName);
        return true;
    }

    void onTyping(const Typing& typing) {
        if (!hasKeyboard()) return;
        // Without characters the event stands for a held key, which acts as if pressed again.
        if (typing.text.empty()) return press(typing.repeatedKey);
        replace(caret_, caret_, typing.text);
    }

    void press(std::string_view key) {
        if (key == "return" || key == "keypad enter") {
            if (options_.isMultiline) return replace(caret_, caret_, "\n");
            return engine::call(options_.onInput, TextInput::Submitted);
        }
        if (key == "backspace") return replace(previous(), caret_, "");
        if (key == "delete") return replace(caret_, next(), "");
        if (key == "left") caret_ = previous();
        if (key == "right") caret_ = next();
        if (key == "home") caret_ = 0;
        if (key == "end") caret_ = text().size();
        draw();
    }

    // Takes a byte range, with both ends on character boundaries. Backspace in "abcd" with the
    // caret at 2 calls replace(1, 2, ""), which leaves "acd" and the caret at 1.
    void replace(std::size_t from, std::size_t to, std::string_view typed) {
        // Backspace at the start and delete at the end arrive here as an empty range, and must not
        // count as an edit.
        if (from == to && typed.empty()) return;
        options_.text.replace(from, to - from, typed);
        caret_ = from + typed.size();
        draw();
        // Comes last, when text, caret and drawing agree, because the callback may read or set the
        // text.
        engine::call(options_.onInput, TextInput::Edited);
    }

    engine::Ref<engine::Text> lineOf(std::string shown) const {
        // One star for each character, not for each byte. This comes before newlines are replaced,
        // so in a secure field they turn into stars too.
        if (options_.isSecure) shown.assign(engine::decodeUtf8(shown).size(), '*');
        std::ranges::replace(shown, '\n', ' ');
        return std::make_shared<engine::Text>(
            runtime_.assets(),
            engine::TextOptions{
                .text = shown, .font = options_.font, .fontSize = options_.fontSize, .color = options_.color});
    }

    void draw() {
        view_->removeChildren();
        const auto line = view_->insert(lineOf(text()));
        // Blanks at the end of a line have no width, so the caret is measured with a letter behind it.
        const double toCaret = lineOf(text().substr(0, caret_) + "*")->width() - lineOf("*")->width();
        // Positions count from the middle of the field. With a width of 100, half is 49; a
        // left-aligned line of 150 with the caret at its end gets left = min(-49, 49 - 150) =
        // -101, which puts the caret at 49, just inside the right edge.
        const double half = options_.bounds.width() / 2 - kCaretWidth;
        const double spare = std::max(0.0, 2 * half - line->width());
        const double indent = options_.align == Align::Left ? 0 : options_.align == Align::Right ? spare : spare / 2;
        // A long text scrolls to keep the caret in view.
        const double left = std::min(indent - half, half - toCaret);
        line->setX(left + line->width() / 2);
        view_->add<engine::Rect>(Point{left + toCaret, 0}, engine::Size{kCaretWidth, 1.2 * options_.fontSize},
                                 options_.color);
    }

    engine::Runtime& runtime_;
    std::shared_ptr<const Field*> keyboard_;
    engine::NativeTextFieldOptions options_;
    /// In bytes.
    std::size_t caret_;
    engine::Ref<engine::Container> view_;
    engine::Subscription keys_;
    engine::Subscription typing_;
};

std::unique_ptr<engine::NativeTextField> TextEntryStandIn::open(engine::NativeTextFieldOptions options) {
    context_.journal.add("textEntry", {{"secure", options.isSecure}});
    return std::make_unique<Field>(context_.runtime, keyboard_, std::move(options));
}

}  // namespace host
