/*
 * Checks reading JSON under a nesting cap from two sides: parseJsonCapped gives a value or a
 * discarded one, and mendJsonValues rewrites a text so that the values that do not read become
 * null. Both tests walk a table of named cases, with small builders making text of a chosen depth.
 * The mending table passes a cap of 2 to keep its texts short. The closing checks there use the
 * default cap and feed the mended text back to the parser.
 */
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "platform/json/CappedJson.h"

using namespace wok;
using nlohmann::json;

namespace {

// The innermost object is the bare pair of braces, so depth - 1 wrappers go around it: objects(2)
// is {"a":{}}. depth must be at least 1, because depth - 1 is also a string length.
std::string objects(int depth) {
    std::string s;
    for (int i = 1; i < depth; ++i) s += "{\"a\":";
    return s + "{}" + std::string(depth - 1, '}');
}
std::string arrays(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

}  // namespace

TEST(CappedJson, ReadsUpToTheCapAndRefusesDeeperOrBrokenText) {
    const struct {
        const char* name;
        std::string text;
        bool read;
    } cases[] = {
        {"objects 64 deep", objects(64), true},
        {"objects 65 deep", objects(65), false},
        {"arrays 64 deep", arrays(64), true},
        {"arrays 65 deep", arrays(65), false},
        {"arrays 65 deep after a shallow sibling", "[[1]," + arrays(64) + "]", false},
        {"arrays 200,000 deep", arrays(200000), false},
        {"arrays 200,000 deep, never closed", std::string(200000, '['), false},
        {"brackets inside a text", "[\"" + std::string(100, '[') + "\"]", true},
        {"a lone number", "12", true},
        {"text after the value", "{} {}", false},
        {"invalid UTF-8", "[\"\xff\"]", false},
        {"a number out of range", "[1e400]", false},
        {"empty", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(!parseJsonCapped(c.text).is_discarded(), c.read);
    }
    // The first "a" is dropped with the whole array under it, so only the true that came last is
    // left to compare.
    EXPECT_EQ(parseJsonCapped(R"({"a":[1,{"b":null}],"c":"d","a":true})"), json({{"a", true}, {"c", "d"}}))
        << "a repeated key keeps its last value";
    EXPECT_EQ(parseJsonCapped(R"([1,[2,[3]],{"x":-4.5}])"), json::parse(R"([1,[2,[3]],{"x":-4.5}])"));
    // The outermost container counts as level 1: two brackets just fit a cap of 2, and a third
    // level is refused.
    EXPECT_FALSE(parseJsonCapped("[[]]", 2).is_discarded());
    EXPECT_TRUE(parseJsonCapped("[[[]]]", 2).is_discarded());
}

TEST(CappedJson, MendingReplacesOnlyTheValuesThatDoNotRead) {
    const struct {
        const char* name;
        std::string text;
        std::optional<std::string> mended;  // nullopt: nothing to mend, or it cannot be
    } cases[] = {
        {"nothing wrong", R"({"a":[1,"x"],"b":{}})", std::nullopt},
        {"invalid UTF-8 in a value", "{\"a\":\"ok\",\"b\":\"\xff\xfe\xc3\",\"c\":2}",
         R"({"a":"ok","b":null,"c":2})"},
        {"invalid UTF-8 in a key", "{\"\xff\" : 1}", R"({"\ufffd" : 1})"},
        {"a key with blanks of each kind before its colon", "{\"\xff\"\t\r\n :1,\"b\":\"\xff\"\n}",
         "{\"\\ufffd\"\t\r\n :1,\"b\":null\n}"},
        {"a raw line feed in a text", "[\"a\nb\",1]", "[null,1]"},
        {"an escaped quote before the fault", "[\"\\\"\xff\"]", "[null]"},
        {"a bad escape", R"(["\q"])", "[null]"},
        {"a number out of range", R"({"coin":1e400,"gem":-1e400,"x":1e-400,"y":-29.9E+9})",
         R"({"coin":null,"gem":null,"x":1e-400,"y":-29.9E+9})"},
        {"a malformed number", "[01, 2]", "[null, 2]"},
        {"an array past the cap", R"({"a":[1,[2,"]"]],"b":3})", R"({"a":[1,null],"b":3})"},
        {"an object past the cap", R"({"a":{"b":{"c":1}},"d":[]})", R"({"a":{"b":null},"d":[]})"},
        {"brackets inside texts are no nesting", R"({"a":["[[[{{{"]})", std::nullopt},
        {"an unclosed text", "{\"a\":\"\xff", std::nullopt},
        {"an unclosed array past the cap", R"({"a":[1,[[[)", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // With a cap of 2, the inner array of {"a":[1,[2,"]"]],"b":3} is level 3 and becomes null
        // as a whole. The bracket inside its text must not be taken for its end, or the rest would
        // be cut at the wrong place.
        EXPECT_EQ(mendJsonValues(c.text, 2), c.mended);
    }
    const std::string deep = "{\"a\":" + arrays(200000) + ",\"b\":1}";
    const auto mended = mendJsonValues(deep);
    ASSERT_TRUE(mended);
    // The object is level 1, so 63 arrays fit under the default cap of 64. The 64th array would be
    // level 65 and turns into null with all it holds.
    EXPECT_EQ(*mended, "{\"a\":" + std::string(63, '[') + "null" + std::string(63, ']') + ",\"b\":1}");
    EXPECT_EQ(parseJsonCapped(*mended)["b"], 1);
}
