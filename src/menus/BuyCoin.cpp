/*
 * Trades gems for coin packs in steps that each can stop the purchase. A tap on a card calls
 * exchange(), which refuses when gems are short and otherwise asks for confirmation; a yes leads
 * to pay(), which checks the balance again, moves both currencies, saves, refreshes the stage
 * screen's totals and writes the records. The packs read in create() are copied into the tap
 * callbacks, so no list of them is kept.
 */
#include "menus/BuyCoin.h"

#include "core/AppServices.h"
#include "core/AudioManager.h"
#include "core/GameData.h"
#include "core/InfoPopup.h"
#include "core/RecordWriter.h"
#include "menus/StageHud.h"

namespace wok {

namespace {
constexpr Color kBlack{0.1f, 0.06f, 0.04f, 1};
constexpr Color kWhite{1, 1, 1, 1};
// A callback that opens another popup waits until the panel has emptied itself.
constexpr double kSecondPopupMs = 200;
}  // namespace

std::string BuyCoin::confirmText(const CoinPackRecord& pack) {
    return "Confirm to buy\na pack of " + std::to_string(pack.value) + " shiny coins\nfor " +
           std::to_string(pack.price) + " gem(s)?";
}

void BuyCoin::create(const nlohmann::json&) {
    Engine& e = engine();
    const auto& g = e.geometry();
    std::vector<CoinPackRecord> packs;
    if (auto text = e.assets().readText(kCoinCostFile))
        if (auto p = parseCoinPacks(*text)) packs = std::move(*p);

    addDimLayer(view(), g);
    auto& panel = view().add<Group>();
    panel.name = "buy_panel";
    panel.x = g.visibleCenterX();
    panel.y = g.visibleCenterY();
    panel.xScale = panel.yScale = fitScale(g, kPanelW, kPanelH);
    panel_ = panel.ref<Group>();
    panel.insert(e.makeImage("img/menu/level_panel.png", kPanelW, kPanelH)).name = "panel";
    auto& title = panel.insert(e.makeImage("img/menu/buy_coins_title.png", 160, 40));
    title.y = -kPanelH / 2 + 30;
    title.name = "buy_title";
    // Extra packs in the table are ignored, a shorter table leaves places free, and an unreadable
    // one leaves just the panel and its close button.
    const size_t shown = std::min(packs.size(), static_cast<size_t>(kCoinPacks));
    // Two columns filled row by row: packs 0 and 1 go to (-75, -52) and (75, -52), packs 2 and 3
    // to (-75, 88) and (75, 88).
    for (size_t i = 0; i < shown; ++i)
        addCard(packs[i], static_cast<int>(i) + 1, (i % 2 == 0 ? -0.5 : 0.5) * kColumnGap,
                -52 + (i / 2) * kRowGap);
    auto& close = panel.insert(e.makeImage("img/menu/close_btn.png", 48, 48));
    close.x = kPanelW / 2 - 24;
    close.y = -kPanelH / 2 + 26;
    close.name = "close";
    buttons_.push_back(std::make_unique<PressButton>(e, close, kPressGrow, [this] {
        engine().scenes().hideOverlay(kOverlayFadeMs);
        deps_.audio.playSfx("tap");
    }));
}

void BuyCoin::willShow(const nlohmann::json&) { deps_.popup.free(); }
void BuyCoin::willHide() { deps_.popup.free(); }

void BuyCoin::addCard(const CoinPackRecord& pack, int index, double x, double y) {
    Engine& e = engine();
    auto& card = panel_.get()->add<Group>();
    card.x = x;
    card.y = y;
    auto& bg = card.insert(e.makeImage("img/menu/buy_card.png", 136, 120));
    bg.name = "coin_" + std::to_string(index);
    auto& ico = card.insert(e.makeImage("img/menu/buy_coins_ico.png", 64, 64));
    ico.y = -26;
    addText(e, card, "+" + std::to_string(pack.value), 18, kBlack, 0, 14, "SRF2.ttf").name = "value";
    auto& btn = card.insert(e.makeImage("img/menu/buy_btn.png", 104, 32));
    btn.y = 40;
    auto& gem = card.insert(e.makeImage("img/menu/reward_gem.png", 24, 16));
    gem.x = -24;
    gem.y = 40;
    addText(e, card, std::to_string(pack.price), 18, kWhite, 10, 40, "SRF2.ttf").name = "price";
    // The whole card takes the tap; it does not grow.
    buttons_.push_back(std::make_unique<PressButton>(e, bg, 1, [this, pack] {
        exchange(pack);
        deps_.audio.playSfx("chaching");
    }));
}

// Builds the shared popup in this scene's view if it has no group yet, and raises it so the panel
// does not cover it.
InfoPopup& BuyCoin::popup() {
    InfoPopup& p = deps_.popup;
    if (!p.group()) p.create(view());
    p.group()->toFront();
    return p;
}

void BuyCoin::exchange(const CoinPackRecord& pack) {
    // getGold() is the gem balance, the currency pay() spends. A price equal to the balance
    // passes: 5 gems buy a pack that costs 5.
    if (pack.price > deps_.data.getGold()) {
        popup().ok("alert", "No enough Gems!");
        return;
    }
    popup().yesno("buy_coin", confirmText(pack), [this, pack] { pay(pack); });
}

void BuyCoin::pay(const CoinPackRecord& pack) {
    GameData& data = deps_.data;
    // The gems are read again: they may have changed while the question was up.
    const int64_t gems = data.getGold();
    if (pack.price > gems) {
        // pay() runs as the answer to the yes/no question, so the alert must wait until that popup
        // has finished closing.
        engine().timers().after(
            kSecondPopupMs, [this] { popup().ok("alert", "No enough Gems!"); }, lifeToken());
        return;
    }
    // Both sides of the exchange are applied before the single save, so the saved state holds the
    // coins together with their price.
    data.grant(Reward{.currency = Currency::coin, .amount = pack.value});
    data.spend(Currency::gem, pack.price);
    data.save();
    if (auto* map = engine().scenes().get<StageHud>("StageSelection"))
        map->updateHud(data.getCoin(), data.getGold());
    deps_.records.write({RecordKey::coin, RecordKey::gem});
}

}  // namespace wok
