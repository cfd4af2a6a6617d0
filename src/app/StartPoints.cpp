/*
 * Starts play or a popup directly, without a tap on the screens that normally lead there. The
 * level and challenge starts first look up the level scene and return with nothing changed if
 * there is none. They then point the kitchen's route at it, set the shared mode and call its init,
 * which comes last so that it runs with the mode already set.
 */
#include "app/StartPoints.h"

#include <functional>

#include "app/App.h"
#include "restaurant/Game.h"

namespace wok {

void startLevel(App& app, int stage, int level) {
    Game* g = app.game();
    if (!g) return;
    // The route drops calls while its target is null, so it is set before play can make the
    // kitchen call back.
    app.kitchenRoute().target = g;
    SharedVars& vars = app.vars();
    vars.stage = stage;
    vars.is_freecook = vars.is_challenge = false;
    app.engine().scenes().gotoScene("Game");
    vars.level = level;
    vars.in_game = true;
    g->init();
}

void startChallenge(App& app, int slot) {
    Game* g = app.game();
    if (!g) return;
    app.kitchenRoute().target = g;
    // The slot is passed on without a range check; the command line admits only 1 to 9. Stage,
    // level and in_game are left as they were.
    app.challengeData().setSlot(slot);
    app.vars().is_challenge = true;
    app.vars().is_freecook = false;
    app.engine().scenes().gotoScene("Game");
    g->init();
}

void cookLevel(App& app, int stage, int level) {
    startLevel(app, stage, level);
    // The scene is looked up again because startLevel returns nothing to tell whether it found
    // one.
    if (Game* g = app.game()) g->enterKitchen();
}

bool openSamplePopup(App& app, const std::string& kind) {
    // Every button frees the app-level panel, as start-up's own popups do.
    auto done = [&app] { app.appPopupSlot().release(); };
    // For the kinds whose callback receives a text; the text is dropped and only the panel is
    // freed.
    auto named = [&app](const std::string&) { app.appPopupSlot().release(); };
    // The bodies below hold done and named by reference, so show has to run before this function
    // returns. A new kind also needs an entry in kPopupKinds, or the command line refuses it.
    std::function<void(InfoPopup&)> show;
    if (kind == "ok") show = [&](InfoPopup& p) { p.ok("alert", "No enough Coins!", done); };
    else if (kind == "yesno")
        show = [&](InfoPopup& p) {
            p.yesno("update", "New version available,\ndo you want to update?", done, done);
        };
    else if (kind == "retry")
        show = [&](InfoPopup& p) { p.retry("alert", "Connection Failed!\nPlease try again..", done, done); };
    else if (kind == "retry2")
        show = [&](InfoPopup& p) {
            p.retry2("load_game", "Failed to load current data!\nPlease try again..", done, done);
        };
    else if (kind == "retry3")
        show = [&](InfoPopup& p) {
            p.retry3("login_failed", "Check your network\nand please try again..", done);
        };
    else if (kind == "retry4")
        show = [&](InfoPopup& p) {
            p.retry4("alert", "You are not logged in\nClose this application and\ntry again..", done, done);
        };
    else if (kind == "continue")
        show = [&](InfoPopup& p) {
            p.continue_("info", "Serve every customer before\nthe patience bar runs out.", done);
        };
    else if (kind == "continue2")
        show = [&](InfoPopup& p) { p.continue2("alert", "Reset all level progress?", done, done); };
    else if (kind == "reward")
        show = [&](InfoPopup& p) { p.reward("cha_reward", "Congratulation you have won", 10, done); };
    else if (kind == "submit")
        show = [&](InfoPopup& p) { p.submit("", "Your name on the leaderboard", named, done); };
    else if (kind == "changeName") show = [&](InfoPopup& p) { p.changeName("", named, done); };
    else if (kind == "challengeGo") show = [&](InfoPopup& p) { p.challengeGo("challenge_go", done, done); };
    else if (kind == "challengePaused")
        show = [&](InfoPopup& p) { p.challengePaused("challenge_paused", done, done, done); };
    else if (kind == "freeCookPaused") show = [&](InfoPopup& p) { p.freeCookPaused("paused", done, done); };
    else return false;
    // An unknown kind has already returned false without touching the panel; false from here means
    // the panel was taken.
    return app.openAppPopup(show);
}

}  // namespace wok
