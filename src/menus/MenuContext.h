#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/AppServices.h"
#include "core/AppState.h"
#include "core/AudioManager.h"
#include "core/BackendClient.h"
#include "core/GameData.h"
#include "core/InfoPopup.h"
#include "core/KitchenPort.h"
#include "core/LevelScene.h"
#include "core/RecordWriter.h"
#include "core/SharedVars.h"
#include "core/ShopData.h"
#include "platform/loop/Engine.h"
#include "platform/native/Native.h"

namespace wok {

// What the menu screens share: the app's modules, and the level scene and
// the kitchen found by scene name.
struct MenuContext {
    static constexpr const char* kGame = "Game";
    static constexpr const char* kCooking = "Cooking";

    Engine& engine;
    SharedVars& vars;
    AppState& state;
    GameData& data;
    const ShopData& shop;
    AudioManager& audio;
    BackendClient& backend;
    RecordWriter& records;  // every write of a changed record goes through it
    InfoPopup& popup;
    AppServices& services;
    Native& native;

    // The level rules the list asks: the counter raise of an achievement
    // ("level", n) and whether the chosen level needs the shop first.
    std::function<void(const std::string&, int64_t)> achieveSet;
    std::function<bool()> autoShop;

    // nullptr while the scene is not loaded or is not the real one.
    LevelScene* game() const { return engine.scenes().get<LevelScene>(kGame); }
    KitchenPort* kitchen() const { return engine.scenes().get<KitchenPort>(kCooking); }
};

}  // namespace wok
