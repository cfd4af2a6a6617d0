/*
 * Pins the edge values of small helpers: tap distance, time and text formatting, geometry, random
 * picks, error forwarding and the volume control. The last two tests turn to data files, first
 * loading the shipped ones into ShopData and then damaging copies to see which error DataValidator
 * puts first. Expected values sit mostly on either side of a limit, so a changed comparison or
 * rounding shows up at once.
 */
#include <algorithm>

#include <gtest/gtest.h>

#include "core/DataValidator.h"
#include "core/InfoPopup.h"
#include "core/ShopData.h"
#include "core/Utils.h"
#include "core/Vector2D.h"
#include "platform/display/Node.h"
#include "platform/json/CappedJson.h"

using namespace wok;

TEST(CoreUtils, TapIsStrictlyUnder32Units) {
    EXPECT_FALSE(isTap({32, 0}, {0, 0}));
    EXPECT_TRUE(isTap({31.9, 0}, {0, 0}));
    EXPECT_FALSE(isTap({0, -32}, {0, 0}));
}

TEST(CoreUtils, TextHelpers) {
    // The parts are minutes, seconds and hundredths, cut off and not rounded: 61234 ms is 1 min, 1
    // s and 234 ms, which gives 23. Minutes do not roll over into hours, so 6000000 ms reads 100.
    struct {
        double ms;
        const char* text;
    } times[] = {{0, "00:00:00"},
                 {59999, "00:59:99"},
                 {61234, "01:01:23"},
                 {600000, "10:00:00"},
                 {6000000, "100:00:00"}};
    for (auto& t : times) EXPECT_EQ(Utils::msToString(t.ms), t.text) << t.ms;
    EXPECT_EQ(Utils::trimString("abcdef", 6), "abcdef");
    // The limit counts bytes of the kept text, and the two dots come on top of it.
    EXPECT_EQ(Utils::trimString("abcdefg", 6), "abcdef..");
    // "ä" is two bytes; a cut inside it drops the whole character.
    EXPECT_EQ(Utils::trimString("abcdeäz", 6), "abcde..");
    // Each character takes three bytes, so a limit of 4 has room for one whole character and the
    // stray fourth byte is dropped.
    EXPECT_EQ(Utils::trimString("日本語", 4), "日..");
    EXPECT_EQ(Utils::trimString("ab\xF0\x9F\x8D\x9C", 5), "ab..");  // inside a 4-byte character
    EXPECT_EQ(Utils::trimString("ab\xF0\x9F\x8D\x9C"
                                "c",
                                6),
              "ab\xF0\x9F\x8D\x9C..");  // just after it
    EXPECT_EQ(Utils::numToK(1000000), "1000000");
    // Shortening starts only above 1000000. The thousands are rounded, so 2345500 becomes 2346K
    // and not 2345K.
    EXPECT_EQ(Utils::numToK(1000001), "1000K");
    EXPECT_EQ(Utils::numToK(2345500), "2346K");
}

TEST(CoreUtils, Geometry) {
    EXPECT_DOUBLE_EQ(Utils::angleBetweenPoints({0, 0}, {0, 10}), 90);
    EXPECT_DOUBLE_EQ(Utils::angleBetweenPoints({0, 0}, {-10, 0}), 180);
    // A direction just below the positive x axis must come out slightly under 360, not as a small
    // negative angle.
    const double a = Utils::angleBetweenPoints({0, 0}, {10, -0.0001});
    EXPECT_LT(a, 360);
    EXPECT_GT(a, 359.9);
    Group root;
    auto& r1 = root.add<Rect>(10, 10);
    auto& r2 = root.add<Rect>(10, 10);
    r2.x = 10;  // shares only an edge
    EXPECT_TRUE(Utils::hasCollided(&r1, &r2));
    r2.x = 10.5;
    EXPECT_FALSE(Utils::hasCollided(&r1, &r2));
    // The handle has to be taken before the removal, because the check afterwards goes through it
    // and no longer through r2.
    auto gone = r2.ref();
    r2.removeSelf();
    EXPECT_FALSE(Utils::hasCollided(&r1, gone.get()));
    Vector2D v(8, -9);
    // x is cut from 8 to 5 while y stays at -9, so this neither scales the vector to length 5 nor
    // clamps y at -5.
    v.limit(5);
    EXPECT_TRUE(v.equals({5, -9}));
}

