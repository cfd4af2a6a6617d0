/*
 * Checks what a customer pays for a plate and how luck may double the tip. The first test builds
 * orders and plates, mostly as altered copies of a correct one, and compares pay, tip and the
 * perfect mark for each pairing. The second checks the tip roll twice, by frequency over many
 * rolls and draw by draw against a twin random source.
 */
#include <gtest/gtest.h>

#include "core/Random.h"
#include "restaurant/Payment.h"

using namespace wok;

namespace {

// A perfect plate for it pays 10 + 4 + 3 = 17, with the tip of 5 on top.
OrderRecord ayamOrder() {
    OrderRecord o;
    o.id = "fried_rice";
    o.price = 10;
    o.dish_price = 4;
    o.fried_egg = true;
    o.fried_egg_price = 3;
    o.tip = 5;
    o.pickle = true;
    o.add = {"ayam"};
    return o;
}

// Sets only the base, the ingredients and the two counts. The callers have to set side dish, fried
// egg and pickle flags themselves, and keep the counts in line with the list.
DishRecord plate(const char* base, std::vector<std::string> ingredients, int eggs, int chili) {
    DishRecord d;
    d.base_order = base;
    d.ingredients = std::move(ingredients);
    d.n_egg = eggs;
    d.n_chili = chili;
    return d;
}

}  // namespace

