/*
 * Turns a player record into JSON and back. Reading starts from the defaults and replaces a field
 * only when its stored value has the right shape, noting the keys that were absent or malformed.
 * normalise then fills out the result, so that the progress lists cover every stage. The keys are
 * spelled out once for writing and once for reading, and the two must agree.
 */
#include "core/PlayerRecordJson.h"

#include <algorithm>
#include <cmath>

#include "core/Catalogue.h"
#include "core/JsonNumber.h"

namespace wok {

using nlohmann::json;

namespace {

// A number as the data files write it (see jsonNumber); true and false read as 1 and 0.
std::optional<double> number(const json& j) {
    if (j.is_boolean()) return j.get<bool>() ? 1.0 : 0.0;
    return jsonNumber(j);
}

}  // namespace

std::optional<int64_t> wholeNumber(const json& j) {
    auto v = number(j);
    // The bound keeps llround within int64_t and stays below 2^53 (about 9.007e15), up to which a
    // double holds each whole number exactly. Halves round away from zero: 2.5 gives 3 and -2.5
    // gives -3.
    if (!v || std::fabs(*v) > 9.0e15) return std::nullopt;
    return static_cast<int64_t>(std::llround(*v));
}

bool readLoc(const json& j, std::vector<std::vector<int>>& out) {
    if (!j.is_array()) return false;
    // Filled apart from `out` and moved over only at the end, so a bad value in a late row cannot
    // leave half a list behind. Rows of any length are accepted here; normalise pads the short
    // ones.
    std::vector<std::vector<int>> rows;
    for (const auto& row : j) {
        if (!row.is_array()) return false;
        std::vector<int> r;
        for (const auto& v : row) {
            auto n = wholeNumber(v);
            if (!n) return false;
            r.push_back(static_cast<int>(*n));
        }
        rows.push_back(std::move(r));
    }
    out = std::move(rows);
    return true;
}

bool readStar(const json& j, std::vector<std::vector<std::array<int, 3>>>& out) {
    if (!j.is_array()) return false;
    std::vector<std::vector<std::array<int, 3>>> rows;
    for (const auto& row : j) {
        if (!row.is_array()) return false;
        std::vector<std::array<int, 3>> r;
        for (const auto& t : row) {
            if (!t.is_array()) return false;
            std::array<int, 3> a{0, 0, 0};
            // A short triple is filled with zeros and extra entries are not looked at: [1, 1]
            // becomes {1, 1, 0}, and [1, 0, 1, 5] becomes {1, 0, 1}.
            for (size_t i = 0; i < 3 && i < t.size(); ++i) {
                auto n = wholeNumber(t[i]);
                if (!n) return false;
                a[i] = static_cast<int>(*n);
            }
            r.push_back(a);
        }
        rows.push_back(std::move(r));
    }
    out = std::move(rows);
    return true;
}

void normalise(PlayerRecord& r) {
    for (const auto& e : kIngredients)
        if (isOwnedIngredient(e) && e.startLevel > 0) {
            // Indexing adds a lacking ingredient at level 0, and the max then lifts it. With a
            // start level of 1, a missing entry becomes 1 and a stored 3 stays 3.
            int& level = r.ingredients[e.id];
            level = std::max(level, e.startLevel);
        }
    if (r.stage_data.size() < 3) r.stage_data.resize(3, 0);
    // Counted after the padding above, so the added stages get their level rows too.
    const size_t stages = r.stage_data.size();
    auto& lp = r.level_data;
    if (lp.loc.size() < stages) lp.loc.resize(stages);
    if (lp.star.size() < stages) lp.star.resize(stages);
    // Covers the rows just added, which are empty, as well as stored rows that are too short.
    for (auto& row : lp.loc)
        if (row.size() < GameData::kLevels) row.resize(GameData::kLevels, 0);
    for (auto& row : lp.star)
        if (row.size() < GameData::kLevels) row.resize(GameData::kLevels, {0, 0, 0});
}

json starJson(const LevelProgress& p) {
    json star = json::array();
    for (const auto& row : p.star) {
        json jr = json::array();
        // Three numbers in braces become a JSON array; the library makes an object only from pairs
        // that begin with a string.
        for (const auto& t : row) jr.push_back({t[0], t[1], t[2]});
        star.push_back(std::move(jr));
    }
    return star;
}

// Writes every key that fromJson reports on, so a record stored by this function has none missing.
// A key renamed here alone would be listed as missing on the next read, and its field would fall
// back to the default.
json toJson(const PlayerRecord& r) {
    const json star = starJson(r.level_data);
    return json{{"version", r.version},
                {"display_name", r.display_name},
                {"cha_version", r.cha_version},
                {"play_vid_today", r.play_vid_today},
                {"timestamp", r.timestamp},
                {"best_time", r.best_time},
                {"daily_bonus", {{"curr_time", r.daily_bonus.curr_time}, {"day", r.daily_bonus.day}}},
                {"coin", r.coin},
                {"gold", r.gold},
                {"stage_data", r.stage_data},
                {"level_data", {{"loc", r.level_data.loc}, {"star", star}}},
                {"music", r.music},
                {"sound", r.sound},
                {"equipments", r.equipments},
                {"ingredients", r.ingredients},
                {"achievement", r.achievement},
                {"badge", r.badge},
                {"n_badge", r.n_badge},
                {"dirty", r.dirty},
                {"pending_gems", r.pending_gems}};
}

PlayerRecord fromJson(const json& j, const PlayerRecord& defaults, std::vector<std::string>& missing,
                      std::vector<std::string>& bad) {
    // If `j` is not an object, contains is false for each key: every field is listed as missing
    // and the normalised defaults come back.
    PlayerRecord r = defaults;
    // A reader returns false to have its key put in `bad`. It must not touch the record before its
    // value has passed, or the default would be lost.
    auto field = [&](const char* key, auto&& read) {
        if (!j.contains(key)) {
            missing.emplace_back(key);
            return;
        }
        if (!read(j.at(key))) bad.emplace_back(key);
    };
    // Makes a reader bound to one field of `r`. It holds a reference, which is valid because `r`
    // outlives the field calls.
    auto wholeInto = [](int64_t& dst) {
        return [&dst](const json& v) {
            auto n = wholeNumber(v);
            if (n) dst = *n;
            return n.has_value();
        };
    };
    auto numberInto = [](double& dst) {
        return [&dst](const json& v) {
            auto n = number(v);
            // Out of range is corrected, not reported: 1.7 is kept as 1.0 and -0.2 as 0.0. A
            // boolean is accepted too, true as 1.0.
            if (n) dst = std::clamp(*n, 0.0, 1.0);
            return n.has_value();
        };
    };
    field("version", wholeInto(r.version));
    field("display_name", [&](const json& v) {
        if (!v.is_string()) return false;
        r.display_name = v.get<std::string>();
        return true;
    });
    field("cha_version", wholeInto(r.cha_version));
    field("play_vid_today", [&](const json& v) {
        if (!v.is_boolean()) return false;
        r.play_vid_today = v.get<bool>();
        return true;
    });
    field("timestamp", wholeInto(r.timestamp));
    field("best_time", wholeInto(r.best_time));
    field("daily_bonus", [&](const json& v) {
        if (!v.is_object()) return false;
        // Starts from the struct's own initial values, so a part absent from a stored daily_bonus
        // does not come from `defaults`.
        DailyBonusRecord d;
        if (v.contains("curr_time")) {
            const json& c = v.at("curr_time");
            if (!c.is_string() && !c.is_number()) return false;
            d.curr_time = c;
        }
        if (v.contains("day")) {
            auto n = wholeNumber(v.at("day"));
            if (!n) return false;
            d.day = static_cast<int>(*n);
        }
        r.daily_bonus = d;
        return true;
    });
    field("coin", wholeInto(r.coin));
    field("gold", wholeInto(r.gold));
    field("stage_data", [&](const json& v) {
        // An empty list counts as malformed and leaves the default stages in place.
        if (!v.is_array() || v.empty()) return false;
        std::vector<int> s;
        for (const auto& e : v) {
            auto n = wholeNumber(e);
            if (!n) return false;
            // Reduced to a flag: [1, 0, 7] is kept as 1, 0, 1.
            s.push_back(*n != 0 ? 1 : 0);
        }
        r.stage_data = s;
        return true;
    });
    field("level_data", [&](const json& v) {
        if (!v.is_object()) return false;
        // Both lists must read well before either is taken, so states and stars come from the same
        // source.
        LevelProgress lp;
        if (!v.contains("loc") || !v.contains("star") || !readLoc(v.at("loc"), lp.loc) ||
            !readStar(v.at("star"), lp.star))
            return false;
        r.level_data = std::move(lp);
        return true;
    });
    field("music", numberInto(r.music));
    field("sound", numberInto(r.sound));
    field("equipments", [&](const json& v) { return readIntMap(v, r.equipments); });
    field("ingredients", [&](const json& v) { return readIntMap(v, r.ingredients); });
    field("achievement", [&](const json& v) { return readIntMap(v, r.achievement); });
    field("badge", [&](const json& v) { return readIntMap(v, r.badge); });
    field("n_badge", wholeInto(r.n_badge));
    // Local fields of later versions; an older record has neither.
    if (j.contains("dirty") && j.at("dirty").is_boolean()) r.dirty = j.at("dirty").get<bool>();
    // Read outside `field`, so an absent or malformed value is reported in neither list. Zero and
    // negative amounts leave the default.
    if (j.contains("pending_gems")) {
        auto n = wholeNumber(j.at("pending_gems"));
        if (n && *n > 0) r.pending_gems = *n;
    }
    // Must come last: a stored ingredients map replaces the default one whole and may lack
    // starting ingredients, and a stored stage_data sets how many level rows are needed.
    normalise(r);
    return r;
}

}  // namespace wok
