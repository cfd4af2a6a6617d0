// A player for whole levels: at the cart and in the kitchen it acts only by
// touches, at a skilled or a casual pace, and it owns only what a player has by
// that level. It serves the ready customer with the least patience left: it
// reads the order as the kitchen's order card shows it, cooks it with its
// wishes, plates it with its fried egg and garnishes, and drags the plate onto
// the customer. It may slip: one plate in ten leaves a wish out.
// Shared by the level test and the level bench.
#pragma once

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "app/App.h"
#include "core/LevelRecord.h"
#include "core/SideDishes.h"
#include "kitchen/Cooking.h"
#include "restaurant/Game.h"
#include "restaurant/Payment.h"
#include "support/AppOnTestHost.h"
#include "support/KitchenHands.h"

namespace wok::testing {

// How fast the bot's hand is: the one table of its paces.
struct BotPace {
    double dragMs;      // one drag, drawer to wok or plate to customer
    double stirTurnMs;  // one full turn round the wok
    double gapMs;       // between two actions
    double noticeMs;    // from a customer's order opening at the counter to the bot cooking it
};
inline constexpr BotPace kSkilledPace{800, 700, 300, 0};
inline constexpr BotPace kCasualPace{1400, 1100, 800, 1000};

// Plates that leave a wish out: the first plate of each run of `every` plates
// of a level leaves out one of its wishes, drawn from the seed (a plate with no
// extra leaves out its one chili). The first of the run, not a later one: at a
// casual pace the last plates may never be cooked, their customers lost, and
// every level is to see a slip. A guided plate without garnishes hands its
// slip to the next. `every` 0: every plate right.
struct BotSlips {
    int every = 0;
    uint64_t seed = 0;
};

// How a level played by the bot ended.
struct BotRun {
    bool ended = false;  // the level came to its end within the time limit
    int stars = 0;
    double coins = 0;  // the level's coins, pay and tips
    double maxCoin = 0;
    int served = 0, lost = 0, customers = 0;
    double playedMs = 0;     // game time from the start to the level end
    double leastLeftMs = 0;  // the least patience a served customer had left
    // Game time with no order open at the counter and nothing in the wok.
    double idleMs = 0;
    int slips = 0;      // plates that left a wish out
    std::string stuck;  // what the bot waited for in vain, if anything
};

class LevelBot {
public:
    // idleStepMs: the longest frame the bot lets pass while it waits.
    explicit LevelBot(AppOnTestHost& a, BotPace pace = kSkilledPace, BotSlips slips = {},
                      double idleStepMs = 100)
        : a_(a), host_(a.host), hands_{a.host}, pace_(pace), slips_(slips), rng_(slips.seed),
          idleStep_(idleStepMs) {}

    // What a player owns on reaching this level: the stages up to it (and
    // with stage 2 the sawi), the side dishes the shop sells by the level,
    // the levels before it completed; the default equipment.
    static void equip(App& app, int stage, int level) {
        GameData& d = app.gameData();
        for (int s = 2; s <= stage; ++s) d.updateStage(s);
        if (stage >= 2) d.updateIngredient("sawi", 1);
        for (const ShopItemRecord& it : app.shopData().data())
            if (it.ingredient && it.unlock <= level && d.getIngredient(it.id) == 0)
                d.updateIngredient(it.id, 1);
        app.vars().stage = stage;
        d.openLocation(stage);
        std::vector<GameData::LocationChange> states;
        for (int l = 1; l < level; ++l) states.push_back({l, 2});
        states.push_back({level, 1});
        d.updateLocation(states);
    }

    // Plays the level from its start to its result; limitMs of game time at most.
    BotRun play(int stage, int level, double limitMs = kLimitMs) {
        equip(*a_.app, stage, level);
        startLevel(*a_.app, stage, level);
        frame(20);
        return playStarted(limitMs);
    }

    // From a passed level's result: its next button, then the level list's play,
    // which opens the next level; then plays it.
    BotRun playNext(double limitMs = kLimitMs) {
        App& app = *a_.app;
        equip(app, app.vars().stage, app.vars().level + 1);
        BotRun none;
        if (!tapOverlay("next")) {
            none.stuck = "the result's next button";
            return none;
        }
        frame(800);
        if (!tapOverlay("play")) {
            none.stuck = "the level list's play button";
            return none;
        }
        frame(800);
        return playStarted(limitMs);
    }

