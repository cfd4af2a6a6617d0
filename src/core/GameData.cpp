/*
 * Keeps the player's record in memory and mirrors it to a key-value box, falling back to defaults
 * where saved data cannot be read. The constructor sets up only base defaults; init must run to
 * bring in the achievement ids and the saved record. Most changes touch memory alone until save is
 * called, while setData and reset save by themselves. The same record is written out as texts for
 * the server, and setData takes such texts back. The account is kept apart, with its address in
 * the box and its secrets in the credential store.
 */
#include "core/GameData.h"

#include <algorithm>

#include "core/DataValidator.h"
#include "core/PlayerRecordJson.h"
#include "platform/json/CappedJson.h"

namespace wok {

using nlohmann::json;

// Looks for the group anywhere in the id. When an id contains more than one, the order of
// kAchievementGroups decides.
std::string achievementGroup(const std::string& id) {
    for (const char* g : kAchievementGroups)
        if (id.find(g) != std::string::npos) return g;
    return "";
}

GameData::GameData(KeyValueStore& store, Credentials& credentials, const Assets& assets,
                   const SharedVars& vars, Log log)
    : store_(store), creds_(credentials), assets_(assets), vars_(vars), log_(std::move(log)) {
    // The achievement entries are added by init, which reads their file.
    rec_ = baseDefaults();
}

// Called before box access and cheap once the box is open. While it is not, each call tries again,
// so saving can begin later in the session.
bool GameData::openBox() {
    if (boxOpen_ && store_.isOpen(kBox)) return true;
    const BoxOpenResult res = store_.open(kBox);
    boxOpen_ = res.opened();
    if (res.status == BoxStatus::corrupt)
        log("saved data unreadable, kept as " + res.movedTo + "; starting from defaults");
    else if (res.status == BoxStatus::mended) {
        log("saved data had values that could not be read, kept as " + res.movedTo + "; the rest is kept");
        // Written back at once, so that it is mended once: the copy keeps the file as it was.
        saveBox();
    } else if (!boxOpen_ && !unreadableLogged_)
        log("saved data could not be read; playing on defaults without saving");
    // Repeated failures are logged once. A successful open clears the flag, so a later failure is
    // reported again.
    unreadableLogged_ = !boxOpen_;
    return boxOpen_;
}

void GameData::loadAchievements(const std::vector<AchievementDefinition>& entries) const {
    // Set even when the list is empty, so a missing file is not read again on each call.
    achievementsLoaded_ = true;
    achievementIds_.clear();
    tiers_.clear();
    // Indexing creates an empty list for each group, so getReq gives null only for a letter that
    // is no group.
    for (const char* g : kAchievementGroups) tiers_[g];
    for (const auto& e : entries) {
        achievementIds_.push_back(e.id);
        const std::string g = achievementGroup(e.id);
        // An id without a group has already been listed above, so it still gets a badge, but it
        // belongs to no tier.
        if (g.empty()) continue;
        tiers_[g].push_back({.id = e.id, .val = e.req, .reward = e.reward, .reward_type = e.reward_type});
    }
    // Highest requirement first: 10, 50, 20 becomes 50, 20, 10. Equal requirements keep their file
    // order because the sort is stable.
    for (auto& [g, list] : tiers_)
        std::stable_sort(list.begin(), list.end(),
                         [](const auto& a, const auto& b) { return a.val > b.val; });
}

const std::vector<std::string>& GameData::achievementIds() const {
    // Reads the file at first need. init with ready-made entries fills the list beforehand and so
    // avoids a second read.
    if (!achievementsLoaded_) {
        const auto text = assets_.readText(kAchievementsFile);
        loadAchievements(text ? DataValidator::readAchievements(*text).records
                              : std::vector<AchievementDefinition>{});
    }
    return achievementIds_;
}

LevelProgress GameData::defaultProgress(size_t stages) const {
    LevelProgress lp;
    lp.loc.assign(stages, std::vector<int>(kLevels, 0));
    lp.star.assign(stages, std::vector<std::array<int, 3>>(kLevels, {0, 0, 0}));
    // Only the first level of the first stage starts open. The test covers a record with no
    // stages, which has no row to index.
    if (!lp.loc.empty()) lp.loc[0][0] = 1;
    return lp;
}

// Leaves out the badges because the constructor calls this before the achievement file has been
// read.
PlayerRecord GameData::baseDefaults() const {
    PlayerRecord r;
    r.level_data = defaultProgress(r.stage_data.size());
    for (const auto& e : kEquipment) r.equipments[e.id] = 0;
    for (const auto& e : kIngredients)
        if (isOwnedIngredient(e)) r.ingredients[e.id] = e.startLevel;
    for (const char* k : kAchievementCounters) r.achievement[k] = 0;
    return r;
}

PlayerRecord GameData::defaults() const {
    PlayerRecord r = baseDefaults();
    const auto& ids = achievementIds();
    for (const auto& id : ids) r.badge[id] = 0;
    r.n_badge = static_cast<int64_t>(ids.size());
    return r;
}

// Gives a decoded copy and leaves the record in memory alone. Which fields were missing or bad is
// dropped here; prepareRecord is where they are acted on.
std::optional<PlayerRecord> GameData::getLocalData() {
    if (!openBox()) return std::nullopt;
    auto stored = store_.get(kBox, kUserKey);
    if (!stored || !stored->is_object()) return std::nullopt;
    std::vector<std::string> missing, bad;
    return fromJson(*stored, defaults(), missing, bad);
}

std::optional<AccountRecord> GameData::getAccount() {
    if (!openBox()) return std::nullopt;
    auto stored = store_.get(kBox, kAccountKey);
    if (!stored || !stored->is_object()) return std::nullopt;
    json box = *stored;
    // Secrets found in the box (an older form) move to the credential store.
    bool moved = false;
    for (const char* key : {"fb_token", "pass"}) {
        if (box.contains(key)) {
            // The secret goes to the credential store before it is erased from the copy. A value
            // that is not a text is erased without being moved.
            if (box[key].is_string()) creds_.set(key, box[key].get<std::string>());
            box.erase(key);
            moved = true;
        }
    }
    // The box is rewritten only when a secret was taken out, so an ordinary read causes no save.
    if (moved) {
        store_.set(kBox, kAccountKey, box);
        saveBox();
    }
    AccountRecord a;
    if (box.contains("email") && box["email"].is_string()) a.email = box["email"].get<std::string>();
    a.fb_token = creds_.get("fb_token");
    a.pass = creds_.get("pass");
    return a;
}

// Replaces the account as a whole: a secret that is not given is erased, and the box entry is
// built anew, so an absent email disappears too. If the box cannot be opened, the credentials stay
// unchanged as well.
void GameData::setAccount(const AccountRecord& account) {
    if (!openBox()) return;
    auto keep = [&](const char* name, const std::optional<std::string>& v) {
        if (v) creds_.set(name, *v);
        else creds_.erase(name);
    };
    keep("fb_token", account.fb_token);
    keep("pass", account.pass);
    json box = json::object();
    if (account.email) box["email"] = *account.email;
    store_.set(kBox, kAccountKey, box);
    saveBox();
}

// Updates the box in memory only; save is what also writes it out. Without an open box both do
// nothing.
void GameData::store() {
    if (boxOpen_) store_.set(kBox, kUserKey, toJson(rec_));
}

void GameData::save() {
    if (!boxOpen_) return;
    store();
    saveBox();
}

void GameData::saveBox() {
    // Said once while the saves keep failing, again after one has succeeded.
    const bool ok = store_.save(kBox);
    if (!ok && !unwritableLogged_) log("saved data could not be written");
    unwritableLogged_ = !ok;
}

void GameData::init() {
    achievementIds();  // reads the file unless it has been read already
    prepareRecord();
}

void GameData::init(const std::vector<AchievementDefinition>& achievements) {
    // Has to come first, since prepareRecord builds its defaults from the loaded ids and would
    // otherwise read the file itself.
    loadAchievements(achievements);
    prepareRecord();
}

void GameData::prepareRecord() {
    const PlayerRecord defs = defaults();
    initialised_ = true;

    // A box opened before (the account read at start) is used as it is.
    if (!openBox()) {
        // The game goes on with defaults in memory, and later saves do nothing unless the box
        // opens after all.
        rec_ = defs;
        return;
    }
    auto stored = store_.get(kBox, kUserKey);
    if (!stored) {
        rec_ = defs;
        save();
        return;
    }
    if (!stored->is_object()) {
        log("saved record unreadable, kept as \"" + keepUnreadable(*stored) + "\"; starting from defaults");
        rec_ = defs;
        save();
        return;
    }

    std::vector<std::string> missing, bad;
    // Fields that cannot be taken from the stored record come from defs, and their names are
    // collected so that the steps below can tell a repaired record from a complete one.
    rec_ = fromJson(*stored, defs, missing, bad);
    auto isMissing = [&](const std::string& k) {
        return std::find(missing.begin(), missing.end(), k) != missing.end();
    };
    if (!bad.empty()) {
        // The whole old value is set aside before the save further down replaces it. That save
        // also writes out the copy, which until then is only in the box's memory.
        const std::string kept = keepUnreadable(*stored);
        std::string list;
        for (const auto& b : bad) list += (list.empty() ? "" : ", ") + b;
        log("saved record had unreadable fields (" + list + "), kept as \"" + kept +
            "\"; those fields start from defaults");
    }
    // A record without a version is taken as version 0, not reset.
    if (rec_.version < 0) {
        // A version such as -1 clears level progress and achievement counts. Coins, badges and
        // equipment stay, and reset does the saving.
        reset();
        return;
    }
    // The record is written back only if something was repaired, missing or added; a complete one
    // causes no write at start.
    bool changed = !bad.empty() || isMissing("version");
    for (const char* key :
         {"cha_version", "play_vid_today", "timestamp", "display_name", "best_time", "daily_bonus"})
        changed = changed || isMissing(key);
    // A record without n_badge counts as 0: every id of the file is brought in.
    if (isMissing("n_badge")) rec_.n_badge = 0;
    const auto& ids = achievementIds();
    if (rec_.n_badge < static_cast<int64_t>(ids.size())) {
        // try_emplace leaves existing badges as they are. With n_badge at 10 and 12 ids in the
        // file, the ids not yet present start at 0 and n_badge becomes 12.
        for (const auto& id : ids) rec_.badge.try_emplace(id, 0);
        rec_.n_badge = static_cast<int64_t>(ids.size());
        changed = true;
    }
    if (changed) save();
}

std::string GameData::keepUnreadable(const json& value) {
    // Beside the new record under the first free number: nothing kept is written over.
    for (int n = 1;; ++n) {
        // If the keys ending in -1 and -2 are taken, the value goes under -3.
        std::string key = std::string(kUnreadableKey) + "-" + std::to_string(n);
        if (!store_.has(kBox, key)) {
            store_.set(kBox, key, value);
            return key;
        }
    }
}

bool GameData::setData(const std::map<std::string, std::string>& records, int64_t version) {
    auto get = [&](const char* k) -> const std::string* {
        auto it = records.find(k);
        return it == records.end() ? nullptr : &it->second;
    };
    auto parse = [&](const char* k) {
        const std::string* s = get(k);
        return s ? parseJsonCapped(*s) : json(json::value_t::discarded);
    };
    // All parsing goes into this copy, so a false return at any point leaves the current record
    // untouched.
    PlayerRecord next = rec_;
    if (!readLoc(parse("stagelog"), next.level_data.loc)) return false;
    if (!readStar(parse("star"), next.level_data.star)) return false;
    const std::string* stage = get("stage");
    if (!stage || stage->empty()) return false;
    next.stage_data.clear();
    for (char c : *stage) {
        if (c < '0' || c > '9') return false;
        // Each character is one stage: "110" becomes 1, 1, 0.
        next.stage_data.push_back(c - '0');
    }
    if (!readIntMap(parse("achievement"), next.achievement)) return false;
    if (!readIntMap(parse("badge"), next.badge)) return false;
    if (!readIntMap(parse("ingredient"), next.ingredients)) return false;
    if (!readIntMap(parse("equipment"), next.equipments)) return false;
    const std::string* coin = get("coin");
    const std::string* gem = get("gem");
    // The text is wrapped as a JSON string so that wholeNumber can read it; an absent key gives no
    // number and ends in the refusal below.
    auto c = coin ? wholeNumber(json(*coin)) : std::nullopt;
    auto g = gem ? wholeNumber(json(*gem)) : std::nullopt;
    if (!c || !g) return false;
    next.coin = *c;
    next.gold = *g;
    next.version = version;
    normalise(next);

    openBox();
    if (boxOpen_) {
        // An existing daily_bonus stays as it is on the device.
        auto stored = store_.get(kBox, kUserKey);
        // The copy brought the bonus over from memory. It is cleared only when the open box holds
        // no stored bonus.
        if (!stored || !stored->is_object() || !stored->contains("daily_bonus")) next.daily_bonus = {};
    }
    rec_ = std::move(next);
    save();
    // True means the records were taken over, not that they reached the disk: save gives back no
    // result and does nothing while the box is closed.
    return true;
}

// The loop zeroes whatever counts exist, and the second one also creates standard counters that
// are absent. Badges, currency and opened stages are not touched.
void GameData::reset() {
    rec_.level_data = defaultProgress(rec_.stage_data.size());
    for (auto& [k, v] : rec_.achievement) v = 0;
    for (const char* k : kAchievementCounters) rec_.achievement[k] = 0;
    save();
}

// Writes the digits side by side, so 1, 0, 0 becomes "100". setData reads one character per stage,
// which holds only while each value is a single digit.
std::string GameData::stageRecordValue() const {
    std::string s;
    for (int v : rec_.stage_data) s += std::to_string(v);
    return s;
}

// Each text has to stay in the form setData parses under the same key. Note that the gem key
// carries the field named gold.
std::string GameData::recordValue(RecordKey key) const {
    switch (key) {
        case RecordKey::stagelog: return json(rec_.level_data.loc).dump();
        case RecordKey::stage: return stageRecordValue();
        case RecordKey::star: return starJson(rec_.level_data).dump();
        case RecordKey::achievement: return json(rec_.achievement).dump();
        case RecordKey::badge: return json(rec_.badge).dump();
        case RecordKey::ingredient: return json(rec_.ingredients).dump();
        case RecordKey::equipment: return json(rec_.equipments).dump();
        case RecordKey::coin: return std::to_string(rec_.coin);
        case RecordKey::gem: return std::to_string(rec_.gold);
    }
    return {};
}

ServerRecord GameData::serverRecord(RecordKey key) const { return {recordKeyName(key), recordValue(key)}; }

std::vector<ServerRecord> GameData::fullUpload() const {
    std::vector<ServerRecord> out;
    for (RecordKey k : kAllRecordKeys) out.push_back(serverRecord(k));
    return out;
}

// Changes memory only; the caller has to save.
void GameData::grant(const Reward& r) {
    if (r.currency == Currency::coin) rec_.coin += r.amount;
    else rec_.gold += r.amount;
}

// The pointer leads into tiers_ and is no longer valid once loadAchievements runs again.
const std::vector<AchievementTier>* GameData::getReq(const std::string& letter) const {
    auto it = tiers_.find(letter);
    return it == tiers_.end() ? nullptr : &it->second;
}

int64_t GameData::getAchievement(const std::string& name) const {
    auto it = rec_.achievement.find(name);
    return it == rec_.achievement.end() ? 0 : it->second;
}

int64_t GameData::updateAchievement(const std::string& name, int64_t amount, bool absolute) {
    // An unknown name is created at 0, so adding 5 to it gives 5.
    int64_t& v = rec_.achievement[name];
    v = absolute ? amount : v + amount;
    return v;
}

int GameData::getBadge(const std::string& id) const {
    auto it = rec_.badge.find(id);
    return it == rec_.badge.end() ? 0 : it->second;
}

bool GameData::getCollectBadge() const {
    // Goes by the ids of the achievement file, so a badge in the record that the file does not
    // list has no effect. Only the value 1 counts; 0 and 2 do not.
    for (const auto& id : achievementIds())
        if (getBadge(id) == 1) return true;
    return false;
}

int GameData::getEquipment(const std::string& id) const {
    auto it = rec_.equipments.find(id);
    return it == rec_.equipments.end() ? 0 : it->second;
}

int GameData::getIngredient(const std::string& id) const {
    auto it = rec_.ingredients.find(id);
    return it == rec_.ingredients.end() ? 0 : it->second;
}

// More than a getter: once stage 2 or 3 is open, a missing "sawi" is set to level 1 in the record.
// That change is not saved here.
const IngredientMap& GameData::getIngredients() {
    const auto& s = rec_.stage_data;
    const bool later = (s.size() > 1 && s[1] == 1) || (s.size() > 2 && s[2] == 1);
    if (later && getIngredient("sawi") == 0) rec_.ingredients["sawi"] = 1;
    return rec_.ingredients;
}

void GameData::updateSetting(double music, double sound) {
    rec_.music = std::clamp(music, 0.0, 1.0);
    rec_.sound = std::clamp(sound, 0.0, 1.0);
}

void GameData::updateStage(int n) {
    if (n >= 1 && static_cast<size_t>(n) <= rec_.stage_data.size()) rec_.stage_data[n - 1] = 1;
}

size_t GameData::stageIndex() const {
    // With three stages, a current stage of 0 gives index 0 and one of 5 gives index 2. The record
    // must hold at least one row, or the clamp bounds would cross.
    return static_cast<size_t>(std::clamp(curStage(), 1, static_cast<int>(rec_.level_data.loc.size())) - 1);
}

const std::vector<int>& GameData::getLocation() const { return rec_.level_data.loc[stageIndex()]; }

// Levels count from 1. A change outside the row is skipped and the others still apply.
void GameData::updateLocation(const std::vector<LocationChange>& pairs) {
    auto& row = rec_.level_data.loc[stageIndex()];
    for (const auto& p : pairs)
        if (p.lvl >= 1 && static_cast<size_t>(p.lvl) <= row.size()) row[p.lvl - 1] = p.val;
}

void GameData::openLocation(int stage) {
    if (stage >= 1 && static_cast<size_t>(stage) <= rec_.level_data.loc.size())
        rec_.level_data.loc[stage - 1][0] = 1;
}

std::array<int, 3> GameData::getStar(std::optional<int> level) const {
    const int lvl = level.value_or(vars_.level);
    const int st = curStage();
    // Unlike stageIndex, a stage out of range is not moved to the nearest one: it has no stars, so
    // another stage's stars are not shown for it.
    if (st < 1 || static_cast<size_t>(st) > rec_.level_data.star.size()) return {0, 0, 0};
    const auto& row = rec_.level_data.star[st - 1];
    if (lvl < 1 || static_cast<size_t>(lvl) > row.size()) return {0, 0, 0};
    return row[lvl - 1];
}

void GameData::updateStar(int level, std::array<int, 3> triple) {
    const int st = curStage();
    if (st < 1 || static_cast<size_t>(st) > rec_.level_data.star.size()) return;
    auto& row = rec_.level_data.star[st - 1];
    if (level >= 1 && static_cast<size_t>(level) <= row.size()) row[level - 1] = triple;
}

// Counts the unbroken run of opened levels from the first, so 1, 1, 0, 1 counts as 2. With 36
// levels, 9 open give 25 percent and 10 give 28 after rounding.
int GameData::getLocProgress(int stage) const {
    if (stage < 1 || static_cast<size_t>(stage) > rec_.level_data.loc.size()) return 0;
    const auto& row = rec_.level_data.loc[stage - 1];
    int open = 0;
    while (open < kLevels && static_cast<size_t>(open) < row.size() && row[open] != 0) ++open;
    return static_cast<int>(std::lround(open * 100.0 / kLevels));
}

// Other keys are ignored. curr_time is kept as the JSON value given, while a day that is no whole
// number becomes 0.
void GameData::setDailyBonus(const std::string& key, const json& value) {
    if (key == "curr_time") rec_.daily_bonus.curr_time = value;
    else if (key == "day") rec_.daily_bonus.day = static_cast<int>(wholeNumber(value).value_or(0));
}

}  // namespace wok
