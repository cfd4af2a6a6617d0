#pragma once
// The player record as it is kept in the box: written whole as JSON, and read field by field so
// that one field of the wrong shape costs only that field.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/GameData.h"

namespace wok {

// A whole number as the data files write it (true and false read as 1 and 0); none past 9e15.
std::optional<int64_t> wholeNumber(const nlohmann::json& j);

// A JSON object of whole numbers into `out`; false, and `out` untouched, for any other shape.
template <class Map>
bool readIntMap(const nlohmann::json& j, Map& out) {
    if (!j.is_object()) return false;
    Map m;
    for (auto it = j.begin(); it != j.end(); ++it) {
        auto v = wholeNumber(it.value());
        if (!v) return false;
        m[it.key()] = static_cast<typename Map::mapped_type>(*v);
    }
    out = std::move(m);
    return true;
}

// The level states and the star triples, stage by stage; false, and `out` untouched, for any
// other shape.
bool readLoc(const nlohmann::json& j, std::vector<std::vector<int>>& out);
bool readStar(const nlohmann::json& j, std::vector<std::vector<std::array<int, 3>>>& out);

// Pads (never drops) the progress lists so that every stage has 36 levels,
// and gives back a starting ingredient a record lacks: nothing sells one, and
// the kitchen's recipes need them.
void normalise(PlayerRecord& r);

// The star triples as arrays of three flags, as stored and as the "star" record.
nlohmann::json starJson(const LevelProgress& p);

// Reads a stored record field by field. A field of the wrong shape keeps its
// default and is reported in `bad`; missing fields are listed in `missing`.
PlayerRecord fromJson(const nlohmann::json& j, const PlayerRecord& defaults,
                      std::vector<std::string>& missing, std::vector<std::string>& bad);

}  // namespace wok