    static constexpr double kLimitMs = 30 * 60 * 1000;

private:
    BotRun playStarted(double limitMs) {
        App& app = *a_.app;
        stuck_.clear();
        leastLeft_ = -1;
        Game& g = *app.game();
        const double start = host_.engine.now();
        limit_ = start + limitMs;
        BotRun run;
        run.maxCoin = g.record().max_coin;
        run.customers = g.customersInLevel();
        plates_ = slips_.every > 0 ? 0 : -1;
        slipDue_ = false;
        slipsMade_ = 0;
        readySince_.clear();
        double idle = 0;
        const int idleListener = host_.engine.addFrameListener([&](double dt) {
            if (over()) return;
            bool ready = false;
            for (int i = 1; i <= Game::kSlots; ++i) {
                const Customer* c = g.slot(i);
                if (!c || !c->ready()) continue;
                ready = true;
                readySince_.try_emplace(c->getICustom(), host_.engine.now());
            }
            if (!ready && kitchen().wok().items().empty()) idle += dt;
        });
        struct Unlisten {
            Engine& e;
            int id;
            ~Unlisten() { e.removeFrameListener(id); }
        } unlisten{host_.engine, idleListener};
        while (!over() && !late()) {
            if (dismissPopup()) continue;
            if (g.plateDraggable()) {
                serve(g);
                continue;
            }
            Customer* c = leastPatient(g);
            if (!c) {
                frame(idleStep_);
                continue;
            }
            order_ = c->getOrderData();
            host_.tap("cooking_area");
            gap();
            cook();
        }
        if (!over()) {
            run.stuck = stuck_.empty() ? "the level did not end" : stuck_;
            run.coins = g.levelCoins();
            run.served = g.platesServed();
            run.lost = run.customers - run.served - g.customersLeft();
            return run;
        }
        run.playedMs = host_.engine.now() - start;
        run.idleMs = idle;
        run.slips = slipsMade_;
        // The result shows a second after the level end.
        waitFor([&] { return app.vars().in_result; }, 5000, "the result");
        frame(1500);
        const ResultRecord& r = g.result();
        run.ended = true;
        run.stars = r.stars[0] + r.stars[1] + r.stars[2];
        run.coins = g.levelCoins();
        run.served = r.served;
        run.lost = r.lost;
        run.stuck = stuck_;
        run.leastLeftMs = std::max(0.0, leastLeft_);
        return run;
    }

    // Taps a button of the overlay on show (names repeat across scenes).
    bool tapOverlay(const std::string& name) {
        Scene* o = host_.engine.scenes().overlay();
        Node* n = o ? o->view().find(name) : nullptr;
        if (!n) return false;
        host_.tap(KitchenHands::centreOfNode(n));
        return true;
    }
    bool over() { return a_.app->vars().is_game_over; }
    bool late() { return host_.engine.now() >= limit_; }
    Cooking& kitchen() { return hands_.kitchen(); }
    std::string scene() { return host_.engine.scenes().currentName(); }

    // Lets `ms` pass in frames of at most the idle step.
    void frame(double ms) {
        while (ms > 1e-9) {
            const double step = std::min(ms, idleStep_);
            host_.frame(step);
            ms -= step;
        }
    }
    void gap() { frame(pace_.gapMs); }
    // Waits in idle steps until `cond` holds; notes what it waited for when it never does.
    template <class F>
    bool waitFor(F cond, double limitMs, const char* what) {
        for (double spent = 0; !cond(); spent += idleStep_) {
            if (spent >= limitMs || late()) {
                if (stuck_.empty()) stuck_ = what;
                return false;
            }
            frame(idleStep_);
        }
        return true;
    }

    // The start-of-level tip and the kitchen's popups wait for their button.
    bool dismissPopup() {
        for (const char* b : {"popup_continue", "retry"}) {
            Node* n = host_.find(b);
            if (n && shown(n)) {
                host_.tap(b);
                gap();
                return true;
            }
        }
        return false;
    }

