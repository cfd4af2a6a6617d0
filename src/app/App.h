#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/AppPopup.h"
#include "core/AppServices.h"
#include "core/AppState.h"
#include "core/AudioManager.h"
#include "core/BackendClient.h"
#include "core/Catalogue.h"
#include "core/ChallengeSource.h"
#include "core/DataLoader.h"
#include "core/DataValidator.h"
#include "core/GameData.h"
#include "core/GameServerFiles.h"
#include "core/GuideAnim.h"
#include "core/InfoPopup.h"
#include "core/Random.h"
#include "core/RecordWriter.h"
#include "core/Services.h"
#include "core/SharedVars.h"
#include "core/ShopData.h"
#include "core/StartSync.h"
#include "menus/DailyBonus.h"
#include "menus/MenuContext.h"
#include "menus/MenuKit.h"
#include "platform/loop/Engine.h"
#include "restaurant/AchieveManager.h"
#include "restaurant/EventManager.h"
#include "restaurant/KitchenLink.h"

namespace wok {

class Game;

// The restaurant the kitchen talks to: the level scene, or whatever plays
// its part while the kitchen runs on its own.
class RestaurantRoute final : public RestaurantPort {
public:
    RestaurantPort* target = nullptr;
    void newCook() override {
        if (target) target->newCook();
    }
    void serving(bool ready) override {
        if (target) target->serving(ready);
    }
    void servingView() override {
        if (target) target->servingView();
    }
    void resetServe() override {
        if (target) target->resetServe();
    }
    void pause() override {
        if (target) target->pause();
    }
    void resume() override {
        if (target) target->resume();
    }
    void updateChallenge() override {
        if (target) target->updateChallenge();
    }
    void resetChallenge() override {
        if (target) target->resetChallenge();
    }
};

// The composition root: owns the app-wide state and modules, registers the
// scenes and runs the start-up.
class App {
public:
    static constexpr const auto& kScenes = wok::kScenes;
    static constexpr const auto& kPopupKinds = wok::kPopupKinds;

    App(Engine& engine, Services services);
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // The entry: globals, preloader, data checks, then the road to startGame.
    void start();
    // Once per launch: catalogue, audio, equipment constants, scenes, title.
    void startGame();
    bool gameStarted() const { return gameStarted_; }
    // Problems with the shipped data files that stopped the start-up.
    const std::vector<DataError>& startupErrors() const { return startupErrors_; }

    // The level scene, once loaded.
    Game* game();

    // Runs once when the title scene is first shown.
    std::function<void()> onMainMenuShown;
    // Receives what the player must hear of even without the debug overlay:
    // the saved-data messages and the start-up failure (stderr on the desktop).
    std::function<void(const std::string&)> onMessage;

    Engine& engine() { return engine_; }
    Services& services() { return services_; }
    AppState& state() { return state_; }
    SharedVars& vars() { return vars_; }
    Random& random() { return random_; }
    AppServices& appServices() { return appServices_; }
    GameData& gameData() { return gameData_; }
    ShopData& shopData() { return shopData_; }
    AudioManager& audio() { return audio_; }
    BackendClient& backend() { return backend_; }
    // The panel the screens share, and the app's own one above every screen.
    InfoPopup& popup() { return popup_; }
    InfoPopup& appPopup() { return appPopup_; }
    // The app-level panel's slot: kinds that find it taken open when it frees.
    AppPopup& appPopupSlot() { return appPopupSlot_; }
    // The day rule the app-wide daily check runs.
    DailyCheck& dailyBonus() { return dailyBonus_; }
    // The legacy account requests; nothing calls them.
    DataLoader& dataLoader() { return dataLoader_; }
    MenuContext& menus() { return menus_; }
    GuideAnim& guideAnim() { return guideAnim_; }
    // Whom the kitchen talks to: the level scene from its creation on.
    RestaurantRoute& kitchenRoute() { return route_; }
    // Opens the app-level panel when it is free; false when it is taken.
    bool openAppPopup(const std::function<void(InfoPopup&)>& kind);
    // Sends changed server records (fire-and-forget) by the version and dirty rules.
    RecordWriter& records() { return writer_; }
    ImageLoader& imageLoader() { return images_; }
    ChallengeData& challengeData() { return challengeData_; }
    StartSync& startSync() { return startSync_; }

private:
    std::vector<Pollable*> pollables();
    // The install's kept device id, or "" when none could be kept.
    std::string deviceId();
    void registerScenes();
    void registerOverlays();
    MenuDeps menuDeps();
    void showPreloader();
    void removePreloader();
    void showStartupFailure();
    void applySystemBars();
    void showDecor(const std::string& picture);
    // To the debug log and to onMessage.
    void report(const std::string& text);

    Engine& engine_;
    Services services_;
    AppState state_;
    SharedVars vars_;
    Random random_;
    GameData gameData_;
    ShopData shopData_;
    AudioManager audio_;
    BackendClient backend_;
    InfoPopup popup_;
    InfoPopup appPopup_;
    AppPopup appPopupSlot_;
    RecordWriter writer_;
    AppServices appServices_;
    ImageLoader images_;
    ChallengeData challengeData_;
    StartSync startSync_;
    std::vector<AchievementDefinition> achievements_;  // checked at start, read by GameData.init on the road
    Ref<Node> decor_;
    DailyBonus dailyBonus_;
    DataLoader dataLoader_;
    std::unique_ptr<ChallengeSource> challengeSource_;  // this week's entry for the challenge card
    MenuContext menus_;
    KitchenLink kitchenLink_;
    AchieveManager achieve_;
    EventManager events_;
    RestaurantRoute route_;
    GuideAnim guideAnim_;  // the one tutorial hand: the level scene and the kitchen point with it
    Ref<Node> preloader_;
    std::vector<DataError> startupErrors_;
    std::optional<std::vector<ShopItemRecord>> shopItems_;  // the catalogue from start() until startGame()
    bool gameStarted_ = false;
    bool menuShownOnce_ = false;
};

}  // namespace wok
