/// An editable text. It is drawn by the scene, and opens the device's own field only while it is being edited.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "bvkit/BVCore/Vocabulary.hpp"
#include "engine/device/TextEntry.hpp"
#include "engine/render/Assets.hpp"
#include "engine/scene/Group.hpp"

namespace bvkit {

class BVCore;

struct TextFieldOptions {
    /// The centre, in `group`.
    double x = 0;
    double y = 0;
    /// The stage when null.
    engine::Group* group = nullptr;
    std::string font{engine::kSystemFont};
    double size = 12;
    double width = 100;
    engine::Align align = engine::Align::Center;
    Color color = engine::kWhite;
    /// After every edit, and whenever editing ends. Either may remove or destroy the field.
    std::function<void(const std::string&)> callback;
    std::function<void(const std::string&)> submittedCallback;
    Color backgroundColor = engine::kTransparent;
    /// In bytes; a cut never splits a character.
    std::optional<std::size_t> maxLength;
    bool isPasswordField = false;
    std::string text;
    Callback onStartEditing;
};

/// A touch on it starts editing; a touch anywhere, the submit key or a new line ends that.
class BVTextField {
public:
    BVTextField(BVCore& core, TextFieldOptions options);
    ~BVTextField() { remove(); }

    const std::string& text() const { return options_.text; }
    /// Shows another text.
    void updateText(std::string text);
    bool isEditing() const { return native_ != nullptr; }

    void addEditableTextField();
    void removeEditableTextField();
    /// Takes the field off the screen for good, without `submittedCallback`.
    void remove();

private:
    void rebuildTextArea();
    bool onTouch(const TouchEvent& event);
    void handlerFunction(engine::TextInput input);
    void closeEditor();

    BVCore& core_;
    TextFieldOptions options_;
    Ref<engine::Group> root_;
    Ref<engine::Group> textArea_;
    std::unique_ptr<engine::NativeTextField> native_;
};

}  // namespace bvkit