    static bool shown(const Node* n) {
        for (; n; n = n->parent())
            if (!n->visible) return false;
        return true;
    }
    static double patienceLeft(const Customer& c) { return c.barLength() * double(c.patienceTotal()); }
    // Whether the customer's open order has been on show long enough for the bot to see it.
    bool noticed(const Customer& c) const {
        auto it = readySince_.find(c.getICustom());
        return it != readySince_.end() && host_.engine.now() - it->second >= pace_.noticeMs;
    }

    // The ready customer the bot has noticed with the least patience left.
    Customer* leastPatient(Game& g) {
        Customer* best = nullptr;
        for (int i = 1; i <= Game::kSlots; ++i) {
            Customer* c = g.slot(i);
            if (c && c->ready() && noticed(*c) && (!best || patienceLeft(*c) < patienceLeft(*best))) best = c;
        }
        return best;
    }

    // The ready customer the plate pays most, a perfect plate first; the least patient on a tie.
    Customer* serveTo(Game& g) {
        const DishRecord& plate = a_.app->vars().dishRecord;
        Customer* best = nullptr;
        double bestPay = -1;
        for (int i = 1; i <= Game::kSlots; ++i) {
            Customer* c = g.slot(i);
            if (!c || !c->ready()) continue;
            const PlateResult r = evaluatePlate(plate, c->getOrderData());
            const double pay = r.pay + r.tip + (r.perfect ? 1000 : 0);
            if (pay > bestPay || (pay == bestPay && patienceLeft(*c) < patienceLeft(*best))) {
                best = c;
                bestPay = pay;
            }
        }
        return best;
    }

    void serve(Game& g) {
        Customer* c = nullptr;
        if (!waitFor([&] { return over() || (c = serveTo(g)) != nullptr; }, 120000, "a customer to serve") ||
            over())
            return;
        const double left = patienceLeft(*c);
        leastLeft_ = leastLeft_ < 0 ? left : std::min(leastLeft_, left);
        const Point from = KitchenHands::centreOfNode(g.plateHit());
        const Point to = KitchenHands::centreOfNode(c->group());
        host_.drag(from, to, 8, pace_.dragMs);
        gap();
        // A plate that found nobody glides back: wait for it before the next try.
        frame(Game::kPlateGlideMs);
    }

    // One object step: waits for the item, then drags it.
    bool put(const std::string& id) {
        if (!waitFor([&] { return over() || (kitchen().enabled(id) && !kitchen().dragging()); }, 10000,
                     ("the drawer item " + id).c_str()))
            return false;
        if (over()) return false;
        hands_.toWok(id, pace_.dragMs, 0);
        gap();
        return true;
    }
    // A stir step whose ring takes a touch (it arms a moment after a stir ends).
    bool stirArmed() {
        Cooking& k = kitchen();
        return k.step() && k.step()->isSwipe() && k.gesture().mode() == Gesture::Mode::Rotate &&
               !k.dragging();
    }
    bool stir(int turns) {
        if (!waitFor([&] { return over() || stirArmed(); }, 10000, "a stir step")) return false;
        if (over()) return false;
        hands_.stir(turns, pace_.stirTurnMs, 0);
        gap();
        return true;
    }
    bool garnish(const std::string& id) {
        if (!waitFor([&] { return over() || kitchen().enabled(id); }, 10000, ("the garnish " + id).c_str()))
            return false;
        if (over()) return false;
        hands_.toPlate(id, pace_.dragMs, 0);
        gap();
        return true;
    }
    bool toPlate(bool friedEgg) {
        if (!waitFor(
                [&] {
                    return over() || (friedEgg ? kitchen().dishDone() && kitchen().wok().ids().size() > 1
                                               : kitchen().dishDone());
                },
                10000, "the dish to be done"))
            return false;
        if (over()) return false;
        hands_.dishToPlate(pace_.dragMs, 0);
        gap();
        return true;
    }

