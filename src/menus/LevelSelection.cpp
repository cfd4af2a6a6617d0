/*
 * Builds a masked, scrolling list of level buttons and starts the level the player picks. create
 * lays everything out once; update, run on each showing, reads the player's record into button
 * states, the open level and the start page. All touches on the list end in onList, which drags it
 * and on release either flips a page, starts a level or slides back. Both the list buttons and the
 * play button lead to startLevel, which hides this overlay and opens the shop or the level. The
 * scroll thumb follows the list's y throughout.
 */
#include "menus/LevelSelection.h"

#include <algorithm>
#include <cmath>

#include "core/Button.h"
#include "core/Utils.h"

namespace wok {

namespace {
constexpr double kTopStrip = 48;
constexpr double kInnerW = 416, kInnerH = 248;
// The order matters: update() reaches the layers by child index, with 0 the background, 1 the bar,
// 2 to 4 the stars and 5 the lock. The number is added after them as child 6.
constexpr const char* kLayers[6] = {"level_bg",     "level_bar",    "level_star_1",
                                    "level_star_2", "level_star_3", "level_lock"};
constexpr Color kNumber{0.23f, 0.13f, 0.09f, 1};
}  // namespace

LevelSelection::LevelSelection(MenuContext& ctx) : ctx_(ctx) {}

double LevelSelection::listY() const {
    const Group* l = list_.get();
    return l ? l->y : 0;
}

// Runs from 0 on the first page to kThumbTravel at the end of the list.
double LevelSelection::thumbOffset() const {
    const Image* t = thumb_.get();
    return t ? t->y - thumbTop_ : 0;
}

void LevelSelection::create(const nlohmann::json&) {
    Engine& e = ctx_.engine;
    const auto& g = e.geometry();
    const double cx = g.contentCenterX(), cy = g.contentCenterY();

    // Not drawn, yet it takes touches, so taps beside the panel do not reach the scene below. The
    // strip of kTopStrip units at the top stays uncovered.
    auto& bg = view().add<Rect>(g.visibleWidth() + 2, g.visibleHeight() - kTopStrip + 1);
    bg.anchorX = 0;
    bg.anchorY = 0;
    bg.x = g.leftEdge() - 1;
    bg.y = g.screenOriginY() + kTopStrip;
    bg.visible = false;
    bg.hitTestable = true;
    bg.name = "bg";
    bg.onTouch = [](Node&, const TouchEvent&) { return true; };

    auto& panel = view().insert(e.makeImage("img/menu/level_panel.png", kPanelW, kPanelH));
    panel.x = cx;
    panel.y = cy;
    panel.name = "level_panel";
    auto& title = view().insert(e.makeImage("img/menu/level_title.png", 176, 32));
    title.x = cx;
    // The panel is taller than a 320-unit screen: its controls keep within the visible part.
    title.y = cy - 144;
    title.name = "level_title";
    auto& header = view().insert(e.makeText("STAGE 1", TextStyle{.font = "SRF2.ttf", .size = 13}));
    header.x = cx;
    header.y = cy - 125;
    header.fill = kNumber;
    header.name = "level_header";
    header_ = header.ref<Text>();
    const double windowY = cy + 0.02 * kPanelH;
    auto& inner = view().insert(e.makeImage("img/menu/level_panel_small.png", kInnerW, kInnerH));
    inner.x = cx;
    inner.y = windowY;
    inner.alpha = 0.5;

    auto& window = view().add<Group>();
    window.x = cx;
    window.y = windowY;
    window.name = "level_window";
    // The mask has to frame one page. With the fallback size it is 224 * 1.65 = 369.6 wide and 251
    // * 0.86 = 215.86 high, against four columns of 92 (368) and a page height of 216.
    const Point maskSize = e.assets().imageSize("img/mask.png").value_or(Point{224, 251});
    window.mask = Mask{.image = "img/mask.png",
                       .width = maskSize.x,
                       .height = maskSize.y,
                       .scaleX = kMaskScaleX,
                       .scaleY = kMaskScaleY};
    auto& list = window.add<Group>();
    list.name = "level_list";
    list_ = list.ref<Group>();
    // Lies under the buttons and spans all three pages, so a drag can also begin in the gaps
    // between them. It reports level 0, which stands for no button.
    auto& area = list.add<Rect>(4 * kColumnGap, kPages * kPageH);
    area.anchorY = 0;
    area.y = -kPageH / 2;
    area.visible = false;
    area.hitTestable = true;
    area.name = "level_area";
    area.onTouch = [this](Node& n, const TouchEvent& ev) { return onList(n, ev, 0); };
    for (int k = 1; k <= kLevels; ++k) {
        // Level 18 gives page 1, row 1 and column 1, so its button stands at x = -0.5 * 92 = -46
        // and y = -108 + 36 + 72 + 216 = 216.
        const int p = (k - 1) / kPerPage, row = ((k - 1) % kPerPage) / 4, col = (k - 1) % 4;
        auto& b = list.add<Group>();
        b.x = (col - 1.5) * kColumnGap;
        b.y = -kPageH / 2 + kRowGap / 2 + row * kRowGap + p * kPageH;
        b.name = "level_" + std::to_string(k);
        for (const char* layer : kLayers) {
            auto& pic = b.insert(e.makeImage(std::string("img/menu/") + layer + ".png", kButton, kButton));
            pic.name = b.name + "_" + layer;
        }
        auto& num = b.insert(e.makeText(std::to_string(k), TextStyle{.font = "SRF2.ttf", .size = 20}));
        num.y = 0.2 * kButton;
        num.fill = kNumber;
        num.name = b.name + "_number";
        // A transparent face on top takes the touches of the whole button.
        auto& face = b.add<Rect>(kButton, kButton);
        face.visible = false;
        face.hitTestable = true;
        face.name = b.name + "_face";
        // The level number is captured by value, so each face keeps its own.
        face.onTouch = [this, k](Node& n, const TouchEvent& ev) { return onList(n, ev, k); };
        buttons_[k - 1].group = b.ref<Group>();
    }

    auto& back = view().insert(e.makeImage("img/popup/btn_back.png", 104, 48));
    back.x = cx - kPanelW / 2 + 72;
    back.y = cy + 136;
    back.name = "back";
    auto& play = view().insert(e.makeImage("img/menu/result_next_btn.png", 48, 48));
    play.x = cx + kPanelW / 2 - 48;
    play.y = back.y;
    play.name = "play";
    const ButtonSpec common{.grow = kResultPressGrow, .toFront = true, .passMoves = true};
    ButtonSpec backSpec = common;
    backSpec.onTap = [this] {
        this->back();
        ctx_.audio.playSfx("tap");
    };
    makeButton(e, back, backSpec);
    ButtonSpec playSpec = common;
    playSpec.onTap = [this] {
        // With every level completed there is no open one: the highest completed replays.
        const int level = current_ > 0 ? current_ : std::max(completed_, 1);
        startLevel(level, false);
        ctx_.audio.playSfx("tap");
    };
    makeButton(e, play, playSpec);

    auto& shadowTop = view().insert(e.makeImage("img/menu/level_panel_shadow.png", kInnerW, 12));
    shadowTop.x = cx;
    shadowTop.y = windowY - kInnerH / 2 + 6;
    auto& shadowBottom = view().insert(e.makeImage("img/menu/level_panel_shadow.png", kInnerW, 14));
    shadowBottom.x = cx;
    shadowBottom.y = windowY + kInnerH / 2 - 7;
    shadowBottom.yScale = -1;
    auto& track = view().insert(e.makeImage("img/menu/level_scroll_track.png", 5, 200));
    track.x = cx + kInnerW / 2 - 8;
    track.y = windowY;
    auto& thumb = view().insert(e.makeImage("img/menu/level_scroll_bar.png", 5, 50));
    thumb.anchorY = 0;
    thumb.x = track.x;
    // The thumb is anchored at its top edge, and the 200-unit track is centred on windowY, so the
    // track's top is 100 above it.
    thumbTop_ = windowY - 100;
    thumb.y = thumbTop_;
    thumb.name = "level_thumb";
    thumb_ = thumb.ref<Image>();
}

void LevelSelection::willShow(const nlohmann::json&) { update(); }

// Needs create to have run, as the button groups are used without a null check. A state of 0 is
// locked, 1 open and 2 completed; levels beyond the end of the stored list count as locked.
void LevelSelection::update() {
    GameData& d = ctx_.data;
    const std::vector<int> states = d.getLocation();
    completed_ = 0;
    current_ = 0;
    for (int k = 1; k <= kLevels; ++k) {
        const int st = static_cast<size_t>(k) <= states.size() ? states[k - 1] : 0;
        Group& b = *buttons_[k - 1].group.get();
        buttons_[k - 1].enabled = st != 0;
        // Stars are looked up for completed levels only; the others show three grey ones.
        const std::array<int, 3> stars = st == 2 ? d.getStar(k) : std::array<int, 3>{0, 0, 0};
        b.child(0).greyscale = st != 2;  // background
        b.child(1).greyscale = st == 0;  // bar
        for (int j = 0; j < 3; ++j) b.child(2 + j).greyscale = stars[j] != 1;
        b.child(5).visible = st == 0;  // lock
        b.child(6).visible = st != 0;  // number
        // The loop runs upward, so the highest level in each state is the one that remains.
        if (st == 2) completed_ = k;
        if (st == 1) current_ = k;
    }
    if (ctx_.achieveSet) ctx_.achieveSet("level", completed_);
    if (Text* h = header_.get()) h->setText("STAGE " + std::to_string(ctx_.vars.stage));
    // Level 36 would give page 3, so the result is held at the last page, 2.
    page_ = std::min(ctx_.vars.level / kPerPage, kPages - 1);
    if (Group* l = list_.get()) l->y = -kPageH * page_;
    placeThumb(0);
}

void LevelSelection::placeThumb(double ms) {
    Image* t = thumb_.get();
    if (!t) return;
    // kMinY is negative, hence the minus sign. On the second page the list is at -216, and 150 *
    // 216 / 432 puts the thumb 75 below its top.
    const double y = thumbTop_ + kThumbTravel * std::abs(listY()) / -kMinY;
    if (ms <= 0) t->y = y;
    else ctx_.engine.tweens().to(*t, TweenSpec{.to = {{Prop::Y, y}}, .time = ms});
}

// Slides the list to the page in page_, which the caller sets first. The earlier slide is
// cancelled so that two tweens do not pull at the same y.
void LevelSelection::settle(double listMs) {
    Group* l = list_.get();
    if (!l) return;
    const double target = -kPageH * page_;
    ctx_.engine.tweens().cancel(listTween_);
    listTween_ = ctx_.engine.tweens().to(*l, TweenSpec{.to = {{Prop::Y, target}}, .time = listMs});
    Image* t = thumb_.get();
    // The thumb aims at the position of the target page; listY() is no use here, because the list
    // has only begun to move.
    if (t)
        ctx_.engine.tweens().to(
            *t, TweenSpec{.to = {{Prop::Y, thumbTop_ + kThumbTravel * kPageH * page_ / -kMinY}},
                          .time = kThumbMs});
}

// Handles one touch from press to release. level is 0 for the area behind the buttons, and button
// is then null; it is used only under enabled, which is false in that case.
bool LevelSelection::onList(Node& n, const TouchEvent& e, int level) {
    Engine& eng = ctx_.engine;
    Group* l = list_.get();
    if (!l) return true;
    const bool enabled = level > 0 && buttons_[level - 1].enabled;
    Node* button = level > 0 ? buttons_[level - 1].group.get() : nullptr;
    switch (e.phase) {
        case TouchPhase::Began:
            // Focus keeps the touch with this node even when the finger leaves it, which a drag
            // over several buttons needs.
            eng.input().setFocus(&n);
            pressY_ = e.y;
            // Keeps the distance between list and finger. With the list at -216 and a press at
            // 200, grab_ is -416, so moving to 150 puts the list at -266.
            grab_ = l->y - e.y;
            if (enabled) pressScale(eng, *button, kPressGrow);
            return true;
        case TouchPhase::Moved:
            // Without this, a list still sliding to its page would work against the finger.
            eng.tweens().cancel(listTween_);
            l->y = std::clamp(e.y + grab_, kMinY, 0.0);
            placeThumb(0);
            return true;
        case TouchPhase::Ended:
        case TouchPhase::Cancelled: {
            // A release counts only for the node that took the press.
            if (eng.input().focus() != &n) return true;
            eng.input().setFocus(nullptr);
            if (enabled) pressScale(eng, *button, 1);
            const double d = e.y - pressY_;
            // An upward swipe rounds to the page further down: from -216, a drag of 60 leaves
            // -276, and floor(-1.28) gives page 2. The clamp on y keeps the result within the
            // three pages.
            if (d <= -kSwipe) {
                page_ = static_cast<int>(std::abs(std::floor(l->y / kPageH)));
                settle(kSettleMs);
            } else if (d >= kSwipe) {
                // Downward it rounds the other way: -156 / 216 is -0.72, and ceil gives page 0.
                page_ = static_cast<int>(std::abs(std::ceil(l->y / kPageH)));
                settle(kSettleMs);
            } else if (enabled) {
                ctx_.audio.playSfx("tap");
                startLevel(level, true);
            } else {
                // A short move on a locked level or a gap flips nothing, so the list returns to
                // its page.
                settle(kReturnMs);
            }
            return true;
        }
    }
    return true;
}

// guide is true for a tap on a level button and false for the play button; it sets the fade time
// and is passed on to the shop.
void LevelSelection::startLevel(int level, bool guide) {
    SharedVars& v = ctx_.vars;
    auto& scenes = ctx_.engine.scenes();
    v.in_game = true;
    // Set before autoShop and init are called, so both run with the chosen level in place.
    v.level = level;
    scenes.hideOverlay(guide ? kStartFadeMs : kFadeMs);
    if (ctx_.autoShop && ctx_.autoShop()) {
        scenes.showOverlay(
            "Shop", SceneOptions{.fadeMs = kFadeMs, .params = {{"showMoney", true}, {"showGuide", guide}}});
        // With the shop open, init is not called from here.
        return;
    }
    if (LevelScene* g = ctx_.game()) g->init();
}

void LevelSelection::back() {
    SharedVars& v = ctx_.vars;
    // The flag must be read before it is cleared below, since a level is cancelled only when one
    // was under way.
    if (v.in_game)
        if (LevelScene* g = ctx_.game()) g->cancel();
    v.in_game = false;
    auto& scenes = ctx_.engine.scenes();
    scenes.hideOverlay(kFadeMs);
    scenes.gotoScene("StageSelection");
}

}  // namespace wok
