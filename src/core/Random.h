#pragma once

#include <cstdint>
#include <random>

namespace wok {

// The game's one source of randomness; tests seed it.
class Random {
public:
    explicit Random(uint64_t seed = 5489u) : eng_(seed) {}
    void seed(uint64_t s) { eng_.seed(s); }
    // Whole number in [lo, hi]; lo when hi < lo.
    int range(int lo, int hi);
    double unit();  // in [0, 1)
    std::mt19937_64& engine() { return eng_; }

private:
    std::mt19937_64 eng_;
};

}  // namespace wok