    // The wishes of an order a plate can leave out; a guided cook's recipe holds its own.
    // Extra: the extra's chili or egg as on a plain plate; a plate with no extra goes without chili.
    enum class Slip { None, Side, Extra, FriedEgg, Cracker, Pickle };
    static std::vector<Slip> slipsOf(const OrderRecord& o, bool guided) {
        std::vector<Slip> out;
        if (!guided) {
            out.push_back(Slip::Extra);
            if (std::any_of(o.add.begin(), o.add.end(),
                            [](auto& w) { return !w.empty() && !isOrderExtra(w); }))
                out.push_back(Slip::Side);
            if (o.fried_egg) out.push_back(Slip::FriedEgg);
        }
        if (o.cracker) out.push_back(Slip::Cracker);
        if (o.pickle) out.push_back(Slip::Pickle);
        return out;
    }
    // The slip of the plate that starts now.
    Slip nextSlip(bool guided) {
        if (plates_ < 0) return Slip::None;
        if (plates_++ % slips_.every == 0) slipDue_ = true;
        if (!slipDue_) return Slip::None;
        const std::vector<Slip> can = slipsOf(order_, guided);
        if (can.empty()) return Slip::None;
        slipDue_ = false;
        ++slipsMade_;
        return can[rng_() % can.size()];
    }

    // The open recipe's steps for the order: its base and its wishes, less the slip's.
    std::vector<std::string> recipe(const OrderRecord& o, Slip slip) const {
        std::string side, extra;
        for (const auto& w : o.add) (isOrderExtra(w) ? extra : side) = w;
        if (slip == Slip::Side) side.clear();
        std::vector<std::string> s{"oil", "1", "spice"};
        int chili = extra == "double_chili" ? 2 : extra == "no_chili" ? 0 : 1;
        if (slip == Slip::Extra) {
            chili = extra.empty() ? 0 : 1;
            extra.clear();
        }
        for (int i = 0; i < chili; ++i) s.push_back("chili");
        s.insert(s.end(), {"1", "egg"});
        if (extra == "double_egg") s.push_back("egg");
        s.push_back("2");
        if (o.id == "mie_tektek") s.insert(s.end(), {"water", "noodle"});
        else s.push_back("rice");
        s.insert(s.end(), {"2", "leek", "kol"});
        if (o.id == "mie_tektek" && a_.app->gameData().getIngredient("sawi") > 0) s.push_back("sawi");
        if (!side.empty()) s.push_back(side);
        s.insert(s.end(), {"2", "soy", "2"});
        return s;
    }

    void cook() {
        if (!waitFor([&] { return over() || (scene() == "Cooking" && kitchen().step()); }, 5000,
                     "the kitchen"))
            return;
        // The first level's tutorial opens its overlay after a short delay: read it first.
        if (kitchen().overlayFlag()) frame(Cooking::kTutorialDelayMs + 200);
        Cooking& k = kitchen();
        if (!k.plated()) {
            const Slip slip = nextSlip(k.guided());
            if (k.guided()) {
                while (!over() && !k.dishDone()) {
                    if (!waitFor([&] { return over() || k.step(); }, 10000, "a guided step")) return;
                    const RecipeStep st = *k.step();
                    const int at = k.recipe().getIDX();
                    if (!(st.isSwipe() ? stir(st.turns) : put(st.ids().front()))) return;
                    if (!waitFor([&] { return over() || k.dishDone() || k.recipe().getIDX() != at; }, 10000,
                                 "the next guided step"))
                        return;
                }
            } else {
                for (const std::string& s : recipe(order_, slip))
                    if (!(std::isdigit(s[0]) ? stir(s[0] - '0') : put(s))) return;
            }
            if (!toPlate(false)) return;
            if (order_.fried_egg && slip != Slip::FriedEgg) {
                if (!put("oil") || !stir(1) || !put("egg") || !stir(2) || !toPlate(true)) return;
            }
            if (order_.cracker && slip != Slip::Cracker && !garnish("cracker")) return;
            if (order_.pickle && slip != Slip::Pickle && !garnish("pickle")) return;
        }
        if (!over()) {
            waitFor([&] { return over() || host_.find("custom_view"); }, 5000, "the back button");
            host_.tap("custom_view");
            gap();
        }
    }

    AppOnTestHost& a_;
    TestHost& host_;
    KitchenHands hands_;
    BotPace pace_;
    BotSlips slips_;
    std::mt19937_64 rng_;
    int plates_ = -1;       // plates started this level; -1 without slips
    bool slipDue_ = false;  // the run's slip is still to come
    int slipsMade_ = 0;
    std::map<int, double> readySince_;  // arrival number -> when its order was first seen open
    double idleStep_;
    double limit_ = 0;
    OrderRecord order_;
    std::string stuck_;
    double leastLeft_ = -1;
};

}  // namespace wok::testing