TEST(CoreUtils, NumsRandomNeverLoopsForever) {
    Random rng(7);
    for (int i = 0; i < 20; ++i) {
        // Asks for as many distinct numbers as the range holds, the case where redrawing
        // duplicates takes longest. Sorting removes the random order before the comparison.
        auto v = Utils::getNumsRandom(rng, 1, 3, 3);
        std::sort(v.begin(), v.end());
        EXPECT_EQ(v, (std::vector<int>{1, 2, 3}));
    }
    // Only three distinct values exist, so a request for five yields three. A count of 0 or a
    // reversed range yields none.
    EXPECT_EQ(Utils::getNumsRandom(rng, 1, 3, 5).size(), 3u);
    EXPECT_TRUE(Utils::getNumsRandom(rng, 1, 3, 0).empty());
    EXPECT_TRUE(Utils::getNumsRandom(rng, 5, 1, 2).empty());
    for (int i = 0; i < 50; ++i) {
        const int r = Utils::getRandom(rng, 4);
        EXPECT_TRUE(r >= 1 && r <= 4);
    }
}

TEST(CoreUtils, TryHandsTheErrorTextToTheHandler) {
    std::string got;
    tryCall([] { throw std::runtime_error("node gone"); }, [&](const std::string& e) { got = e; });
    EXPECT_EQ(got, "node gone");
}

TEST(CoreUtils, VolumeKnobAndToggle) {
    // A 288-unit track from 0: value = round(100 * x / 288) / 100, halves up.
    const struct {
        double x, want;
    } cases[] = {
        {-20, 0},   {0, 0},     {1.44, 0.01}, {1.43, 0.0}, {36, 0.13},
        {144, 0.5}, {287, 1.0}, {288, 1.0},   {400, 1.0},
    };
    for (auto& c : cases) EXPECT_DOUBLE_EQ(InfoPopup::knobValue(c.x, 0, 288), c.want) << c.x;
    // Start and end are equal here, so the formula would divide by zero.
    EXPECT_DOUBLE_EQ(InfoPopup::knobValue(10, 10, 10), 0) << "an empty track";
    EXPECT_EQ(InfoPopup::toggleLabel("ON"), "OFF");
    EXPECT_EQ(InfoPopup::toggleLabel("OFF"), "ON");
}

TEST(CoreData, ShippedFilesPassTheValidator) {
    Assets assets(WOKAROO_RES_DIR);
    for (const auto& e : DataValidator::startupFiles(assets)) ADD_FAILURE() << e.text();
    ShopData shop;
    ASSERT_TRUE(shop.init(assets));
    EXPECT_EQ(shop.getItemConst("music"), 0.25);
    // 0.25 and 0.5 are exact in binary, which is why plain equality works here.
    EXPECT_EQ(shop.getItemConst("music") + shop.getItemConst("tv"), 0.5);
    EXPECT_GT(shop.getIngConst("pete", 1), 0);
    EXPECT_EQ(shop.getIngConst("pete", 5), 0);
    EXPECT_EQ(shop.getItemConst("nothing"), 0);
}

TEST(CoreData, ValidatorNamesFileEntryAndField) {
    // Returns an empty string when there are no errors, so a missing error shows as a failed
    // comparison instead of a call to front() on an empty vector.
    auto first = [](const std::vector<DataError>& e) { return e.empty() ? std::string() : e.front().text(); };
    EXPECT_EQ(first(DataValidator::achievements("{")), "dat/achievements.json: " + kNotJson);
    EXPECT_EQ(
        first(DataValidator::achievements(
            R"([{"id":"badge_3","type":"b","req":5,"req_str":"x","reward":1,"reward_type":"coin"}])")),
        "dat/achievements.json, entry 1, field \"type\": \"b\" but the id \"badge_3\" falls in group \"a\"");
    Assets assets(WOKAROO_RES_DIR);
    auto shop = nlohmann::json::parse(*assets.readText("dat/shop.json"));
    shop[2]["unlock"] = 30;
    EXPECT_EQ(first(DataValidator::shop(shop.dump())),
              "dat/shop.json, entry 3, field \"unlock\": above level 10, where it is first needed");
    // Parsed afresh so that the unlock edit above cannot supply the first error.
    shop = nlohmann::json::parse(*assets.readText("dat/shop.json"));
    shop[10]["upgrade_val"] = 0.3;
    EXPECT_NE(first(DataValidator::shop(shop.dump())).find("tip items"), std::string::npos);
    // The tip item edit is still in place, yet the error for entry 2 must be the one reported
    // first.
    shop[1]["price_val"] = {1, 2};
    EXPECT_EQ(DataValidator::shop(shop.dump()).front().text(),
              "dat/shop.json, entry 2, field \"price_val\": must be a list of four");
}
