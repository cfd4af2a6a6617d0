#pragma once

#include <string>
#include <vector>

#include "core/Random.h"
#include "core/SharedVars.h"
#include "kitchen/Ingredients.h"
#include "kitchen/KitchenHooks.h"
#include "platform/test/TestHost.h"

namespace wok::kitchen_test {

// Stands in for the Cooking scene: records each call by name.
struct RecordingHooks final : KitchenHooks {
    std::vector<std::string> calls;
    void disable() override { calls.push_back("disable"); }
    void currStep() override { calls.push_back("currStep"); }
    void showGuide(int step, bool show) override {
        calls.push_back("showGuide(" + std::to_string(step) + "," + (show ? "true" : "false") + ")");
    }
    void hideGuide3() override { calls.push_back("hideGuide3"); }
    void setNextGuide() override { calls.push_back("setNextGuide"); }
    void serving() override { calls.push_back("serving"); }
    void resetZOrder() override { calls.push_back("resetZOrder"); }
    int count(const std::string& c) const {
        int n = 0;
        for (auto& x : calls) n += x == c;
        return n;
    }
};

// A wok on the test host with the real sheets.
struct Wok {
    TestHost host{1136, 640, WOKAROO_RES_DIR};
    SharedVars vars;
    RecordingHooks hooks;
    Random random{7};
    Ingredients wok{host.engine, vars, hooks, random};
    Group* group = nullptr;

    Wok() {
        group = &wok.create(host.engine.stage(), 284, 250);
        wok.init();
    }
    void add(std::initializer_list<const char*> ids) {
        for (auto id : ids) wok.add(id);
    }
    ing::Ingredient* item(const std::string& id, int nth = 0) {
        for (auto& it : wok.items())
            if (it->id == id && nth-- == 0) return it.get();
        return nullptr;
    }
    // The item's layer now on the named sequence.
    static Sprite* layer(ing::Ingredient* item, const std::string& seq) {
        if (!item || !item->group()) return nullptr;
        for (auto& c : item->group()->children())
            if (auto* s = dynamic_cast<Sprite*>(c.get()); s && s->sequenceName() == seq) return s;
        return nullptr;
    }
    // One stir signal per call, as the kitchen's stir callback sends them.
    void stirSignals(int n) {
        for (int i = 0; i < n; ++i) wok.stirring(next_++);
    }
    double next_ = 0;
};

}  // namespace wok::kitchen_test
