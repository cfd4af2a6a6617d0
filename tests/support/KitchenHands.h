// Touches that cook in the kitchen scene, as a player's hand would: drawer
// items into the wok, stirs round the wok, the stack and garnishes onto the
// plate. Shared by the kitchen's app tests, the level bot and its bench.
#pragma once

#include <string>

#include "kitchen/Cooking.h"
#include "platform/test/TestHost.h"

namespace wok::testing {

struct KitchenHands {
    TestHost& host;

    Cooking& kitchen() { return *host.engine.scenes().get<Cooking>("Cooking"); }
    Point centreOf(const std::string& hit) { return *kitchen().hitCentre(hit); }
    static Point centreOfNode(const Node* n) {
        const Bounds b = n->contentBounds();
        return {(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2};
    }
    Point plate() { return centreOfNode(host.find("plate_picture")); }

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
        host.drag(centreOfNode(kitchen().wok().group()), plate(), 8, ms);
        host.advance(settleMs);
    }
    // One touch round the stir centre: the turns plus 10 degrees.
    void stir(double turns, double msPerTurn = 600, double settleMs = 400) {
        host.stir(kitchen().stirCentre(), 40, turns + 10.0 / 360, msPerTurn);
        host.advance(settleMs);
    }
    // The open recipe with rice and `chilis` chilies (no spice), up to the dish on the plate.
    void riceDishToPlate(int chilis = 1) {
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
        toWok("soy");
        stir(2);
        dishToPlate();
    }
    // Both garnishes onto the plate, the pickle first.
    void garnish() {
        toPlate("pickle");
        toPlate("cracker");
    }
};

}  // namespace wok::testing
