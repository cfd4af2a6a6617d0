/*
 * Runs the shared panel for one kind at a time: a request opens at once or joins queue_, and
 * release() frees the panel and schedules openNext(), while opening_ keeps the panel counted as
 * taken until that frame comes.
 */
#include "core/AppPopup.h"

namespace wok {

AppPopup::AppPopup(Engine& engine, InfoPopup& panel) : engine_(engine), panel_(panel) {}

void AppPopup::show(const Kind& kind) {
    panel_.create(engine_.appLayer()).toFront();
    kind(panel_);
}

bool AppPopup::openIfFree(const Kind& kind) {
    if (taken()) return false;
    show(kind);
    return true;
}

void AppPopup::open(Kind kind) {
    if (taken() || !queue_.empty()) queue_.push_back(std::move(kind));
    else show(kind);
}

void AppPopup::release() {
    panel_.free();
    if (queue_.empty() || opening_) return;
    opening_ = true;
    engine_.nextFrame([this] { openNext(); }, life_);
}

void AppPopup::openNext() {
    opening_ = false;
    if (queue_.empty() || panel_.group()) return;
    Kind next = std::move(queue_.front());
    queue_.pop_front();
    show(next);
}

}  // namespace wok
