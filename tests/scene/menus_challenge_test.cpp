/*
 * Runs the weekly challenge card and the result screen over a scripted entry source, scripted HTTP
 * routes and a settable wall clock. The card asks the source for the entry, then the backend for
 * the player's best time, and its play button is locked for an hour after a stored time mark. The
 * result screen credits coins and sets that mark as it opens; submitting sends the name if needed,
 * then the time, and moves on to the leaderboard. The entry and the best time route must be in
 * place before the card opens, as it asks on opening.
 */
#include <gtest/gtest.h>

#include "menus/Boards.h"
#include "menus/Challenge.h"
#include "menus/ChallengeResult.h"
#include "overlays_fixture.h"

using namespace wok;
using namespace wok::overlays_test;

namespace {

constexpr int64_t kNow = 1798804800;  // 2027-01-01 12:00:00

// Stands in for the game-server reader: answers with `entry`, or fails.
struct StandInSource final : ChallengeSource {
    // Empty makes an unheld load fail. A held answer reads this when it is called, so it has to be
    // set by then.
    std::optional<LevelRecord> entry;
    int loads = 0;
    bool hold = false;  // no answer until `answer`
    std::function<void()> answer;
    // Answers inside the call, before load returns, unless hold is set. A held load keeps only the
    // success path, and a second one replaces the answer of the first.
    void load(std::function<void(const LevelRecord&)> onSuccess, std::function<void()> onFailure) override {
        ++loads;
        if (hold) {
            answer = [this, onSuccess] { onSuccess(*entry); };
            return;
        }
        if (entry) onSuccess(*entry);
        else onFailure();
    }
};

// The order count becomes the number of portions in the question and the id names the base dish.
// Zero orders give an entry that the card rejects.
LevelRecord week(const std::string& base, int orders) {
    LevelRecord r;
    for (int i = 0; i < orders; ++i) r.order.push_back(OrderRecord{.id = base});
    return r;
}

struct CardHost : OverlayHost {
    StandInSource source;
    CardHost() {
        // The cooldown is measured against this clock. Fixing it before a scene exists lets the
        // tests write marks as kNow minus some seconds.
        native.setWallTime(kNow);
        auto& sm = host.engine.scenes();
        sm.registerScene(Challenge::kName, [this] { return std::make_unique<Challenge>(deps(), source); });
        sm.registerScene(ChallengeResult::kName,
                         [this] { return std::make_unique<ChallengeResult>(deps()); });
        sm.registerScene(Leaderboard::kName, [this] { return std::make_unique<Leaderboard>(deps()); });
    }
    // Needed wherever the card is to finish loading. The leaderboard reads the same address when
    // it opens after a submit.
    void bestTime(const std::string& around) {
        http.route({std::string(kBackend) + "/v1/leaderboard/around?statistic=Fastest%20Cook", false, false,
                    "GET", 200, around});
    }
    // A 3-of-3 run's result shown, its submit pressed and `name` typed into the name popup.
    bool submitNewName(const std::string& name) {
        // The record holds the cooked and correct counts, two times in milliseconds and a flag
        // that opens the submit button.
        const ChallengeResultRecord r{3, 3, 120000, 120000, true};
        host.engine.scenes().showOverlay(ChallengeResult::kName,
                                         SceneOptions{.fadeMs = 400, .params = toJson(r)});
        host.advance(500);
        if (!host.tap("submit")) return false;
        popup.nameField()->setText("");
        keyboard.type(name);
        return host.tap("popup_submit");
    }
    void open() {
        host.engine.scenes().showOverlay(Challenge::kName, SceneOptions{.fadeMs = kOverlayFadeMs});
        host.advance(500);
    }
    std::string overlay() { return host.engine.scenes().overlayName(); }
};

}  // namespace

