#include "app/App.h"

#include <cstdlib>
#include <random>

#include "core/Login.h"
#include "core/Utils.h"
#include "kitchen/Cooking.h"
#include "menus/AchievementMenu.h"
#include "menus/Boards.h"
#include "menus/BonusMenu.h"
#include "menus/BuyCoin.h"
#include "menus/Challenge.h"
#include "menus/ChallengeResult.h"
#include "menus/LevelSelection.h"
#include "menus/MainMenu.h"
#include "menus/PauseMenu.h"
#include "menus/SettingMenu.h"
#include "menus/Shop.h"
#include "menus/StageSelection.h"
#include "restaurant/Game.h"
#include "restaurant/LevelResult.h"

namespace wok {

namespace {

// The challenge card reads this week's entry through the game-server reader.
class ServerChallenge final : public ChallengeSource {
public:
    explicit ServerChallenge(ChallengeData& data) : data_(data) {}
    void load(std::function<void(const LevelRecord&)> onSuccess, std::function<void()> onFailure) override {
        data_.load(std::move(onSuccess), std::move(onFailure));
    }

private:
    ChallengeData& data_;
};

// A long-lived scene whose content a later step builds.
class EmptyScene : public Scene {};

// The title scene, telling the app when it is first shown.
class TitleScene : public MainMenu {
public:
    TitleScene(Engine& engine, AppState& state, AudioManager& audio, std::function<void()> onShow)
        : MainMenu(engine, state, audio), onShow_(std::move(onShow)) {}
    void willShow(const nlohmann::json& params) override {
        MainMenu::willShow(params);
        if (onShow_) onShow_();
    }

private:
    std::function<void()> onShow_;
};

}  // namespace

App::App(Engine& engine, Services services)
    : engine_(engine), services_(std::move(services)), random_(services_.randomSeed),
      gameData_(services_.store, services_.credentials, engine.assets(), vars_,
                [this](const std::string& s) { report(s); }),
      audio_(services_.audio, engine.timers(), engine.assets(), gameData_),
      backend_(services_.http, state_, services_.backendUrl,
               [this](std::function<void()> f) { engine_.nextFrame(std::move(f)); }),
      popup_(engine, audio_, gameData_, &services_.keyboard),
      appPopup_(engine, audio_, gameData_, &services_.keyboard), appPopupSlot_(engine, appPopup_),
      writer_(backend_, state_, gameData_, [this](const std::string& s) { appServices_.setDebug(s); }),
      appServices_(engine, services_.debugOverlay,
                   AppServices::Platform{services_.ads, services_.native, services_.screenshot}, gameData_,
                   vars_, audio_, writer_, appPopupSlot_),
      images_(services_.http, services_.backendUrl, services_.tempDir),
      challengeData_(services_.http, state_, services_.native, random_, services_.backendUrl),
      startSync_(backend_, gameData_, writer_, state_, services_.http, services_.native, random_,
                 appPopupSlot_, images_, services_.backendUrl,
                 StartSync::Hooks{.showProcess = [this](bool on) { appServices_.showProcess(on); },
                                  .initRecord = [this] { gameData_.init(achievements_); },
                                  .showDecor = [this](const std::string& p) { showDecor(p); },
                                  .startGame = [this] { startGame(); }}),
      dailyBonus_(gameData_, services_.native), dataLoader_(services_.http, services_.backendUrl),
      menus_{.engine = engine,
             .vars = vars_,
             .state = state_,
             .data = gameData_,
             .shop = shopData_,
             .audio = audio_,
             .backend = backend_,
             .records = writer_,
             .popup = popup_,
             .services = appServices_,
             .native = services_.native,
             .achieveSet = [this](const std::string& name, int64_t n) { achieve_.set(name, n); },
             .autoShop = [this] { return events_.autoShop(); }},
      kitchenLink_(engine.scenes()), achieve_(gameData_,
                                              [this] {
                                                  if (Game* g = game()) g->updateAchievement(true);
                                              }),
      events_(vars_, gameData_), guideAnim_(engine, vars_) {
    // A sheet missing from a broken install draws blank; the player hears of it once.
    engine_.setProblemLog([this](const std::string& s) { report(s); });
    for (Pollable* p : pollables()) engine_.addPollable(p);
    registerScenes();
    registerOverlays();
}

App::~App() {
    // Scenes and panels call into the modules this App owns: end them first.
    route_.target = nullptr;
    engine_.setProblemLog({});
    engine_.scenes().destroyAll();
    popup_.free();
    appPopup_.free();
    for (Pollable* p : pollables()) engine_.removePollable(p);
}

std::string App::deviceId() {
    // The device login's credential: random per install, kept with the other secrets.
    if (auto id = services_.credentials.get("device_id"); id && id->size() >= 16) return *id;
    std::random_device rd;
    static const char* hex = "0123456789abcdef";
    std::string id;
    for (int i = 0; i < 32; ++i) id += hex[rd() & 15];
    if (services_.credentials.set("device_id", id)) return id;
    // An id that is not kept would log in as a new player on every launch.
    report("device id could not be stored: no device login this launch, so no new player is made");
    return {};
}

std::vector<Pollable*> App::pollables() {
    return {&services_.audio, &services_.http,   &services_.native,
            &services_.ads,   &services_.social, &services_.screenshot};
}

void App::registerScenes() {
    auto& sm = engine_.scenes();
    sm.registerScene("Game", [this] {
        auto game = std::make_unique<Game>(
            engine_, vars_, gameData_, shopData_, audio_, random_, kitchenLink_, achieve_, guideAnim_,
            ChallengeLinks{.loadEntry =
                               [this](auto onLoaded, auto onFailure) {
                                   challengeData_.load(std::move(onLoaded), std::move(onFailure));
                               },
                           .userBoard =
                               [this](const std::string& stat, auto onSuccess, auto onFailure) {
                                   backend_.getUserLeaderBoard(stat, std::move(onSuccess),
                                                               std::move(onFailure));
                               },
                           .showProcess = [this](bool on) { appServices_.showProcess(on); },
                           .popup = [this](auto kind) { openAppPopup(kind); }});
        route_.target = game.get();
        return game;
    });
    sm.registerScene("Cooking", [this] {
        auto kitchen = std::make_unique<Cooking>(
            engine_, vars_, gameData_, audio_, random_, route_,
            KitchenPlatform{popup_, guideAnim_, services_.social, services_.screenshot, services_.keyboard});
        return kitchen;
    });
    sm.registerScene(StageSelection::kName, [this] { return std::make_unique<StageSelection>(menus_); });
    sm.registerScene(LevelSelection::kName, [this] { return std::make_unique<LevelSelection>(menus_); });
    sm.registerScene(Shop::kName, [this] { return std::make_unique<Shop>(menus_); });
    sm.registerScene(SettingMenu::kName, [this] { return std::make_unique<SettingMenu>(menus_); });
    sm.registerScene(PauseMenu::kName, [this] { return std::make_unique<PauseMenu>(menus_); });
    sm.registerScene(LevelResult::kName, [this] {
        return std::make_unique<LevelResult>(LevelResult::Deps{
            .engine = engine_, .vars = vars_, .audio = audio_, .services = appServices_, .records = writer_});
    });
    sm.registerScene(MainMenu::kName, [this] {
        return std::make_unique<TitleScene>(engine_, state_, audio_, [this] {
            if (menuShownOnce_) return;
            menuShownOnce_ = true;
            if (onMainMenuShown) onMainMenuShown();
        });
    });
}

MenuDeps App::menuDeps() {
    return MenuDeps{gameData_, backend_, writer_, appServices_,    popup_,
                    audio_,    vars_,    state_,  services_.native};
}

void App::registerOverlays() {
    auto& sm = engine_.scenes();
    sm.registerScene(BonusMenu::kName, [this] { return std::make_unique<BonusMenu>(menuDeps()); });
    sm.registerScene(AchievementMenu::kName,
                     [this] { return std::make_unique<AchievementMenu>(menuDeps()); });
    sm.registerScene(Leaderboard::kName, [this] { return std::make_unique<Leaderboard>(menuDeps()); });
    sm.registerScene(Statistic::kName, [this] { return std::make_unique<Statistic>(menuDeps()); });
    // Registered so the start-up holds it; no screen shows it.
    sm.registerScene(Login::kName, [this] {
        return std::make_unique<Login>(services_.social, services_.native, services_.keyboard,
                                       services_.documentsDir);
    });
    appServices_.setDailyCheck(&dailyBonus_);
    challengeSource_ = std::make_unique<ServerChallenge>(challengeData_);
    sm.registerScene(Challenge::kName,
                     [this] { return std::make_unique<Challenge>(menuDeps(), *challengeSource_); });
    sm.registerScene(ChallengeResult::kName,
                     [this] { return std::make_unique<ChallengeResult>(menuDeps()); });
    sm.registerScene(BuyCoin::kName, [this] { return std::make_unique<BuyCoin>(menuDeps()); });
}

void App::start() {
    // 1. The saved account decides the road of the login (read again by the road).
    // Read here, once the host listens to the messages.
    (void)gameData_.getAccount();
    backend_.setDeviceId(deviceId());
    // 2. Globals.
    services_.native.setStatusBarVisible(false);
    state_.USER_ID = "not logged in";
    state_.isLogin = false;
    state_.platform = services_.native.platformName();
    // 4, 5. Shared variables keep their start values; no decoration yet.
    vars_ = SharedVars{};
    state_.decor_a.reset();
    showPreloader();
    // 6. Debug overlay (build switch).
    appServices_.createDebugOverlay();
    applySystemBars();

    // Each shipped data file is read once: checked here, then handed on. The
    // effect files are checked here too, so one that is broken stops the start
    // rather than a scene; the scenes read them again as they make them.
    // Bad shipped data stops the start-up with a message naming the file.
    StartupData data = DataValidator::readStartup(engine_.assets());
    startupErrors_ = std::move(data.errors);
    if (!startupErrors_.empty()) {
        showStartupFailure();
        return;
    }
    shopItems_ = std::move(data.shop);
    achievements_ = std::move(data.achievements);
    // 8. The version check and login, once the preloader has been drawn; the
    // record is prepared on each of its roads.
    engine_.nextFrame([this] { startSync_.run(); });
    // 9. Suspend, resume and the back key (Escape stands in for it on the desktop).
    appServices_.installHandlers();
}

void App::showDecor(const std::string& picture) {
    if (decor_) return;
    // The strip belongs to the title: one that arrives after the player left it
    // would lie over the map or the level's top bar for the rest of the run.
    if (const std::string& at = engine_.scenes().currentName(); !at.empty() && at != MainMenu::kName) return;
    const auto& g = engine_.geometry();
    const double s = g.height / 640.0;
    auto& pic = engine_.appLayer().insert(engine_.makeImage(picture, 1136 * s, 128 * s));
    pic.anchorY = 0;
    pic.x = g.contentCenterX();
    pic.y = g.screenOriginY();
    pic.name = "decor_a";
    decor_ = pic.ref();
}

void App::showPreloader() {
    const auto& g = engine_.geometry();
    const double s = g.height / 640.0;
    auto& pic = engine_.appLayer().insert(engine_.makeImage("img/preloader.png", 1136 * s, 640 * s), 0);
    pic.anchorY = 1;
    pic.x = g.contentCenterX();
    pic.y = g.height;
    pic.name = "preloader";
    preloader_ = pic.ref();
}

void App::removePreloader() {
    if (auto* p = preloader_.get()) p->removeSelf();
    preloader_.reset();
}

void App::report(const std::string& text) {
    appServices_.setDebug(text);
    if (onMessage) onMessage(text);
}

void App::showStartupFailure() {
    std::string msg = "Wokaroo cannot start: a data file is broken.";
    for (const auto& e : startupErrors_) {
        msg += "\n" + e.text();
        appServices_.setDebug(e.text());
    }
    if (onMessage) onMessage(msg);
    const auto& g = engine_.geometry();
    auto& shade = addScreenShade(engine_.appLayer(), g, Color{0, 0, 0, 1});
    shade.alpha = 0.8;
    auto& t = engine_.appLayer().insert(engine_.makeText(
        msg,
        TextStyle{.font = "Calibri.ttf", .size = 14, .boxWidth = g.width - 40, .align = TextAlign::Left}));
    t.x = g.contentCenterX();
    t.y = g.contentCenterY();
    t.fill = Color{1, 0.85f, 0.85f, 1};
    t.name = "startup_error";
}

void App::applySystemBars() { appServices_.fixAndroidScreen(); }

void App::startGame() {
    if (gameStarted_) return;
    gameStarted_ = true;
    removePreloader();
    // The catalogue start() read and checked (read here when start() did not run).
    if (shopItems_) shopData_.init(std::move(*shopItems_));
    else if (!shopData_.init(engine_.assets())) appServices_.setDebug("shop catalogue could not be read");
    shopItems_.reset();
    audio_.init();

    double patience = 0, tip = 0;
    for (const auto& e : kEquipment) {
        if (gameData_.getEquipment(e.id) == 0) continue;
        (e.effect == EquipmentEffect::patience ? patience : tip) += shopData_.getItemConst(e.id);
    }
    vars_.patience_const = patience;
    vars_.tip_const = tip;

    for (const char* name : kScenes) engine_.scenes().load(name);
    engine_.scenes().gotoScene(MainMenu::kName, SceneOptions{.fadeMs = 500});
    if (!services_.native.isSimulator()) appServices_.startAdverts();
    applySystemBars();
}

Game* App::game() { return engine_.scenes().get<Game>("Game"); }

bool App::openAppPopup(const std::function<void(InfoPopup&)>& kind) { return appPopupSlot_.openIfFree(kind); }

}  // namespace wok
