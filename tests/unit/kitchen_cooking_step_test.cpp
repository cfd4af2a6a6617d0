/*
 * Exercises CookingStep, which builds a recipe as a list of steps and hands them out one by one
 * through a cursor. A builder call fills the list and puts the cursor at 0, nextStep returns the
 * step there and moves on, and setIDX, jumpTo and rewind move the cursor directly. The helpers
 * turn steps into short words so that a whole recipe can be compared as one line of text. The
 * later tests cover the open recipe, whose group steps accept one of several ingredients.
 */
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "kitchen/CookingStep.h"

using namespace wok;

namespace {

// Writes a stir as "stir" plus its turns, a group in braces and a single ingredient as its bare
// id. A stir whose direct is not 1 gets a "?", which no expected text contains, so a wrong
// direction fails the comparison.
std::string show(const RecipeStep& s) {
    if (s.isSwipe()) return "stir" + std::to_string(s.turns) + (s.direct == 1 ? "" : "?");
    if (!s.isList) return s.value;
    std::string out = "{";
    for (size_t i = 0; i < s.list.size(); ++i) out += (i ? "," : "") + s.list[i];
    return out + "}";
}

// Every step nextStep hands out until it hands out nothing.
std::string dump(CookingStep& c) {
    std::string out;
    // The limit keeps a recipe that never ends from hanging the test. The longest one counted here
    // has 18 steps, so 40 leaves room, and reaching it adds " ..." to force a mismatch.
    for (int guard = 0; guard < 40; ++guard) {
        auto s = c.nextStep();
        if (!s) return out;
        out += (out.empty() ? "" : " ") + show(*s);
    }
    return out + " ...";
}

struct Case {
    const char* name;
    std::function<void(CookingStep&)> build;
    // Null for the open recipes, whose expected text is put together from shared parts inside the
    // test.
    const char* steps;
};

}  // namespace

TEST(KitchenCookingStep, EveryRecipeStepByStep) {
    // The open recipe is the same on the three stages except for the base group between these two
    // parts. Together they make 12 steps, numbered 0 to 11, and the cursor values in the later
    // tests refer to those numbers.
    const std::string open1 = "oil stir1 {spice,chili} stir1 egg stir2 ";
    const std::string openEnd = " stir2 {leek,kol,sawi,pete,sosis,baso,ayam,lamb} stir2 soy stir2";
    const Case cases[] = {
        {"fried rice", [](CookingStep& c) { c.friedRice(""); },
         "oil stir1 spice chili stir1 egg stir2 rice stir2 leek kol stir1 soy stir2"},
        {"fried rice, baso", [](CookingStep& c) { c.friedRice("baso"); },
         "oil stir1 spice chili stir1 egg stir2 rice stir2 leek kol stir1 baso stir1 soy stir2"},
        {"fried noodles", [](CookingStep& c) { c.mieTektek(""); },
         "oil stir1 spice chili stir1 egg stir2 water noodle stir2 sawi leek kol stir1 soy stir2"},
        {"fried noodles, ayam", [](CookingStep& c) { c.mieTektek("ayam"); },
         "oil stir1 spice chili stir1 egg stir2 water noodle stir2 sawi leek kol stir1 ayam stir1 soy stir2"},
        {"fried egg", [](CookingStep& c) { c.friedEgg(); }, "oil stir1 egg stir2"},
        {"open, stage 1", [](CookingStep& c) { c.defaultRecipe("", 1); }, nullptr},
        {"open, stage 2", [](CookingStep& c) { c.defaultRecipe("", 2); }, nullptr},
        {"open, stage 3 (free cook)", [](CookingStep& c) { c.defaultRecipe("lamb", 3); }, nullptr},
    };
    const std::string openSteps[] = {open1 + "{rice}" + openEnd, open1 + "{water,noodle}" + openEnd,
                                     open1 + "{rice,water,noodle}" + openEnd};
    // Advances only on rows without a text of their own, so those rows must stay in the same order
    // as openSteps.
    int open = 0;
    for (const auto& c : cases) {
        CookingStep cs;
        c.build(cs);
        // Checked before dump, which moves the cursor past the end.
        EXPECT_EQ(cs.getIDX(), 0) << c.name;
        const std::string want = c.steps ? c.steps : openSteps[open++];
        EXPECT_EQ(dump(cs), want) << c.name;
    }
}

