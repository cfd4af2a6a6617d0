#include <gtest/gtest.h>

#include "core/DataValidator.h"
#include "core/RewardData.h"

using namespace wok;

namespace {
// Eight valid coin entries come first, so only the ninth can decide the outcome. Each of the eight
// ends in a comma, so an empty last would leave a trailing comma and break the JSON.
std::string nine(const std::string& last) {
    std::string s = "[";
    for (int i = 0; i < 8; ++i) s += R"({"type":"coin","value":10},)";
    return s + last + "]";
}
}  // namespace

TEST(RewardData, BonusFileRules) {
    const struct {
        const char* name;
        std::string text;
        const char* field;  // "" when the file passes
    } cases[] = {
        {"nine entries", nine(R"({"type":"gem","value":"2"})"), ""},
        {"eight entries", R"([{"type":"coin","value":1}])", "<file>"},
        {"unknown type", nine(R"({"type":"gold","value":2})"), "type"},
        {"zero value", nine(R"({"type":"coin","value":0})"), "value"},
        {"fractional value", nine(R"({"type":"coin","value":2.5})"), "value"},
        {"text that is no number", nine(R"({"type":"coin","value":"lots"})"), "value"},
        {"not JSON", "[", "<file>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto errs = DataValidator::bonus(c.text);
        if (std::string(c.field).empty()) {
            EXPECT_TRUE(errs.empty());
            // ASSERT stops here on a failed parse, because the next line dereferences the result.
            // The passing row gives its ninth value as the text "2", which must arrive as the
            // number 2.
            ASSERT_TRUE(parseBonusRewards(c.text));
            EXPECT_EQ(parseBonusRewards(c.text)->back().value, 2);
        } else {
            ASSERT_FALSE(errs.empty());
            EXPECT_EQ(errs[0].field.empty() ? "<file>" : errs[0].field, c.field);
            EXPECT_FALSE(parseBonusRewards(c.text));
        }
    }
}

// The first row is the pattern the others break: 100/1, 600/5, 1300/10 and 3500/25 give 100, 120,
// 130 and 140 coins per gem. Changing 600 to 400 still rises in value but yields only 80 per gem,
// so the error falls on "value".
TEST(RewardData, CoinPackRules) {
    const struct {
        const char* name;
        const char* text;
        const char* field;
    } cases[] = {
        {"rising packs, more coins per gem",
         R"([{"value":100,"price":1},{"value":600,"price":5},{"value":1300,"price":10},{"value":"3500","price":"25"}])",
         ""},
        {"a fifth pack is never read",
         R"([{"value":100,"price":1},{"value":600,"price":5},{"value":1300,"price":10},{"value":3500,"price":25},{"value":1,"price":1}])",
         ""},
        {"three packs", R"([{"value":100,"price":1},{"value":600,"price":5},{"value":1300,"price":10}])",
         "<file>"},
        {"price zero",
         R"([{"value":100,"price":0},{"value":600,"price":5},{"value":1300,"price":10},{"value":3500,"price":25}])",
         "price"},
        {"value falls",
         R"([{"value":100,"price":1},{"value":90,"price":5},{"value":1300,"price":10},{"value":3500,"price":25}])",
         "value"},
        {"fewer coins per gem",
         R"([{"value":100,"price":1},{"value":400,"price":5},{"value":1300,"price":10},{"value":3500,"price":25}])",
         "value"},
        {"price does not rise",
         R"([{"value":100,"price":1},{"value":600,"price":5},{"value":1300,"price":5},{"value":3500,"price":25}])",
         "price"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto errs = DataValidator::coinCost(c.text);
        if (std::string(c.field).empty()) {
            EXPECT_TRUE(errs.empty());
            EXPECT_TRUE(parseCoinPacks(c.text));
        } else {
            // The assertion must come before errs[0], which an empty list does not have.
            ASSERT_FALSE(errs.empty());
            EXPECT_EQ(errs[0].field.empty() ? "<file>" : errs[0].field, c.field);
        }
    }
}
