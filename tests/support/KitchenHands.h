// Touches that cook in the kitchen scene, as a player's hand would: drawer
// items into the wok, stirs round the wok, the stack and garnishes onto the
// plate. Shared by the kitchen's app tests, the level bot and its bench.
// A hand whose target is missing reports a failure and touches nowhere, so one
// failed step fails its test instead of ending the test binary.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "kitchen/Cooking.h"
#include "platform/test/TestHost.h"

namespace wok::testing {

struct KitchenHands {
    TestHost& host;

    // Far off the stage: a touch there reaches no node.
    static constexpr Point kNowhere{-100000, -100000};

    // The kitchen scene, or null when it is not up.
    Cooking* findKitchen() { return host.engine.scenes().get<Cooking>("Cooking"); }
    // The kitchen scene. No reference stands in for a missing one: it reports
    // and throws, and the test framework ends only this test.
    Cooking& kitchen() {
        if (Cooking* k = kitchenOrFail()) return *k;
        throw std::runtime_error("the kitchen scene is not up");
    }
    Point centreOf(const std::string& hit) {
        Cooking* k = kitchenOrFail();
        const std::optional<Point> c = k ? k->hitCentre(hit) : std::nullopt;
        if (k && !c) ADD_FAILURE() << "the kitchen has no hit area \"" << hit << "\" to touch";
        return c.value_or(kNowhere);
    }
    static Point centreOfNode(const Node* n) {
        if (!n) {
            ADD_FAILURE() << "no node to touch (a null node)";
            return kNowhere;
        }
        const Bounds b = n->contentBounds();
        return {(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2};
    }
    Point plate() {
        const Node* n = host.find("plate_picture");
        if (!n) ADD_FAILURE() << "no plate_picture to touch";
        return n ? centreOfNode(n) : kNowhere;
    }

    // Drags a drawer item into the wok over `ms` and waits `settleMs` for its pour or fall.
    void toWok(const std::string& id, double ms = 160, double settleMs = 1000) {
        host.drag(centreOf(id), centreOf("pan"), 8, ms);
        host.advance(settleMs);
    }
    // Drags a garnish onto the plate.
    void toPlate(const std::string& id, double ms = 160, double settleMs = 400) {
        host.drag(centreOf(id), plate(), 8, ms);
        host.advance(settleMs);
    }
    // Drags the finished stack from the wok onto the plate.
    void dishToPlate(double ms = 160, double settleMs = 400) {
        Cooking* k = kitchenOrFail();
        host.drag(k ? centreOfNode(k->wok().group()) : kNowhere, plate(), 8, ms);
        host.advance(settleMs);
    }
    // One touch round the stir centre: the turns plus 10 degrees.
    void stir(double turns, double msPerTurn = 600, double settleMs = 400) {
        if (Cooking* k = kitchenOrFail()) host.stir(k->stirCentre(), 40, turns + 10.0 / 360, msPerTurn);
        host.advance(settleMs);
    }
    // The open recipe with rice and `chilis` chilies (no spice), up to the soy: the leek in and stirred.
    void riceUpToSoy(int chilis = 1) {
        toWok("oil");
        stir(1);
        for (int i = 0; i < chilis; ++i) toWok("chili");
        stir(1);
        toWok("egg");
        stir(2);
        toWok("rice");
        stir(2);
        toWok("leek");
        stir(2);
    }
    // The same up to the dish on the plate.
    void riceDishToPlate(int chilis = 1) {
        riceUpToSoy(chilis);
        toWok("soy");
        stir(2);
        dishToPlate();
    }
    // Both garnishes onto the plate, the pickle first.
    void garnish() {
        toPlate("pickle");
        toPlate("cracker");
    }

private:
    Cooking* kitchenOrFail() {
        Cooking* k = findKitchen();
        if (!k)
            ADD_FAILURE() << "the kitchen scene is not up (scene: " << host.engine.scenes().currentName()
                          << ")";
        return k;
    }
};

}  // namespace wok::testing