// One object is rebuilt again and again, so the counts also show that a builder replaces the old
// steps and does not append. A side dish adds two steps, the ingredient and its stir: 14 becomes
// 16 for rice, 16 becomes 18 for noodles.
TEST(KitchenCookingStep, StepCounts) {
    CookingStep c;
    c.friedRice("");
    EXPECT_EQ(c.steps().size(), 14u);
    c.friedRice("sosis");
    EXPECT_EQ(c.steps().size(), 16u);
    c.mieTektek("");
    EXPECT_EQ(c.steps().size(), 16u);
    c.mieTektek("pete");
    EXPECT_EQ(c.steps().size(), 18u);
    c.defaultRecipe("", 2);
    EXPECT_EQ(c.steps().size(), 12u);
}

TEST(KitchenCookingStep, CursorPastTheEndKeepsGrowingUntilMovedBack) {
    CookingStep c;
    c.friedEgg();
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(c.nextStep());
    EXPECT_FALSE(c.nextStep());
    EXPECT_FALSE(c.nextStep());
    // Four steps handed out plus two failed calls make 6: nextStep moves the cursor even when it
    // has nothing to return. Code that needs the position must therefore set it again, as the next
    // line does.
    EXPECT_EQ(c.getIDX(), 6);
    c.setIDX(2);
    auto s = c.nextStep();
    ASSERT_TRUE(s);
    EXPECT_EQ(show(*s), "egg");
    EXPECT_EQ(c.getIDX(), 3);
    c.increase();  // does nothing
    EXPECT_EQ(c.getIDX(), 3);
}

// The kitchen re-syncs the cursor of the open recipe by the kind of item just
// dropped, so a group step takes items in any order and re-arms its stir.
TEST(KitchenCookingStep, OpenRecipeCursorResync) {
    // setTo is the number of the step that must come next. For example, 2 is the spice group, 3
    // its stir, 8 the toppings, 9 their stir and 10 the soy, while 6 is the base group that
    // differs by stage.
    struct Resync {
        int stage, setTo;
        const char* next;
    } cases[] = {
        {1, 6, "{rice}"},
        {2, 6, "{water,noodle}"},
        {3, 6, "{rice,water,noodle}"},
        {3, 2, "{spice,chili}"},
        {3, 3, "stir1"},
        {3, 8, "{leek,kol,sawi,pete,sosis,baso,ayam,lamb}"},
        {3, 9, "stir2"},
        {3, 10, "soy"},
        {3, 0, "oil"},
    };
    for (const auto& r : cases) {
        CookingStep c;
        c.defaultRecipe("", r.stage);
        // Moves the cursor off 0 first, so the row that sets it back to 0 really tests the move.
        c.nextStep();
        c.nextStep();
        c.setIDX(r.setTo);
        auto s = c.nextStep();
        ASSERT_TRUE(s) << r.stage << "/" << r.setTo;
        EXPECT_EQ(show(*s), r.next) << r.stage << "/" << r.setTo;
    }
    // a group of two taken twice: drop, stir re-armed, drop again, stir again
    CookingStep c;
    c.defaultRecipe("", 3);
    for (const char* id : {"spice", "chili"}) {
        // Goes back to the group after the first round has left the cursor at 4, so the second
        // ingredient meets the same group and the same single-turn stir.
        c.setIDX(2);
        auto g = c.nextStep();
        ASSERT_TRUE(g);
        EXPECT_TRUE(g->accepts(id));
        auto stir = c.nextStep();
        ASSERT_TRUE(stir);
        EXPECT_TRUE(stir->isSwipe());
        EXPECT_EQ(stir->turns, 1);
    }
    // The last step is number 11, so 12 is just past the end and gives nothing.
    c.setIDX(12);
    EXPECT_FALSE(c.nextStep());
}

