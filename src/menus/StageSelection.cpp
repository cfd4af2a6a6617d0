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
constexpr double kIconW = 128, kIconH = 64, kButtonW = 128, kButtonH = 48;
constexpr Color kPanelText{0.23f, 0.13f, 0.09f, 1};
// Inside the panel, from its bottom centre.
constexpr double kTitleY = -116, kIconY = -76, kCostY = -34, kButtonY = 2;
// A message in the buttons' place keeps both its lines inside the panel's cream field.
constexpr double kMessageY = -30, kMessageSize = 11;
constexpr double kButtonMargin = 4;
constexpr double kTitleRise = 8;  // the title's ribbon stands this far over the panel picture
const char* const kSideButtons[3] = {"setting", "shop", "leaderboard"};
}  // namespace

StageSelection::StageSelection(MenuContext& ctx)
    : ctx_(ctx), hud_(ctx.engine, ctx.vars, ctx.audio, ctx.services) {}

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

    // The info panel: its origin is its bottom centre.
    auto& panel = map.add<Group>();
    panel.name = "stage_panel";
    panel.visible = false;
    panel_ = panel.ref<Group>();
    auto& back = panel.insert(e.makeImage("img/menu/stage_panel.png", kPanelW, kPanelH));
    back.anchorY = 1;
    back.name = "stage_panel_bg";
    auto& title = panel.insert(e.makeText("", TextStyle{.font = "SRF2.ttf", .size = 16}));
    title.y = kTitleY;
    title.fill = Color{1, 1, 1, 1};
    title.name = "panel_title";
    title_ = title.ref<Text>();
    auto& msg = panel.insert(e.makeText("", TextStyle{.font = "Calibri.ttf", .size = kMessageSize}));
    msg.fill = kPanelText;
    msg.name = "panel_message";
    message_ = msg.ref<Text>();
    auto& row = panel.add<Group>();
    row.y = kCostY;
    row.name = "cost_row";
    costRow_ = row.ref<Group>();
    row.insert(e.makeImage("img/menu/stage_cost_bg.png", kPanelW, 24));
    auto& coinIco = row.insert(e.makeImage("img/menu/stage_coin_cost.png", 20, 20));
    coinIco.x = -60;
    auto& coinText = row.insert(e.makeText("0", TextStyle{.font = "SRF2.ttf", .size = 14}));
    coinText.anchorX = 0;
    coinText.x = -46;
    coinText.name = "cost_coin";
    coinCost_ = coinText.ref<Text>();
    auto& gemIco = row.insert(e.makeImage("img/menu/stage_gem_cost.png", 20, 20));
    gemIco.x = 18;
    auto& gemText = row.insert(e.makeText("0", TextStyle{.font = "SRF2.ttf", .size = 14}));
    gemText.anchorX = 0;
    gemText.x = 32;
    gemText.name = "cost_gem";
    gemCost_ = gemText.ref<Text>();
    auto button = [&](const char* file, const char* name) -> Ref<Image> {
        auto& b = panel.insert(e.makeImage(file, kButtonW, kButtonH));
        b.y = kButtonY;
        b.name = name;
        b.visible = false;
        asButton(b, kPressGrow);
        return b.ref<Image>();
    };
    unlockBtn_ = button("img/popup/btn_unlock.png", "unlock");
    playBtn_ = button("img/popup/btn_play.png", "play");
    goBtn_ = button("img/popup/btn_go.png", "play");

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