TEST(RestaurantPayment, PlatesAgainstOrders) {
    DishRecord right = plate("fried_rice", {"oil", "chili", "egg", "rice", "ayam"}, 1, 1);
    right.use_dish = true;
    right.fried_egg = true;
    right.pickle = true;

    // Copied only after the flags of `right` are set, so the copy differs in this one point.
    DishRecord noFriedEgg = right;
    noFriedEgg.fried_egg = false;
    DishRecord noodles = right;
    // Only the base changes; the ingredient list still holds rice.
    noodles.base_order = "mie_tektek";

    OrderRecord doubleEgg;
    doubleEgg.id = "mie_tektek";
    doubleEgg.price = 6;
    doubleEgg.dish_price = 2;
    doubleEgg.tip = 2;
    doubleEgg.add = {"double_egg"};
    DishRecord twoEggs = plate("mie_tektek", {"egg", "egg", "noodle"}, 2, 1);
    DishRecord oneEgg = plate("mie_tektek", {"egg", "noodle"}, 1, 1);

    OrderRecord plain;
    plain.id = "fried_rice";
    plain.price = 5;
    plain.tip = 1;
    DishRecord plainRight = plate("fried_rice", {"chili", "egg", "rice"}, 1, 1);
    DishRecord noChili = plate("fried_rice", {"egg", "rice"}, 1, 0);
    DishRecord plainTwoEggs = plate("fried_rice", {"chili", "egg", "egg", "rice"}, 2, 1);
    DishRecord unwantedSide = plainRight;
    unwantedSide.use_dish = true;
    unwantedSide.ingredients.push_back("sosis");

    OrderRecord peteNoChili;
    peteNoChili.id = "fried_rice";
    peteNoChili.price = 5;
    peteNoChili.dish_price = 3;
    peteNoChili.tip = 2;
    peteNoChili.add = {"pete", "no_chili"};
    DishRecord peteSosis = plate("fried_rice", {"egg", "rice", "pete", "sosis"}, 1, 0);
    // Two side dishes on one plate. Sosis has to be last in the list, because `peteOnly` removes
    // it with pop_back.
    peteSosis.use_dish = peteSosis.double_dish = true;
    DishRecord peteOnly = peteSosis;
    peteOnly.double_dish = false;
    peteOnly.ingredients.pop_back();

    DishRecord peteForAyam = right;
    // Replaces the last ingredient, which is ayam in `right`.
    peteForAyam.ingredients.back() = "pete";

    OrderRecord noChiliOrder = plain;
    noChiliOrder.add = {"no_chili"};

    OrderRecord doubleChili = plain;
    doubleChili.add = {"double_chili"};
    DishRecord twoChili = plate("fried_rice", {"chili", "chili", "egg", "rice"}, 1, 2);

    struct Case {
        const char* what;
        DishRecord plate;
        OrderRecord order;
        double pay, tip;
        bool perfect;
    };
    // The tip is paid for a perfect plate and is 0 in all other rows, while the pay shrinks by
    // parts. A missing fried egg takes its 3 off 17 and leaves 14; a double egg order of 6 + 2
    // pays 7 when only one egg is in it. A plain order keeps its 5 whatever is wrong with the
    // plate.
    const Case cases[] = {
        {"right ayam plate", right, ayamOrder(), 17, 5, true},
        {"without the fried egg", noFriedEgg, ayamOrder(), 14, 0, false},
        {"noodles for rice", noodles, ayamOrder(), 13, 0, false},
        {"double egg, two eggs", twoEggs, doubleEgg, 8, 2, true},
        {"double egg, one egg", oneEgg, doubleEgg, 7, 0, false},
        {"plain, right", plainRight, plain, 5, 1, true},
        {"plain, no chili", noChili, plain, 5, 0, false},
        {"plain, two eggs", plainTwoEggs, plain, 5, 0, false},
        {"plain, an unwanted side dish", unwantedSide, plain, 5, 0, false},
        {"plain, two chili", twoChili, plain, 5, 0, false},
        {"another side dish than the one asked", peteForAyam, ayamOrder(), 13, 0, false},
        {"pete and sosis", peteSosis, peteNoChili, 5, 0, false},
        {"pete, no chili", peteOnly, peteNoChili, 8, 2, true},
        {"double chili, two", twoChili, doubleChili, 5, 1, true},
        {"double chili, one", plainRight, doubleChili, 5, 0, false},
        {"no chili, none", noChili, noChiliOrder, 5, 1, true},
        {"no chili, one", plainRight, noChiliOrder, 5, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const PlateResult r = evaluatePlate(c.plate, c.order);
        EXPECT_DOUBLE_EQ(r.pay, c.pay);
        EXPECT_DOUBLE_EQ(r.tip, c.tip);
        EXPECT_EQ(r.perfect, c.perfect);
    }
}

TEST(RestaurantPayment, TipLuckOnlyAtAHalfOrAQuarter) {
    struct Case {
        double tipConst;
        int doubledOf1000Min, doubledOf1000Max;
    };
    // The other constants never double, not even 0.75. For 1000 rolls about 500 and 250 doublings
    // are expected, and the bounds leave room for chance.
    const Case cases[] = {{0, 0, 0}, {0.75, 0, 0}, {0.5, 430, 570}, {0.25, 190, 310}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tipConst);
        Random random(11);
        int doubled = 0;
        // A tip of 3 comes back as 6 when doubled, so the comparison adds 1 for each doubled roll.
        for (int i = 0; i < 1000; ++i) doubled += rollTipBonus(3, c.tipConst, random) == 6;
        EXPECT_GE(doubled, c.doubledOf1000Min);
        EXPECT_LE(doubled, c.doubledOf1000Max);
    }
    // The draw is a whole number from 1 to 2 at a half, from 1 to 4 at a quarter, and 1 doubles.
    for (auto [tipConst, top] : {std::pair{0.5, 2}, {0.25, 4}}) {
        SCOPED_TRACE(tipConst);
        // Equal seeds make the twin draw the same numbers. The roll has to draw exactly once per
        // call, or the two sources drift apart and later rolls stop matching.
        Random random(3), twin(3);
        for (int i = 0; i < 200; ++i)
            EXPECT_EQ(rollTipBonus(3, tipConst, random), twin.range(1, top) == 1 ? 6 : 3);
    }
    Random random(1);
    // Twice nothing is nothing: a plate that earned no tip gains none by luck.
    for (int i = 0; i < 20; ++i) EXPECT_EQ(rollTipBonus(0, 0.5, random), 0);
}
