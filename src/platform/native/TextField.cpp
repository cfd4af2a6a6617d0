/*
 * Draws a one-line text field from a box, a label and a caret, and lets a host hand the system
 * keyboard to one field at a time. Typing changes the text or the composition, refresh() redraws
 * from that state, and emit() tells the handler last. With a host, focus goes through it: the host
 * records the field and then calls setFocused(). Keyboard input is ignored while the field is not
 * focused.
 */
#include "platform/native/TextField.h"

#include "platform/text/Utf8.h"

namespace wok {

namespace {

const Color kTextColor{0.1f, 0.1f, 0.1f, 1};
const Color kPlaceholderColor{0.6f, 0.6f, 0.6f, 1};
constexpr double kPadding = 6;

// Keeps whole, valid UTF-8 sequences: drops control characters and malformed
// bytes so odd keyboard input never reaches the text.
std::string cleanUtf8(const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size();) {
        const Utf8Step st = utf8Step(s, i);
        if (st.valid && unicodeCategory(st.code) != UnicodeCategory::control) out.append(s, i, st.bytes);
        i += st.bytes;
    }
    return out;
}

}  // namespace

TextInputHost::~TextInputHost() = default;

// The old field ends and the keyboard closes before the new field begins, so a backend hears a
// close and an open even when focus just moves between fields.
void TextInputHost::focus(TextField& field) {
    if (focused_.get() == &field) return;
    if (TextField* old = focused_.get()) {
        old->setFocused(false);
        keyboardClosed();
    }
    focused_ = field.ref<TextField>();
    field.setFocused(true);
    keyboardOpened(field);
}

void TextInputHost::blur(TextField& field) {
    if (focused_.get() != &field) return;
    // Cleared before the ended event goes out, so a handler that calls blur() again returns at the
    // check above.
    focused_ = {};
    field.setFocused(false);
    keyboardClosed();
}

// Leaves the field itself alone, as it is called from the field's destructor.
void TextInputHost::forget(TextField& field) {
    if (focused_.get() != &field) return;
    focused_ = {};
    keyboardClosed();
}

void TextInputHost::blurAll() {
    if (TextField* f = focused_.get()) blur(*f);
}

TextField::TextField(double width, double height, TextInputHost* host, const TextMeasurer* measurer)
    : measurer_(measurer) {
    if (host) host_ = host->refAs<TextInputHost>(host);
    bg_ = &add<Rect>(width, height, Color{1, 1, 1, 1});
    bg_->stroke = {0.55f, 0.55f, 0.55f, 1};
    bg_->strokeWidth = 1;
    bg_->cornerRadius = 4;
    bg_->onTouch = [this](Node&, const TouchEvent& e) {
        if (e.phase == TouchPhase::Ended) focus();
        return true;
    };
    TextStyle st;
    st.font = "Calibri.ttf";
    st.size = textSize_;
    st.align = TextAlign::Left;
    label_ = &add<Text>("", st, measurer_);
    label_->anchorX = 0;
    // The box is centred on the origin: for a width of 200 the text starts at -100 + 6 = -94.
    label_->x = -width / 2 + kPadding;
    caret_ = &add<Rect>(1.5, textSize_ * 1.1, kTextColor);
    caret_->anchorX = 0;
    caret_->visible = false;
    refresh();
}

TextField::~TextField() {
    // A field destroyed while focused closes the keyboard, without events:
    // its handler must not see a half-destroyed field.
    if (TextInputHost* h = host_.get(); focused_ && h) h->forget(*this);
}

void TextField::setText(const std::string& t) {
    text_ = cleanUtf8(t);
    // The cut falls between characters, never inside one. Lowering maxLength later does not trim
    // text already held.
    text_.resize(utf8PrefixBytes(text_, maxLength));
    refresh();
}

void TextField::setPlaceholder(const std::string& p) {
    placeholder_ = p;
    refresh();
}

void TextField::setMasked(bool m) {
    masked_ = m;
    refresh();
}

void TextField::setTextSize(double size) {
    // Written as a negation so that NaN is refused too.
    if (!(size > 0)) return;
    textSize_ = size;
    TextStyle st = label_->style();
    st.size = size;
    label_->setStyle(st);
    caret_->setSize(1.5, size * 1.1);
    refresh();
}

void TextField::setCentred(bool centred) {
    centred_ = centred;
    refresh();
}

void TextField::focus() {
    if (TextInputHost* h = host_.get()) h->focus(*this);
    else setFocused(true);
}

void TextField::blur() {
    if (TextInputHost* h = host_.get()) h->blur(*this);
    else setFocused(false);
}

void TextField::setFocused(bool f) {
    // A repeated call is silent, so each change of focus gives one event.
    if (f == focused_) return;
    focused_ = f;
    // Unfinished composition is dropped, not typed.
    composition_.clear();
    refresh();
    emit(f ? TextFieldPhase::began : TextFieldPhase::ended);
}

void TextField::emit(TextFieldPhase phase) {
    // Copy: the handler may destroy the field.
    if (auto cb = onEvent) cb({phase, text_});
}

void TextField::insertText(const std::string& utf8) {
    if (!focused_) return;
    const std::string add = cleanUtf8(utf8);
    // Committed text takes the place of the composition, so the label needs a refresh even when
    // nothing fits.
    composition_.clear();
    // The sizes are unsigned: with maxLength lowered to 5 and 7 characters held, a plain
    // subtraction would wrap to a huge room instead of 0.
    const size_t room = maxLength > utf8Length(text_) ? maxLength - utf8Length(text_) : 0;
    const std::string kept = add.substr(0, utf8PrefixBytes(add, room));
    if (kept.empty()) {
        refresh();
        return;
    }
    text_ += kept;
    refresh();
    emit(TextFieldPhase::editing);
}

void TextField::deleteBackward() {
    if (!focused_ || text_.empty()) return;
    // Steps back over continuation bytes to the lead byte, so "é" (C3 A9) goes as a whole.
    size_t i = text_.size() - 1;
    while (i > 0 && (static_cast<unsigned char>(text_[i]) & 0xC0) == 0x80) --i;
    text_.erase(i);
    refresh();
    emit(TextFieldPhase::editing);
}

void TextField::setComposition(const std::string& utf8) {
    if (!focused_) return;
    // Composed text is not held to maxLength and sends no event.
    composition_ = cleanUtf8(utf8);
    refresh();
}

void TextField::submit() {
    if (focused_) emit(TextFieldPhase::submitted);
}

void TextField::refresh() {
    std::string shown;
    if (masked_) {
        for (size_t i = 0, n = utf8Length(text_); i < n; ++i) shown += "\xE2\x80\xA2";  // •
    } else {
        shown = text_;
    }
    shown += composition_;
    // A composition counts as content, so the placeholder goes as soon as composing starts.
    const bool empty = shown.empty();
    label_->setText(empty ? placeholder_ : shown);
    label_->fill = empty ? kPlaceholderColor : kTextColor;
    label_->anchorX = centred_ ? 0.5 : 0;
    label_->x = centred_ ? 0 : -bg_->width() / 2 + kPadding;
    const double w = label_->width();
    // Works for both alignments: centred text 80 wide has its left edge at -40 and the caret at
    // 41.
    const double left = label_->x - label_->anchorX * w;
    caret_->visible = focused_;
    // Before the placeholder, not on its first letter; after typed text.
    caret_->x = empty ? left - 3 : left + w + 1;
}

}  // namespace wok
