/*
 * Reads the reward table once in create(), then turns a streak day into a row of cards and a
 * credit to the player's balance. A day passed to willShow() runs through update(), which picks
 * the table entries, has addCard() draw them, then grants, saves and records the reward. The stage
 * screen's totals are left alone until close(), so they change as the overlay goes away.
 */
#include "menus/BonusMenu.h"

#include <algorithm>

#include "core/AppServices.h"
#include "core/AudioManager.h"
#include "core/GameData.h"
#include "core/InfoPopup.h"
#include "core/RecordWriter.h"
#include "menus/StageHud.h"

namespace wok {

namespace {
constexpr Color kInk{0.24f, 0.13f, 0.06f, 1};
constexpr Color kWhite{1, 1, 1, 1};
}  // namespace

void BonusMenu::create(const nlohmann::json&) {
    Engine& e = engine();
    const auto& g = e.geometry();
    if (auto text = e.assets().readText(kBonusFile))
        if (auto r = parseBonusRewards(*text)) rewards_ = std::move(*r);

    addDimLayer(view(), g);
    auto& panel = view().add<Group>();
    panel.name = "bonus_panel";
    panel.x = g.visibleCenterX();
    panel.y = g.visibleCenterY();
    const double s = fitScale(g, kPanelW, kPanelH);
    panel.xScale = panel.yScale = s;
    panel_ = panel.ref<Group>();
    panel.insert(e.makeImage("img/menu/level_panel.png", kPanelW, kPanelH)).name = "panel";
    auto& title = panel.insert(e.makeImage("img/menu/bonus_menu_title.png", 144, 48));
    title.y = -kPanelH / 2 + 34;
    title.name = "bonus_title";
    addText(e, panel, "Come back tomorrow\nfor another bonus!", 18, kInk, 0, -kPanelH / 2 + 0.83 * kPanelH)
        .name = "bonus_note";
    cards_ = panel.add<Group>().ref<Group>();
    auto& close = panel.insert(e.makeImage("img/menu/close_btn.png", 48, 48));
    close.x = kPanelW / 2 - 24;
    close.y = -kPanelH / 2 + 26;
    close.name = "close";
    closeBtn_ = std::make_unique<PressButton>(e, close, kPressGrow, [this] { this->close(); });
}

void BonusMenu::willShow(const nlohmann::json& params) {
    deps_.popup.free();
    // Without an integer "day" this show builds no cards and credits nothing.
    if (params.contains("day") && params["day"].is_number_integer()) update(params["day"].get<int>());
}

void BonusMenu::willHide() { deps_.popup.free(); }

void BonusMenu::update(int day) {
    Group* cards = cards_.get();
    // An unread or short table, or a day below 1, ends here before any credit; the indexing below
    // relies on at least kBonusEntries rewards.
    if (!cards || rewards_.size() < static_cast<size_t>(kBonusEntries) || day < 1) return;
    // Past the end of the table the last entry repeats while the labels keep counting: with N
    // entries, day N + 2 shows entry N four times, labelled N + 2 to N + 5.
    const int e = std::min(day, kBonusEntries);
    cards->clear();
    // Panel coordinates run from the centre, so x0 is -240 + 91.2 = -148.8 and the last card lands
    // at 151.2.
    const double x0 = -kPanelW / 2 + 0.19 * kPanelW;
    addCard(rewards_[e - 1], day, true, x0);
    for (int i = 1; i <= 3; ++i)
        addCard(rewards_[std::min(e + i, kBonusEntries) - 1], day + i, false, x0 + i * kCardGap);

    const BonusRewardRecord& r = rewards_[e - 1];
    GameData& data = deps_.data;
    const bool coin = r.type == "coin";
    data.grant(Reward{.currency = coin ? Currency::coin : Currency::gem, .amount = r.value});
    data.save();
    if (coin) deps_.records.write({RecordKey::coin});
    else deps_.records.write({RecordKey::gem});
}

void BonusMenu::addCard(const BonusRewardRecord& r, int dayLabel, bool today, double x) {
    Engine& e = engine();
    auto& card = cards_.get()->add<Group>();
    card.name = today ? "bonus_today" : "bonus_day_" + std::to_string(dayLabel);
    card.x = x;
    auto& pic =
        card.insert(e.makeImage(std::string("img/menu/bonus_card_") + (today ? "1" : "2") + ".png", 128, 96));
    // The type is part of the picture's name: "coin" loads buy_coins_ico.png.
    auto& icon = card.insert(e.makeImage("img/menu/buy_" + r.type + "s_ico.png", 96, 96));
    icon.y = -12;
    icon.xScale = icon.yScale = 0.8;
    pic.greyscale = icon.greyscale = !today;
    addText(e, card, "+" + std::to_string(r.value), 18, kWhite, 0, 30, "SRF2.ttf").name = "amount";
    addText(e, card, "Day " + std::to_string(dayLabel), 18, kInk, 0, -62, "SRF2.ttf").name = "label";
}

void BonusMenu::close() {
    if (auto* map = engine().scenes().get<StageHud>("StageSelection"))
        map->updateHud(deps_.data.getCoin(), deps_.data.getGold());
    engine().scenes().hideOverlay(kOverlayFadeMs);
    deps_.audio.playSfx("tap");
}

}  // namespace wok
