/*
 * Opens the two ranking overlays, Leaderboard for cooking times and Statistic for coins, against
 * canned backend answers. BoardHost registers the scenes and routes two requests per board: the
 * entries around the player, which give the own rank, and the top list, which fills the ten rows.
 * The entry helpers build those answers as JSON with positions counted from 0, while the rows and
 * their node names count from 1. Routes, login and stored data have to be in place before open(),
 * because the board asks for its entries while it opens.
 */
#include <gtest/gtest.h>

#include "menus/Boards.h"
#include "overlays_fixture.h"

using namespace wok;
using namespace wok::overlays_test;

namespace {

// Builds one entry. A null name or a negative value leaves its field out, which is how the tests
// send an entry without a display name or without a value.
std::string entry(int pos, const char* name, long long value) {
    std::string s = "{\"Position\":" + std::to_string(pos);
    if (name) s += std::string(",\"DisplayName\":\"") + name + "\"";
    if (value >= 0) s += ",\"StatValue\":" + std::to_string(value);
    return s + "}";
}
std::string entries(const std::vector<std::string>& list) {
    std::string s = "{\"Entries\":[";
    for (size_t i = 0; i < list.size(); ++i) s += (i ? "," : "") + list[i];
    return s + "]}";
}

// Also registers a recording scene under the name "Challenge", so that the go button has somewhere
// to lead.
struct BoardHost : OverlayHost {
    BoardHost() {
        auto& sm = host.engine.scenes();
        sm.registerScene(Leaderboard::kName, [this] { return std::make_unique<Leaderboard>(deps()); });
        sm.registerScene(Statistic::kName, [this] { return std::make_unique<Statistic>(deps()); });
        sm.registerScene("Challenge", [] { return std::make_unique<RecordingStageMap>(); });
    }
    // Sets the answers for one board: `own` for the request around the player and `top` for the
    // list. The space in the statistic's name has to be encoded as in the URL; a name other than
    // "Fastest Cook" selects the coin board.
    void boards(const std::string& stat, const std::string& own, const std::string& top) {
        const std::string q = stat == "Fastest Cook" ? "Fastest%20Cook" : "Coin%20Balance";
        http.route(
            {std::string(kBackend) + "/v1/leaderboard/around?statistic=" + q, false, false, "GET", 200, own});
        http.route({std::string(kBackend) + "/v1/leaderboard?statistic=" + q, false, false, "GET", 200, top});
    }
    void open(const char* name) {
        host.engine.scenes().showOverlay(name, SceneOptions{.fadeMs = kOverlayFadeMs});
        host.advance(500);
    }
    // A missing row or label comes back as a marker text, so a comparison fails with a readable
    // message and does not end in a null access.
    std::string row(const std::string& r, const char* part) {
        Node* n = host.find(r);
        if (!n) return "<no row>";
        auto* t = dynamic_cast<Text*>(n->find(part));
        return t ? t->text() : "<none>";
    }
    // The own row's name has full blue and little red. The row and its "name" text have to exist.
    bool blue(const std::string& r) {
        auto* t = dynamic_cast<Text*>(host.find(r)->find("name"));
        return t->fill.b == 1 && t->fill.r < 0.5f;
    }
};

}  // namespace

