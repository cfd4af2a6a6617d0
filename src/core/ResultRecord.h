#pragma once

#include <array>

namespace wok {

// One finished level, as the level end settles it and the result overlay shows it.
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

}  // namespace wok
