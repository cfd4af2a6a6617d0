/*
 * Drives the daily bonus overlay and the coin shop through a test host and checks what the player
 * sees and what gets stored. A fresh host starts at 100 coins and 2 gems; a test opens an overlay,
 * taps nodes by name and advances host time so that fades can end. Results are read from the live
 * game data, from a second launch over the same store and from the writes sent to the server.
 * Login has to come before the bonus overlay is shown, because the reward is credited as it opens.
 */
#include <gtest/gtest.h>

#include "menus/BonusMenu.h"
#include "menus/BuyCoin.h"
#include "overlays_fixture.h"
#include "support/NextLaunch.h"

using namespace wok;
using namespace wok::overlays_test;

namespace {

// The scene factories capture this, so an instance has to stay where it was built: a copy would
// leave them pointing at the first object.
struct Overlays : OverlayHost {
    Overlays() {
        auto& sm = host.engine.scenes();
        sm.registerScene(BonusMenu::kName, [this] { return std::make_unique<BonusMenu>(deps()); });
        sm.registerScene(BuyCoin::kName, [this] { return std::make_unique<BuyCoin>(deps()); });
    }
    // Runs the host for 500 ms after the request, so callers can read nodes and tap at once.
    // Without params an empty JSON object is passed, which is how the coin shop is opened.
    void show(const char* name, nlohmann::json params = nlohmann::json::object()) {
        host.engine.scenes().showOverlay(name,
                                         SceneOptions{.fadeMs = kOverlayFadeMs, .params = std::move(params)});
        host.advance(500);
    }
    std::string overlay() { return host.engine.scenes().overlayName(); }
};

}  // namespace

TEST(BonusMenu, CardsAndCreditByStreakDay) {
    // The shipped rewards: 50, 80, 120 coins, 1 gem, 180, 240 coins, 2 gems, 400 coins; 150 coins from day 9.
    const struct {
        int day;
        const char* labels[4];
        const char* amounts[4];
        // Totals after the credit, not the reward itself: day 1 turns 100 coins into 150 and
        // leaves 2 gems, day 4 leaves the coins and makes 3 gems.
        int64_t coin, gem;
        const char* written;
    } cases[] = {
        {1, {"Day 1", "Day 2", "Day 3", "Day 4"}, {"+50", "+80", "+120", "+1"}, 150, 2, "coin=150"},
        {4, {"Day 4", "Day 5", "Day 6", "Day 7"}, {"+1", "+180", "+240", "+2"}, 100, 3, "gem=3"},
        {7, {"Day 7", "Day 8", "Day 9", "Day 10"}, {"+2", "+400", "+150", "+150"}, 100, 4, "gem=4"},
        {9, {"Day 9", "Day 10", "Day 11", "Day 12"}, {"+150", "+150", "+150", "+150"}, 250, 2, "coin=250"},
        {30, {"Day 30", "Day 31", "Day 32", "Day 33"}, {"+150", "+150", "+150", "+150"}, 250, 2, "coin=250"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.day);
        Overlays f;
        f.loggedIn();
        f.show(BonusMenu::kName, {{"day", c.day}});
        // Today's card sits in the same row as the next three, so its parent gives all four, with
        // child order as day order.
        Node* cards = f.host.find("bonus_today")->parent();
        ASSERT_EQ(cards->numChildren(), 4u);
        for (size_t i = 0; i < 4; ++i) {
            Node& card = cards->child(i);
            EXPECT_EQ(dynamic_cast<Text*>(card.find("label"))->text(), c.labels[i]);
            EXPECT_EQ(dynamic_cast<Text*>(card.find("amount"))->text(), c.amounts[i]);
            EXPECT_EQ(card.child(0).greyscale, i > 0);  // upcoming days are grey
            EXPECT_EQ(dynamic_cast<Image&>(card.child(0)).file(),
                      i == 0 ? "img/menu/bonus_card_1.png" : "img/menu/bonus_card_2.png");
        }
        EXPECT_EQ(f.data.getCoin(), c.coin);
        EXPECT_EQ(f.data.getGold(), c.gem);
        {
            wok::testing::NextLaunch next{f.store, f.creds, f.host.assets};
            EXPECT_EQ(next.data.getCoin(), c.coin) << "saved";
            EXPECT_EQ(next.data.getGold(), c.gem);
        }
        // One write, naming just the currency that changed: day 4 sends gem=3 and no coin entry.
        EXPECT_EQ(f.recordWrites(), (std::vector<std::vector<std::string>>{{c.written}}));
        EXPECT_EQ(f.app.debugLines().back(), "server data update");
    }
}

