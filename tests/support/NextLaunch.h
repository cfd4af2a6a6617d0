#pragma once

#include "core/GameData.h"
#include "core/SharedVars.h"

namespace wok::testing {

// The player record as the next launch reads it: a fresh GameData on the same
// store, so only what was saved shows.
struct NextLaunch {
    SharedVars vars;
    GameData data;

    NextLaunch(KeyValueStore& store, Credentials& creds, const Assets& assets)
        : data(store, creds, assets, vars) {
        data.init();
    }
};

}  // namespace wok::testing
