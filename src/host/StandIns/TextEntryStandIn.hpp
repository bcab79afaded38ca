/// Text fields that are drawn in the window, on one line, and typed into with the real keyboard. The journal learns
/// that one was opened, and never what it holds.
#pragma once

#include <string>

#include "engine/device/TextEntry.hpp"
#include "host/StandIns/StandIns.hpp"

namespace host {

/// What the keyboard gives beyond its keys' downs and ups, as an application-wide event.
struct Typing {
    /// Characters, as the layout and the input method make them.
    std::string text;
    /// Or the name of a key that is being held.
    std::string repeatedKey;
};

class TextEntryStandIn final : public engine::TextEntry {
public:
    explicit TextEntryStandIn(const StandInContext& context) : context_(context) {}

    std::unique_ptr<engine::NativeTextField> open(engine::NativeTextFieldOptions options) override;

private:
    class Field;

    StandInContext context_;
    /// Which field has the keyboard; all of them share it.
    std::shared_ptr<const Field*> keyboard_ = std::make_shared<const Field*>();
};

}  // namespace host
