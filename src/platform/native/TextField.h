#pragma once

#include <functional>
#include <string>

#include "platform/display/Node.h"
#include "platform/loop/Ref.h"

namespace wok {

enum class KeyboardType { normal, email };

enum class TextFieldPhase {
    began,      // the field took the keyboard focus
    editing,    // the text changed (typed, deleted)
    submitted,  // return was pressed
    ended,      // the field lost the focus
};

struct TextFieldEvent {
    TextFieldPhase phase;
    std::string text;
};

class TextField;

// The system keyboard. At most one field has it at a time; focusing another
// blurs the first. Backends hear when the keyboard opens (with the field's
// keyboard hint) and closes. Fields hold it weakly: either may go first.
class TextInputHost : public Living {
public:
    virtual ~TextInputHost();
    void focus(TextField& field);
    void blur(TextField& field);
    void blurAll();
    TextField* focused() const { return focused_.get(); }

protected:
    virtual void keyboardOpened(TextField& /*field*/) {}
    virtual void keyboardClosed() {}

private:
    friend class TextField;
    void forget(TextField& field);  // a focused field is being destroyed

    Ref<TextField> focused_;
};

// A single-line text field drawn in the display list: a background box with
// the text (a "•" per character when masked, the placeholder in grey when
// empty), and a caret while focused. A tap focuses it. Control characters
// are dropped, and the text is kept to `maxLength` characters.
class TextField : public Group {
public:
    TextField(double width, double height, TextInputHost* host, const TextMeasurer* measurer = nullptr);
    ~TextField() override;

    const std::string& text() const { return text_; }
    void setText(const std::string& t);  // no event
    void setPlaceholder(const std::string& p);
    const std::string& placeholder() const { return placeholder_; }
    void setMasked(bool m);
    bool masked() const { return masked_; }
    void setTextSize(double size);
    double textSize() const { return textSize_; }
    // Centres the text (and the placeholder) in the box; left-aligned by default.
    void setCentred(bool centred);
    KeyboardType keyboard = KeyboardType::normal;
    size_t maxLength = 256;  // characters
    std::function<void(const TextFieldEvent&)> onEvent;

    void focus();
    void blur();
    bool focused() const { return focused_; }

    // Keyboard input, from the input host.
    void insertText(const std::string& utf8);
    void deleteBackward();
    void setComposition(const std::string& utf8);  // text being composed (IME), shown, not yet typed
    void submit();

    // What the field shows (for drawing and tests).
    const Text& label() const { return *label_; }
    const Rect& caret() const { return *caret_; }
    Rect& background() { return *bg_; }
    double width() const override { return bg_->width(); }
    double height() const override { return bg_->height(); }

private:
    friend class TextInputHost;
    void setFocused(bool f);  // called by the host
    void emit(TextFieldPhase phase);
    void refresh();

    Ref<TextInputHost> host_;
    const TextMeasurer* measurer_;
    Rect* bg_;
    Text* label_;
    Rect* caret_;
    std::string text_, placeholder_, composition_;
    bool masked_ = false;
    bool focused_ = false;
    bool centred_ = false;
    double textSize_ = 16;
};

}  // namespace wok
