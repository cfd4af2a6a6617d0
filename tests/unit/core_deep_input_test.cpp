/*
 * Checks that the readers of outside JSON share one nesting limit, by giving each a text that
 * nests to a chosen depth. A helper slips nested arrays into an otherwise valid text, and one
 * small function per reader delivers it by a fake HTTP answer, a temporary directory or a direct
 * call, then returns whether it was accepted. The test at the end runs them all from a table at
 * three depths. Because the rest of the text stays valid, a refusal points to the depth.
 */
#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "core/BackendClient.h"
#include "core/DataLoader.h"
#include "core/DataValidator.h"
#include "core/GameData.h"
#include "core/GameServerFiles.h"
#include "core/RewardData.h"
#include "core/StageCost.h"
#include "core/StageValidator.h"
#include "platform/display/Assets.h"
#include "platform/json/CappedJson.h"
#include "platform/particle/EmitterConfig.h"
#include "platform/test/native/TestNative.h"
#include "platform/test/net/TestHttp.h"
#include "platform/test/store/MemoryCredentials.h"
#include "platform/test/store/MemoryKeyValueStore.h"
#include "restaurant/OrderData.h"
#include "support/TempDir.h"

using namespace wok;
using nlohmann::json;

namespace {

// arrays(3) gives "[[[]]]". The count must not be negative, as it becomes a string length.
std::string arrays(int levels) { return std::string(levels, '[') + std::string(levels, ']'); }

// `text` with a field of nested arrays in its first object, so that the text
// nests `depth` levels in all. Readers ignore a field they do not know.
std::string withDeepField(const std::string& text, int depth) {
    // The text must hold an object with at least one member: the new field goes in first and is
    // followed by a comma.
    const size_t at = text.find('{');
    // Counts how deep the first object itself lies. In [["e","5"],{"a":1}] two brackets open and
    // one closes before it, so level is 2, and a depth of 64 needs 62 nested arrays.
    int level = 1;  // no bracket stands in a text before it
    for (size_t i = 0; i < at; ++i) level += text[i] == '[' ? 1 : text[i] == ']' ? -1 : 0;
    return text.substr(0, at + 1) + "\"zz_deep\":" + arrays(depth - level) + "," + text.substr(at + 1);
}

// Built on first use and shared from then on, so the many readers do not open the resources again
// for each text.
const Assets& shipped() {
    static const Assets a{WOKAROO_RES_DIR};
    return a;
}
std::string shippedText(const std::string& file) { return *shipped().readText(file); }

// One request answered by `body`, and whether the reader took it.
struct Wire {
    ManualClock clock;
    // Members are built in the order they are declared, so the clock must stay above http, and
    // http and state above the backend that refers to them.
    TestHttp http{clock};
    AppState state;
    BackendClient backend{http, state, "http://b.test", nullptr};
    void answer(const std::string& url, const std::string& body) {
        // The old routes go first, so just one address answers at a time and a later answer
        // replaces an earlier one.
        http.clearRoutes();
        http.route(TestRoute{.url = url, .ignoreQuery = true, .body = body});
    }
    // Takes the flag by reference because the callback sets it during the poll. Passed by value,
    // it would still be false on return.
    bool settle(const bool& ok) {
        clock.advance(1);
        http.poll(clock.nowMs());
        return ok;
    }
};

// The failure callback does nothing, so a refused answer shows as the flag staying false.
bool loginAnswer(int depth) {
    Wire w;
    w.answer("http://b.test/v1/login", withDeepField(R"({"PlayerId":"p","SessionToken":"t"})", depth));
    bool ok = false;
    w.backend.login(
        LoginRequest::device(), [&](const std::string&) { ok = true; }, [] {});
    return w.settle(ok);
}

bool recordsAnswer(int depth) {
    Wire w;
    w.answer("http://b.test/v1/login", R"({"PlayerId":"p","SessionToken":"t"})");
    w.backend.login(LoginRequest::device(), nullptr, nullptr);
    bool in = false;
    // The flag has no meaning here. The call is needed to deliver the login answer before the next
    // answer() removes its route.
    w.settle(in);
    w.answer("http://b.test/v1/records",
             withDeepField(R"({"DataVersion":2,"Records":{"stage":{"Value":"100"}}})", depth));
    bool ok = false;
    w.backend.getAllData([&](const AllDataResult&) { ok = true; }, [] {});
    return w.settle(ok);
}

// Takes the whole body instead of a depth, because its two cases nest in different places. Being
// called back is not enough: the data must also be present.
bool signinAnswer(const std::string& body) {
    Wire w;
    DataLoader loader{w.http, "http://b.test"};
    w.answer("http://b.test/game/sign_in.php", body);
    bool ok = false;
    loader.signin(
        "a@b.c", "pw", [&](const std::optional<json>& data) { ok = data.has_value(); }, [] {});
    return w.settle(ok);
}

bool challengeFile(int depth) {
    Wire w;
    TestNative native;
    Random random{1};
    ChallengeData challenge{w.http, w.state, native, random, "http://g.test"};
    // The login state and the slot are set directly before the load, so no login request is
    // needed.
    w.state.isLogin = true;
    challenge.setSlot(1);
    const std::string file = *Assets(WOKAROO_SOURCE_DIR).readText("assets/server/challenge_v2.json");
    w.answer("http://g.test/game/wokaroo/challenge_v2.json", withDeepField(file, depth));
    bool ok = false;
    challenge.load([&](const LevelRecord&) { ok = true; }, [] {});
    return w.settle(ok);
}

// The start-up's check with one shipped file replaced.
bool startupFile(std::optional<std::string> StartupTexts::*file, int depth) {
    // The member pointer chooses which of the texts is replaced, and the others stay as shipped.
    // Acceptance means no errors at all, so the unknown field must not be reported either.
    StartupTexts texts = StartupTexts::read(shipped());
    std::optional<std::string>& text = texts.*file;
    text = withDeepField(*text, depth);
    return DataValidator::startupData(texts).errors.empty();
}
bool stageFileAtStart(int depth) {
    StartupTexts texts = StartupTexts::read(shipped());
    // The stage texts sit in a list that such a member pointer cannot reach into, hence a function
    // of its own.
    texts.stages[0] = withDeepField(*texts.stages[0], depth);
    return DataValidator::startupData(texts).errors.empty();
}

bool levelStart(int depth) {
    wok::testing::TempDir dir{"deep-level"};
    std::filesystem::create_directories(dir.path / "dat");
    // Only this one stage file exists in the directory, and the unnamed stream has closed it
    // before the load begins.
    std::ofstream(dir.path / stageFile(1)) << withDeepField(shippedText(stageFile(1)), depth);
    Assets assets{dir.str()};
    Random random{1};
    return OrderData(assets, random).load(1, 1).ok();
}

bool assetIndex(int depth) {
    wok::testing::TempDir dir{"deep-index"};
    std::ofstream(dir.path / "index.json") << withDeepField(R"({"images":{"a.png":[4,2]}})", depth);
    // There is no a.png in the directory, so the size can come only from the index.
    return Assets(dir.str()).imageSize("a.png").has_value();
}

bool frameTable(int depth) {
    wok::testing::TempDir dir{"deep-sheet"};
    std::filesystem::create_directories(dir.path / "ani");
    std::ofstream(dir.path / "ani/s.json") << withDeepField(shippedText("ani/char_1.json"), depth);
    try {
        return Assets(dir.str()).sheet("s") != nullptr;
    } catch (const std::runtime_error& e) {
        // A sheet can fail for other reasons too, so the message must show that the JSON was
        // refused.
        EXPECT_NE(std::string(e.what()).find(kNotJson), std::string::npos) << e.what();
        return false;
    }
}

bool effectFile(int depth) {
    const EmitterConfigRead r = readEmitterConfig(withDeepField(R"({"texture":"img/a.png"})", depth));
    // A refusal must give the not-JSON reason, or an unrelated fault in the config would pass for
    // the depth limit.
    if (!r.config) {
        EXPECT_NE(r.error.find(kNotJson), std::string::npos) << r.error;
    }
    return r.config.has_value();
}

// The server's records with the "badge" record nested deep: never a badge map.
bool serverRecords(int depth) {
    MemoryKeyValueStore store;
    MemoryCredentials creds;
    SharedVars vars;
    GameData data{store, creds, shipped(), vars};
    data.init();
    std::map<std::string, std::string> records;
    // Starts from a full set of the game's own records, so "badge" is the one record out of order.
    for (const auto& r : data.fullUpload()) records[r.Key] = r.Value;
    records["badge"] = withDeepField(records["badge"], depth);
    const bool checked = DataValidator::serverRecords(records).empty();
    // True if either the validator or the game data accepts the records, so a result of false
    // proves that both refused.
    return data.setData(records, 3) || checked;
}

}  // namespace

