/*
 * Checks the shop overlay: what a card shows for a given owned level, where the guide's pointer
 * sits, and how a purchase runs from the card tap through the question to the stored data and the
 * upload. Owned levels and the shared level are set before the shop opens, because an open card
 * does not follow later changes by itself. tapCard turns the page when needed, and the test then
 * answers the popup.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "scene/menus_fixture.h"
#include "support/NextLaunch.h"

using namespace wok;
using namespace wok::menus_test;

namespace {

struct ShopTest : ::testing::Test {
    MenuHost m;
    void SetUp() override { m.enterMap(); }
    Shop& shop() { return *m.overlay<Shop>(); }
    // In a level the shop shows its own money bar; over the map the map's top bar does that, so
    // showMoney follows inGame.
    void open(bool inGame = false) {
        m.vars.in_game = inGame;
        m.show(Shop::kName, {{"showMoney", inGame}});
        m.clearSounds();
    }
    // Taps the card of catalogue element `el` (1..11).
    void tapCard(int el) {
        // Elements 1 to 5 are on page 1, 6 to 11 on page 2. For element 6 with page 1 shown the
        // two sides differ, so next is tapped. The page button's sound is then dropped, leaving
        // only the card's.
        if ((el > 5) != (shop().pageShown() == 2)) {
            ASSERT_TRUE(m.tapOverlay(el > 5 ? "next" : "prev"));
            m.host.advance(50);
            m.clearSounds();
        }
        const std::string id = m.shop.data()[el - 1].id;
        ASSERT_TRUE(m.tapOverlay("card_" + id + "_bg"));
        m.host.advance(50);
    }
};

TEST_F(ShopTest, CardsByOwnedLevel) {
    struct Case {
        const char* name;
        int owned;  // level of "pete"
        int level;  // the shared level
        Shop::CardView want;
    };
    // Fields a row leaves out keep CardView's defaults. The first two rows sit on either side of
    // pete's unlock level 5, while the upgrades are enabled even at level 1, so the level gates
    // just the first buy. At owned level 4 no price is left.
    const Case cases[] = {
        {"not owned, unlocked by the level",
         0,
         5,
         {.tapName = "buy",
          .price = "300",
          .info = "Side dish pay +10%",
          .buy = true,
          .coinIcon = true,
          .enabled = true}},
        {"not owned, the level is below its unlock",
         0,
         4,
         {.tapName = "buy",
          .price = "300",
          .info = "Side dish pay +10%",
          .buy = true,
          .coinIcon = true,
          .grey = true}},
        {"bought",
         1,
         1,
         {.tapName = "upgrade",
          .price = "500",
          .info = "Side dish pay +20%",
          .upgrade = true,
          .coinIcon = true,
          .enabled = true}},
        {"upgraded twice, the last upgrade is paid in gems",
         3,
         1,
         {.tapName = "upgrade",
          .price = "5",
          .info = "Side dish pay +50%",
          .upgrade = true,
          .gemIcon = true,
          .enabled = true}},
        {"fully upgraded", 4, 1, {.tapName = "buy", .price = "", .info = "Max Upgrade"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m.data.updateIngredient("pete", c.owned);
        m.vars.level = c.level;
        open();
        const Shop::CardView v = shop().card(1);
        EXPECT_EQ(v.tapName, c.want.tapName);
        EXPECT_EQ(v.price, c.want.price);
        EXPECT_EQ(v.info, c.want.info);
        EXPECT_EQ(v.buy, c.want.buy);
        EXPECT_EQ(v.upgrade, c.want.upgrade);
        EXPECT_EQ(v.coinIcon, c.want.coinIcon);
        EXPECT_EQ(v.gemIcon, c.want.gemIcon);
        EXPECT_EQ(v.enabled, c.want.enabled);
        EXPECT_EQ(v.grey, c.want.grey);
    }
    m.data.updateEquipment("fan", 1);
    open();
    // The level is still 1 from the last row above, yet the tv can be bought. The owned fan shows
    // neither a price nor a money icon.
    const Shop::CardView fan = shop().card(9), tv = shop().card(11);
    EXPECT_EQ(fan.owned, "OWNED");
    EXPECT_EQ(fan.price, "");
    EXPECT_EQ(fan.info, "Customer patience +15%");
    EXPECT_FALSE(fan.buy || fan.coinIcon || fan.gemIcon || fan.enabled);
    EXPECT_TRUE(shop().card(6).coinIcon && !shop().card(6).gemIcon) << "the chair is paid in coins";
    EXPECT_EQ(tv.price, "15");
    EXPECT_TRUE(tv.gemIcon && !tv.coinIcon && tv.enabled && tv.buy);
}

TEST_F(ShopTest, FromTheMapRightAfterStartEveryDishAboveLevel1IsGrey) {
    open();
    for (int el = 1; el <= 5; ++el) EXPECT_FALSE(shop().card(el).enabled) << el;
    EXPECT_FALSE(shop().pointer());
    m.clearSounds();
    tapCard(1);
    EXPECT_TRUE(m.sounds().empty()) << "a disabled card ignores the tap";
}

TEST_F(ShopTest, ThePointerMarksTheLastBuyableCard) {
    m.vars.level = 13;
    m.vars.in_game = true;
    m.show(Shop::kName, {{"showMoney", true}, {"showGuide", true}});
    ASSERT_TRUE(shop().pointer());
    const Node* baso = m.host.find("card_baso");
    EXPECT_EQ(shop().pointer()->x, baso->x);
    // y grows downwards, so the minus puts the pointer above the card's own position, by 0.4 of
    // the card height.
    EXPECT_DOUBLE_EQ(shop().pointer()->y, baso->y - 0.4 * Shop::kCardH);
    EXPECT_TRUE(shop().arrowShown());
    // "ARROW": frames 1-10 in 500 ms, endless.
    auto* arrow = static_cast<Sprite*>(m.host.find("shop_arrow"));
    m.host.advance(20);
    const int f0 = arrow->sheetFrame();
    EXPECT_GE(f0, 1);
    EXPECT_LE(f0, 10);
    m.host.advance(250);
    // At 50 ms a frame, 250 ms is five frames. The formula wraps within 1 to 10: from frame 8 it
    // gives (8 + 4) % 10 + 1 = 3. Since f0 is read first, the phase at which the arrow started
    // does not matter.
    EXPECT_EQ(arrow->sheetFrame(), (f0 + 4) % 10 + 1) << "five frames on";
    m.host.advance(500);
    EXPECT_EQ(arrow->sheetFrame(), (f0 + 4) % 10 + 1) << "one whole pass later";
    m.tapOverlay("next");
    m.host.advance(50);
    EXPECT_FALSE(shop().arrowShown()) << "page 2 hides it";
    m.tapOverlay("prev");
    m.host.advance(50);
    EXPECT_TRUE(shop().arrowShown());
}

TEST_F(ShopTest, ConfirmationTexts) {
    auto catalogue = nlohmann::json::parse(*m.host.assets.readText("dat/shop.json"));
    catalogue[0]["upgrade_str"][0] = "";
    catalogue[0]["upgrade_str"][1] = "";
    ASSERT_TRUE(m.shop.initFromText(catalogue.dump()));
    // Level and coins are high enough that each card tapped here is enabled and leads to the
    // question, not to a refusal.
    m.vars.level = 36;
    m.data.updateCoin(100000);
    struct Case {
        const char* name;
        int owned, element;
        const char* message;
    };
    const Case cases[] = {
        {"a first buy with no info drops the parentheses", 0, 1, "Confirm to buy this item?"},
        {"a first buy with info", 0, 2, "Confirm to buy this item?\n(Side dish pay +10%)"},
        {"an upgrade with no info keeps them", 1, 1, "Confirm to upgrade this item?\n()"},
        {"equipment", 0, 6, "Confirm to buy this item?\n(Customer patience +10%)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m.data.updateIngredient("pete", c.owned);
        open();
        tapCard(c.element);
        EXPECT_EQ(m.popupMessage(), c.message);
        EXPECT_EQ(m.sounds(), std::vector<std::string>{"chaching"});
    }
}

TEST_F(ShopTest, BuyingWithTheExactBalance) {
    // A login comes first so that the upload after the purchase gets an answer; both answers are
    // canned here.
    m.http.route({.url = "http://backend.test/v1/login", .body = R"({"PlayerId":"p1","SessionToken":"t1"})"});
    m.http.route({.url = "http://backend.test/v1/records", .method = "POST", .body = R"({"DataVersion":2})"});
    m.backend.login({.type = "device"}, {}, {});
    m.host.advance(100);
    // Level 5 is pete's unlock and 300 its price: the smallest values with which this buy works,
    // leaving exactly 0 coins.
    m.vars.level = 5;
    m.data.updateCoin(300);
    m.show(Shop::kName, {{"showMoney", false}, {"showGuide", true}});
    tapCard(1);
    ASSERT_TRUE(m.tapPopup("popup_yes"));
    {
        // Saved at the yes, before any answer.
        wok::testing::NextLaunch next{m.store, m.creds, m.host.assets};
        EXPECT_EQ(next.data.getIngredient("pete"), 1);
        EXPECT_EQ(next.data.getCoin(), 0);
    }
    m.host.advance(100);
    EXPECT_EQ(m.data.getIngredient("pete"), 1);
    EXPECT_EQ(m.data.getCoin(), 0);
    EXPECT_FALSE(shop().pointer());
    EXPECT_FALSE(shop().arrowShown());
    EXPECT_EQ(shop().card(1).tapName, "upgrade") << "the refresh shows the next upgrade";
    EXPECT_EQ(dynamic_cast<Text*>(m.host.find("hud1_coin_text"))->text(), "0")
        << "over the map its top bar shows it";
    // The last request is the upload of the purchase. The key order is checked as well as the set,
    // and the gems go along even though only coins were spent.
    const auto& req = m.http.requests().back();
    const nlohmann::json body = nlohmann::json::parse(req.body);
    std::vector<std::string> keys;
    for (const auto& r : body["Records"]) keys.push_back(r["Key"]);
    EXPECT_EQ(keys, (std::vector<std::string>{"coin", "gem", "ingredient"}));
    EXPECT_EQ(m.services.debugLines().back(), "server data update");
}

TEST_F(ShopTest, RefusedPurchases) {
    m.vars.level = 36;
    // One coin short of 300, and further down one gem short of 15. The cards can be tapped all the
    // same; the balance is looked at on the tap, and the card's sound still plays.
    m.data.updateCoin(299);
    open();
    tapCard(1);
    EXPECT_EQ(m.popupMessage(), "No enough Coins!");
    EXPECT_EQ(m.sounds(), std::vector<std::string>{"chaching"});
    m.tapPopup("popup_ok");
    m.host.advance(50);
    m.data.updateGold(14);
    tapCard(11);
    EXPECT_EQ(m.popupMessage(), "No enough Gems!");
    EXPECT_EQ(m.data.getGold(), 14);
    EXPECT_EQ(m.data.getIngredient("pete"), 0);
}

TEST_F(ShopTest, ABalanceLoweredWhileTheQuestionIsUpIsRefusedAtYes) {
    m.vars.level = 36;
    m.data.updateCoin(300);
    open();
    tapCard(1);
    // Between question and yes the balance falls below the price. The yes has to check again, or
    // the buy would go through with 299 coins for a price of 300.
    m.data.updateCoin(299);
    m.tapPopup("popup_yes");
    // The question is gone at 150 ms and the alert is up at 250 ms, so the pause between the two
    // popups ends somewhere between.
    m.host.advance(150);
    EXPECT_FALSE(m.popup.shown());
    m.host.advance(100);
    EXPECT_EQ(m.popupMessage(), "No enough Coins!");
    EXPECT_EQ(m.data.getCoin(), 299);
    EXPECT_EQ(m.data.getIngredient("pete"), 0);
}

TEST_F(ShopTest, EquipmentIsOwnedAtOnceWithoutAFullRefresh) {
    m.data.updateCoin(500);
    m.vars.level = 36;
    open(true);
    tapCard(6);
    m.data.updateIngredient("ayam", 4);  // only a full refresh would show this
    m.tapPopup("popup_yes");
    m.host.advance(50);
    EXPECT_EQ(m.data.getEquipment("chair"), 1);
    EXPECT_EQ(shop().card(6).owned, "OWNED");
    EXPECT_FALSE(shop().card(6).enabled);
    // ayam is already at 4 in the data, but its card still shows the text of the first buy, so
    // this purchase did not redraw it.
    EXPECT_EQ(shop().card(2).info, "Side dish pay +10%");
    EXPECT_EQ(dynamic_cast<Text*>(m.host.find("shop_coin_text"))->text(), "0")
        << "in a level its own bar shows it";
    EXPECT_EQ(m.vars.patience_const, 0) << "equipment counts from the next start";
}

TEST_F(ShopTest, CloseStartsTheWaitingLevelOnly) {
    // Closed over the map the shop starts nothing; with in_game set the waiting level is started
    // by Game.init. open() clears the sounds, so the single tap belongs to the second close.
    open(false);
    m.tapOverlay("close");
    m.host.advance(500);
    EXPECT_TRUE(m.calls.empty());
    open(true);
    m.tapOverlay("close");
    m.host.advance(500);
    EXPECT_EQ(m.calls, std::vector<std::string>{"Game.init"});
    EXPECT_EQ(m.sounds(), std::vector<std::string>{"tap"});
}

}  // namespace
