/*
 * Takes the game from launch to the startGame hook: version file, optional update offer, login,
 * then a comparison of the local record with the server's. syncDecision() picks download, upload,
 * plain start or hold, and those paths meet in settle(), which starts the game once. A failed
 * login or version query leads on to a start with the local record. Gems waiting on the server are
 * claimed beside this and may arrive before or after the record is ready, so unsaved_, offered_
 * and collected_ track them until they are granted.
 */
#include "core/StartSync.h"

#include <nlohmann/json.hpp>

#include "core/DataValidator.h"
#include "platform/json/CappedJson.h"

namespace wok {

SyncAction syncDecision(const SyncFacts& f) {
    if (!f.readOk) {
        // Nothing is known of the server's copy: a default record must not go over it.
        if (!f.hadRecord) return SyncAction::hold;
        return f.dirty ? SyncAction::upload : SyncAction::start;
    }
    if (!f.hadRecord) return f.serverData ? SyncAction::download : SyncAction::upload;
    // A dirty record wins even over a newer server copy: server 7 against local 5 gives upload
    // when dirty and download when not.
    if (f.dirty || !f.serverData) return SyncAction::upload;
    if (f.serverVersion > f.localVersion) return SyncAction::download;
    if (f.serverVersion == f.localVersion) return SyncAction::start;
    return SyncAction::upload;
}

bool updateOffered(const std::string& appVersion, const std::string& serverVersion) {
    // A version that cannot be read on either side offers nothing.
    const auto app = versionNumber(appVersion);
    const auto server = versionNumber(serverVersion);
    return app && server && *app < *server;
}

StartSync::StartSync(BackendClient& backend, GameData& data, RecordWriter& writer, AppState& state,
                     Http& http, Native& native, Random& random, AppPopup& popup, ImageLoader& images,
                     std::string host, Hooks hooks)
    : backend_(backend), data_(data), writer_(writer), state_(state), http_(http), native_(native),
      random_(random), popup_(popup), images_(images), host_(std::move(host)), hooks_(std::move(hooks)) {}

void StartSync::run() {
    account_ = data_.getAccount();
    // Noted before the initRecord hook runs; onDataVersion() later decides by this value, not by
    // the record that exists then.
    hadRecord_ = data_.getLocalData().has_value();
    if (account_) versionCheck();
    else login();
}

void StartSync::versionCheck() {
    if (hooks_.showProcess) hooks_.showProcess(true);
    http_.get(GameServer::jsonUrl(host_, GameServer::kVersionFile, random_), [this](const HttpResponse& r) {
        if (hooks_.showProcess) hooks_.showProcess(false);
        if (r.isError) login();
        else onVersionFile(r.body);
    });
}

void StartSync::onVersionFile(const std::string& body) {
    const nlohmann::json j = parseJsonCapped(body);
    // An unreadable version gives up the decor as well, and login() goes ahead without either.
    if (!j.is_object() || !j.contains("version") || !j["version"].is_string() ||
        !versionNumber(j["version"].get<std::string>())) {
        login();
        return;
    }
    if (!state_.decor_a && j.contains("decor_a") && j["decor_a"].is_string()) {
        const std::string name = j["decor_a"].get<std::string>();
        if (isDecorName(name))
            images_.load(name, [this, name] {
                // The load may finish after another has set decor_a; the first file stays.
                if (state_.decor_a) return;
                state_.decor_a = images_.fileFor(name);
                if (hooks_.showDecor) hooks_.showDecor(*state_.decor_a);
            });
    }
    if (!updateOffered(state_.VERSION, j["version"].get<std::string>())) {
        login();
        return;
    }
    popup_.open([this](InfoPopup& p) {
        p.yesno(
            "update", "New version available,\ndo you want to update?",
            [this] {
                popup_.release();
                native_.openStorePage();
                native_.quit();
            },
            [this] {
                popup_.release();
                login();
            });
    });
}

void StartSync::login() {
    LoginRequest req = LoginRequest::device();
    // The Facebook token comes before the email, and empty strings count as missing, so an account
    // without details falls through to the device login.
    if (account_ && account_->fb_token && !account_->fb_token->empty())
        req = LoginRequest::facebook(*account_->fb_token);
    else if (account_ && account_->email && !account_->email->empty())
        req = LoginRequest::withEmail(*account_->email, account_->pass.value_or(""));
    // A device login with an id this install could not keep would make a new player every launch.
    if (req.type == "device" && !backend_.hasDeviceId()) {
        onLoginFailed();
        return;
    }
    backend_.login(
        req, [this](const std::string& id) { onLoggedIn(id); }, [this] { onLoginFailed(); });
}

void StartSync::retry3() {
    popup_.open([this](InfoPopup& p) {
        p.retry3("login_failed", "Check your network\nand please try again..", [this] {
            popup_.release();
            login();
        });
    });
}

void StartSync::onLoginFailed() {
    if (hooks_.showProcess) hooks_.showProcess(false);
    // Must come first, as the hook may set up the record whose version is raised next: from 4 to 5
    // against a server still at 4, which syncDecision() answers with upload.
    prepareRecord();
    // Offline: the next online start finds the local copy ahead.
    data_.updateVersion(data_.getVersion() + 1);
    data_.save();
    settle();
}

void StartSync::onLoggedIn(const std::string& playerId) {
    state_.USER_ID = playerId;
    // Started before the version query and not waited for, so its answer can come on either side
    // of prepareRecord().
    claimGems();
    if (!account_) {
        // The device login keeps no details; the next launch logs in the same way.
        data_.setAccount(AccountRecord{});
    }
    backend_.getDataVersion([this](const DataVersionResult& r) { onDataVersion(&r); },
                            [this] { onDataVersion(nullptr); });
}

void StartSync::claimGems() {
    backend_.getGem(
        [this](const GemResult& g) {
            // A balance of exactly 2 is cleared without popup or credit, so it is tested ahead of
            // the general case.
            if (g.Balance == 2) {
                backend_.clearGem(2);
                return;
            }
            if (g.Balance <= 0) return;
            // The credit follows the amount reported back as cleared, not the balance read before.
            backend_.clearGem(g.Balance, [this](long long cleared) { onCleared(cleared); });
        },
        {});
}

void StartSync::onCleared(long long cleared) {
    if (cleared <= 0) return;
    rewardMark_ = true;
    // Kept as a pending credit first: a download cannot overwrite it, and a
    // quit before the collect finds it again at the next start.
    if (data_.initialised()) {
        data_.setPendingGems(data_.getPendingGems() + cleared);
        data_.save();
    } else {
        unsaved_ += cleared;
    }
    rewardPopup(cleared);
}

void StartSync::rewardPopup(long long amount) {
    // Counts gems already on show, so settle() does not offer them again out of the pending
    // credit.
    offered_ += amount;
    popup_.open([this, amount](InfoPopup& p) {
        p.reward("cha_reward", "Congratulation you have won", amount, [this, amount] {
            popup_.release();
            collect(amount);
        });
    });
}

void StartSync::collect(long long amount) {
    collected_ += amount;
    // Before settle() the amount only adds up, because a download could still replace the record a
    // grant would go into.
    if (!settled_) return;
    const int64_t n = collected_;
    collected_ = 0;
    // n leaves offered_ and the pending credit together. With 8 pending, 5 of them offered and
    // collected, 3 stay pending and offered_ returns to 0.
    offered_ -= n;
    data_.grant(Reward{.currency = Currency::gem, .amount = n});
    data_.setPendingGems(std::max<int64_t>(0, data_.getPendingGems() - n));
    data_.save();
    writer_.write({RecordKey::gem});
}

void StartSync::prepareRecord() {
    if (hooks_.initRecord) hooks_.initRecord();
    if (unsaved_ > 0) {
        data_.setPendingGems(data_.getPendingGems() + unsaved_);
        unsaved_ = 0;
        data_.save();
    }
    if (rewardMark_) {
        rewardMark_ = false;
        data_.setTimeStamp(0);
        data_.save();
    }
}

// r is null when the version query failed. A server copy counts as present only if it has a
// "stage" record.
void StartSync::onDataVersion(const DataVersionResult* r) {
    prepareRecord();
    SyncFacts f;
    f.hadRecord = hadRecord_;
    f.readOk = r != nullptr;
    f.serverData = r && r->records.count("stage") > 0;
    f.serverVersion = r ? r->version : 0;
    f.localVersion = data_.getVersion();
    f.dirty = data_.isDirty();
    switch (syncDecision(f)) {
        case SyncAction::download: download(); break;
        // The game starts whatever result the upload reports.
        case SyncAction::upload: writer_.fullUpload([this](bool) { settle(); }); break;
        case SyncAction::start: settle(); break;
        case SyncAction::hold:
            writer_.hold();
            settle();
            break;
    }
    if (!hadRecord_ && f.readOk) {
        // The first launch's record is version 1 from the moment it is sent for.
        data_.updateVersion(data_.getVersion() + 1);
        data_.save();
    }
}

void StartSync::download() {
    backend_.getAllData(
        [this](const AllDataResult& r) {
            // The records are checked first, and setData() is not called for a set that breaks a
            // rule.
            if (!DataValidator::serverRecords(r.records).empty() || !data_.setData(r.records, r.version)) {
                loadFailed();
                return;
            }
            settle();
        },
        [this] { loadFailed(); });
}

void StartSync::loadFailed() {
    popup_.open([this](InfoPopup& p) {
        p.retry2(
            "load_game", "Failed to load current data!\nPlease try again..",
            [this] {
                popup_.release();
                download();
            },
            [this] {
                popup_.release();
                // The server's copy is newer: a write now would mix this older record into it.
                writer_.hold();
                settle();
            });
    });
}

void StartSync::settle() {
    if (settled_) return;
    // Set before collect(0), which would otherwise return without granting what was collected so
    // far.
    settled_ = true;
    if (collected_ > 0) collect(0);
    // Gems of an earlier launch that were never collected.
    const int64_t waiting = data_.getPendingGems() - offered_;
    // With 8 pending and a popup of 5 still open, only the other 3 are offered.
    if (waiting > 0) rewardPopup(waiting);
    if (!started_ && hooks_.startGame) {
        started_ = true;
        hooks_.startGame();
    }
}

}  // namespace wok
