#include "platform/native/Native.h"

#include <algorithm>

namespace wok {

int Native::addSystemListener(SystemListener listener) {
    int id = nextListener_++;
    listeners_.push_back({id, std::move(listener)});
    return id;
}

void Native::removeSystemListener(int id) {
    // Cleared, not erased, so a removal during raiseSystemEvent is safe.
    for (Listener& l : listeners_)
        if (l.id == id) l.fn = nullptr;
}

void Native::raiseSystemEvent(SystemEvent event) {
    // Listeners added while raising hear the next event, not this one.
    std::size_t n = listeners_.size();
    for (std::size_t i = 0; i < n; ++i) {
        SystemListener fn = listeners_[i].fn;
        if (fn) fn(event);
    }
    listeners_.erase(
        std::remove_if(listeners_.begin(), listeners_.end(), [](const Listener& l) { return !l.fn; }),
        listeners_.end());
}

}  // namespace wok
