#include "menus/StageSelection.h"

#include <algorithm>

#include "core/Button.h"
#include "core/Catalogue.h"
#include "core/Utils.h"
#include "menus/Hud1.h"
#include "menus/MainMenu.h"

namespace wok {

namespace {
constexpr double kCart = 24, kStagePic = 48, kChallengePic = 64, kSide = 48;
const char* const kSideButtons[3] = {"setting", "shop", "leaderboard"};
}  // namespace

StageSelection::StageSelection(MenuContext& ctx)
    : ctx_(ctx), hud_(ctx.engine, ctx.vars, ctx.audio, ctx.services), panel_(ctx.engine),
      unlock_(ctx, [this] { update(); }) {}

StageSelection::~StageSelection() = default;

double StageSelection::mapScale() const {
    const auto& g = ctx_.engine.geometry();
    return std::max(g.visibleWidth() / kMapW, g.visibleHeight() / kMapH);
}

Point StageSelection::anchorOnScreen(int marker) const {
    const auto& g = ctx_.engine.geometry();
    const double s = mapScale();
    const MarkerAnchor a = kAnchors[marker - 1];
    return {g.visibleCenterX() + s * (a.x - kMapW / 2), g.visibleCenterY() + s * (a.y - kMapH / 2)};
}

void StageSelection::create(const nlohmann::json&) {
    Engine& e = ctx_.engine;
    const auto& g = e.geometry();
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

    auto& map = view().add<Group>();
    map.name = "map";
    map_ = map.ref<Group>();
    const double s = mapScale();
    auto& pic = map.insert(e.makeImage("img/menu/map.jpg", kMapW * s, kMapH * s));
    pic.x = g.visibleCenterX();
    pic.y = g.visibleCenterY();
    pic.name = "map_picture";
    for (int i = 1; i <= 4; ++i) buildMarker(map, i);

    // An effect file that cannot be read leaves its marker without it; the engine reports it.
    if (auto fire = e.makeEmitter(Effects::kFirework)) {
        fire->xScale = fire->yScale = 0.6;
        const Point fc = anchorOnScreen(kFreeCook);
        fire->x = fc.x;
        fire->y = fc.y - kStagePic;
        fire->name = "firework";
        fire->start();
        firework_ = map.insert(std::move(fire)).ref<Emitter>();
    }
    markers_[kFreeCook - 1].group.get()->toFront();

    std::vector<int> frames;
    for (int f = 1; f <= 25; ++f) frames.push_back(f);
    auto gem =
        e.makeSprite("gem", {Sequence{.name = "anim", .frames = frames, .time = 1000, .loopCount = 0}});
    gem->setSequence("anim");
    gem->anchorY = 1;
    const Point ga = anchorOnScreen(6);
    gem->x = ga.x;
    gem->y = ga.y;
    gem->name = "ads";
    gem->visible = false;
    gem_ = map.insert(std::move(gem)).ref<Sprite>();
    asButton(*gem_.get(), 1);

    const Point ca = anchorOnScreen(5);
    if (auto conf = e.makeEmitter(Effects::kConfetti)) {
        conf->x = ca.x;
        conf->y = ca.y - kChallengePic / 2;
        conf->name = "confetti";
        conf->start();
        confetti_ = map.insert(std::move(conf)).ref<Emitter>();
    }

    auto& ch = map.insert(e.makeImage("img/menu/map_stage_c.png", kChallengePic, kChallengePic));
    ch.anchorY = 1;
    ch.x = ca.x;
    ch.y = ca.y;
    ch.name = "challenge";
    asButton(ch, 1);
    challenge_ = ch.ref<Image>();

    panel_.build(map, [this](Node& b) { asButton(b, kPressGrow); });

    for (int i = 0; i < 3; ++i) {
        auto& b =
            view().insert(e.makeImage(std::string("img/menu/") + kSideButtons[i] + "_btn.png", kSide, kSide));
        b.x = g.leftEdge() + 4 + kSide / 2;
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

void StageSelection::buildMarker(Group& map, int index) {
    Engine& e = ctx_.engine;
    Marker& m = markers_[index - 1];
    const Point a = anchorOnScreen(index);
    auto& g = map.add<Group>();
    g.x = a.x;
    g.y = a.y;
    g.name = "marker_" + std::to_string(index);
    auto& cart = g.insert(e.makeImage("img/menu/cart_icon.png", kCart, kCart));
    cart.anchorY = 1;
    const int pic = index == kFreeCook ? 1 : index;
    auto& stage =
        g.insert(e.makeImage("img/menu/map_stage_" + std::to_string(pic) + ".png", kStagePic, kStagePic));
    stage.anchorY = 1;
    stage.y = -kCart / 2;
    auto& lock = g.insert(e.makeImage("img/menu/map_lock.png", kStagePic, kStagePic));
    lock.anchorY = 1;
    lock.y = -kCart / 2;
    lock.name = "lock_" + std::to_string(index);
    lock.visible = false;
    auto& area = g.add<Rect>(kMarkerTouch, kMarkerTouch);
    area.anchorY = 1;
    area.visible = false;
    area.hitTestable = true;
    area.name = "stage";
    m.group = g.ref<Group>();
    m.lock = lock.ref<Image>();
    m.area = area.ref<Rect>();
    // The markers do not grow; a locked one ignores touches.
    makeButton(e, area,
               ButtonSpec{.grow = 1,
                          .toFront = true,
                          .deaf = [&m] { return !m.enabled; },
                          .onTap = [this, &area] { tapped(area); }});
}

bool StageSelection::lockShown(int index) const {
    const Image* l = markers_[index - 1].lock.get();
    return l && l->visible;
}

// Every control of the map but the shade and the markers: `grow` is its press scale.
void StageSelection::asButton(Node& n, double grow) {
    makeButton(ctx_.engine, n, ButtonSpec{.grow = grow, .toFront = true, .onTap = [this, &n] { tapped(n); }});
}

void StageSelection::tapped(Node& n) {
    auto& audio = ctx_.audio;
    if (n.name == "stage") {
        for (int i = 0; i < 4; ++i)
            if (markers_[i].area.get() == &n) {
                selected_ = Selected::Stage;
                selectedStage_ = i + 1;
                showPanel(i + 1);
            }
        audio.playSfx("tap");
        showChallenge();
        bannerRule();
    } else if (n.name == "ads") {
        selected_ = Selected::Video;
        const Point a = anchorOnScreen(6);
        showAdsPanel(a.x, a.y);
        showChallenge();
        if (Sprite* g = gem_.get()) {
            g->pause();
            g->visible = false;
        }
        audio.playSfx("tap");
    } else if (n.name == "challenge") {
        selected_ = Selected::Challenge;
        const Point a = anchorOnScreen(5);
        showChallengePanel(a.x, a.y);
        if (Image* c = challenge_.get()) c->visible = false;
        bannerRule();
        audio.playSfx("tap");
    } else if (n.name == "play") {
        ctx_.vars.no_ads = true;
        play();
        audio.playSfx("tap");
    } else if (n.name == "unlock") {
        enableMarkers();
        panel_.hide();
        audio.playSfx("chaching");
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
    scenes.hideOverlay(kOverlayFadeMs);
    // The shop hides its own money bar over the map: the top bar shows the balances.
    nlohmann::json params = nlohmann::json::object();
    if (overlay == "Shop") params["showMoney"] = false;
    scenes.showOverlay(overlay, SceneOptions{.fadeMs = kOverlayFadeMs, .params = params});
    ctx_.audio.playSfx("tap");
    ctx_.services.hideBanner();
}

void StageSelection::bannerRule() {
    if (ctx_.vars.no_ads || !bannerAllowed_) return;
    bannerAllowed_ = false;
    ctx_.services.showBanner();
}

void StageSelection::enableMarkers() {
    for (Marker& m : markers_) m.enabled = true;
}

void StageSelection::closePanel() {
    enableMarkers();
    panel_.hide();
    showChallenge();
    if (Sprite* g = gem_.get()) g->visible = videoOffer_;
    if (videoOffer_) playGem();
    ctx_.services.hideBanner();
}

void StageSelection::playGem() {
    if (Sprite* g = gem_.get()) {
        g->visible = true;
        g->play();
    }
}

StageCostRecord StageSelection::price(int stage) const {
    return stage >= 1 && static_cast<size_t>(stage) <= costs_.size() ? costs_[stage - 1] : StageCostRecord{};
}

void StageSelection::showPanel(int index) {
    enableMarkers();
    markers_[index - 1].enabled = false;
    using B = PanelContent::Button;
    PanelContent c{.icon = "img/menu/stage_ico_" + std::to_string(index) + ".png"};
    if (index == kFreeCook) {
        c.title = "Free Cook";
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
    panel_.open(c, anchorOnScreen(index), true, mapTargetY_);
    if (videoOffer_) playGem();
}

void StageSelection::showAdsPanel(double x, double y) {
    enableMarkers();
    panel_.open(PanelContent{.message = "Earn 1 Gem\nfor watching\na video!",
                             .messageY = StagePanel::kIconY,
                             .button = PanelContent::Button::play},
                {x, y}, false, mapTargetY_);
}

void StageSelection::showChallengePanel(double x, double y) {
    enableMarkers();
    PanelContent c{.title = "Challenge", .icon = "img/menu/stage_ico_c.png"};
    if (ctx_.data.getAchievement("n_star_completed") < 5) {
        c.message = "Require 5 Stars collected\nto play challenge";
        c.messageY = StagePanel::kMessageY;
    } else {
        c.button = PanelContent::Button::go;
    }
    panel_.open(c, {x, y}, false, mapTargetY_);
    if (videoOffer_) playGem();
}

void StageSelection::showChallenge() {
    if (Image* c = challenge_.get()) c->visible = true;
}

void StageSelection::showHud() { hud_.show(true); }

void StageSelection::play() {
    auto& scenes = ctx_.engine.scenes();
    auto& vars = ctx_.vars;
    LevelScene* game = ctx_.game();
    switch (selected_) {
        case Selected::Video:
            ctx_.audio.stopBgm();
            panel_.hide();
            ctx_.services.hideBanner();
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
    if (n >= 2 && ctx_.data.getIngredient("sawi") == 0) {
        ctx_.data.updateIngredient("sawi", 1);
        ctx_.data.save();
    }
    vars.is_challenge = false;
    vars.is_freecook = false;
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
    for (size_t s = 1; s < flags.size() && s < locs.size(); ++s)
        if (flags[s] == 1 && !locs[s].empty() && locs[s][0] == 0) d.openLocation(static_cast<int>(s) + 1);
    if (Image* l = markers_[0].lock.get()) l->visible = false;
    if (Image* l = markers_[kFreeCook - 1].lock.get()) l->visible = false;
    for (size_t n = 2; n <= flags.size() && n <= 3; ++n)
        if (Image* l = markers_[n - 1].lock.get()) l->visible = flags[n - 1] == 0;
    updateAchievement(d.getCollectBadge());
    hud_.setCoin(d.getCoin());
    hud_.setGem(d.getGold());
}

void StageSelection::updateHud(std::optional<int64_t> coin, std::optional<int64_t> gem) {
    if (coin) hud_.setCoin(*coin);
    if (gem) hud_.setGem(*gem);
}

void StageSelection::updateAchievement(bool flag) { hud_.updateAchievement(flag); }

void StageSelection::showVideoAds() {
    videoOffer_ = true;
    playGem();
}

void StageSelection::moveup(bool up, std::function<void()> onComplete) {
    Group* m = map_.get();
    if (!m) return;
    const double y = up ? -kMoveUp * ctx_.engine.geometry().visibleHeight() : 0;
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
    bannerAllowed_ = true;
}

void StageSelection::didShow(const nlohmann::json&) { MainMenu::removeDecoration(ctx_.engine, ctx_.state); }

void StageSelection::willHide() {
    ctx_.services.hideBanner();
    ctx_.popup.free();
    ctx_.audio.fadeoutBgm();
}

}  // namespace wok