TEST(BonusMenu, LayoutAndCloseBringsTheMapUpToDate) {
    Overlays f;
    f.show(BonusMenu::kName, {{"day", 2}});
    const Node* panel = f.host.find("bonus_panel");
    const Bounds pb = f.host.find("panel")->contentBounds();
    const Bounds today = f.host.find("bonus_today")->child(0).contentBounds();
    EXPECT_NEAR((today.xMin + today.xMax) / 2, pb.xMin + 0.19 * pb.width(), 0.5);
    EXPECT_NEAR((today.yMin + today.yMax) / 2, f.host.engine.geometry().visibleCenterY(), 0.5);
    const Bounds next = f.host.find("bonus_day_3")->child(0).contentBounds();
    // With today at day 2, bonus_day_3 is the neighbouring card. Cards are 100 units apart inside
    // the panel, so the panel's scale is needed to compare with screen bounds.
    EXPECT_NEAR(next.xMin - today.xMin, 100 * panel->xScale, 0.5);
    // Not logged in: the write fails and only logs.
    EXPECT_EQ(f.app.debugLines().back(), "server data failed to update");
    // Day 2 pays 80 on top of 100. The local credit stands even though the server write failed.
    EXPECT_EQ(f.data.getCoin(), 180);

    ASSERT_TRUE(f.host.tap("bg"));
    // The background takes the tap but does not dismiss the overlay.
    EXPECT_EQ(f.overlay(), BonusMenu::kName);
    ASSERT_TRUE(f.host.tap("close"));
    // The map is refreshed by the tap itself, before any fade time has passed.
    EXPECT_EQ(f.map->calls, (std::vector<std::string>{"updateHud(180,2)"}));
    EXPECT_EQ(f.played("tap"), 1);
    f.host.advance(450);
    EXPECT_EQ(f.overlay(), "");
}

TEST(BuyCoin, ExchangeTable) {
    const struct {
        const char* name;
        int64_t gems;
        const char* card;
        const char* popupTitle;
        // Starting from 100 coins, coin_1 gives 100 for 1 gem, coin_2 600 for 5 and coin_4 3500
        // for 25. coin_3 costs more than 9 gems, so both totals stay.
        int64_t coinAfter, gemAfter;
    } cases[] = {
        {"cheapest pack", 2, "coin_1", "buy_coin", 200, 1},
        {"price equal to the gems", 5, "coin_2", "buy_coin", 700, 0},
        {"too few gems", 9, "coin_3", "alert", 100, 9},
        {"biggest pack", 30, "coin_4", "buy_coin", 3600, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Overlays f;
        f.loggedIn();
        f.data.updateGold(c.gems);
        f.show(BuyCoin::kName);
        ASSERT_TRUE(f.host.tap(c.card));
        // The sound belongs to tapping a pack, so it plays for a refused one too.
        EXPECT_EQ(f.played("chaching"), 1);
        ASSERT_TRUE(f.popup.shown());
        EXPECT_EQ(dynamic_cast<Image*>(f.host.find("popup_title"))->file(),
                  std::string("img/popup/title_") + c.popupTitle + ".png");
        ASSERT_TRUE(f.host.tap(std::string(c.popupTitle) == "alert" ? "popup_ok" : "popup_yes"));
        f.host.advance(100);
        EXPECT_EQ(f.data.getCoin(), c.coinAfter);
        EXPECT_EQ(f.data.getGold(), c.gemAfter);
        if (std::string(c.popupTitle) == "alert") {
            EXPECT_TRUE(f.recordWrites().empty());
            EXPECT_TRUE(f.map->calls.empty());
        } else {
            // Coins and gems go out together in a single write.
            EXPECT_EQ(f.recordWrites(),
                      (std::vector<std::vector<std::string>>{
                          {"coin=" + std::to_string(c.coinAfter), "gem=" + std::to_string(c.gemAfter)}}));
            wok::testing::NextLaunch next{f.store, f.creds, f.host.assets};
            EXPECT_EQ(next.data.getCoin(), c.coinAfter) << "saved";
            EXPECT_EQ(next.data.getGold(), c.gemAfter);
            EXPECT_EQ(f.map->calls, (std::vector<std::string>{"updateHud(" + std::to_string(c.coinAfter) +
                                                              "," + std::to_string(c.gemAfter) + ")"}));
        }
        // The overlay stays open for another pack.
        EXPECT_EQ(f.overlay(), BuyCoin::kName);
    }
}

TEST(BuyCoin, ConfirmTextAndGemsReadAgainAtYes) {
    EXPECT_EQ(BuyCoin::confirmText({600, 5}), "Confirm to buy\na pack of 600 shiny coins\nfor 5 gem(s)?");
    Overlays f;
    f.data.updateGold(5);
    f.show(BuyCoin::kName);
    ASSERT_TRUE(f.host.tap("coin_2"));
    // The gems are spent elsewhere while the question is up.
    f.data.updateGold(3);
    // The pack costs 5 and was affordable when tapped, but 3 gems are left at "yes". The price is
    // checked again there, so an alert replaces the sale and neither total moves.
    ASSERT_TRUE(f.host.tap("popup_yes"));
    f.host.advance(250);
    EXPECT_EQ(f.data.getGold(), 3);
    EXPECT_EQ(f.data.getCoin(), 100);
    ASSERT_TRUE(f.popup.shown());
    ASSERT_TRUE(f.host.find("popup_ok"));
    // "no" only closes; the close button leaves.
    ASSERT_TRUE(f.host.tap("popup_ok"));
    ASSERT_TRUE(f.host.tap("coin_1"));
    ASSERT_TRUE(f.host.tap("popup_no"));
    EXPECT_EQ(f.data.getGold(), 3);
    ASSERT_TRUE(f.host.tap("close"));
    f.host.advance(450);
    EXPECT_EQ(f.overlay(), "");
    // The popup's nodes must be gone once the overlay that showed it has closed.
    EXPECT_EQ(f.popup.group(), nullptr);
}
