#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/Catalogue.h"
#include "core/ServerRecord.h"
#include "core/SharedVars.h"
#include "platform/display/Assets.h"
#include "platform/store/Credentials.h"
#include "platform/store/KeyValueStore.h"

namespace wok {

struct DailyBonusRecord {
    nlohmann::json curr_time = 0;  // 0, or the date text of the last bonus day
    int day = 0;
};

struct LevelProgress {
    std::vector<std::vector<int>> loc;                  // per stage 36 states: 0 locked, 1 open, 2 completed
    std::vector<std::vector<std::array<int, 3>>> star;  // per stage 36 star triples
};

using EquipmentMap = std::map<std::string, int>;
using IngredientMap = std::map<std::string, int>;
using AchievementCounters = std::map<std::string, int64_t>;
using BadgeMap = std::map<std::string, int>;

struct PlayerRecord {
    int64_t version = 0;
    std::string display_name;
    int64_t cha_version = 0;
    bool play_vid_today = false;
    int64_t timestamp = 0;
    int64_t best_time = 0;
    DailyBonusRecord daily_bonus;
    int64_t coin = 100;
    int64_t gold = 2;
    std::vector<int> stage_data{1, 0, 0};
    LevelProgress level_data;
    double music = 1;
    double sound = 1;
    EquipmentMap equipments;
    IngredientMap ingredients;
    AchievementCounters achievement;
    BadgeMap badge;
    int64_t n_badge = 0;
    // Local only, never uploaded. A write failed or could not be sent: the
    // next start uploads the whole record. Cleared by a full upload.
    bool dirty = false;
    // Gems the server has handed over that the player has not collected yet.
    int64_t pending_gems = 0;
};

// The login used at start. The token and the password are kept in the
// credential store, never in the box.
struct AccountRecord {
    std::optional<std::string> fb_token;
    std::optional<std::string> email;
    std::optional<std::string> pass;
};

// One entry of the achievements file.
struct AchievementDefinition {
    std::string id;  // holds the letter of its group
    std::string type;
    double req = 0;
    std::string req_str;
    double reward = 0;
    std::string reward_type = "coin";
};

struct AchievementTier {
    std::string id;
    double val = 0;
    double reward = 0;
    std::string reward_type;
};

// The group of an achievement: the first of kAchievementGroups found anywhere
// in its id; "" when it holds none.
std::string achievementGroup(const std::string& id);

nlohmann::json toJson(const PlayerRecord& r);

enum class Currency { coin, gem };

// Coins or gems handed to the player.
struct Reward {
    Currency currency = Currency::coin;
    int64_t amount = 0;
};

// The one owner of the player's saved state on the device (box "user").
class GameData {
public:
    static constexpr const char* kBox = "user";
    static constexpr const char* kUserKey = "user";
    static constexpr const char* kAccountKey = "account";
    // A stored record that could not be read is kept as "user_unreadable-<n>".
    static constexpr const char* kUnreadableKey = "user_unreadable";
    static constexpr const char* kAchievementsFile = "dat/achievements.json";
    static constexpr int kLevels = 36;

    using Log = std::function<void(const std::string&)>;

    GameData(KeyValueStore& store, Credentials& credentials, const Assets& assets, const SharedVars& vars,
             Log log = {});

    // Storage and life cycle.
    std::optional<PlayerRecord> getLocalData();
    std::optional<AccountRecord> getAccount();
    void setAccount(const AccountRecord& account);
    // Reads the achievements file from the resources (once), then prepares the record.
    void init();
    // The same with the achievements file already read.
    void init(const std::vector<AchievementDefinition>& achievements);
    // Replaces the server-held fields; false (and nothing changed) when a record is missing or bad.
    bool setData(const std::map<std::string, std::string>& records, int64_t version);
    void reset();
    void save();
    bool initialised() const { return initialised_; }

    // The nine records of a full upload, in upload order.
    std::vector<ServerRecord> fullUpload() const;
    std::string stageRecordValue() const;
    // One record as the backend stores it, from the current record.
    std::string recordValue(RecordKey key) const;
    ServerRecord serverRecord(RecordKey key) const;

    // Achievements.
    const std::vector<AchievementTier>* getReq(const std::string& letter) const;
    const AchievementCounters& getAchievements() const { return rec_.achievement; }
    int64_t getAchievement(const std::string& name) const;
    int64_t updateAchievement(const std::string& name, int64_t amount, bool absolute = false);
    int getBadge(const std::string& id) const;
    const BadgeMap& getBadges() const { return rec_.badge; }
    void updateBadge(const std::string& id, int state) { rec_.badge[id] = state; }
    bool getCollectBadge() const;

