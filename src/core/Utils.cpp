/*
 * Free functions that keep no state of their own; random results come from the generator the
 * caller passes in. The tap test rests on lengthOf, and angleBetweenPoints moves its first point
 * to the origin so that angleOfPoint can do the work. The text helpers cut or round their input
 * for display.
 */
#include "core/Utils.h"

#include <cmath>
#include <cstdio>
#include <numbers>
#include <set>

#include "platform/display/Node.h"
#include "platform/text/Utf8.h"

namespace wok {

bool isTap(Point release, Point press) { return Utils::lengthOf(press, release) < kTapDistance; }

Rect& addScreenShade(Node& parent, const ScreenGeometry& geometry, Color colour) {
    auto& shade = parent.add<Rect>(geometry.visibleWidth() + 2, geometry.visibleHeight() + 2, colour);
    shade.x = geometry.visibleCenterX();
    shade.y = geometry.visibleCenterY();
    return shade;
}

namespace Utils {

namespace {
// A missing node (a dead handle reads as null) or an empty group has no bounds.
bool bounded(const Node* n) { return n && (n->hasBox() || n->numChildren() > 0); }
}  // namespace

bool hasCollided(const Node* a, const Node* b) {
    if (!bounded(a) || !bounded(b)) return false;
    return a->contentBounds().overlaps(b->contentBounds());
}

double lengthOf(Point p, Point q) { return std::hypot(q.x - p.x, q.y - p.y); }

double angleOfPoint(Point p) {
    double a = std::atan2(p.y, p.x) * 180.0 / std::numbers::pi;
    if (a < 0) a += 360;
    // Adding 360 to a tiny negative angle can round to exactly 360, which this brings back to 0.
    if (a >= 360) a -= 360;
    return a;
}

double angleBetweenPoints(Point p, Point q) { return angleOfPoint({q.x - p.x, q.y - p.y}); }

std::string msToString(double ms) {
    // Written as a negated test so that NaN counts as 0 along with negative times.
    if (!(ms > 0)) ms = 0;
    const long long t = static_cast<long long>(std::floor(ms));
    // 83456 ms gives 1, 23 and 45, so "01:23:45". Minutes do not roll over into hours: one hour
    // reads "60:00:00".
    const long long m = t / 60000, s = (t % 60000) / 1000, h = (t % 1000) / 10;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld", m, s, h);
    return buf;
}

std::string trimString(const std::string& s, size_t n) {
    if (s.size() <= n) return s;
    // The dots come on top of n, so the result can be n + 2 bytes long.
    return s.substr(0, utf8WholeCut(s, n)) + "..";
}

std::string numToK(long long n) {
    // One million itself is still written in full; 1234567 is rounded to the nearest thousand and
    // gives "1235K".
    if (n > 1000000) return std::to_string((n + 500) / 1000) + "K";
    return std::to_string(n);
}

double getDegree(double r) { return r / std::numbers::pi * 180.0; }
double getRadian(double d) { return d / 180.0 * std::numbers::pi; }

int getRandom(Random& rng, int n) { return rng.range(1, n); }

std::vector<int> getNumsRandom(Random& rng, int lo, int hi, int count) {
    std::vector<int> out;
    if (lo > hi || count < 1) return out;
    // Widened before subtracting, since the span of two ints may not fit in an int.
    const long long span = static_cast<long long>(hi) - lo + 1;
    // Capped at the span, because the loop below redraws duplicates and would never end once the
    // range was used up: 1..3 with count 5 yields three numbers.
    const long long want = std::min<long long>(count, span);
    std::set<int> used;
    while (static_cast<long long>(out.size()) < want) {
        const int v = rng.range(lo, hi);
        if (used.insert(v).second) out.push_back(v);
    }
    return out;
}

}  // namespace Utils
}  // namespace wok
