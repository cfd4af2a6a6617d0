#pragma once

#include <functional>
#include <string>

#include "platform/loop/Engine.h"

namespace wok {

// A single-line text field drawn in the display list. The host feeds it
// typed text, backspace and return while it has the keyboard focus; every
// change is an editing event for its owner.
class NameField : public Group {
public:
    NameField(Engine& engine, double w, double h, double textSize, std::string placeholder);

    const std::string& text() const { return text_; }
    // Replaces the text as an editing event would (the owner's rules then run).
    void setText(const std::string& t);
    void type(const std::string& utf8);
    void backspace();  // removes the last character, never half of one
    void submit();     // the keyboard's return key

    bool focused = false;
    std::function<void(NameField&)> onEdit;
    std::function<void(NameField&)> onSubmitted;

    // Sets the text without raising an editing event.
    void assign(const std::string& t);

private:
    void refresh();
    Text* label_ = nullptr;
    std::string text_;
    std::string placeholder_;
};

}  // namespace wok