bool StageSelection::panelOpen() const {
    const Group* p = panel_.get();
    return p && p->visible;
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
        if (Group* p = panel_.get()) p->visible = false;
        audio.playSfx("chaching");
        unlock(selectedStage_);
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
    if (Group* p = panel_.get()) p->visible = false;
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

void StageSelection::resetPanel() {
    enableMarkers();
    if (Image* i = icon_.get()) i->removeSelf();
    icon_.reset();
    for (auto* b : {unlockBtn_.get(), playBtn_.get(), goBtn_.get()})
        if (b) b->visible = false;
    if (Group* r = costRow_.get()) r->visible = false;
    if (Text* t = title_.get()) t->setText("");
    if (Text* m = message_.get()) m->setText("");
}

double StageSelection::panelY(double mapY) const {
    // On the widest screens a marker near the bottom would push the button below it: the panel
    // then rises just enough to keep its button whole. With the map moved up for the banner, a
    // marker near the top would put the title under the top bar: the panel then sinks below it.
    // The button wins where both cannot hold.
    const auto& g = ctx_.engine.geometry();
    const double lowest =
        g.screenOriginY() + g.visibleHeight() - kButtonY - kButtonH / 2 - kButtonMargin - mapY;
    const double highest = g.screenOriginY() + Hud1::kHeight + kPanelH + kTitleRise - mapY;
    return std::min(std::max(panelHome_, highest), lowest);
}

void StageSelection::openPanelAt(Point anchor, bool above) {
    Group* p = panel_.get();
    if (!p) return;
    p->x = anchor.x;
    panelHome_ = anchor.y - (above ? kPanelAbove : 0);
    // A move still running belongs to the panel's last place; the map's own move goes on.
    ctx_.engine.tweens().cancelOwner(*p);
    p->y = panelY(mapTargetY_);
    p->visible = true;
    p->toFront();
}

void StageSelection::showPanel(int index) {
    resetPanel();
    markers_[index - 1].enabled = false;
    Engine& e = ctx_.engine;
    auto& icon = panel_.get()->insert(
        e.makeImage("img/menu/stage_ico_" + std::to_string(index) + ".png", kIconW, kIconH));
    icon.y = kIconY;
    icon.name = "panel_icon";
    icon_ = icon.ref<Image>();
    title_.get()->toFront();
    Text& msg = *message_.get();
    if (index == kFreeCook) {
        title_.get()->setText("Free Cook");
        if (ctx_.data.getAchievement("n_star_completed") < 10) {
            msg.setText("Require 10 Stars collected\nto play this mode");
            msg.y = kMessageY;
        } else {
            playBtn_.get()->visible = true;
        }
    } else {
        title_.get()->setText("STAGE " + std::to_string(index));
        if (lockShown(index)) {
            const StageCostRecord c =
                static_cast<size_t>(index) <= costs_.size() ? costs_[index - 1] : StageCostRecord{};
            coinCost_.get()->setText(std::to_string(c.coin));
            gemCost_.get()->setText(std::to_string(c.gem));
            costRow_.get()->visible = true;
            unlockBtn_.get()->visible = true;
        } else {
            playBtn_.get()->visible = true;
        }
    }
    openPanelAt(anchorOnScreen(index), true);
    if (videoOffer_) playGem();
}

void StageSelection::showAdsPanel(double x, double y) {
    resetPanel();
    Text& msg = *message_.get();
    msg.setText("Earn 1 Gem\nfor watching\na video!");
    msg.y = kIconY;
    playBtn_.get()->visible = true;
    openPanelAt({x, y}, false);
}

void StageSelection::showChallengePanel(double x, double y) {
    resetPanel();
    auto& icon = panel_.get()->insert(ctx_.engine.makeImage("img/menu/stage_ico_c.png", kIconW, kIconH));
    icon.y = kIconY;
    icon.name = "panel_icon";
    icon_ = icon.ref<Image>();
    title_.get()->toFront();
    title_.get()->setText("Challenge");
    if (ctx_.data.getAchievement("n_star_completed") < 5) {
        message_.get()->setText("Require 5 Stars collected\nto play challenge");
        message_.get()->y = kMessageY;
    } else {
        goBtn_.get()->visible = true;
    }
    openPanelAt({x, y}, false);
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
            if (Group* p = panel_.get()) p->visible = false;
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

void StageSelection::unlock(int n) {
    GameData& data = ctx_.data;
    const StageCostRecord price = static_cast<size_t>(n) <= costs_.size() ? costs_[n - 1] : StageCostRecord{};
    const int64_t c = data.getCoin(), g = data.getGold();
    InfoPopup& popup = ctx_.popup;
    if (!popup.group()) popup.create(view());
    popup.group()->toFront();
    if (price.coin > c || price.gem > g) {
        popup.ok("alert", "No enough Coins or Gems to open Stage " + std::to_string(n));
        return;
    }
    popup.yesno("unlock_stage",
                "Confirm to unlock Stage " + std::to_string(n) + " for " + std::to_string(price.coin) +
                    " coins and " + std::to_string(price.gem) + " gems?",
                [this, n, price] {
                    GameData& d = ctx_.data;
                    // The balances may have changed while the question was up.
                    const int64_t coin = d.getCoin(), gem = d.getGold();
                    if (price.coin > coin || price.gem > gem) {
                        ctx_.engine.timers().after(
                            200,
                            [this, n] {
                                InfoPopup& p = ctx_.popup;
                                if (!p.group()) p.create(view());
                                p.group()->toFront();
                                p.ok("alert", "No enough Coins or Gems to open Stage " + std::to_string(n));
                            },
                            lifeToken());
                        return;
                    }
                    d.openLocation(n);
                    d.updateStage(n);
                    d.spend(Currency::coin, price.coin);
                    d.spend(Currency::gem, price.gem);
                    if (d.getIngredient("sawi") == 0) d.updateIngredient("sawi", 1);
                    d.save();
                    update();
                    ctx_.records.write({RecordKey::stagelog, RecordKey::stage, RecordKey::coin,
                                        RecordKey::gem, RecordKey::ingredient});
                });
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
    if (Group* p = panel_.get(); p && p->visible)
        ctx_.engine.tweens().to(*p, TweenSpec{.to = {{Prop::Y, panelY(y)}}, .time = kMoveMs});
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