// Every reader of outside JSON reads a text 64 levels deep, refuses one 65
// deep, and refuses 200,000 levels (about 400 KB) without a crash.
TEST(DeepInput, EveryReaderTakesSixtyFourLevelsAndRefusesDeeperWithoutACrash) {
    const struct {
        const char* reader;
        std::function<bool(int depth)> read;
        bool at64;  // read at 64; every reader refuses 65 and 200,000
    } readers[] = {
        {"backend login answer", loginAnswer, true},
        {"backend records answer", recordsAnswer, true},
        {"legacy sign-in answer",
         [](int d) { return signinAnswer(withDeepField(R"([["e","5"],{"a":1}])", d)); }, true},
        {"legacy sign-in saved data",
         [](int d) {
             // The saved data is JSON text inside a JSON string. The outer body is only two arrays
             // deep, and the depth applies to the inner text, which has to be parsed separately.
             return signinAnswer(
                 json::array({json::array({"e", withDeepField(R"({"coin":"5"})", d)})}).dump());
         },
         true},
        {"weekly challenge file", challengeFile, true},
        {"achievements file", [](int d) { return startupFile(&StartupTexts::achievements, d); }, true},
        {"shop file", [](int d) { return startupFile(&StartupTexts::shop, d); }, true},
        {"bonus file", [](int d) { return startupFile(&StartupTexts::bonus, d); }, true},
        {"coin cost file", [](int d) { return startupFile(&StartupTexts::coinCost, d); }, true},
        {"stage cost file", [](int d) { return startupFile(&StartupTexts::stageCost, d); }, true},
        {"stage file at start", stageFileAtStart, true},
        {"bonus rewards",
         [](int d) { return parseBonusRewards(withDeepField(shippedText(kBonusFile), d)).has_value(); },
         true},
        {"coin packs",
         [](int d) { return parseCoinPacks(withDeepField(shippedText(kCoinCostFile), d)).has_value(); },
         true},
        {"stage file at level start", levelStart, true},
        {"asset index", assetIndex, true},
        {"frame table", frameTable, true},
        {"effect file", effectFile, true},
        {"server records", serverRecords, false},
    };
    for (const auto& r : readers) {
        // 64 and 65 lie on either side of the limit. The last depth would exhaust the stack of a
        // parser that calls itself once per level.
        for (const int depth : {64, 65, 200000}) {
            SCOPED_TRACE(std::string(r.reader) + ", " + std::to_string(depth) + " deep");
            // Checks both directions: a reader that refuses 64 fails just like one that accepts
            // 65, apart from the server records, which must be refused at all three depths.
            EXPECT_EQ(r.read(depth), depth == 64 && r.at64);
        }
    }
}
