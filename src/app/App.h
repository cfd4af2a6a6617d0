#pragma once

#include "platform/loop/Engine.h"

namespace wok {

// The composition root: builds the game on the platform services and starts it.
class App {
public:
    explicit App(Engine& engine);
    void start();

private:
    Engine& engine_;
};

}  // namespace wok
