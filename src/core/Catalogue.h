#pragma once

// The ids the game relies on, each written once: ingredients, equipment,
// sounds, scenes, popup kinds and record keys. Everything that lists them
// reads these tables; the tables read nothing, so any layer may include them.

#include <array>
#include <cstddef>
#include <string_view>

namespace wok {

// What an ingredient is in a dish.
enum class IngredientRole {
    liquid,     // oil, water: poured first, drawn behind what follows
    sauce,      // soy: poured last, over the base
    seasoning,  // spice, chili
    egg,
    base,       // rice, noodles: replaces what went in before it
    vegetable,  // owned from the drawer baskets
    sideDish,   // owned, bought in the shop
    garnish,    // dropped on the plate, never in the wok
};

enum class IngredientKind {
    oil,
    water,
    soy,
    spice,
    chili,
    egg,
    rice,
    noodle,
    leek,
    kol,
    sawi,
    pete,
    sosis,
    baso,
    ayam,
    lamb,
    cracker,
    pickle,
};

struct IngredientEntry {
    IngredientKind kind;
    const char* id;
    IngredientRole role;
    // The wok's sprite sheet under "ani/ing/"; a base has three, "<sheet>_1" to
    // "<sheet>_3". nullptr for a garnish.
    const char* sheet;
    int startLevel;  // owned level in a new record (owned ingredients only)
    int shopSlot;    // the shop card, 1-5 in the shipped catalogue; 0 not sold
    int neededFrom;  // the first level whose rule needs it; the shop must offer it by then (0: none)
};

// Every ingredient, in drawer order: the open recipe's last group and the
// owned ingredients follow this order.
inline constexpr std::array<IngredientEntry, 18> kIngredients{{
    {IngredientKind::oil, "oil", IngredientRole::liquid, "oil", 0, 0, 0},
    {IngredientKind::water, "water", IngredientRole::liquid, "water", 0, 0, 0},
    {IngredientKind::soy, "soy", IngredientRole::sauce, "soy", 0, 0, 0},
    {IngredientKind::spice, "spice", IngredientRole::seasoning, "spice", 0, 0, 0},
    {IngredientKind::chili, "chili", IngredientRole::seasoning, "spice", 0, 0, 0},
    {IngredientKind::egg, "egg", IngredientRole::egg, "egg", 0, 0, 0},
    {IngredientKind::rice, "rice", IngredientRole::base, "rice", 0, 0, 0},
    {IngredientKind::noodle, "noodle", IngredientRole::base, "mie", 0, 0, 0},
    {IngredientKind::leek, "leek", IngredientRole::vegetable, "leek", 1, 0, 0},
    {IngredientKind::kol, "kol", IngredientRole::vegetable, "kol", 1, 0, 0},
    {IngredientKind::sawi, "sawi", IngredientRole::vegetable, "sawi", 0, 0, 0},
    {IngredientKind::pete, "pete", IngredientRole::sideDish, "pete", 0, 1, 5},
    {IngredientKind::sosis, "sosis", IngredientRole::sideDish, "sosis", 0, 3, 10},
    {IngredientKind::baso, "baso", IngredientRole::sideDish, "baso", 0, 4, 13},
    {IngredientKind::ayam, "ayam", IngredientRole::sideDish, "ayam", 0, 2, 7},
    {IngredientKind::lamb, "lamb", IngredientRole::sideDish, "lamb", 0, 5, 16},
    {IngredientKind::cracker, "cracker", IngredientRole::garnish, nullptr, 0, 0, 0},
    {IngredientKind::pickle, "pickle", IngredientRole::garnish, nullptr, 0, 0, 0},
}};

constexpr const IngredientEntry* findIngredient(std::string_view id) {
    for (const auto& e : kIngredients)
        if (id == e.id) return &e;
    return nullptr;
}

constexpr bool hasRole(std::string_view id, IngredientRole role) {
    const IngredientEntry* e = findIngredient(id);
    return e && e->role == role;
}

// Kept in the record's ingredient levels (bought or given).
constexpr bool isOwnedIngredient(const IngredientEntry& e) {
    return e.role == IngredientRole::vegetable || e.role == IngredientRole::sideDish;
}

// Goes into the wok before the base and leaves it when the base goes in.
constexpr bool goesBeforeBase(std::string_view id) {
    const IngredientEntry* e = findIngredient(id);
    return e && (e->role == IngredientRole::liquid || e->role == IngredientRole::seasoning ||
                 e->role == IngredientRole::egg);
}

// What an equipment item adds to, summed over the owned items at start.
enum class EquipmentEffect { patience, tip };

struct EquipmentEntry {
    const char* id;
    EquipmentEffect effect;
    int shopSlot;  // the shop card, 6-11 in the shipped catalogue
};

inline constexpr std::array<EquipmentEntry, 6> kEquipment{{
    {"chair", EquipmentEffect::patience, 6},
    {"lamp", EquipmentEffect::patience, 7},
    {"canopy", EquipmentEffect::patience, 8},
    {"fan", EquipmentEffect::patience, 9},
    {"music", EquipmentEffect::tip, 10},
    {"tv", EquipmentEffect::tip, 11},
}};

constexpr const EquipmentEntry* findEquipment(std::string_view id) {
    for (const auto& e : kEquipment)
        if (id == e.id) return &e;
    return nullptr;
}

// One sound effect and its channel; its file is "audio/<id>.wav". An id may
// own several rows ("coin" rotates over three channels); its channel is the first.
struct SoundEntry {
    const char* id;
    int channel;
};

inline constexpr const char* kMusicFile = "audio/bgm.wav";

inline constexpr std::array<SoundEntry, 44> kSounds{{
    {"gas", 2},       {"ing_1", 3},    {"ing_2", 3},         {"oil_1", 4},       {"oil_2", 5},
    {"cook", 6},      {"stir_1", 7},   {"stir_2", 7},        {"stir_3", 7},      {"stir_4", 7},
    {"tap", 8},       {"chaching", 9}, {"ting", 3},          {"serve", 3},       {"completed", 3},
    {"failed", 3},    {"order", 20},   {"char_1a", 9},       {"char_1b", 9},     {"char_2a", 10},
    {"char_2b", 10},  {"char_3a", 11}, {"char_3b", 11},      {"char_4a", 12},    {"char_4b", 12},
    {"char_5a", 13},  {"char_5b", 13}, {"correct_cook", 13}, {"wrong_cook", 13}, {"char_6a", 14},
    {"char_6b", 14},  {"char_7a", 15}, {"char_7b", 15},      {"char_8a", 16},    {"char_8b", 16},
    {"char_9a", 17},  {"char_9b", 17}, {"char_10a", 18},     {"char_10b", 18},   {"char_11a", 19},
    {"char_11b", 19}, {"coin", 21},    {"coin", 22},         {"coin", 23},
}};

// The particle effects, each "eff/<name>.json". The game ships these and no
// other; the start-up reads every one as the scenes will make it.
namespace Effects {
inline constexpr const char* kFire = "eff/fire.json";  // the stove's flame
inline constexpr const char* kSmoke1 = "eff/smoke1.json";
inline constexpr const char* kSmoke2 = "eff/smoke2.json";
inline constexpr const char* kSmoke3 = "eff/smoke3.json";
inline constexpr const char* kSmallSmoke = "eff/small_smoke.json";
inline constexpr const char* kSmoke = "eff/smoke.json";               // shipped, made by no scene
inline constexpr const char* kShareConfetti = "eff/confetti_2.json";  // over the shared dish
inline constexpr const char* kFirework = "eff/firework.json";         // the map's Free Cook
inline constexpr const char* kConfetti = "eff/confetti.json";         // the map's challenge
}  // namespace Effects
inline constexpr std::array<const char*, 9> kEffectFiles{
    Effects::kFire,  Effects::kSmoke1,        Effects::kSmoke2,   Effects::kSmoke3,  Effects::kSmallSmoke,
    Effects::kSmoke, Effects::kShareConfetti, Effects::kFirework, Effects::kConfetti};

// The long-lived scenes, loaded once at start.
inline constexpr std::array<const char*, 4> kScenes{"Game", "Cooking", "StageSelection", "MainMenu"};

// The kinds of the popup panel.
inline constexpr std::array<const char*, 14> kPopupKinds{
    "ok",        "yesno",  "retry",  "retry2",     "retry3",      "retry4",          "continue",
    "continue2", "reward", "submit", "changeName", "challengeGo", "challengePaused", "freeCookPaused"};

// The records of the player's data on the backend, in full-upload order: their
// wire names, which the backend and the stored files rely on.
inline constexpr std::array<const char*, 9> kRecordKeys{
    "stagelog", "stage", "star", "achievement", "badge", "ingredient", "equipment", "coin", "gem"};
// The one record the backend keeps that the full upload leaves out.
inline constexpr const char* kRankingRecordKey = "ranking";

// The records the player's data holds, named in code; in the order of kRecordKeys.
enum class RecordKey { stagelog, stage, star, achievement, badge, ingredient, equipment, coin, gem };
inline constexpr std::array<RecordKey, 9> kAllRecordKeys{
    RecordKey::stagelog,   RecordKey::stage,     RecordKey::star, RecordKey::achievement, RecordKey::badge,
    RecordKey::ingredient, RecordKey::equipment, RecordKey::coin, RecordKey::gem};
constexpr const char* recordKeyName(RecordKey k) { return kRecordKeys[static_cast<size_t>(k)]; }

// The achievement counters of a new record, zeroed again by a reset.
inline constexpr std::array<const char*, 5> kAchievementCounters{
    "n_nasi_sold", "n_mie_sold", "n_level_completed", "n_star_completed", "n_stage_completed"};

// The achievement groups, in the order an id is searched for them.
inline constexpr std::array<const char*, 5> kAchievementGroups{"a", "b", "c", "d", "e"};

}  // namespace wok
