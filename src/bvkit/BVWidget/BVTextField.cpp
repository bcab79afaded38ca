/*
 * Draws a text as wrapped lines in the scene and swaps them for a native text entry while it is
 * edited. A touch leads through onTouch to addEditableTextField, input from the native field
 * passes through handlerFunction to updateText, and removeEditableTextField brings the drawn lines
 * back. The lasting copy of the text is options_.text: the lines are rebuilt from it and the
 * native field opens with it. Whether native_ is set is what decides if the field is being edited.
 */
#include "bvkit/BVWidget/BVTextField.hpp"

#include <algorithm>
#include <sstream>

#include "bvkit/BVCore/BVCore.hpp"
#include "engine/core/Utf8.hpp"
#include "engine/device/Device.hpp"
#include "engine/scene/Shapes.hpp"
#include "engine/scene/Stage.hpp"
#include "engine/scene/Text.hpp"

namespace bvkit {
namespace {

constexpr std::string_view kBlanks = " \t\r\f\v";
constexpr std::string_view kSeparators = " \t\r\f\v-";
/// How far above the centre the first line begins, in font sizes.
constexpr double kFirstLineRise = 0.7;

// Counts only bytes that can begin a UTF-8 character, so continuation bytes add no star: "né" is
// three bytes and gives two.
std::string masked(std::string_view text) {
    const auto beginsCharacter = [](unsigned char byte) { return byte <= 0x7F || (byte >= 0xC2 && byte <= 0xF4); };
    return std::string(std::ranges::count_if(text, beginsCharacter), '*');
}

/// A word that does not fit stands alone on its line; empty lines are dropped.
std::vector<std::string> wrap(const std::string& text, const std::function<bool(const std::string&)>& fits) {
    std::vector<std::string> lines;
    std::istringstream paragraphs(text);
    for (std::string paragraph; std::getline(paragraphs, paragraph);) {
        if (paragraph.empty()) continue;
        lines.emplace_back();
        for (std::size_t start = paragraph.find_first_not_of(kBlanks); start != std::string::npos;) {
            // A word keeps the blanks and hyphens that follow it, and a hyphen allows a break only
            // after a blank: "a - b-c" splits into "a - " and "b-c". After the last word end is
            // npos, which ends the loop.
            const std::size_t end = paragraph.find_first_not_of(kSeparators, paragraph.find_first_of(kBlanks, start));
            const std::string word = paragraph.substr(start, end - start);
            // Without the check for an empty line, an overlong first word would leave a blank line
            // above it.
            if (!lines.back().empty() && !fits(lines.back() + word)) lines.emplace_back();
            lines.back() += word;
            start = end;
        }
    }
    return lines;
}

}  // namespace

BVTextField::BVTextField(BVCore& core, TextFieldOptions options)
    : core_(core),
      options_(std::move(options)),
      root_((options_.group ? *options_.group : core.runtime.stage()).add<engine::Group>()) {
    root_->setPosition({options_.x, options_.y});
    const auto touchArea = root_->add<engine::Rect>(Point{}, Size{options_.width, options_.size});
    touchArea->setVisible(false);
    touchArea->setHitTestable(true);
    if (root_->isRemoved()) return;
    root_->onTouch.add([this](const TouchEvent& event) { return onTouch(event); });
    // Whoever removes the group, the native field closes with it, and submittedCallback is not
    // called.
    root_->onFinalize.add([this] { native_.reset(); });
    rebuildTextArea();
}

void BVTextField::remove() {
    root_->removeSelf();
}

void BVTextField::updateText(std::string text) {
    options_.text = std::move(text);
    // During editing this also puts a text shortened by handlerFunction back into the native
    // field.
    if (native_) native_->setText(options_.text);
    rebuildTextArea();
}

void BVTextField::rebuildTextArea() {
    engine::removeAndReset(textArea_);
    textArea_ = root_->add<engine::Group>();
    // Each edit rebuilds the lines while the native field shows the text, so the new group has to
    // start hidden then.
    textArea_->setVisible(!isEditing());
    textArea_->add<engine::Rect>(Point{}, Size{options_.width, 2 * options_.size}, options_.backgroundColor);

    const auto newLine = [this](const std::string& line, double width) {
        return std::make_shared<engine::Text>(core_.runtime.assets(),
                                              engine::TextOptions{.text = line,
                                                                  .width = width,
                                                                  .font = options_.font,
                                                                  .fontSize = options_.size,
                                                                  .align = options_.align,
                                                                  .color = options_.color.withAlpha(1)});
    };
    // The measuring text is made with width 0, not the field's, so that its width follows the
    // line.
    const auto fits = [&](const std::string& line) { return newLine(line, 0)->width() <= options_.width; };
    // With size 12 the first line's top is at -8.4, and each later line begins where the one
    // before it ends.
    double y = -kFirstLineRise * options_.size;
    for (const std::string& line : wrap(options_.isPasswordField ? masked(text()) : text(), fits)) {
        const auto shown = textArea_->insert(newLine(line, options_.width));
        shown->setAnchor({0.5, 0});
        shown->setY(y);
        y += shown->height();
    }
}

bool BVTextField::onTouch(const TouchEvent& event) {
    if (event.phase != TouchPhase::Began) return true;
    // The rest of a touch that ends editing must not reach what lies under it either.
    core_.runtime.stage().setFocus(*root_, event.id);
    if (isEditing()) {
        removeEditableTextField();
        return true;
    }
    // onStartEditing may destroy this object, so the watch is a local and is checked before any
    // member is used again.
    const auto shown = root_->nodeLifetime().watch();
    engine::call(options_.onStartEditing);
    if (!shown.expired()) addEditableTextField();
    return true;
}

void BVTextField::addEditableTextField() {
    if (isEditing() || root_->isRemoved()) return;
    native_ = core_.runtime.device().get<engine::TextEntry>().open(
        {.bounds = Bounds::around(root_->localToContent(), {options_.width, 2 * options_.size}),
         .text = text(),
         .font = options_.font,
         .fontSize = options_.size,
         .align = options_.align,
         .color = options_.color.withAlpha(1),
         .isSecure = options_.isPasswordField,
         .isMultiline = !options_.isPasswordField,
         .onInput = [this](engine::TextInput input) { handlerFunction(input); }});
    // This focus names no finger and so covers them all: a touch anywhere reaches onTouch and ends
    // editing.
    core_.runtime.stage().setFocus(*root_);
    textArea_->setVisible(false);
}

void BVTextField::removeEditableTextField() {
    if (!isEditing()) return;
    // Closed before the callback, which therefore finds isEditing false. The callback gets a copy
    // of the text, because it may destroy the field.
    closeEditor();
    engine::call(options_.submittedCallback, std::string(text()));
}

void BVTextField::closeEditor() {
    native_.reset();
    textArea_->setVisible(true);
    // The focus is cleared only while this field still holds it, so that a focus taken by another
    // node survives.
    engine::Stage& stage = core_.runtime.stage();
    // No finger has the number 0, so this asks who holds the focus of all.
    if (stage.focus(0) == root_.get()) stage.clearFocus();
}

void BVTextField::handlerFunction(engine::TextInput input) {
    // A new line ends editing before updateText runs, so options_.text stays as it was before this
    // input.
    if (input == engine::TextInput::Submitted || native_->text().find('\n') != std::string::npos) {
        return removeEditableTextField();
    }
    // With maxLength 5, "añañ" has 6 bytes and is cut to "aña" with 4, as half of the last
    // character would not do. Without a limit, npos lets the whole text through.
    updateText(std::string(engine::utf8Within(native_->text(), options_.maxLength.value_or(std::string::npos))));
    engine::call(options_.callback, std::string(text()));
}

}  // namespace bvkit
