#pragma once

#include <cstdint>

#include <nlohmann/json.hpp>

namespace wok {

// What a finished challenge run hands to its result.
struct ChallengeResultRecord {
    int n_cook = 0;         // dishes judged, right and wrong
    int n_correct = 0;      // the orders of the week, every one cooked right
    int64_t best_time = 0;  // ms, this run included
    int64_t curr_time = 0;  // ms, this run
    bool update = false;    // this run's time is the best (ties included)
};

inline nlohmann::json toJson(const ChallengeResultRecord& r) {
    return {{"n_cook", r.n_cook},
            {"n_correct", r.n_correct},
            {"best_time", r.best_time},
            {"curr_time", r.curr_time},
            {"update", r.update}};
}

inline ChallengeResultRecord challengeResultFromJson(const nlohmann::json& j) {
    ChallengeResultRecord r;
    if (!j.is_object()) return r;
    auto num = [&j](const char* k) { return j.contains(k) && j[k].is_number() ? j[k].get<int64_t>() : 0; };
    r.n_cook = static_cast<int>(num("n_cook"));
    r.n_correct = static_cast<int>(num("n_correct"));
    r.best_time = num("best_time");
    r.curr_time = num("curr_time");
    r.update = j.contains("update") && j["update"].is_boolean() && j["update"].get<bool>();
    return r;
}

}  // namespace wok
