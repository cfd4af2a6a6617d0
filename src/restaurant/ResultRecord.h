#pragma once

#include <array>

#include <nlohmann/json.hpp>

namespace wok {

// One finished level, as the result overlay shows it.
struct ResultRecord {
    int level = 0;
    std::array<int, 3> stars{0, 0, 0};
    long long earn = 0;     // pay total after the dish bonus, rounded
    int bonus = 0;          // the star bonus
    long long tip = 0;      // tip total after the tip luck, rounded
    int served = 0;         // plates handed over, right or wrong
    int lost = 0;           // customers who left without a plate
    long long balance = 0;  // the player's coins afterwards
    bool passed() const { return stars[0] != 0; }
};

// The record as the result overlay receives it in its show params.
inline nlohmann::json toJson(const ResultRecord& r) {
    return {{"level", r.level}, {"stars", r.stars}, {"earn", r.earn},     {"bonus", r.bonus},
            {"tip", r.tip},     {"served", r.served}, {"lost", r.lost}, {"balance", r.balance}};
}

inline ResultRecord resultFromJson(const nlohmann::json& j) {
    ResultRecord r;
    r.level = j.value("level", 0);
    if (j.contains("stars") && j["stars"].is_array() && j["stars"].size() == 3)
        for (int i = 0; i < 3; ++i) r.stars[i] = j["stars"][i].is_number_integer() ? j["stars"][i].get<int>() : 0;
    r.earn = j.value("earn", 0LL);
    r.bonus = j.value("bonus", 0);
    r.tip = j.value("tip", 0LL);
    r.served = j.value("served", 0);
    r.lost = j.value("lost", 0);
    r.balance = j.value("balance", 0LL);
    return r;
}

}  // namespace wok