// The open recipe's named places: the cursor each sets and the two steps handed out after it.
TEST(KitchenCookingStep, OpenRecipeNamedPlaces) {
    struct Place {
        const char* name;
        OpenStep at;
        // The cursor after the jump, which is the number of the next step and not of the one just
        // done: egg is step 4, so afterEgg is 5.
        int idx;
        const char* next;
        const char* then;  // "" when the recipe ends
    } cases[] = {
        {"afterSpice", OpenStep::afterSpice, 3, "stir1", "egg"},
        {"afterEgg", OpenStep::afterEgg, 5, "stir2", "{rice,water,noodle}"},
        {"afterEggStir", OpenStep::afterEggStir, 6, "{rice,water,noodle}", "stir2"},
        {"afterBase", OpenStep::afterBase, 7, "stir2", "{leek,kol,sawi,pete,sosis,baso,ayam,lamb}"},
        {"afterToppings", OpenStep::afterToppings, 9, "stir2", "soy"},
        {"afterSoy", OpenStep::afterSoy, 11, "stir2", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CookingStep r;
        r.defaultRecipe("", 3);
        // Takes one step first, so that jumpTo starts from a cursor other than 0.
        r.nextStep();
        r.jumpTo(c.at);
        EXPECT_EQ(r.getIDX(), c.idx);
        auto next = r.nextStep();
        ASSERT_TRUE(next);
        EXPECT_EQ(show(*next), c.next);
        auto then = r.nextStep();
        // afterSoy leaves only the final stir, so the second call returns nothing and is compared
        // as an empty text.
        EXPECT_EQ(then ? show(*then) : "", c.then);
    }
    CookingStep r;
    r.defaultRecipe("", 3);
    r.jumpTo(OpenStep::afterSoy);
    // The jump put the cursor at 11, so getting oil again shows that rewind returns to the first
    // step.
    r.rewind();
    auto first = r.nextStep();
    ASSERT_TRUE(first);
    EXPECT_EQ(show(*first), "oil");
}

TEST(KitchenCookingStep, UnknownStageKeepsTheStepsAndResetsTheCursor) {
    CookingStep c;
    c.friedEgg();
    c.nextStep();
    c.nextStep();
    // Stage 4 has no open recipe. The fried egg steps stay and the cursor goes from 2 back to 0,
    // so the old recipe starts over.
    c.defaultRecipe("", 4);
    EXPECT_EQ(c.getIDX(), 0);
    EXPECT_EQ(dump(c), "oil stir1 egg stir2");
    CookingStep empty;
    // With no earlier recipe there is nothing to keep, so the first call already returns nothing.
    empty.defaultRecipe("", 0);
    EXPECT_FALSE(empty.nextStep());
}

// A single step matches its own id and a group matches its members. The two stir rows use "" and
// "1" to make sure that neither an empty id nor the number of turns counts as an ingredient.
TEST(KitchenCookingStep, WhatAStepAccepts) {
    struct Case {
        const char* name;
        RecipeStep step;
        const char* id;
        bool accepted;
    } cases[] = {
        {"the one id", RecipeStep::object("rice"), "rice", true},
        {"another id", RecipeStep::object("rice"), "noodle", false},
        {"a group member", RecipeStep::group({"water", "noodle"}), "noodle", true},
        {"not in the group", RecipeStep::group({"water", "noodle"}), "rice", false},
        {"a stir takes no ingredient", RecipeStep::swipe(1), "", false},
        {"nor one named like its turns", RecipeStep::swipe(1), "1", false},
    };
    for (const auto& c : cases) EXPECT_EQ(c.step.accepts(c.id), c.accepted) << c.name;
}
