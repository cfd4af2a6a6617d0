/*
 * Sells ingredients and their upgrades on one page and equipment on a second. create() builds the
 * cards, and update() brings them in line with the game data whenever the shop is about to show
 * and after an ingredient is bought. A tap goes to purchase(), which compares price and balance
 * and asks the player; a yes leads to confirmIngredient() or confirmEquipment(), which check the
 * balance again, change and save the game data and pass the changed keys to the record writer.
 * cards_, indexed by element number minus one, links these steps, and pointer_ carries the arrow's
 * place from update() to showGuide().
 */
#include "menus/Shop.h"

#include <cmath>

#include "core/Button.h"
#include "core/JsonNumber.h"
#include "core/Utils.h"
#include "menus/StageSelection.h"

namespace wok {

namespace {
constexpr double kPanelW = 480, kPanelH = 360;
constexpr Color kText{0.23f, 0.13f, 0.09f, 1};
constexpr Color kOwned{0.16f, 0.36f, 0.85f, 1};

// The purchase at `index` (an ingredient's owned level; 0 for equipment), or an empty one.
const ShopStep& stepAt(const ShopItemRecord& item, int index) {
    // Static, so that the reference returned for an index out of range stays valid after the call.
    static const ShopStep none;
    if (index < 0 || static_cast<size_t>(index) >= item.steps.size()) return none;
    return item.steps[static_cast<size_t>(index)];
}
}  // namespace

Shop::Shop(MenuContext& ctx) : ctx_(ctx) {}

// The popup is shared and is freed whenever the shop shows or hides, so it is built in this view
// on demand. Bringing it to the front keeps it above the cards and the money bar.
InfoPopup& Shop::popup() {
    InfoPopup& p = ctx_.popup;
    if (!p.group()) p.create(view());
    p.group()->toFront();
    return p;
}

// Anything but the exact word "coin" counts as gems.
Currency Shop::currencyOf(const std::string& type) const {
    return type == "coin" ? Currency::coin : Currency::gem;
}

void Shop::create(const nlohmann::json&) {
    Engine& e = ctx_.engine;
    const auto& g = e.geometry();
    const double cx = g.contentCenterX(), cy = g.contentCenterY();
    auto& shade = addScreenShade(view(), g, Color{0, 0, 0, 1});
    shade.alpha = 0.5;
    shade.name = "shop_bg";
    shade.onTouch = [](Node&, const TouchEvent&) { return true; };
    auto& panel = view().insert(e.makeImage("img/menu/level_panel.png", kPanelW, kPanelH));
    panel.x = cx;
    panel.y = cy;
    panel.onTouch = [](Node&, const TouchEvent&) { return true; };
    auto& title = view().insert(e.makeImage("img/menu/shop_title.png", 176, 32));
    title.x = cx;
    // Under the money bar, which stands at the top of the screen.
    title.y = cy - 100;

    const double gridTop = cy - 24;
    // Both pages are built up front and turn() merely flips their visibility. The first starts out
    // shown, which fits the hidden "prev" button below.
    for (int p = 0; p < 2; ++p) {
        auto& page = view().add<Group>();
        page.name = "shop_page_" + std::to_string(p + 1);
        page.visible = p == 0;
        pages_[p] = page.ref<Group>();
    }
    const auto& items = ctx_.shop.data();
    for (int el = 1; el <= kIngredients + kEquipment; ++el) {
        // Slots count from 0 on each page and fill rows of three: slot 4 has column 4 % 3 - 1 = 0,
        // the middle one, and row 4 / 3 = 1, the second.
        const int slot = el <= kIngredients ? el - 1 : el - 1 - kIngredients;
        const Point where{cx + (slot % 3 - 1) * kColumnGap, gridTop + (slot / 3) * kRowGap};
        // When the shop list is shorter than the grid, the cards left over are not built. Their
        // `group` stays null, which update() tests before it touches a card's nodes.
        if (static_cast<size_t>(el) > items.size()) continue;
        buildCard(cards_[el - 1], el, where, *pages_[el <= kIngredients ? 0 : 1].get());
    }

    auto control = [&](const char* file, const char* name, double x, double y, double w, double h) -> Image& {
        auto& b = view().insert(e.makeImage(file, w, h));
        b.x = x;
        b.y = y;
        b.name = name;
        return b;
    };
    auto& close = control("img/menu/close_btn.png", "close", cx + kPanelW / 2 - 24, cy - 112, 48, 48);
    makeButton(e, close, ButtonSpec{.onTap = [this] {
                   ctx_.engine.scenes().hideOverlay(kFadeMs);
                   // In a level, closing the shop calls init(), the call that PauseMenu uses for a
                   // restart, and not resume().
                   if (ctx_.vars.in_game)
                       if (LevelScene* g = ctx_.game()) g->init();
                   ctx_.audio.playSfx("tap");
               }});
    auto& next =
        control("img/menu/level_next.png", "next", cx + kPanelW / 2 - 22, gridTop + kRowGap / 2, 32, 48);
    makeButton(e, next, ButtonSpec{.onTap = [this] {
                   turn(2);
                   ctx_.audio.playSfx("tap");
               }});
    next_ = next.ref<Image>();
    auto& prev =
        control("img/menu/level_back.png", "prev", cx - kPanelW / 2 + 22, gridTop + kRowGap / 2, 32, 48);
    makeButton(e, prev, ButtonSpec{.onTap = [this] {
                   turn(1);
                   ctx_.audio.playSfx("tap");
               }});
    prev.visible = false;
    prev_ = prev.ref<Image>();

    auto& money = view().add<Group>();
    money.name = "shop_money";
    money.x = g.visibleCenterX();
    money.y = g.screenOriginY() + 0.4 * 48;
    money_ = money.ref<Group>();
    auto& coin = money.insert(e.makeImage("img/hud/coin.png", 136, 48));
    coin.x = -72;
    auto& coinText = money.insert(e.makeText("0", TextStyle{.font = "SRF2.ttf", .size = 18}));
    coinText.x = -60;
    coinText.name = "shop_coin_text";
    coinText_ = coinText.ref<Text>();
    auto& gem = money.insert(e.makeImage("img/hud/diamond.png", 112, 48));
    gem.x = 84;
    auto& gemText = money.insert(e.makeText("0", TextStyle{.font = "SRF2.ttf", .size = 18}));
    gemText.x = 96;
    gemText.name = "shop_gem_text";
    gemText_ = gemText.ref<Text>();

    std::vector<int> frames;
    for (int f = 1; f <= 10; ++f) frames.push_back(f);
    auto arrow =
        e.makeSprite("guide", {Sequence{.name = "ARROW", .frames = frames, .time = 500, .loopCount = 0}});
    arrow->setSequence("ARROW");
    arrow->anchorY = 1;
    arrow->xScale = arrow->yScale = 0.6;
    arrow->visible = false;
    arrow->pause();
    arrow->name = "shop_arrow";
    // The arrow is a child of the first page, so it shares the coordinates of the card groups,
    // from which pointer_ is taken, and it disappears with that page. It stays hidden and paused
    // until it is needed.
    arrow_ = pages_[0].get()->insert(std::move(arrow)).ref<Sprite>();
}

// Builds one card and keeps references to the nodes that change later. An ingredient's price and
// text are left blank because they depend on the owned level and update() fills them in. Equipment
// has a single step, so its price, text and currency icon are set here.
void Shop::buildCard(Card& c, int element, Point at, Node& page) {
    Engine& e = ctx_.engine;
    const auto& item = ctx_.shop.data()[static_cast<size_t>(element - 1)];
    const bool ingredient = element <= kIngredients;
    c.element = element;
    c.id = item.id;
    // purchase() chooses its question by this name. Equipment keeps "buy_item", while update()
    // switches an ingredient between "buy" and "upgrade".
    c.tapName = ingredient ? "buy" : "buy_item";
    auto& g = page.add<Group>();
    g.x = at.x;
    g.y = at.y;
    g.name = "card_" + c.id;
    c.group = g.ref<Group>();
    auto& bg = g.insert(e.makeImage("img/menu/shop_card.png", kCardW, kCardH));
    bg.name = "card_" + c.id + "_bg";
    auto& pic = g.insert(e.makeImage("img/shop/" + c.id + ".png", 56, 56));
    pic.y = -kCardH / 2 + 32;
    c.picture = pic.ref<Image>();
    auto& info =
        g.insert(e.makeText("", TextStyle{.font = "Calibri.ttf", .size = 10, .boxWidth = kCardW - 12}));
    info.y = 12;
    info.fill = kText;
    c.info = info.ref<Text>();
    auto& buy = g.insert(e.makeImage("img/menu/shop_buy.png", 104, 28));
    buy.y = kCardH / 2 - 16;
    c.buy = buy.ref<Image>();
    auto& up = g.insert(e.makeImage("img/menu/shop_upgrade.png", 104, 28));
    // Both pictures share one place, so at most one of them may be visible at a time.
    up.y = buy.y;
    up.visible = false;
    c.upgrade = up.ref<Image>();
    auto& price = g.insert(e.makeText("", TextStyle{.font = "SRF2.ttf", .size = 13}));
    price.anchorX = 0;
    price.x = -8;
    price.y = buy.y - 1;
    price.fill = Color{1, 1, 1, 1};
    c.price = price.ref<Text>();
    auto& coin = g.insert(e.makeImage("img/menu/reward_coin.png", 24, 16));
    coin.x = 40;
    coin.y = buy.y - 1;
    c.coin = coin.ref<Image>();
    auto& gem = g.insert(e.makeImage("img/menu/reward_gem.png", 24, 16));
    gem.x = 40;
    gem.y = buy.y - 1;
    c.gem = gem.ref<Image>();
    auto& owned = g.insert(e.makeText("", TextStyle{.font = "SRF2.ttf", .size = 14}));
    owned.y = buy.y;
    owned.fill = kOwned;
    c.owned = owned.ref<Text>();
    if (!ingredient) {
        const ShopStep& step = stepAt(item, 0);
        price.setText(step.price);
        info.setText(step.info);
        const bool isCoin = currencyOf(step.priceType) == Currency::coin;
        coin.visible = isCoin;
        gem.visible = !isCoin;
    }
    const int idx = element - 1;
    // The card's background is the button; the buy and upgrade pictures have no handler of their
    // own. `enabled` is read at touch time, so update() can switch a card on or off without making
    // the button again.
    makeButton(e, bg,
               ButtonSpec{.grow = 1,
                          .deaf = [this, idx] { return !cards_[idx].enabled; },
                          .onTap = [this, idx] { purchase(cards_[idx]); }});
}

// Gives a copy of what a card shows at the moment. `element` counts from 1 and must lie within the
// grid, as it is not checked; a node that is gone reads as empty text or false.
Shop::CardView Shop::card(int element) const {
    const Card& c = cards_[element - 1];
    CardView v;
    v.tapName = c.tapName;
    v.price = c.price.get() ? c.price.get()->text() : "";
    v.info = c.info.get() ? c.info.get()->text() : "";
    v.owned = c.owned.get() ? c.owned.get()->text() : "";
    v.buy = c.buy.get() && c.buy.get()->visible;
    v.upgrade = c.upgrade.get() && c.upgrade.get()->visible;
    v.coinIcon = c.coin.get() && c.coin.get()->visible;
    v.gemIcon = c.gem.get() && c.gem.get()->visible;
    v.enabled = c.enabled;
    v.grey = c.buy.get() && c.buy.get()->greyscale;
    return v;
}

// Draws each ingredient by its owned level: from 4 up it is finished, from 1 to 3 it offers an
// upgrade, and at 0 it can be bought or is still locked. Equipment is touched only once it is
// owned, since buildCard() has already drawn the unowned look.
void Shop::update() {
    GameData& d = ctx_.data;
    const auto& items = ctx_.shop.data();
    for (int el = 1; el <= kIngredients && static_cast<size_t>(el) <= items.size(); ++el) {
        Card& c = cards_[el - 1];
        if (!c.group) continue;
        const auto& item = items[static_cast<size_t>(el - 1)];
        const int L = d.getIngredient(c.id);
        c.level = L;
        Image &buy = *c.buy.get(), &up = *c.upgrade.get(), &pic = *c.picture.get();
        buy.greyscale = pic.greyscale = false;
        if (L >= 4) {
            buy.visible = up.visible = c.coin.get()->visible = c.gem.get()->visible = false;
            c.price.get()->setText("");
            c.info.get()->setText("Max Upgrade");
            c.enabled = false;
            // Skips the price lookup below, which would turn a currency icon on again.
            continue;
        }
        if (L >= 1) {
            up.visible = true;
            buy.visible = false;
            c.tapName = "upgrade";
            c.enabled = true;
        } else {
            buy.visible = true;
            up.visible = false;
            c.tapName = "buy";
            // An item with `unlock` 5 stays grey and deaf while vars.level is 4 and opens at 5. It
            // still gets its price and text below.
            if (ctx_.vars.level < item.unlock) {
                buy.greyscale = pic.greyscale = true;
                c.enabled = false;
            } else {
                c.enabled = true;
                const Group& g = *c.group.get();
                // Each unlocked ingredient not yet owned overwrites this, so the arrow's place
                // ends up at the last of them in list order.
                pointer_ = Point{g.x, g.y - kPointerRaise * kCardH};
            }
        }
        // The owned level is also the index of the next purchase: at level 2 the card offers
        // steps[2], the third entry.
        const ShopStep& step = stepAt(item, L);
        const bool isCoin = currencyOf(step.priceType) == Currency::coin;
        c.coin.get()->visible = isCoin;
        c.gem.get()->visible = !isCoin;
        c.price.get()->setText(step.price);
        c.info.get()->setText(step.info);
    }
    for (int el = kIngredients + 1; el <= kIngredients + kEquipment; ++el) {
        Card& c = cards_[el - 1];
        if (!c.group || d.getEquipment(c.id) == 0) continue;
        c.buy.get()->visible = false;
        c.owned.get()->setText("OWNED");
        c.price.get()->setText("");
        c.coin.get()->visible = c.gem.get()->visible = false;
        c.enabled = false;
    }
}

void Shop::willShow(const nlohmann::json& params) {
    ctx_.popup.free();
    // update() has to run before showGuide(), which does nothing while pointer_ is unset.
    update();
    showMoney(params.value("showMoney", true));
    if (params.value("showGuide", false)) showGuide();
}

void Shop::willHide() { ctx_.popup.free(); }

// The numbers are read when the bar is shown and do not follow later changes, so a purchase in a
// level calls this again through refreshBalances().
void Shop::showMoney(bool show) {
    Group* m = money_.get();
    if (!m) return;
    m->visible = show;
    if (!show) return;
    coinText_.get()->setText(std::to_string(ctx_.data.getCoin()));
    // The balance called gold in the game data is the one shown, compared and spent as gems.
    gemText_.get()->setText(std::to_string(ctx_.data.getGold()));
}

void Shop::showGuide() {
    Sprite* a = arrow_.get();
    if (!a || !pointer_) return;
    a->x = pointer_->x;
    a->y = pointer_->y;
    a->toFront();
    a->visible = true;
    a->play();
}

bool Shop::arrowShown() const {
    const Sprite* a = arrow_.get();
    return a && a->visible && a->isPlaying();
}

// Pages count from 1 here, while pages_ counts from 0. Each page shows just the button that leads
// to the other.
void Shop::turn(int page) {
    page_ = page;
    pages_[0].get()->visible = page == 1;
    pages_[1].get()->visible = page == 2;
    next_.get()->visible = page == 1;
    prev_.get()->visible = page == 2;
    Sprite* a = arrow_.get();
    if (!a || !pointer_) return;
    if (page == 2) {
        a->visible = false;
        a->pause();
    } else {
        a->visible = true;
        a->play();
    }
}

void Shop::alert(Currency cur) {
    popup().ok("alert", cur == Currency::coin ? "No enough Coins!" : "No enough Gems!");
}

void Shop::purchase(Card& c) {
    ctx_.audio.playSfx("chaching");
    const auto& item = ctx_.shop.data()[static_cast<size_t>(c.element - 1)];
    const bool ingredient = c.element <= kIngredients;
    const Currency cur = currencyOf(stepAt(item, ingredient ? c.level : 0).priceType);
    // The price is read back from the card's own text, so the sum compared and later spent is the
    // one the player saw.
    const int64_t price =
        static_cast<int64_t>(std::llround(jsonNumber(nlohmann::json(c.price.get()->text())).value_or(0)));
    const int64_t balance = cur == Currency::coin ? ctx_.data.getCoin() : ctx_.data.getGold();
    // A price equal to the balance goes through: with 100 coins an item for 100 can be bought, and
    // one for 101 brings the alert instead of the question.
    if (price > balance) {
        alert(cur);
        return;
    }
    const std::string info = c.info.get()->text();
    std::string message;
    if (c.tapName == "buy")
        message = info.empty() ? "Confirm to buy this item?" : "Confirm to buy this item?\n(" + info + ")";
    else if (c.tapName == "upgrade") message = "Confirm to upgrade this item?\n(" + info + ")";
    else message = "Confirm to buy this item?\n(" + info + ")";
    // The answer comes after this method has returned, so the lambda takes copies. The price asked
    // about is the one charged, even if the card's text changes meanwhile.
    const int element = c.element;
    popup().yesno("buy_item", message, [this, element, cur, price] {
        if (element <= kIngredients) confirmIngredient(element, cur, price);
        else confirmEquipment(element, cur, price);
    });
}

void Shop::confirmIngredient(int element, Currency cur, int64_t price) {
    Card& c = cards_[element - 1];
    GameData& d = ctx_.data;
    // The balance may have changed while the question was up.
    if (cur == Currency::coin ? price > d.getCoin() : price > d.getGold()) {
        // The alert uses the same shared popup as the question, so it is opened from a timer,
        // after the question's callback has returned. The life token goes along because the lambda
        // holds `this`.
        ctx_.engine.timers().after(
            200, [this, cur] { alert(cur); }, lifeToken());
        return;
    }
    // c.level is the level that update() last read, so an ingredient at 1 goes to 2. The new level
    // and the payment are both set before save(), so that one save stores them together.
    d.updateIngredient(c.id, c.level + 1);
    d.spend(cur, price);
    d.save();
    if (Sprite* a = arrow_.get()) {
        a->visible = false;
        a->pause();
    }
    // Must be cleared before update(), which sets it only if an unlocked ingredient is still
    // unowned. Otherwise it would go on pointing at the card just bought.
    pointer_.reset();
    // Blanks the card and makes it deaf until update() at the end draws the next upgrade or the
    // finished state.
    c.buy.get()->visible = c.upgrade.get()->visible = c.coin.get()->visible = c.gem.get()->visible = false;
    c.price.get()->setText("");
    c.enabled = false;
    ctx_.records.write({RecordKey::coin, RecordKey::gem, RecordKey::ingredient});
    refreshBalances();
    update();
}

// Equipment has no levels, so 1 simply marks it as owned. The card is given its final look right
// here, the same one update() draws for owned equipment, so no full redraw is needed.
void Shop::confirmEquipment(int element, Currency cur, int64_t price) {
    Card& c = cards_[element - 1];
    GameData& d = ctx_.data;
    // The balance may have changed while the question was up.
    if (cur == Currency::coin ? price > d.getCoin() : price > d.getGold()) {
        ctx_.engine.timers().after(
            200, [this, cur] { alert(cur); }, lifeToken());
        return;
    }
    d.updateEquipment(c.id, 1);
    d.spend(cur, price);
    d.save();
    c.buy.get()->visible = c.coin.get()->visible = c.gem.get()->visible = false;
    c.price.get()->setText("");
    c.owned.get()->setText("OWNED");
    c.enabled = false;
    refreshBalances();
    ctx_.records.write({RecordKey::coin, RecordKey::gem, RecordKey::equipment});
}

// In a level the shop's own money bar shows the new balances. Elsewhere they go to the stage map's
// display, if that scene is loaded, and the shop's bar is left as it is.
void Shop::refreshBalances() {
    if (ctx_.vars.in_game) {
        showMoney(true);
        return;
    }
    if (auto* map = ctx_.engine.scenes().get<StageSelection>(StageSelection::kName))
        map->updateHud(ctx_.data.getCoin(), ctx_.data.getGold());
}

}  // namespace wok
