/*
 * Builds a draggable list of achievement cards from a JSON file and pays out the rewards that are
 * waiting. The nodes are built once in create; each showing then runs update, which sets the cards
 * from the badge map in GameData and puts the list back at the top. A badge value of 0 is locked,
 * 1 is ready to collect and 2 is collected; collect moves 1 to 2. Drags pass through onList, which
 * moves list and thumb together and settles on a whole row. Closing hands control back to the
 * result, the running game or the map.
 */
#include "menus/AchievementMenu.h"

#include <algorithm>
#include <cmath>

#include "core/AppServices.h"
#include "core/AudioManager.h"
#include "core/GameData.h"
#include "core/InfoPopup.h"
#include "core/JsonNumber.h"
#include "core/KitchenPort.h"
#include "core/LevelScene.h"
#include "core/RecordWriter.h"
#include "core/SharedVars.h"
#include "core/Utils.h"
#include "menus/StageHud.h"
#include "platform/json/CappedJson.h"

namespace wok {

namespace {
constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kGold{1, 0.86f, 0.4f, 1};
constexpr double kCardX = -32, kSideX = 128;  // card picture and its right part, in the list

// Missing text or a root that is not an array gives an empty list. Elements without a string id
// are skipped, because the id is the key into the badge map. An absent reward counts as 0 and an
// absent type as "coin".
std::vector<AchievementMenu::Entry> readEntries(const std::optional<std::string>& text) {
    std::vector<AchievementMenu::Entry> out;
    if (!text) return out;
    const nlohmann::json j = parseJsonCapped(*text);
    if (!j.is_array()) return out;
    for (const auto& e : j) {
        if (!e.is_object() || !e.contains("id") || !e["id"].is_string()) continue;
        AchievementMenu::Entry a{e["id"].get<std::string>(), e.value("req_str", ""), 0,
                                 e.value("reward_type", "coin")};
        if (e.contains("reward")) a.reward = static_cast<long long>(jsonNumber(e["reward"]).value_or(0));
        out.push_back(std::move(a));
    }
    return out;
}
}  // namespace

void AchievementMenu::create(const nlohmann::json&) {
    Engine& e = engine();
    const auto& g = e.geometry();
    addDimLayer(view(), g);
    auto& panel = view().add<Group>();
    panel.name = "achievement_panel";
    panel.x = g.visibleCenterX();
    panel.y = g.visibleCenterY();
    panel.xScale = panel.yScale = fitScale(g, kPanelW, kPanelH);
    panel.insert(e.makeImage("img/menu/level_panel.png", kPanelW, kPanelH)).name = "panel";
    auto& title = panel.insert(e.makeImage("img/menu/achievement_title.png", 160, 32));
    title.y = -kPanelH / 2 + 40;
    title.name = "achievement_title";
    auto& inner = panel.insert(e.makeImage("img/menu/level_panel_small.png", kInnerW, kInnerH));
    inner.y = kInnerY;
    inner.alpha = 0.5;

    // The window: a fixed holder clipped by the mask, the list moving inside it.
    auto& holder = panel.add<Group>();
    holder.y = kInnerY;
    // The scaled mask is 251 * 0.86, about 216 high, which is three rows of 72. Rows centred at
    // -72, 0 and 72 therefore fill the window exactly.
    holder.mask = Mask{.image = "img/mask.png", .width = 224, .height = 251, .scaleX = 1.65, .scaleY = 0.86};
    auto& area = holder.add<Rect>(kInnerW, kInnerH - 8, Color{0, 0, 0, 0});
    area.alpha = 0;
    // The area is fully transparent, so it has to be marked hit-testable to receive the drags.
    area.hitTestable = true;
    area.name = "achievement_list_area";
    area.onTouch = [this](Node&, const TouchEvent& ev) { return onList(ev); };
    auto& list = holder.add<Group>();
    list.name = "achievement_list";
    // Must be set before the loop below, since addCard puts its group into list_.
    list_ = list.ref<Group>();
    const auto entries = readEntries(e.assets().readText(GameData::kAchievementsFile));
    for (size_t i = 0; i < entries.size(); ++i) addCard(entries[i], i);

    auto& top = panel.insert(e.makeImage("img/menu/level_panel_shadow.png", kInnerW, 12));
    top.y = kInnerY - kInnerH / 2 + 6;
    auto& bottom = panel.insert(e.makeImage("img/menu/level_panel_shadow.png", kInnerW, 14));
    bottom.y = kInnerY + kInnerH / 2 - 7;
    bottom.yScale = -1;
    auto& track = panel.insert(e.makeImage("img/menu/level_scroll_track.png", 5, 200));
    track.x = kInnerW / 2 - 12;
    track.y = kInnerY;
    track.name = "scroll_track";
    // Centre of the thumb at its highest: the track's top edge plus half the thumb, 12 - 100 + 25
    // = -63. The 200 track less the 50 thumb leaves the 150 of kThumbTravel.
    thumbTop_ = track.y - 100 + 25;
    auto& thumb = panel.insert(e.makeImage("img/menu/level_scroll_bar.png", 5, 50));
    thumb.x = track.x;
    thumb.y = thumbTop_;
    thumb.name = "scroll_thumb";
    thumb_ = thumb.ref();

    auto& back = panel.insert(e.makeImage("img/menu/close_btn.png", 48, 48));
    back.x = kPanelW / 2 - 18;
    back.y = -kPanelH / 2 + 30;
    back.name = "back";
    back_ = std::make_unique<PressButton>(e, back, kPressGrow, [this] { close(); });
}

void AchievementMenu::addCard(const Entry& a, size_t index) {
    Engine& e = engine();
    auto c = std::make_unique<Card>();
    c->entry = a;
    auto& grp = list_.get()->add<Group>();
    // With the list at y 0, cards 0, 1 and 2 stand at -72, 0 and 72, the three visible rows.
    grp.y = -kRow + kRow * static_cast<double>(index);
    grp.name = "card_" + a.id;
    auto& pic = grp.insert(e.makeImage("img/menu/achievement_card.png", 256, 72));
    pic.x = kCardX;
    // The picture spans -160 to 96, so the texts run from -152 to 88, 8 units inside each edge.
    const double left = kCardX - 120, right = kCardX + 120;
    auto& req = addText(e, grp, a.req_str, 14, kWhite, left, -22, "Calibri.ttf", TextAlign::Left, 240);
    req.anchorX = 0;
    req.anchorY = 0;
    req.name = "req_" + a.id;
    addText(e, grp, "REWARD :", 13, kGold, left, 22, "Calibri.ttf", TextAlign::Left).anchorX = 0;
    auto& amount =
        addText(e, grp, std::to_string(a.reward), 14, kWhite, right - 28, 22, "SRF2.ttf", TextAlign::Right);
    amount.anchorX = 1;
    auto& icon = grp.insert(e.makeImage("img/menu/reward_" + a.reward_type + ".png", 24, 16));
    icon.x = right - 12;
    icon.y = 22;
    auto& btn = grp.insert(e.makeImage("img/menu/achievement_collect.png", 64, 72));
    btn.x = kSideX;
    btn.name = "collect_" + a.id;
    // The button's callbacks keep this pointer. It stays valid when cards_ grows because each Card
    // is a separate heap object that the vector only points to.
    Card* card = c.get();
    // A disabled button leaves the touch to the list beneath; collect buttons do not grow.
    makeButton(e, btn,
               ButtonSpec{.grow = 1,
                          .passThrough = [card] { return !card->enabled; },
                          .onTap =
                              [this, card] {
                                  collect(*card);
                                  deps_.audio.playSfx("tap");
                              }});
    auto& mark = grp.insert(e.makeImage("img/menu/achievement_collected.png", 64, 72));
    mark.x = kSideX;
    mark.greyscale = true;
    mark.visible = false;
    mark.name = "collected_" + a.id;
    c->group = grp.ref<Group>();
    c->picture = pic.ref();
    c->collect = btn.ref();
    c->collected = mark.ref();
    cards_.push_back(std::move(c));
}

void AchievementMenu::willShow(const nlohmann::json&) {
    deps_.popup.free();
    update();
}

void AchievementMenu::willHide() { deps_.popup.free(); }

// Rereads the badges for every card, so progress made since the last showing appears. Row, list
// and thumb are reset together because they describe the same position.
void AchievementMenu::update() {
    for (auto& c : cards_) setCard(*c, cardState(deps_.data.getBadges(), c->entry.id));
    row_ = 0;
    if (Group* l = list_.get()) l->y = 0;
    placeThumb(0, 0);
}

// State 0 greys picture and button, 1 enables the button, and any other value swaps the button for
// the collected mark. Button and mark share one place, so exactly one of them is visible.
void AchievementMenu::setCard(Card& c, int state) {
    Node* pic = c.picture.get();
    Node* btn = c.collect.get();
    Node* mark = c.collected.get();
    if (!pic || !btn || !mark) return;
    pic->greyscale = state == 0;
    c.enabled = state == 1;
    btn->visible = state == 0 || state == 1;
    btn->greyscale = state == 0;
    mark->visible = !btn->visible;
}

void AchievementMenu::collect(Card& c) {
    if (!c.enabled) return;
    // Cleared before anything is paid, so a second tap stops at the check above.
    c.enabled = false;
    if (Node* b = c.collect.get()) b->greyscale = true;
    GameData& data = deps_.data;
    // The stored badge decides, not the card. The badge becomes 2 before the grant, and both are
    // in place before save and the record write.
    if (data.getBadge(c.entry.id) != 1) return;
    data.updateBadge(c.entry.id, 2);
    // Any type other than "coin" is paid as gems.
    const bool coin = c.entry.reward_type == "coin";
    data.grant(Reward{.currency = coin ? Currency::coin : Currency::gem, .amount = c.entry.reward});
    data.save();
    deps_.records.write({RecordKey::badge, RecordKey::coin, RecordKey::gem}, "server data updated");
    // Outside a game the map may lie beneath and show the balances; only the currency that changed
    // is passed, the other stays empty.
    if (!deps_.vars.in_game)
        if (auto* map = engine().scenes().get<StageHud>("StageSelection"))
            map->updateHud(coin ? std::optional<int64_t>(data.getCoin()) : std::nullopt,
                           coin ? std::nullopt : std::optional<int64_t>(data.getGold()));
    if (Node* b = c.collect.get()) b->visible = false;
    if (Node* m = c.collected.get()) m->visible = true;
}

bool AchievementMenu::onList(const TouchEvent& e) {
    Group* list = list_.get();
    if (!list) return true;
    auto& input = engine().input();
    switch (e.phase) {
        case TouchPhase::Began:
            press_ = {e.x, e.y};
            // Keeps the grabbed point under the finger. With the list at -72 and a touch at local
            // 30 the offset is -102, so moving to local 10 puts the list at -92.
            dragOffset_ = list->y - list->parent()->contentToLocal({e.x, e.y}).y;
            input.setFocus(list->parent()->find("achievement_list_area"));
            return true;
        case TouchPhase::Moved: {
            const double y =
                std::clamp(list->parent()->contentToLocal({e.x, e.y}).y + dragOffset_, minY(), 0.0);
            // A slide still running from an earlier release would otherwise go on moving the list
            // against the finger.
            engine().tweens().cancelOwner(*list);
            list->y = y;
            placeThumb(y, 0);
            return true;
        }
        case TouchPhase::Ended:
        case TouchPhase::Cancelled: {
            input.setFocus(nullptr);
            const double d = std::abs(e.y - press_.y);
            if (d >= kPageMove) {
                const double y = list->y / kRow;
                // Rounds in the direction of the drag. Dragging up to -60 gives -0.83, floored to
                // -1, so row 1; dragging down from -144 to -90 gives -1.25, raised to -1, also row
                // 1. A drag shorter than kPageMove returns to the old row instead.
                row_ = static_cast<int>(std::abs(e.y < press_.y ? std::floor(y) : std::ceil(y)));
                row_ = std::clamp(row_, 0, std::max(0, static_cast<int>(cards_.size()) - 1));
                slideTo(row_, 200);
            } else {
                slideTo(row_, 50);
            }
            return true;
        }
    }
    return true;
}

// Row 3 puts the list at -216. The list takes listMs, while the thumb takes 200 ms in either case.
void AchievementMenu::slideTo(int row, double listMs) {
    Group* list = list_.get();
    if (!list) return;
    const double y = -kRow * row;
    engine().tweens().cancelOwner(*list);
    engine().tweens().to(*list, TweenSpec{.to = {{Prop::Y, y}}, .time = listMs});
    placeThumb(y, 200);
}

// A time of 0 places the thumb at once, as a drag needs; the cancel keeps an older slide from
// overwriting it.
void AchievementMenu::placeThumb(double y, double ms) {
    Node* t = thumb_.get();
    if (!t) return;
    const double target = thumbTop_ + thumbFor(y, cards_.size());
    engine().tweens().cancelOwner(*t);
    if (ms <= 0) t->y = target;
    else engine().tweens().to(*t, TweenSpec{.to = {{Prop::Y, target}}, .time = ms});
}

int AchievementMenu::cardState(const std::map<std::string, int>& badges, const std::string& id) {
    // An achievement the map does not know shows as collected.
    auto it = badges.find(id);
    return it == badges.end() ? 2 : it->second;
}

double AchievementMenu::thumbFor(double y, size_t n) {
    // With one card (or none) there is nothing to scroll: the thumb stays at the top.
    if (n <= 1) return 0;
    // With 5 cards and the list at -144 this is 150 * 144 / 288 = 75, half the travel.
    return kThumbTravel * std::abs(y) / (kRow * (static_cast<double>(n) - 1));
}

double AchievementMenu::listY() const {
    const Group* l = list_.get();
    return l ? l->y : 0;
}

double AchievementMenu::thumbOffset() const {
    const Node* t = thumb_.get();
    return t ? t->y - thumbTop_ : 0;
}

void AchievementMenu::close() {
    auto& scenes = engine().scenes();
    scenes.hideOverlay(kOverlayFadeMs);
    const bool collectable = deps_.data.getCollectBadge();
    // in_result is tested before in_game, so when both are set the result is shown again and
    // neither game nor kitchen timer is resumed here.
    if (deps_.vars.in_result) {
        if (auto* game = scenes.get<LevelScene>("Game")) {
            game->showResult(true);
            game->updateAchievement(collectable);
        }
    } else if (deps_.vars.in_game) {
        if (auto* game = scenes.get<LevelScene>("Game")) game->resume();
        if (auto* kitchen = scenes.get<KitchenPort>("Cooking")) kitchen->resumeTimer();
        if (auto* game = scenes.get<LevelScene>("Game")) game->updateAchievement(collectable);
    } else if (auto* map = scenes.get<StageHud>("StageSelection")) {
        map->updateAchievement(collectable);
    }
    deps_.audio.playSfx("tap");
}

}  // namespace wok