    // Money, items, settings. The update operations set the value; the game's
    // own changes of money go through grant (rewards), earn (a level's coins)
    // and spend (a price the caller has checked against the balance).
    void grant(const Reward& reward);
    void earn(int64_t coins) { rec_.coin += coins; }
    void spend(Currency currency, int64_t amount) { grant(Reward{.currency = currency, .amount = -amount}); }
    int64_t getCoin() const { return rec_.coin; }
    void updateCoin(int64_t n) { rec_.coin = n; }
    int64_t getGold() const { return rec_.gold; }
    void updateGold(int64_t n) { rec_.gold = n; }
    int getEquipment(const std::string& id) const;
    const EquipmentMap& getEquipments() const { return rec_.equipments; }
    void updateEquipment(const std::string& id, int flag) { rec_.equipments[id] = flag; }
    int getIngredient(const std::string& id) const;
    void updateIngredient(const std::string& id, int level) { rec_.ingredients[id] = level; }
    // From stage 2 on, sawi is given (level 1) when not owned yet.
    const IngredientMap& getIngredients();
    double getMusic() const { return rec_.music; }
    double getSound() const { return rec_.sound; }
    void updateSetting(double music, double sound);

    // Progress; `stage` and `level` default to the shared variables.
    const std::vector<int>& getStage() const { return rec_.stage_data; }
    void updateStage(int n);
    const std::vector<int>& getLocation() const;
    const std::vector<std::vector<int>>& getLocations() const { return rec_.level_data.loc; }
    struct LocationChange {
        int lvl;
        int val;
    };
    void updateLocation(const std::vector<LocationChange>& pairs);
    void openLocation(int stage);
    std::array<int, 3> getStar(std::optional<int> level = std::nullopt) const;
    const std::vector<std::vector<std::array<int, 3>>>& getStars() const { return rec_.level_data.star; }
    void updateStar(int level, std::array<int, 3> triple);
    int getLocProgress(int stage) const;

    // Other fields.
    int64_t getVersion() const { return rec_.version; }
    void updateVersion(int64_t v) { rec_.version = v; }
    const DailyBonusRecord& getDailyBonus() const { return rec_.daily_bonus; }
    void setDailyBonus(const std::string& key, const nlohmann::json& value);
    int64_t getBestTime() const { return rec_.best_time; }
    void setBestTime(int64_t ms) { rec_.best_time = ms; }
    const std::string& getDisplayName() const { return rec_.display_name; }
    void setDisplayName(std::string name) { rec_.display_name = std::move(name); }
    bool getPlayVidToday() const { return rec_.play_vid_today; }
    void setPlayVidToday(bool f) { rec_.play_vid_today = f; }
    int64_t getTimeStamp() const { return rec_.timestamp; }
    void setTimeStamp(int64_t s) { rec_.timestamp = s; }
    int64_t getChaVersion() const { return rec_.cha_version; }
    void setChaVersion(int64_t n) { rec_.cha_version = n; }
    bool getGuide() const { return false; }
    bool isDirty() const { return rec_.dirty; }
    void setDirty(bool d) { rec_.dirty = d; }
    int64_t getPendingGems() const { return rec_.pending_gems; }
    void setPendingGems(int64_t n) { rec_.pending_gems = n; }

    const PlayerRecord& record() const { return rec_; }
    // The defaults of a first launch, for the entries of the achievements file.
    PlayerRecord defaults() const;
    LevelProgress defaultProgress(size_t stages) const;

private:
    bool openBox();
    // Builds the id list and the tiers from the achievements file's entries.
    void loadAchievements(const std::vector<AchievementDefinition>& entries) const;
    // The ids of the achievements file, in file order (read on first use).
    const std::vector<std::string>& achievementIds() const;
    // The record's defaults without the achievement entries.
    PlayerRecord baseDefaults() const;
    // init's second half: opens the box and reads, migrates or writes the record.
    void prepareRecord();
    // Keeps an unreadable record in the box under a new key; returns the key.
    std::string keepUnreadable(const nlohmann::json& value);
    void store();
    // Saves the box; a failure is logged, never silent.
    void saveBox();
    void log(const std::string& s) const {
        if (log_) log_(s);
    }
    int curStage() const { return vars_.stage; }
    // The current stage's row in the progress lists (clamped to them).
    size_t stageIndex() const;

    KeyValueStore& store_;
    Credentials& creds_;
    const Assets& assets_;
    const SharedVars& vars_;
    Log log_;
    bool boxOpen_ = false;
    bool unreadableLogged_ = false;  // said once while the box stays unreadable
    bool unwritableLogged_ = false;  // said once while the saves keep failing
    bool initialised_ = false;
    PlayerRecord rec_;
    // Parsed once from the achievements file, on first use or by init.
    mutable bool achievementsLoaded_ = false;
    mutable std::vector<std::string> achievementIds_;
    mutable std::map<std::string, std::vector<AchievementTier>> tiers_;
};

}  // namespace wok
