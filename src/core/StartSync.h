#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/AppPopup.h"
#include "core/AppState.h"
#include "core/BackendClient.h"
#include "core/GameData.h"
#include "core/GameServerFiles.h"
#include "core/Random.h"
#include "core/RecordWriter.h"
#include "platform/native/Native.h"
#include "platform/net/Http.h"

namespace wok {

// What the start-up does with the saved record once it knows the server's side.
enum class SyncAction {
    download,  // fetch every record and replace the saved record
    upload,    // send the whole saved record
    start,     // leave both alone
    hold,      // leave both alone and send no writes this launch
};

struct SyncFacts {
    bool hadRecord = false;   // a record was saved before this launch
    bool readOk = false;      // the data-version read answered
    bool serverData = false;  // the server holds saved data ("stage")
    int64_t serverVersion = 0;
    int64_t localVersion = 0;
    bool dirty = false;  // a write of an earlier launch never reached the server
};

// The reconciliation of the saved record with the server's records.
SyncAction syncDecision(const SyncFacts& f);

// App version against the version file's: true when the file names a newer one.
// A version text that does not read as a number offers nothing.
bool updateOffered(const std::string& appVersion, const std::string& serverVersion);

// From the preloader to startGame: the version check (with a saved account),
// the backend login, the gem claim beside the data-version read, and the sync
// of the saved record. Every road ends in exactly one startGame, except
// accepting the update offer, which quits.
class StartSync {
public:
    struct Hooks {
        std::function<void(bool)> showProcess;  // the busy layer
        std::function<void()> initRecord;       // GameData.init with the checked achievements file
        std::function<void(const std::string& picture)> showDecor;
        std::function<void()> startGame;
    };

    StartSync(BackendClient& backend, GameData& data, RecordWriter& writer, AppState& state, Http& http,
              Native& native, Random& random, AppPopup& popup, ImageLoader& images, std::string host,
              Hooks hooks);

    void run();
    // The login retry popup; no road opens it.
    void retry3();

    // The sync has ended (startGame was called or is due).
    bool settled() const { return settled_; }
    bool rewardMark() const { return rewardMark_; }

private:
    void versionCheck();
    void onVersionFile(const std::string& body);
    void login();
    void onLoginFailed();
    void onLoggedIn(const std::string& playerId);
    void claimGems();
    void onCleared(long long cleared);
    void rewardPopup(long long amount);
    void collect(long long amount);
    void onDataVersion(const DataVersionResult* r);
    void download();
    void loadFailed();
    // init of the record, then the claim's credit and the reward mark.
    void prepareRecord();
    // The sync is over: credits what was collected, offers what waits, starts.
    void settle();

    BackendClient& backend_;
    GameData& data_;
    RecordWriter& writer_;
    AppState& state_;
    Http& http_;
    Native& native_;
    Random& random_;
    AppPopup& popup_;
    ImageLoader& images_;
    std::string host_;
    Hooks hooks_;

    std::optional<AccountRecord> account_;
    bool hadRecord_ = false;
    bool rewardMark_ = false;
    bool settled_ = false;
    bool started_ = false;
    int64_t unsaved_ = 0;    // cleared gems confirmed before the record was ready
    int64_t offered_ = 0;    // pending gems on a reward popup of this launch, not yet credited
    int64_t collected_ = 0;  // collected, waiting for the sync to settle
    std::shared_ptr<LifeToken> life_ = std::make_shared<LifeToken>(LifeToken{this});
};

}  // namespace wok
