#pragma once

#include <exception>
#include <functional>
#include <string>
#include <vector>

#include "core/Random.h"
#include "platform/display/Geometry.h"

namespace wok {

class Node;
class Rect;
struct Color;

// A touch is a tap when it is released less than 32 units from its press.
inline constexpr double kTapDistance = 32;
bool isTap(Point release, Point press);

// A rect of `colour` covering the whole visible screen (one unit over on
// every side), added last to `parent`.
Rect& addScreenShade(Node& parent, const ScreenGeometry& geometry, Color colour);

namespace Utils {

bool hasCollided(const Node* a, const Node* b);
double lengthOf(Point p, Point q);
double angleOfPoint(Point p);                 // degrees in [0, 360); y points down
double angleBetweenPoints(Point p, Point q);  // direction from p to q
std::string msToString(double ms);            // "mm:ss:hh"
// s when at most n bytes, else its first n bytes (never half a character) and "..".
std::string trimString(const std::string& s, size_t n);
std::string numToK(long long n);
double getDegree(double r);
double getRadian(double d);
int getRandom(Random& rng, int n);  // 1..n
// count different numbers from lo..hi in draw order; with impossible
// arguments as many as the range holds (none when lo > hi or count < 1).
std::vector<int> getNumsRandom(Random& rng, int lo, int hi, int count);

}  // namespace Utils

// The guarded call: runs `fn`; when it throws, `handler` gets the error's text
// and the program goes on as if `fn` had returned.
inline void tryCall(const std::function<void()>& fn, const std::function<void(const std::string&)>& handler) {
    try {
        fn();
    } catch (const std::exception& e) {
        if (handler) handler(e.what());
    } catch (...) {
        if (handler) handler("unknown error");
    }
}

}  // namespace wok
