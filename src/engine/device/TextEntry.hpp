/// The device's own text fields, which lie over the game and take the keyboard.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Color.hpp"
#include "engine/core/Geometry.hpp"
#include "engine/render/Font.hpp"

namespace engine {

enum class TextInput { Edited, Submitted };

struct NativeTextFieldOptions {
    /// In content coordinates. The field has no background.
    Bounds bounds;
    std::string text;
    std::string font;
    double fontSize = 14;
    Align align = Align::Left;
    Color color = kBlack;
    /// Hides what is typed.
    bool isSecure = false;
    /// The return key then types a new line instead of submitting.
    bool isMultiline = false;
    /// May destroy the field.
    std::function<void(TextInput)> onInput;
};

/// It shows for as long as it exists, and the newest has the keyboard.
class NativeTextField {
public:
    virtual ~NativeTextField() = default;

    virtual const std::string& text() const = 0;
    /// This is no input.
    virtual void setText(std::string text) = 0;
};

class TextEntry {
public:
    virtual ~TextEntry() = default;

    virtual std::unique_ptr<NativeTextField> open(NativeTextFieldOptions options) = 0;
};

}  // namespace engine
