/*
 * Builds the level's top bar and keeps its fill, stars, counters and alert mark in step with the
 * values it is given. create lays the pieces out in one group, fits the group to the screen and
 * keeps Refs to the parts that change later. The setters check those Refs, so a call without a bar
 * does no harm to the display, while star results and the menu switch are stored regardless. The
 * buttons hold the level and the kitchen timer before they open an overlay over a running level.
 */
#include "restaurant/Hud2.h"

#include <algorithm>

#include "core/AudioManager.h"
#include "core/Button.h"
#include "core/KitchenPort.h"
#include "core/RestaurantPort.h"
#include "core/SharedVars.h"
#include "platform/loop/Engine.h"

namespace wok {

namespace {

constexpr Color kFillColour{1, 0.6f, 0.12f, 1};
constexpr Color kTextColour{0.23f, 0.13f, 0.09f, 1};
// Sizes of the pieces the index does not give yet.
constexpr Point kButtonSize{64, 48}, kCounterSize{48, 48}, kLevelSize{64, 48};

}  // namespace

Hud2::Hud2(Engine& engine, SharedVars& vars, AudioManager& audio, RestaurantPort& game, KitchenPort& kitchen)
    : engine_(engine), vars_(vars), audio_(audio), game_(game), kitchen_(kitchen) {}

Hud2::~Hud2() = default;

Point Hud2::pictureSize(const std::string& file, Point fallback) const {
    // The fallback gives the layout a width when the size of the picture is not known.
    return engine_.assets().imageSize(file).value_or(fallback);
}

// The group's y is its middle, hence half the scaled height. With the screen origin at 0, full
// scale gives 4 + 24 = 28 and a scale of 0.5 gives 4 + 12 = 16.
double Hud2::shownY() const { return engine_.geometry().screenOriginY() + kTopInset + kHeight / 2 * scale_; }

// The middle goes a full bar height above the screen top. As the scale never exceeds 1, the
// 48-high bar then ends at least 24 above the edge.
double Hud2::hiddenY() const { return engine_.geometry().screenOriginY() - kHeight; }

Group& Hud2::create(Node& parent) {
    // A second create replaces the old bar instead of leaving two in the scene.
    free();
    auto& g = parent.add<Group>();
    g.name = "hud2";
    group_ = g.ref<Group>();

    const std::string files[5] = {"img/hud/achievement.png", "img/hud/menu.png", "img/hud/objective_1.png",
                                  "img/hud/customer.png", "img/hud/level.png"};
    const Point sizes[5] = {pictureSize(files[0], kButtonSize),
                            pictureSize(files[1], kButtonSize),
                            {kObjectiveW, kHeight},
                            pictureSize(files[3], kCounterSize),
                            pictureSize(files[4], kLevelSize)};
    // Five pieces have four gaps between them. With the fallback sizes the widths add up to 456
    // and the gaps to 128, 584 in all, so the row runs from -292 to 292 around the group's middle.
    double total = kGap * 4;
    for (const Point& s : sizes) total += s.x;
    double x = -total / 2;
    double centres[5];
    for (int i = 0; i < 5; ++i) {
        // x is the left edge of the next piece. In the same example the first centre is -292 + 32
        // = -260, and the next piece starts at -292 + 64 + 32 = -196.
        centres[i] = x + sizes[i].x / 2;
        x += sizes[i].x + kGap;
    }
    auto picture = [&](Node& into, const std::string& file, Point size, double px) -> Image& {
        auto& img = into.insert(engine_.makeImage(file, size.x, size.y));
        img.x = px;
        return img;
    };

    auto& ach = picture(g, files[0], sizes[0], centres[0]);
    ach.name = "hud_achievement";
    makeButton(engine_, ach,
               ButtonSpec{.deaf = [this] { return vars_.guide_active; },
                          .onTap =
                              [this] {
                                  openAchievements();
                                  audio_.playSfx("tap");
                              }});
    achievement_ = ach.ref<Image>();
    // A child of the button picture, so it moves and scales with it; its offset of 0 puts it right
    // over the button.
    auto& alert = picture(ach, "img/hud/achievement_alert.png", sizes[0], 0);
    alert.name = "hud_achievement_alert";
    alert.visible = false;
    alert_ = alert.ref<Image>();

    auto& menu = picture(g, files[1], sizes[1], centres[1]);
    menu.name = "hud_menu";
    makeButton(engine_, menu,
               ButtonSpec{.deaf = [this] { return vars_.guide_active || !menuEnabled_; },
                          .onTap =
                              [this] {
                                  openPauseMenu();
                                  audio_.playSfx("tap");
                              }});
    menu_ = menu.ref<Image>();

    auto& objective = g.add<Group>();
    objective.name = "hud_objective";
    objective.x = centres[2];
    picture(objective, files[2], sizes[2], 0);
    auto& holder = objective.add<Group>();
    const Point maskSize = pictureSize("img/hud/mask_2.png", {kObjectiveW, kHeight});
    // Cuts the plain rectangle below to the shape of the mask picture.
    holder.mask = Mask{.image = "img/hud/mask_2.png", .width = maskSize.x, .height = maskSize.y};
    auto& fill = holder.add<Rect>(kObjectiveW, kHeight, kFillColour);
    // Anchored at its left edge and placed at -108, the fill grows to the right as xScale rises:
    // at 0.5 it covers 108 of 216 and ends at the middle.
    fill.anchorX = 0;
    fill.x = -kObjectiveW / 2;
    fill.xScale = kMinFill;
    fill.name = "hud_fill";
    fill_ = fill.ref<Rect>();
    picture(objective, "img/hud/objective_2.png", sizes[2], 0);
    // Side by side, centred on the bar.
    for (int i = 0; i < 3; ++i) {
        auto& star = picture(objective, "img/hud/star.png", {kStarSize, kStarSize}, (i - 1) * kStarSize);
        star.name = "hud_star_" + std::to_string(i + 1);
        star.greyscale = true;
        starPics_[i] = star.ref<Image>();
    }

    const TextStyle style{.font = "SRF2.ttf", .size = 16};
    auto& counter = picture(g, files[3], sizes[3], centres[3]);
    counter.name = "hud_customer";
    auto& count = g.insert(engine_.makeText("0", style));
    // A quarter of the picture's width right of its centre, 12 for a picture 48 wide.
    count.x = centres[3] + sizes[3].x / 4;
    count.name = "hud_customer_text";
    count.fill = kTextColour;
    customers_ = count.ref<Text>();
    auto& levelPic = picture(g, files[4], sizes[4], centres[4]);
    levelPic.name = "hud_level";
    auto& label = g.insert(engine_.makeText("LVL 1", style));
    label.x = centres[4];
    label.name = "hud_level_text";
    label.fill = kTextColour;
    level_ = label.ref<Text>();

    const auto& geo = engine_.geometry();
    const double room = geo.visibleWidth() - 2 * kSideInset;
    // Must be set before shownY is called below, which reads it. A row of 584 on a screen 480 wide
    // has room for 472 and shrinks to about 0.81; a row that fits is not enlarged.
    scale_ = total > room ? room / total : 1;
    g.xScale = g.yScale = scale_;
    g.x = geo.visibleCenterX();
    g.y = shownY();
    // The bar is placed at its shown height and slides out from there, so it stays hidden until
    // show(true).
    show(false);
    return g;
}

void Hud2::init(const HudRecord& record) {
    setObjective(record.coin, record.max_coin);
    setCustomer(record.customer);
}

void Hud2::setObjective(double coins, double max) {
    // No target to measure against reads as nothing earned.
    const double ratio = max > 0 ? std::clamp(coins / max, kMinFill, 1.0) : kMinFill;
    if (Rect* f = fill_.get()) {
        // The old tween goes first, or two would drive the same xScale. The lowest ratio is set
        // without a tween, so a new level does not show the last one draining away.
        engine_.tweens().cancel(fillTween_);
        if (ratio == kMinFill) f->xScale = kMinFill;
        else fillTween_ = engine_.tweens().to(*f, TweenSpec{.to = {{Prop::XScale, ratio}}, .time = kFillMs});
    }
    // Compared as products, so exactly 30 % or 60 % of the target lights its star.
    if (max > 0 && coins >= max) stars_ = {1, 1, 1};
    else if (max > 0 && coins * 10 >= max * 6) stars_ = {1, 1, 0};
    else if (max > 0 && coins * 10 >= max * 3) stars_ = {1, 0, 0};
    else stars_ = {0, 0, 0};
    // For a target of 50, 15 coins give 150 against 150 and one star, 30 give two and 50 give
    // three. The level end reads these numbers, not the pictures.
    nStar_ = stars_[0] + stars_[1] + stars_[2];
    for (int i = 0; i < 3; ++i)
        if (Image* s = starPics_[i].get()) s->greyscale = stars_[i] == 0;
}

void Hud2::setCustomer(int n) {
    if (Text* t = customers_.get()) t->setText(std::to_string(n));
}

void Hud2::setLevel(int n) {
    if (Text* t = level_.get()) t->setText("LVL " + std::to_string(n));
}

void Hud2::enableMenu(bool on) {
    // Stored even when there is no picture, so the setting does not depend on the bar being built.
    menuEnabled_ = on;
    if (Image* m = menu_.get()) m->greyscale = !on;
}

void Hud2::updateAchievement(bool on) {
    if (Image* a = alert_.get()) a->visible = on;
}

bool Hud2::alertShown() const {
    const Image* a = alert_.get();
    return a && a->visible;
}

void Hud2::show(bool on) {
    Group* g = group_.get();
    // Before create or after free there is nothing to slide, and the call ends here.
    if (!g) return;
    // A change of direction during a slide drops the old tween, and the new one starts from where
    // the bar is.
    engine_.tweens().cancel(slideTween_);
    slideTween_ =
        engine_.tweens().to(*g, TweenSpec{.to = {{Prop::Y, on ? shownY() : hiddenY()}}, .time = kSlideMs});
    if (on) updateAchievement(vars_.new_achieve);
}

void Hud2::free() {
    if (Group* g = group_.get()) g->removeSelf();
    // The Refs to the single pieces are not reset, which is why their users test get() first.
    group_.reset();
}

double Hud2::fillLength() const {
    const Rect* f = fill_.get();
    return f ? f->xScale : 0;
}

Point Hud2::coinTarget() const {
    const Group* g = group_.get();
    // Without a bar the target is a default Point, so callers need no check of their own.
    if (!g) return {};
    const Bounds b = g->contentBounds();
    // Measured on the bar as it is drawn now: from 10 to 594 the target is 10 + 0.55 * 584 =
    // 331.2, halfway down the bar.
    return {b.xMin + kCoinTargetX * b.width(), (b.yMin + b.yMax) / 2};
}

// An overlay that is not there yet leaves the level running: the tap only sounds.
void Hud2::openAchievements() {
    auto& scenes = engine_.scenes();
    if (!scenes.isRegistered(kAchievementMenu)) return;
    // Once the level has ended there is nothing to pause.
    if (!vars_.in_result) {
        game_.pause();
        kitchen_.pauseTimer();
    }
    scenes.showOverlay(kAchievementMenu, SceneOptions{.fadeMs = kOverlayFadeMs});
    // Both the mark and the flag are cleared, because show(true) would light the mark again from a
    // flag left set.
    updateAchievement(false);
    vars_.new_achieve = false;
}

void Hud2::openPauseMenu() {
    auto& scenes = engine_.scenes();
    // Checked before the pauses: otherwise the level would stand still with no menu to resume it
    // from.
    if (!scenes.isRegistered(kPauseMenu)) return;
    kitchen_.pauseTimer();
    game_.pause();
    scenes.showOverlay(kPauseMenu, SceneOptions{.fadeMs = kOverlayFadeMs});
}

}  // namespace wok
