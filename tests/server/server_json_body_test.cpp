// The capped reader of request bodies: its limits, and that it stops where they are passed.

#include <string>

#include <gtest/gtest.h>

#include "JsonBody.h"

namespace wokaroo::server {
namespace {

std::string nested(int depth, const std::string& inside = "") {
    return std::string(depth, '[') + inside + std::string(depth, ']');
}

// An array of n items: n + 1 values when each item is one.
std::string arrayOf(int n, const std::string& item) {
    std::string out = "[";
    for (int i = 0; i < n; ++i) out += (i > 0 ? "," : "") + item;
    return out + "]";
}

TEST(JsonBody, LimitsHoldAtTheirEdges) {
    std::string keys = "{";
    for (int i = 0; i < 1023; ++i) keys += (i > 0 ? ",\"k" : "\"k") + std::to_string(i) + "\":0";
    keys += "}";
    struct Case {
        const char* name;
        std::string text;
        JsonRefusal refusal;
    } cases[] = {
        {"every kind of value", R"({"a":[1,-2,2.5,true,false,null,"x",{}]})", JsonRefusal::None},
        {"32 levels", nested(32), JsonRefusal::None},
        {"33 levels", nested(33), JsonRefusal::TooDeep},
        {"an object at level 33", nested(32, R"({"a":0})"), JsonRefusal::TooDeep},
        {"1,024 values", arrayOf(1023, "0"), JsonRefusal::None},
        {"1,025 values", arrayOf(1024, "0"), JsonRefusal::TooManyValues},
        {"1,025 values, empty arrays among them", arrayOf(1024, "[]"), JsonRefusal::TooManyValues},
        {"1,024 values, empty objects among them", arrayOf(1023, "{}"), JsonRefusal::None},
        {"1,023 keys are no values of their own", keys, JsonRefusal::None},
        {"cut", R"({"a":)", JsonRefusal::Malformed},
        {"trailing bytes", "{} {}", JsonRefusal::Malformed},
        {"bad UTF-8 in a text", "[\"\xC3\x28\"]", JsonRefusal::Malformed},
        {"empty", "", JsonRefusal::Malformed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const JsonRead read = readJson(c.text);
        EXPECT_EQ(read.refusal, c.refusal);
        if (c.refusal == JsonRefusal::None)
            EXPECT_EQ(read.value, nlohmann::json::parse(c.text));  // every value built, as it was
        else EXPECT_TRUE(read.value.is_discarded());
    }
    EXPECT_EQ(readJson(R"({"Records":[{"Key":"coin","Value":"7"}]})").value["Records"][0]["Value"], "7");
}

TEST(JsonBody, TheParseStopsWhereALimitIsPassed) {
    // What follows the 33rd level or the 1,025th value is never read: had the whole text been
    // parsed first, the broken end would make these malformed.
    EXPECT_EQ(readJson(std::string(1024 * 1024, '[') + "\x01").refusal, JsonRefusal::TooDeep);
    std::string flat = "[";
    for (int i = 0; i < 1100; ++i) flat += "0,";
    EXPECT_EQ(readJson(flat + "\x01").refusal, JsonRefusal::TooManyValues);
}

}  // namespace
}  // namespace wokaroo::server
