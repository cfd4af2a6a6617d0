/*
 * Draws numbers from one seeded engine, so the same seed and order of calls repeat them.
 */
#include "core/Random.h"

namespace wok {

int Random::range(int lo, int hi) {
    // The distribution requires lo <= hi. A range of one value returns without drawing, which
    // leaves the sequence where it was.
    if (hi <= lo) return lo;
    return std::uniform_int_distribution<int>(lo, hi)(eng_);
}

double Random::unit() { return std::uniform_real_distribution<double>(0.0, 1.0)(eng_); }

}  // namespace wok