TEST(Leaderboard, RowsAndTheOwnRow) {
    // Thirty letters are longer than either name limit, the one in the list and the shorter one on
    // the own row.
    const std::string longName(30, 'L');
    const struct {
        // The board stores 600000 minus the cooking time in milliseconds, so that a faster cook
        // has the higher value. A time of 65430 ms is sent as 534570 and shown as 01:05:43:
        // minutes, seconds and hundredths.
        const char* name;
        std::string own;
        int rows;  // entries in the top list
        bool ownShown;
        const char* ownText;
        const char* ownValue;
        int markedRow;  // the list row marked " (You)", 0: none
    } cases[] = {
        {"rank 10 shows twice", entries({entry(9, "Me", 600000 - 65430)}), 10, true, "Me (You)", "01:05:43",
         10},
        {"rank 11 only below", entries({entry(10, "Me", 600000 - 120000)}), 10, true, "Me (You)", "02:00:00",
         0},
        {"rank 11 without a value stays hidden", entries({entry(10, "Me", 0)}), 10, false, "", "", 0},
        {"rank 3 is marked in the list", entries({entry(2, nullptr, 500000)}), 4, false, "", "", 3},
        {"a long own name", entries({entry(14, longName.c_str(), 1)}), 3, true,
         "LLLLLLLLLLLLLLLLLLLL.. (You)", "09:59:99", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BoardHost f;
        f.loggedIn();
        std::vector<std::string> top;
        // The second entry has no name and the fourth a long one. The times rise by a minute per
        // entry, so row 1 shows 01:00:00 and a tenth entry would have the value 0.
        for (int i = 0; i < c.rows; ++i)
            top.push_back(entry(i,
                                i == 1   ? nullptr
                                : i == 3 ? longName.c_str()
                                         : "Budi",
                                600000 - 60000 * (i + 1)));
        f.boards("Fastest Cook", c.own, entries(top));
        f.open(Leaderboard::kName);
        EXPECT_FALSE(f.app.processShown());
        // The own row appears from rank 10 downwards and needs a value: position 9 shows it,
        // position 10 with the value 0 does not, and position 2 is marked in the list alone.
        EXPECT_EQ(f.host.find("row_own")->visible, c.ownShown);
        if (c.ownShown) {
            EXPECT_EQ(f.row("row_own", "name"), c.ownText);
            EXPECT_EQ(f.row("row_own", "value"), c.ownValue);
            EXPECT_TRUE(f.blue("row_own"));
        }
        EXPECT_EQ(f.row("row_1", "value"), "01:00:00");
        if (c.rows >= 2) {
            // Compares just the 15 characters of the fixed text, so anything that follows it does
            // not matter.
            EXPECT_EQ(f.row("row_2", "name").substr(0, 15), "no display name");
        }
        // A marked row would carry " (You)" after the cut name, so the plain comparison holds only
        // when row 4 is not the player's.
        if (c.rows >= 4 && c.markedRow != 4) {
            EXPECT_EQ(f.row("row_4", "name"), std::string(24, 'L') + "..");
        }
        // Rows past the end of the answer keep their placeholders; none is removed.
        for (int k = c.rows + 1; k <= 10; ++k) {
            EXPECT_EQ(f.row("row_" + std::to_string(k), "name"), "-");
            EXPECT_EQ(f.row("row_" + std::to_string(k), "value"), "--:--:--");
        }
        for (int k = 1; k <= c.rows; ++k) {
            const std::string r = "row_" + std::to_string(k);
            // The mark goes by position and not by name: the own entry says "Me", while the list
            // row at rank 3 says "Budi".
            EXPECT_EQ(f.blue(r), k == c.markedRow) << r;
            EXPECT_EQ(f.row(r, "name").find(" (You)") != std::string::npos, k == c.markedRow) << r;
        }
    }
}

TEST(Leaderboard, MedalsByRank) {
    BoardHost f;
    // This host is not logged in, so the board makes no request and the rows stay empty. The
    // medals therefore depend on the row number alone: 3 to 5 share bronze and 6 to 10 are black.
    f.boards("Fastest Cook", entries({entry(0, "Me", 1)}), entries({}));
    f.open(Leaderboard::kName);
    const char* medals[] = {"gold",  "silver", "bronze", "bronze", "bronze",
                            "black", "black",  "black",  "black",  "black"};
    for (int k = 1; k <= 10; ++k) {
        bool found = false;
        for (const auto& c : f.host.find("row_" + std::to_string(k))->children())
            if (auto* img = dynamic_cast<Image*>(c.get()))
                found |= img->file() == std::string("img/menu/leaderboard_") + medals[k - 1] + ".png";
        EXPECT_TRUE(found) << k;
    }
}

TEST(Leaderboard, ValuesOutsideTheLimitAreHeldToIt) {
    BoardHost f;
    f.loggedIn();
    // The value 900000 would give a time below zero and shows as 00:00:00. The -5 makes entry()
    // leave the value out, which reads as 0 and shows the full 10:00:00. The value 600000 sits
    // exactly on the limit.
    f.boards("Fastest Cook", entries({entry(0, "Me", 1)}),
             entries({entry(0, "A", 900000), entry(1, "B", -5), entry(2, "C", 600000)}));
    f.open(Leaderboard::kName);
    EXPECT_EQ(f.row("row_1", "value"), "00:00:00");
    EXPECT_EQ(f.row("row_2", "value"), "10:00:00");
    EXPECT_EQ(f.row("row_3", "value"), "00:00:00");
}

TEST(Leaderboard, FailuresAndButtons) {
    {
        SCOPED_TRACE("not logged in: no request, the exit popup");
        BoardHost f;
        f.open(Leaderboard::kName);
        // Without a login the board must not ask the backend at all, and the waiting display must
        // not stay up behind the popup.
        EXPECT_TRUE(f.http.requests().empty());
        EXPECT_FALSE(f.app.processShown());
        ASSERT_TRUE(f.popup.shown());
        EXPECT_EQ(f.text("popup_message"), BoardOverlay::kNotLoggedIn);
        ASSERT_TRUE(f.host.tap("popup_exit"));
        EXPECT_TRUE(f.native.quitRequested());
    }
    {
        SCOPED_TRACE("the top ten fails: retry asks again, cancel closes");
        BoardHost f;
        f.loggedIn();
        // The own entry arrives but the top list fails; one failure of the two is enough for the
        // popup.
        f.http.route({std::string(kBackend) + "/v1/leaderboard/around", true, false, "GET", 200,
                      entries({entry(3, "Me", 9)})});
        f.http.route({std::string(kBackend) + "/v1/leaderboard?", true, false, "GET", 500, ""});
        f.open(Leaderboard::kName);
        EXPECT_EQ(f.text("popup_message"), BoardOverlay::kFailed);
        const auto asked = f.http.requests().size();
        ASSERT_TRUE(f.host.tap("popup_retry"));
        f.host.advance(100);
        // Retry repeats both requests, not just the one that failed.
        EXPECT_EQ(f.http.requests().size(), asked + 2);
        // The retry failed too, so the popup is up again, and cancel closes the board along with
        // it.
        ASSERT_TRUE(f.host.tap("popup_cancel"));
        f.host.advance(250);
        EXPECT_EQ(f.host.engine.scenes().overlayName(), "");
    }
    {
        SCOPED_TRACE("go is grey before the first level is completed; help and close work");
        BoardHost f;
        f.loggedIn();
        f.boards("Fastest Cook", entries({entry(0, "Me", 9)}), entries({}));
        f.open(Leaderboard::kName);
        EXPECT_TRUE(f.host.find("go")->greyscale);
        // The tap's result is not asserted; what counts is that the leaderboard is still the
        // overlay 300 ms later.
        f.host.tap("go");
        f.host.advance(300);
        EXPECT_EQ(f.host.engine.scenes().overlayName(), Leaderboard::kName);
        ASSERT_TRUE(f.host.tap("help"));
        EXPECT_EQ(f.text("popup_message"), Leaderboard::kHelp);
        ASSERT_TRUE(f.host.tap("popup_ok"));
        f.data.updateLocation({{1, 2}});
    }
    {
        SCOPED_TRACE("go leads to the challenge card");
        BoardHost f;
        f.loggedIn();
        // Set before opening, so that the button is already enabled when the board appears.
        f.data.updateLocation({{1, 2}});
        f.boards("Fastest Cook", entries({entry(0, "Me", 9)}), entries({}));
        f.open(Leaderboard::kName);
        EXPECT_FALSE(f.host.find("go")->greyscale);
        ASSERT_TRUE(f.host.tap("go"));
        // Long enough for the board to close and the next overlay to take its place.
        f.host.advance(700);
        EXPECT_EQ(f.host.engine.scenes().overlayName(), "Challenge");
    }
}

TEST(Statistic, PostsTheCoinsKeepsTheBestRankAndSetsArrows) {
    // The backend remembers the best rank, with 0 for none. Position 4 is rank 5: against 0 or 9
    // it is better, so it is written with an up arrow; against 5 nothing happens; against 2 it is
    // worse, so the stored best stays and the down arrow shows.
    const struct {
        const char* name;
        long long stored;  // getRanking's answer
        int pos;           // own 0-based position
        bool written;      // "ranking" record written
        bool up, down;     // on the own rank's row
    } cases[] = {
        {"nothing stored", 0, 4, true, true, false},
        {"a better rank than ever", 9, 4, true, true, false},
        {"the same rank", 5, 4, false, false, false},
        {"fallen since the best", 2, 4, false, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BoardHost f;
        f.loggedIn();
        f.data.updateCoin(-40);
        f.http.route({std::string(kBackend) + "/v1/statistics", false, false, "POST", 200, "{}"});
        f.http.route({std::string(kBackend) + "/v1/ranking", false, false, "GET", 200,
                      "{\"Ranking\":" + std::to_string(c.stored) + "}"});
        std::vector<std::string> top;
        // Six entries reach past rank 5, so the own rank has a row in the list and the rows after
        // the sixth stay empty.
        for (int i = 0; i < 6; ++i) top.push_back(entry(i, "P", 2500000 - i));
        f.boards("Coin Balance", entries({entry(c.pos, "Me", 1234)}), entries(top));
        f.open(Statistic::kName);
        const auto& posted = f.http.requests();
        // Without this flag the loop would pass even if no statistic had been posted.
        bool sawPost = false;
        for (const auto& r : posted)
            if (r.url == std::string(kBackend) + "/v1/statistics") {
                EXPECT_EQ(nlohmann::json::parse(r.body)["Value"], 0);  // never below 0
                sawPost = true;
            }
        EXPECT_TRUE(sawPost);
        const auto writes = f.recordWrites();
        EXPECT_EQ(writes.size(), c.written ? 1u : 0u);
        if (c.written) {
            // The record holds the rank counted from 1, so position 4 is written as 5.
            EXPECT_EQ(writes[0], (std::vector<std::string>{"ranking=5"}));
        }
        const std::string r = "row_" + std::to_string(c.pos + 1);
        EXPECT_EQ(f.host.find(r)->find("up")->visible, c.up);
        EXPECT_EQ(f.host.find(r)->find("down")->visible, c.down);
        // Coins are shown in thousands: 2500000 becomes 2500K. An empty row has a single dash
        // here, unlike the leaderboard's time pattern.
        EXPECT_EQ(f.row("row_1", "value"), "2500K");
        EXPECT_EQ(f.row("row_7", "value"), "-");
        // Rank 5 is already marked by its arrow in the list, so there is no extra row below.
        EXPECT_FALSE(f.host.find("row_own")->visible);
    }
}

TEST(Statistic, ChangeNameSendsTheNormalisedName) {
    BoardHost f;
    f.loggedIn();
    f.http.route({std::string(kBackend) + "/v1/statistics", false, false, "POST", 200, "{}"});
    f.http.route({std::string(kBackend) + "/v1/display-name", false, false, "POST", 200, "{}"});
    f.boards("Coin Balance", entries({entry(0, "Me", 5)}), entries({entry(0, "Me", 5)}));
    f.open(Statistic::kName);
    ASSERT_TRUE(f.host.tap("change"));
    ASSERT_TRUE(f.popup.nameField());
    // The typed name is longer than the 24 characters that are kept; the cut falls after the W of
    // "Wok".
    f.keyboard.type("Budi Santoso the Great Wok Master");
    ASSERT_TRUE(f.host.tap("popup_submit"));
    f.host.advance(200);
    // Stays empty if no such request was made, so the comparison below also proves that the name
    // was sent.
    std::string sent;
    for (const auto& r : f.http.requests())
        if (r.url == std::string(kBackend) + "/v1/display-name")
            sent = nlohmann::json::parse(r.body)["DisplayName"];
    EXPECT_EQ(sent, "Budi Santoso the Great W");
    // The local name has to match the cut one that was sent, not the text as it was typed.
    EXPECT_EQ(f.data.getDisplayName(), "Budi Santoso the Great W");
}
