/*
 * Keeps the typed text in text_ and mirrors it in a label, which shows a grey placeholder while
 * the text is empty. Typing and backspace both go through setText, which stores, redraws and then
 * tells the owner.
 */
#include "core/NameField.h"

namespace wok {

NameField::NameField(Engine& engine, double w, double h, double textSize, std::string placeholder)
    : placeholder_(std::move(placeholder)) {
    auto& bg = add<Rect>(w, h, Color{1, 1, 1, 1});
    bg.cornerRadius = 8;
    bg.stroke = Color{0.35f, 0.2f, 0.1f, 1};
    bg.strokeWidth = 2;
    bg.name = "name_field_bg";
    bg.onTouch = [this](Node&, const TouchEvent& ev) {
        if (ev.phase == TouchPhase::Ended) focused = true;
        return true;
    };
    // label_ only points at the node that the group took in; it must be set before refresh uses
    // it.
    label_ = static_cast<Text*>(&insert(engine.makeText("", TextStyle{.font = "Calibri.ttf", .size = textSize,
                                                                         .align = TextAlign::Center})));
    refresh();
}

void NameField::refresh() {
    label_->setText(text_.empty() ? placeholder_ : text_);
    label_->fill = text_.empty() ? Color{0.55f, 0.55f, 0.55f, 1} : Color{0.15f, 0.1f, 0.05f, 1};
}

void NameField::assign(const std::string& t) {
    text_ = t;
    refresh();
}

void NameField::setText(const std::string& t) {
    assign(t);
    // Runs after the text is stored, so the owner can correct it with assign; calling setText from
    // here would raise onEdit again.
    if (onEdit) onEdit(*this);
}

void NameField::type(const std::string& utf8) { setText(text_ + utf8); }

void NameField::backspace() {
    if (text_.empty()) return;
    // Steps back over UTF-8 continuation bytes to the lead byte. For "aé" (61 C3 A9) cut goes from
    // 2 to 1, and "a" remains.
    size_t cut = text_.size() - 1;
    while (cut > 0 && (static_cast<unsigned char>(text_[cut]) & 0xC0) == 0x80) --cut;
    setText(text_.substr(0, cut));
}

void NameField::submit() {
    if (onSubmitted) onSubmitted(*this);
}

}  // namespace wok
