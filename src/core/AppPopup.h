#pragma once

#include <deque>
#include <functional>
#include <memory>

#include "core/InfoPopup.h"

namespace wok {

// The app-level popup: one panel above every screen, used by the start-up and
// the app-wide services. A kind that finds it taken waits and opens when it
// frees, so no start-up popup is lost behind the exit prompt.
class AppPopup {
public:
    using Kind = std::function<void(InfoPopup&)>;
    // `engine`: its app layer holds the panel; a waiting kind opens on the next
    // frame, after the panel has finished with the button that freed it.
    AppPopup(Engine& engine, InfoPopup& panel);

    bool taken() const { return opening_ || panel_.group() != nullptr; }
    // Opens now when free; false (nothing queued) when taken.
    bool openIfFree(const Kind& kind);
    // Opens now when free, else once the kinds before it have been answered.
    void open(Kind kind);
    // A button's own action ends with this: frees the panel and opens the next waiting kind.
    void release();
    size_t waiting() const { return queue_.size(); }

private:
    void show(const Kind& kind);

    void openNext();

    Engine& engine_;
    InfoPopup& panel_;
    bool opening_ = false;
    std::shared_ptr<LifeToken> life_ =
        std::make_shared<LifeToken>(LifeToken{this});  // a waiting kind opens on the next frame
    std::deque<Kind> queue_;
};

}  // namespace wok
