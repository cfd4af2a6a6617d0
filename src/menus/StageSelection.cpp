/*
 * Runs the stage map screen: it wires the map, the panel, the top bar and the unlock step together
 * and decides what each tap does. The controls made here report to tapped(), which acts on the
 * node's name; opening a panel also records what was chosen in selected_ and selectedStage_, and
 * the later play or unlock tap reads them. willShow() refreshes locks and balances from the saved
 * data and allows one banner for the visit. videoOffer_ outlives single panels, so the gem can be
 * put back after one closes.
 */
#include "menus/StageSelection.h"

#include "core/Button.h"
#include "core/Utils.h"
#include "menus/Hud1.h"
#include "menus/MainMenu.h"

namespace wok {

namespace {
constexpr double kSide = 48;
const char* const kSideButtons[3] = {"setting", "shop", "leaderboard"};
}  // namespace

// The unlock part receives update() as its callback, the method that redraws the locks and
// balances.
StageSelection::StageSelection(MenuContext& ctx)
    : ctx_(ctx), hud_(ctx.engine, ctx.vars, ctx.audio, ctx.services), map_(ctx.engine), panel_(ctx.engine),
      unlock_(ctx, [this] { update(); }) {}

StageSelection::~StageSelection() = default;

void StageSelection::create(const nlohmann::json&) {
    Engine& e = ctx_.engine;
    const auto& g = e.geometry();
    // If the file cannot be read or parsed, costs_ stays empty and price() falls back to a default
    // record.
    if (auto text = e.assets().readText(kStageCostFile))
        if (auto c = parseStageCost(*text)) costs_ = *c;

    auto& bg = addScreenShade(view(), g, Color{0, 0, 0, 1});
    bg.alpha = 0.5;
    bg.name = "bg";
    // Any touch on the shade closes an open panel.
    bg.onTouch = [this](Node&, const TouchEvent&) {
        if (panelOpen()) closePanel();
        ctx_.services.fixAndroidScreen();
        return true;
    };

    Group& map = map_.build(
        view(), [this](Node& area) { tapped(area); }, [this](Node& n, double grow) { asButton(n, grow); });
    // Comes after the map because the panel is built inside the map's group and moves with it.
    panel_.build(map, [this](Node& b) { asButton(b, kPressGrow); });

    for (int i = 0; i < 3; ++i) {
        auto& b =
            view().insert(e.makeImage(std::string("img/menu/") + kSideButtons[i] + "_btn.png", kSide, kSide));
        b.x = g.leftEdge() + 4 + kSide / 2;
        // Each button takes 48 plus a gap of 4, so the centres lie 28, 80 and 132 below the
        // screen's top.
        b.y = g.screenOriginY() + 4 + kSide / 2 + i * (kSide + 4);
        b.name = kSideButtons[i];
        asButton(b, kPressGrow);
    }

    ctx_.popup.create(view());
    ctx_.popup.free();
    hud_.create(view());
    hud_.setCoin(ctx_.data.getCoin());
    hud_.setGem(ctx_.data.getGold());
}

// Every control of the map but the shade and the markers: `grow` is its press scale.
void StageSelection::asButton(Node& n, double grow) {
    // The handler refers to the node itself, so the node must exist for as long as its button can
    // fire.
    makeButton(ctx_.engine, n, ButtonSpec{.grow = grow, .toFront = true, .onTap = [this, &n] { tapped(n); }});
}

void StageSelection::tapped(Node& n) {
    auto& audio = ctx_.audio;
    if (n.name == "stage") {
        // markerOf() gives 0 for an area that is no marker, and then the selection and panel stay
        // as they were.
        if (const int i = map_.markerOf(n)) {
            selected_ = Selected::Stage;
            selectedStage_ = i;
            showPanel(i);
        }
        audio.playSfx("tap");
        showChallenge();
        bannerRule();
    } else if (n.name == "ads") {
        selected_ = Selected::Video;
        const Point a = anchorOnScreen(6);
        showAdsPanel(a.x, a.y);
        showChallenge();
        // The gem gives way to its own panel; closing that panel or opening another brings it back
        // while the offer stands.
        map_.hideGem();
        audio.playSfx("tap");
    } else if (n.name == "challenge") {
        selected_ = Selected::Challenge;
        const Point a = anchorOnScreen(5);
        showChallengePanel(a.x, a.y);
        // The icon is hidden while its panel is open, which is why the stage and video branches
        // and closePanel() show it again.
        map_.showChallenge(false);
        bannerRule();
        audio.playSfx("tap");
    } else if (n.name == "play") {
        // From here on bannerRule() shows no banner as long as this flag is set.
        ctx_.vars.no_ads = true;
        play();
        audio.playSfx("tap");
    } else if (n.name == "unlock") {
        map_.enableMarkers();
        panel_.hide();
        audio.playSfx("chaching");
        // The stage is the one stored by the last marker tap; the unlock button appears only on a
        // locked stage's panel, so the two match.
        unlock_.ask(view(), selectedStage_, price(selectedStage_));
    } else if (n.name == "setting") {
        sideButton("SettingMenu");
    } else if (n.name == "shop") {
        sideButton("Shop");
    } else if (n.name == "leaderboard") {
        sideButton("Leaderboard");
    } else if (n.name == "statistic") {
        sideButton("Statistic");
    }
}

void StageSelection::sideButton(const std::string& overlay) {
    ctx_.vars.no_ads = true;
    auto& scenes = ctx_.engine.scenes();
    // Any overlay already open is dismissed before the new one is shown.
    scenes.hideOverlay(kOverlayFadeMs);
    // The shop hides its own money bar over the map: the top bar shows the balances.
    nlohmann::json params = nlohmann::json::object();
    if (overlay == "Shop") params["showMoney"] = false;
    scenes.showOverlay(overlay, SceneOptions{.fadeMs = kOverlayFadeMs, .params = params});
    ctx_.audio.playSfx("tap");
    ctx_.services.hideBanner();
}

// Shows at most one banner for each willShow(), however many markers are tapped. When no_ads stops
// it, the permission is kept rather than used up.
void StageSelection::bannerRule() {
    if (ctx_.vars.no_ads || !bannerAllowed_) return;
    bannerAllowed_ = false;
    ctx_.services.showBanner();
}

// Undoes what opening a panel changed: the marker switched off, the challenge icon hidden, the gem
// put away and the banner shown.
void StageSelection::closePanel() {
    map_.enableMarkers();
    panel_.hide();
    showChallenge();
    map_.showGem(videoOffer_);
    if (videoOffer_) map_.playGem();
    ctx_.services.hideBanner();
}

// Stages count from 1. A stage outside the table gets a default record: with two records loaded,
// price(2) reads costs_[1] and price(3) is the default. The test against 1 comes before the cast,
// so a negative number cannot turn into a huge index.
StageCostRecord StageSelection::price(int stage) const {
    return stage >= 1 && static_cast<size_t>(stage) <= costs_.size() ? costs_[stage - 1] : StageCostRecord{};
}

void StageSelection::showPanel(int index) {
    // Only the marker whose panel is open is switched off, so a second tap on it does nothing
    // while the others still respond.
    map_.enableMarkers();
    map_.disableMarker(index);
    using B = PanelContent::Button;
    PanelContent c{.icon = "img/menu/stage_ico_" + std::to_string(index) + ".png"};
    if (index == kFreeCook) {
        c.title = "Free Cook";
        // Nine stars still show the message; the tenth brings the play button.
        if (ctx_.data.getAchievement("n_star_completed") < 10) {
            c.message = "Require 10 Stars collected\nto play this mode";
            c.messageY = StagePanel::kMessageY;
        } else {
            c.button = B::play;
        }
    } else {
        c.title = "STAGE " + std::to_string(index);
        if (lockShown(index)) {
            c.price = price(index);
            c.button = B::unlock;
        } else {
            c.button = B::play;
        }
    }
    // The map's target is passed rather than its present y, so a panel opened during a move lands
    // where it will belong afterwards.
    panel_.open(c, anchorOnScreen(index), true, mapTargetY_);
    if (videoOffer_) map_.playGem();
}

void StageSelection::showAdsPanel(double x, double y) {
    map_.enableMarkers();
    panel_.open(PanelContent{.message = "Earn 1 Gem\nfor watching\na video!",
                             .messageY = StagePanel::kIconY,
                             .button = PanelContent::Button::play},
                {x, y}, false, mapTargetY_);
}

void StageSelection::showChallengePanel(double x, double y) {
    map_.enableMarkers();
    PanelContent c{.title = "Challenge", .icon = "img/menu/stage_ico_c.png"};
    // Four stars show the message, five the go button, whose name "play" leads to play().
    if (ctx_.data.getAchievement("n_star_completed") < 5) {
        c.message = "Require 5 Stars collected\nto play challenge";
        c.messageY = StagePanel::kMessageY;
    } else {
        c.button = PanelContent::Button::go;
    }
    panel_.open(c, {x, y}, false, mapTargetY_);
    if (videoOffer_) map_.playGem();
}

void StageSelection::showChallenge() { map_.showChallenge(true); }

void StageSelection::showHud() { hud_.show(true); }

void StageSelection::play() {
    auto& scenes = ctx_.engine.scenes();
    auto& vars = ctx_.vars;
    // May be null, so the scene change goes ahead either way and only the game's own setup is
    // skipped.
    LevelScene* game = ctx_.game();
    switch (selected_) {
        case Selected::Video:
            ctx_.audio.stopBgm();
            panel_.hide();
            ctx_.services.hideBanner();
            // Cleared before the video starts, so the gem stays away until showVideoAds() makes a
            // new offer.
            videoOffer_ = false;
            ctx_.services.showVideo();
            return;
        case Selected::Challenge:
            ctx_.audio.stopBgm();
            // The card's play button stands where the bottom banner lies.
            ctx_.services.hideBanner();
            scenes.showOverlay("Challenge", SceneOptions{.fadeMs = kOverlayFadeMs});
            return;
        case Selected::Stage: break;
    }
    if (selectedStage_ == kFreeCook) {
        vars.is_freecook = true;
        vars.is_challenge = false;
        scenes.gotoScene(MenuContext::kGame);
        if (game) {
            game->showHud(false);
            game->setBg(1);
            game->init();
        }
        return;
    }
    const int n = selectedStage_;
    // Starting stage 2 or 3 raises this ingredient from 0 to 1 and saves at once; any other level
    // is left alone.
    if (n >= 2 && ctx_.data.getIngredient("sawi") == 0) {
        ctx_.data.updateIngredient("sawi", 1);
        ctx_.data.save();
    }
    vars.is_challenge = false;
    vars.is_freecook = false;
    // The game scene is entered first, then the level selection is laid over it with the stage
    // number already set.
    scenes.gotoScene(MenuContext::kGame);
    vars.stage = n;
    scenes.showOverlay("LevelSelection", SceneOptions{.fadeMs = kOverlayFadeMs});
    if (game) {
        game->showHud(false);
        game->setBg(n);
    }
}

void StageSelection::update() {
    GameData& d = ctx_.data;
    const auto& locs = d.getLocations();
    const auto& flags = d.getStage();
    // Index s stands for stage s + 1. If stage 2 is open (flags[1] is 1) but its first location is
    // still 0, openLocation(2) is called. Both sizes are checked because the two lists may differ
    // in length.
    for (size_t s = 1; s < flags.size() && s < locs.size(); ++s)
        if (flags[s] == 1 && !locs[s].empty() && locs[s][0] == 0) d.openLocation(static_cast<int>(s) + 1);
    map_.showLock(1, false);
    map_.showLock(kFreeCook, false);
    // Stops at 3 because marker 4 is Free Cook, which has no lock flag and is shown unlocked just
    // above.
    for (size_t n = 2; n <= flags.size() && n <= 3; ++n)
        map_.showLock(static_cast<int>(n), flags[n - 1] == 0);
    updateAchievement(d.getCollectBadge());
    hud_.setCoin(d.getCoin());
    hud_.setGem(d.getGold());
}

void StageSelection::updateHud(std::optional<int64_t> coin, std::optional<int64_t> gem) {
    if (coin) hud_.setCoin(*coin);
    if (gem) hud_.setGem(*gem);
}

void StageSelection::updateAchievement(bool flag) { hud_.updateAchievement(flag); }

// The flag is set as well as the gem, so that later panel changes know to bring the gem back.
void StageSelection::showVideoAds() {
    videoOffer_ = true;
    map_.playGem();
}

void StageSelection::moveup(bool up, std::function<void()> onComplete) {
    Group* m = map_.group();
    if (!m) return;
    // On a visible height of 720 the raised map stands at -115.2; lowered, it returns to 0.
    const double y = up ? -kMoveUp * ctx_.engine.geometry().visibleHeight() : 0;
    // Stored before the move starts, since panels opened meanwhile are placed by it.
    mapTargetY_ = y;
    ctx_.engine.tweens().to(*m,
                            TweenSpec{.to = {{Prop::Y, y}},
                                      .time = kMoveMs,
                                      .onComplete = up ? std::function<void()>{} : std::move(onComplete)});
    // The banner may come after the panel opened: the panel moves with the map to where it would open.
    panel_.follow(y);
}

void StageSelection::willShow(const nlohmann::json&) {
    ctx_.popup.free();
    ctx_.vars.in_game = false;
    update();
    ctx_.audio.fadeinBgm();
    ctx_.services.checkDailyBonus();
    // Renews the single banner that bannerRule() may show during this visit.
    bannerAllowed_ = true;
}

void StageSelection::didShow(const nlohmann::json&) { MainMenu::removeDecoration(ctx_.engine, ctx_.state); }

// The counterpart of willShow(): the music it faded in is faded out, and no banner or popup is
// left over the next scene.
void StageSelection::willHide() {
    ctx_.services.hideBanner();
    ctx_.popup.free();
    ctx_.audio.fadeoutBgm();
}

}  // namespace wok