TEST(ChallengeCard, PureRules) {
    EXPECT_EQ(Challenge::question("fried_rice", 5), "How fast can you cook\n5 portions of Tumisa?");
    EXPECT_EQ(Challenge::question("mie_tektek", 3), "How fast can you cook\n3 portions of Mie Tektek?");
    // An unknown dish gives an empty question; FailedLoads expects an entry with such a base to
    // end as a failed load.
    EXPECT_EQ(Challenge::question("pizza", 3), "");
    const struct {
        // What is left is 3600 minus the elapsed seconds, held between 0 and 3600: 120 leaves 3480
        // s, shown as 00:58:00, while 7200 would go below zero and stops at 00:00:00.
        int64_t elapsedS;
        const char* text;
    } cases[] = {
        {0, "01:00:00"},    {1, "00:59:59"},    {120, "00:58:00"},  {3599, "00:00:01"},
        {3600, "00:00:00"}, {7200, "00:00:00"}, {-600, "01:00:00"},  // a mark in the future holds at one hour
    };
    for (const auto& c : cases)
        EXPECT_EQ(Challenge::clockText(Challenge::remainingMs(c.elapsedS)), c.text) << c.elapsedS;
}

TEST(ChallengeCard, BestTimeAndDish) {
    const struct {
        const char* name;
        std::string around;
        const char* base;
        // The statistic is 600000 minus the time in milliseconds, so a faster run has a higher
        // value: 534570 means 65430 ms, shown as 1 minute, 5 seconds and 43 hundredths. A missing
        // or zero value counts as no time yet, and 900000 would come out negative, so it shows as
        // zero.
        const char* text;
        bool sawi;
    } cases[] = {
        {"no time yet", R"({"Entries":[{"Position":0}]})", "fried_rice", "Your best time: --:--:--", false},
        {"a zero value", R"({"Entries":[{"Position":0,"StatValue":0}]})", "fried_rice",
         "Your best time: --:--:--", false},
        {"one minute 5.43", R"({"Entries":[{"Position":3,"StatValue":534570}]})", "mie_tektek",
         "Your best time: 01:05:43", true},
        {"a value over the limit", R"({"Entries":[{"Position":3,"StatValue":900000}]})", "fried_rice",
         "Your best time: 00:00:00", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CardHost f;
        f.loggedIn();
        f.source.entry = week(c.base, 4);
        f.bestTime(c.around);
        f.open();
        EXPECT_FALSE(f.app.processShown());
        EXPECT_EQ(f.text("best_time"), c.text);
        EXPECT_EQ(f.text("question"), Challenge::question(c.base, 4));
        // For other dishes the sawi node is absent altogether, not just hidden.
        EXPECT_EQ(f.host.find("serve_sawi") != nullptr, c.sawi);
        std::vector<std::string> layers;
        for (const auto& l : f.host.find("dish")->children())
            layers.push_back(dynamic_cast<Image*>(l.get())->file());
        // The layers are compared in child order, so sawi has to sit between kol and cracker, not
        // merely be present.
        std::vector<std::string> want{std::string("img/serve/") + c.base + ".png", "img/serve/leek.png",
                                      "img/serve/kol.png"};
        if (c.sawi) want.push_back("img/serve/sawi.png");
        for (const char* top : {"cracker", "pickle", "egg"})
            want.push_back(std::string("img/serve/") + top + ".png");
        EXPECT_EQ(layers, want);
        EXPECT_FALSE(f.host.find("play")->greyscale);
    }
}

TEST(ChallengeCard, Cooldown) {
    const struct {
        const char* name;
        int64_t mark;  // seconds before now; negative: in the future
        const char* shown;
        bool locked;
        // A mark within the last hour is kept, an older one is cleared to 0, and one in the future
        // is pulled back to now, so the wait can't exceed an hour.
        int64_t storedAfter;
    } cases[] = {
        {"two minutes after a run", 120, "00:58:00", true, kNow - 120},
        {"just after a run", 1, "00:59:59", true, kNow - 1},
        {"past the hour", 3601, "", false, 0},
        {"clock set back", -900, "01:00:00", true, kNow},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CardHost f;
        f.loggedIn();
        f.source.entry = week("fried_rice", 2);
        f.bestTime(R"({"Entries":[{"Position":0}]})");
        f.data.setTimeStamp(kNow - c.mark);
        // Puts the mark into the store before the card opens. The second load below can then tell
        // whether the card saved its own correction, 0 for the old mark and kNow for the future
        // one.
        f.data.save();
        f.open();
        EXPECT_EQ(f.host.find("play")->greyscale, c.locked);
        EXPECT_EQ(f.host.find("countdown")->visible, c.locked);
        if (c.locked) {
            EXPECT_EQ(f.text("countdown"), c.shown);
        }
        EXPECT_EQ(f.data.getTimeStamp(), c.storedAfter);
        GameData again{f.store, f.creds, f.host.assets, f.vars};
        again.init();
        EXPECT_EQ(again.getTimeStamp(), c.storedAfter) << "saved";
        // The overlay name tells what the tap did: a locked card stays open, an unlocked one gives
        // way to the game.
        f.host.tap("play");
        f.host.advance(300);
        EXPECT_EQ(f.overlay(), c.locked ? Challenge::kName : "");
    }
}

TEST(ChallengeCard, RunsOutWhileOpenThenPlayStartsTheChallenge) {
    CardHost f;
    f.loggedIn();
    f.source.entry = week("fried_rice", 2);
    f.bestTime(R"({"Entries":[{"Position":0}]})");
    f.data.setTimeStamp(kNow - 3599);
    f.open();
    // Opening ran the host for 500 ms while the wall clock stood still, and a full second is still
    // left: the countdown follows the wall clock, not host time.
    EXPECT_EQ(f.text("countdown"), "00:00:01");
    EXPECT_TRUE(f.host.find("play")->greyscale);
    // The run is now 3602 s old. One short advance is enough for the open card to notice, unlock
    // play and clear the mark.
    f.native.setWallTime(kNow + 3);
    f.host.advance(20);
    EXPECT_FALSE(f.host.find("play")->greyscale);
    EXPECT_EQ(f.data.getTimeStamp(), 0);
    GameData again{f.store, f.creds, f.host.assets, f.vars};
    again.init();
    EXPECT_EQ(again.getTimeStamp(), 0);  // the cleared mark was saved
    // Set beforehand so that the check below shows play clearing this flag as well as setting
    // is_challenge.
    f.vars.is_freecook = true;
    const int taps = f.played("tap");
    ASSERT_TRUE(f.host.tap("play"));
    EXPECT_EQ(f.played("tap"), taps + 1);
    f.host.advance(300);
    EXPECT_TRUE(f.vars.is_challenge);
    EXPECT_FALSE(f.vars.is_freecook);
    EXPECT_EQ(f.host.engine.scenes().currentName(), "Game");
    EXPECT_EQ(f.sceneCalls, (std::vector<std::string>{"init"}));
}

TEST(ChallengeCard, FailedLoads) {
    const struct {
        const char* name;
        bool login;
        std::optional<LevelRecord> entry;
        const char* message;
    } cases[] = {
        {"not logged in: no request", false, week("fried_rice", 2), BoardOverlay::kNotLoggedIn},
        {"no entry for the week", true, std::nullopt, BoardOverlay::kFailed},
        {"an entry without orders", true, week("fried_rice", 0), BoardOverlay::kFailed},
        {"an unknown base", true, week("pizza", 3), BoardOverlay::kFailed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CardHost f;
        if (c.login) f.loggedIn();
        f.source.entry = c.entry;
        // Taken after login, so requests made by logging in don't count. The entry is checked
        // first, and a bad one stops the card before it asks the backend for a best time.
        const auto before = f.http.requests().size();
        f.open();
        EXPECT_EQ(f.http.requests().size(), before);
        // The login check comes before the source: logged out, load is not called at all.
        EXPECT_EQ(f.source.loads, c.login ? 1 : 0);
        EXPECT_FALSE(f.app.processShown());
        EXPECT_EQ(f.text("popup_message"), c.message);
        EXPECT_EQ(dynamic_cast<Image*>(f.host.find("popup_title"))->file(), "img/popup/title_alert.png");
        EXPECT_EQ(f.text("question"), "");
        // Cancel on this popup closes the whole card, since there is nothing to show behind it.
        ASSERT_TRUE(f.host.tap("popup_cancel"));
        f.host.advance(250);
        EXPECT_EQ(f.overlay(), "");
    }
}

TEST(ChallengeResult, GradesAndSettlesTheRun) {
    const struct {
        int n_cook, n_correct;
        // Graded by wrong portions, cooked minus correct: none gives 3 stars and 100 coins, one
        // gives 2 and 75, two give 1 and 50. It goes no lower, so seven wrong still earn 1 star
        // and 50 coins.
        int lit, coins;
    } cases[] = {{5, 5, 3, 100}, {6, 5, 2, 75}, {7, 5, 1, 50}, {12, 5, 1, 50}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.n_cook - c.n_correct);
        CardHost f;
        f.loggedIn();
        const ChallengeResultRecord r{c.n_cook, c.n_correct, 65430, 70000, false};
        f.host.engine.scenes().showOverlay(ChallengeResult::kName,
                                           SceneOptions{.fadeMs = 400, .params = toJson(r)});
        f.host.advance(500);
        for (int i = 1; i <= 3; ++i)
            EXPECT_EQ(f.host.find("star_" + std::to_string(i))->greyscale, i > c.lit);
        // The first three slots are blank because want builds those rows from the case. The two
        // times are 65430 and 70000 ms, written as minutes, seconds and hundredths.
        const char* rows[] = {"", "", "", "01:05:43", "01:10:00"};
        const std::string want[] = {std::to_string(c.n_cook), std::to_string(c.n_correct),
                                    std::to_string(c.coins), rows[3], rows[4]};
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(dynamic_cast<Text*>(f.host.find("row_" + std::to_string(i + 1))->find("value"))->text(),
                      want[i]);
        GameData again{f.store, f.creds, f.host.assets, f.vars};
        again.init();
        // The live data and a fresh load must agree on the reward, the cooldown mark and the best
        // time. No button has been pressed yet, so opening the screen is what settles the run.
        for (const GameData* d : {&f.data, &again}) {
            EXPECT_EQ(d->getCoin(), 100 + c.coins);
            EXPECT_EQ(d->getTimeStamp(), kNow);
            EXPECT_EQ(d->getBestTime(), 65430);
        }
        EXPECT_EQ(dynamic_cast<Image*>(f.host.find("submit"))->file(), "img/popup/btn_submit.png");
        EXPECT_TRUE(f.host.find("submit")->greyscale);  // slower than the best
        // Only the coins are sent to the server here; the mark and the best time are not part of
        // the write.
        EXPECT_EQ(f.recordWrites(),
                  (std::vector<std::vector<std::string>>{{"coin=" + std::to_string(100 + c.coins)}}));
        EXPECT_EQ(f.sceneCalls, (std::vector<std::string>{"resetServe"}));
    }
    // The posted value is 600000 minus the time, so 120000 gives 480000. A time of zero and one
    // above ten minutes both give 0, which the card shows as no time.
    EXPECT_EQ(ChallengeResult::statisticValue(120000), 480000);
    EXPECT_EQ(ChallengeResult::statisticValue(0), 0);
    EXPECT_EQ(ChallengeResult::statisticValue(700000), 0);
}

TEST(ChallengeResult, ThePlayersOwnRowIsTheFirstOfTheAnswer) {
    const struct {
        const char* name;
        std::vector<LeaderboardEntry> answer;
        std::optional<std::string> displayName;
        int position;
    } cases[] = {
        {"no entries: a row without a name", {}, std::nullopt, 0},
        {"the first of two", {{4, "Budi", 1}, {5, "Sari", 2}}, "Budi", 4},
        {"a first row without a name", {{4, std::nullopt, 1}, {5, "Sari", 2}}, std::nullopt, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The row is picked by its place in the answer, not by matching a name. An empty answer
        // yields a default entry, with position 0 and no name, instead of a failure.
        const LeaderboardEntry own = ChallengeResult::ownEntry(c.answer);
        EXPECT_EQ(own.DisplayName, c.displayName);
        EXPECT_EQ(own.Position, c.position);
    }
}

TEST(ChallengeResult, SubmitSetsANewNameOnceThenPostsAndLeavesForTheBoard) {
    const struct {
        const char* name;
        const char* saved;
        const char* typed;
        const char* serverName;  // nullptr: the server has none
        // An unchanged name is checked against the player's row on the server, and posted first if
        // that row has none. A changed name is posted straight away, and not a second time when
        // the row comes back nameless.
        std::vector<std::string> posts;
    } cases[] = {
        {"the saved name unchanged", "Budi", "", "Budi", {"statistics"}},
        {"a changed name", "Budi", "  Sari ", "Budi", {"display-name:Sari", "statistics"}},
        {"the server never had the saved name", "Budi", "", nullptr, {"display-name:Budi", "statistics"}},
        {"a changed name, the server echoing none",
         "Budi",
         "Sari",
         nullptr,
         {"display-name:Sari", "statistics"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CardHost f;
        f.loggedIn();
        f.data.setDisplayName(c.saved);
        // The DisplayName key is left out entirely when the server has no name, which differs from
        // sending an empty one.
        std::string own = std::string(R"({"Entries":[{"Position":4,"StatValue":1)") +
                          (c.serverName ? std::string(R"(,"DisplayName":")") + c.serverName + "\"" : "") +
                          "}]}";
        f.bestTime(own);
        f.http.route({std::string(kBackend) + "/v1/display-name", false, false, "POST", 200, "{}"});
        f.http.route({std::string(kBackend) + "/v1/statistics", false, false, "POST", 200, "{}"});
        // This list is for the leaderboard that opens after the submit.
        f.http.route({std::string(kBackend) + "/v1/leaderboard?statistic=Fastest%20Cook", false, false, "GET",
                      200, R"({"Entries":[]})"});
        const ChallengeResultRecord r{3, 3, 120000, 120000, true};
        f.host.engine.scenes().showOverlay(ChallengeResult::kName,
                                           SceneOptions{.fadeMs = 400, .params = toJson(r)});
        f.host.advance(500);
        ASSERT_FALSE(f.host.find("submit")->greyscale);
        // Earlier steps may have played this sound already, so the difference is checked, not the
        // total.
        const int taps = f.played("tap");
        ASSERT_TRUE(f.host.tap("submit"));
        EXPECT_EQ(f.played("tap"), taps + 1);
        EXPECT_TRUE(f.popup.submitEnabled());
        // With nothing to type, the field keeps the saved name it was filled with, and submit is
        // enabled from the start.
        if (*c.typed) {
            f.popup.nameField()->setText("");
            f.keyboard.type(c.typed);
        }
        ASSERT_TRUE(f.host.tap("popup_submit"));
        // Leaves time for the name, the statistic and the change of scene, which follow one
        // another.
        f.host.advance(700);
        std::vector<std::string> posts;
        for (const auto& q : f.http.requests()) {
            if (q.url == std::string(kBackend) + "/v1/display-name")
                posts.push_back("display-name:" +
                                nlohmann::json::parse(q.body)["DisplayName"].get<std::string>());
            if (q.url == std::string(kBackend) + "/v1/statistics") {
                posts.push_back("statistics");
                EXPECT_EQ(nlohmann::json::parse(q.body)["Value"], 480000);
            }
        }
        EXPECT_EQ(posts, c.posts);
        EXPECT_EQ(f.host.engine.scenes().currentName(), "StageSelection");
        EXPECT_EQ(f.overlay(), Leaderboard::kName);
        if (*c.typed) {
            // The spaces around the typed "  Sari " are trimmed before the name is both posted and
            // stored.
            EXPECT_EQ(f.data.getDisplayName(), "Sari");
        }
    }
}

TEST(ChallengeCard, BusyWhileAskingAndTheCloseButton) {
    CardHost f;
    f.loggedIn();
    f.source.entry = week("fried_rice", 2);
    // Holding the source stops the card in the first of its two requests, so each waiting phase
    // can be checked on its own.
    f.source.hold = true;
    f.http.route({std::string(kBackend) + "/v1/leaderboard/around", true, false, "GET", 200,
                  R"({"Entries":[{"Position":0}]})", 0, false, true});
    f.open();
    EXPECT_TRUE(f.app.processShown());  // the entry is loading
    // Delivering the entry starts the best time request, and the busy layer has to stay up across
    // the change.
    f.source.answer();
    f.host.advance(50);
    EXPECT_TRUE(f.app.processShown());  // the best time is on its way
    // Answers this one request with a 500 in place of the route's 200. The route keeps holding, so
    // the retry will wait as well.
    f.http.release(f.http.held().front(), 500, "");
    f.host.advance(50);
    EXPECT_FALSE(f.app.processShown());
    EXPECT_EQ(f.text("popup_message"), BoardOverlay::kFailed);
    // The source is still on hold and is not answered again, so a retry that loaded the entry once
    // more would stay busy. It repeats just the best time request.
    ASSERT_TRUE(f.host.tap("popup_retry"));
    f.host.advance(50);
    EXPECT_TRUE(f.app.processShown());
    f.http.releaseAll();
    f.host.advance(50);
    EXPECT_FALSE(f.app.processShown());
    EXPECT_EQ(f.text("best_time"), "Your best time: --:--:--");
    f.am.stopBgm();  // as the map does when it opens the card
    const int taps = f.played("tap");
    ASSERT_TRUE(f.host.tap("close"));
    EXPECT_EQ(f.played("tap"), taps + 1);
    f.host.advance(250);
    EXPECT_EQ(f.overlay(), "");
    EXPECT_TRUE(f.audio.isPlaying(AudioManager::kMusicChannel)) << "the map's music comes back";
}

TEST(ChallengeResult, AFailedPostOffersARetryAndKeepsTheResult) {
    CardHost f;
    f.loggedIn();
    f.data.setDisplayName("Budi");
    f.bestTime(R"({"Entries":[{"Position":4,"DisplayName":"Budi","StatValue":1}]})");
    f.http.route({std::string(kBackend) + "/v1/statistics", false, false, "POST", 500, ""});
    const ChallengeResultRecord r{3, 3, 120000, 120000, true};
    f.host.engine.scenes().showOverlay(ChallengeResult::kName,
                                       SceneOptions{.fadeMs = 400, .params = toJson(r)});
    f.host.advance(500);
    ASSERT_TRUE(f.host.tap("submit"));
    ASSERT_TRUE(f.host.tap("popup_submit"));
    // No host time has passed since the tap, so the busy layer must come up within the tap itself.
    EXPECT_TRUE(f.app.processShown()) << "busy from the entry's read on";
    f.host.advance(300);
    EXPECT_FALSE(f.app.processShown());
    EXPECT_EQ(f.text("popup_message"), BoardOverlay::kFailed);
    ASSERT_TRUE(f.host.tap("popup_cancel"));
    f.host.advance(300);
    // Unlike on the card, cancel here closes only the popup and leaves the screen below it open.
    EXPECT_EQ(f.overlay(), ChallengeResult::kName);
    // The 100 coins at the start plus 100 for a run without a wrong portion.
    EXPECT_EQ(f.data.getCoin(), 200);  // the reward stays credited
}

TEST(ChallengeResult, CloseLeavesForTheBoardPostingNothing) {
    CardHost f;
    f.loggedIn();
    // The flag is true, so submit would be possible; closing must still post nothing.
    const ChallengeResultRecord r{4, 3, 120000, 120000, true};
    f.host.engine.scenes().showOverlay(ChallengeResult::kName,
                                       SceneOptions{.fadeMs = 400, .params = toJson(r)});
    f.host.advance(500);
    for (int i = 1; i <= 5; ++i) {
        // The background strip is the first child of a row, and all five rows use the same image.
        auto* strip = dynamic_cast<Image*>(
            static_cast<Group*>(f.host.find("row_" + std::to_string(i)))->children().front().get());
        ASSERT_NE(strip, nullptr);
        EXPECT_EQ(strip->file(), "img/menu/leaderboard_card_1.png");
    }
    const int taps = f.played("tap");
    ASSERT_TRUE(f.host.tap("close"));
    f.host.advance(700);
    EXPECT_EQ(f.played("tap"), taps + 1);
    EXPECT_EQ(f.host.engine.scenes().currentName(), "StageSelection");
    EXPECT_EQ(f.overlay(), Leaderboard::kName);
    // Only the two posting addresses are ruled out; the leaderboard's own reads are expected among
    // the requests.
    for (const auto& q : f.http.requests()) {
        EXPECT_EQ(q.url.find("/v1/statistics"), std::string::npos);
        EXPECT_EQ(q.url.find("/v1/display-name"), std::string::npos);
    }
}

TEST(ChallengeResult, ANewNameWhosePostFailsRetriesThePostAlone) {
    CardHost f;
    f.loggedIn();
    f.data.setDisplayName("Budi");
    f.bestTime(R"({"Entries":[{"Position":4,"StatValue":1}]})");
    f.http.route({std::string(kBackend) + "/v1/display-name", false, false, "POST", 200, "{}"});
    f.http.route({std::string(kBackend) + "/v1/statistics", false, false, "POST", 500, ""});
    ASSERT_TRUE(f.submitNewName("Sari"));
    f.host.advance(300);
    EXPECT_EQ(f.text("popup_message"), BoardOverlay::kFailed);
    EXPECT_EQ(dynamic_cast<Image*>(f.host.find("popup_title"))->file(), "img/popup/title_alert.png");
    EXPECT_FALSE(f.app.processShown());
    // The server took the name before the statistic failed, so the new name is kept although the
    // submit did not finish.
    EXPECT_EQ(f.data.getDisplayName(), "Sari");
    GameData again{f.store, f.creds, f.host.assets, f.vars};
    again.init();
    EXPECT_EQ(again.getDisplayName(), "Sari") << "saved";
    // A later route for the same address takes over from the earlier one, so the retry gets a 200.
    f.http.route({std::string(kBackend) + "/v1/statistics", false, false, "POST", 200, "{}"});
    ASSERT_TRUE(f.host.tap("popup_retry"));
    EXPECT_TRUE(f.app.processShown()) << "busy again for the retried post";
    f.host.advance(700);
    std::vector<std::string> posts;
    int reads = 0;
    for (const auto& q : f.http.requests()) {
        // rfind with position 0 tests for a prefix, so an address followed by a query still
        // counts.
        for (const char* p : {"/v1/display-name", "/v1/statistics"})
            if (q.url.rfind(std::string(kBackend) + p, 0) == 0) posts.push_back(p);
        reads += q.url.rfind(std::string(kBackend) + "/v1/leaderboard/around", 0) == 0;
    }
    // The retry resumes at the step that failed: the name goes out once and the statistic twice.
    // Since the name was changed, the player's row is not read before posting either.
    EXPECT_EQ(posts, (std::vector<std::string>{"/v1/display-name", "/v1/statistics", "/v1/statistics"}));
    EXPECT_EQ(reads, 1) << "only the board's own, after the post";
    EXPECT_EQ(f.overlay(), Leaderboard::kName);
}

TEST(ChallengeResult, AFailedNameSetIsBusyThenOffersARetry) {
    CardHost f;
    f.loggedIn();
    f.data.setDisplayName("Budi");
    f.bestTime(R"({"Entries":[{"Position":4,"DisplayName":"Budi","StatValue":1}]})");
    // The last flag holds the reply until the test releases it, which keeps the busy phase open
    // long enough to check.
    f.http.route(
        {std::string(kBackend) + "/v1/display-name", false, false, "POST", 200, "{}", 0, false, true});
    f.http.route({std::string(kBackend) + "/v1/statistics", false, false, "POST", 200, "{}"});
    ASSERT_TRUE(f.submitNewName("Sari"));
    f.host.advance(50);
    EXPECT_TRUE(f.app.processShown()) << "the name is on its way";
    f.http.release(f.http.held().front(), 500, "");
    f.host.advance(50);
    EXPECT_FALSE(f.app.processShown());
    EXPECT_EQ(f.text("popup_message"), BoardOverlay::kFailed);
    EXPECT_EQ(dynamic_cast<Image*>(f.host.find("popup_title"))->file(), "img/popup/title_alert.png");
    EXPECT_EQ(f.data.getDisplayName(), "Budi") << "stored only once the server took it";
    // The typed name has to outlive the failure: the retry sends it again without new typing, and
    // it is stored once releaseAll lets the route's 200 through.
    ASSERT_TRUE(f.host.tap("popup_retry"));
    f.host.advance(50);
    EXPECT_TRUE(f.app.processShown());
    f.http.releaseAll();
    f.host.advance(700);
    EXPECT_EQ(f.data.getDisplayName(), "Sari");
    EXPECT_EQ(f.overlay(), Leaderboard::kName);
}

// Either screen hidden while it waits on the server takes its busy layer with it.
TEST(ChallengeCard, HiddenMidRequestEitherScreenDropsTheBusyLayer) {
    {
        CardHost f;
        f.loggedIn();
        f.source.entry = week("fried_rice", 2);
        f.source.hold = true;
        f.open();
        ASSERT_TRUE(f.app.processShown());
        // The held entry is not answered at any point, so only hiding the card can take the busy
        // layer down.
        f.host.engine.scenes().hideOverlay();
        f.host.advance(50);
        EXPECT_EQ(f.overlay(), "");
        EXPECT_FALSE(f.app.processShown()) << "the card";
    }
    {
        CardHost f;
        f.loggedIn();
        f.data.setDisplayName("Budi");
        // Holding the name's reply keeps the result screen waiting at the moment it is hidden. The
        // reply is not released afterwards, so again the hiding alone has to clear the busy layer.
        f.http.route(
            {std::string(kBackend) + "/v1/display-name", false, false, "POST", 200, "{}", 0, false, true});
        const ChallengeResultRecord r{3, 3, 120000, 120000, true};
        f.host.engine.scenes().showOverlay(ChallengeResult::kName,
                                           SceneOptions{.fadeMs = 400, .params = toJson(r)});
        f.host.advance(500);
        ASSERT_TRUE(f.host.tap("submit"));
        // A name different from the saved one makes the submit start with the held request.
        f.popup.nameField()->setText("");
        f.keyboard.type("Sari");
        ASSERT_TRUE(f.host.tap("popup_submit"));
        f.host.advance(50);
        ASSERT_TRUE(f.app.processShown());
        f.host.engine.scenes().hideOverlay();
        f.host.advance(50);
        EXPECT_EQ(f.overlay(), "");
        EXPECT_FALSE(f.app.processShown()) << "the result";
    }
}

TEST(ChallengeCard, HelpTellsTheRuleWithATap) {
    CardHost f;
    f.loggedIn();
    f.source.entry = week("fried_rice", 2);
    // Lets the card load completely, so no failure popup is up and the title read below belongs to
    // the help text.
    f.bestTime(R"({"Entries":[{"Position":0}]})");
    f.open();
    const int taps = f.played("tap");
    ASSERT_TRUE(f.host.tap("help"));
    EXPECT_EQ(f.played("tap"), taps + 1);
    EXPECT_EQ(dynamic_cast<Image*>(f.host.find("popup_title"))->file(), "img/popup/title_info.png");
    EXPECT_EQ(f.text("popup_message"), "Just cook!\n No need to serve the customers");
}
