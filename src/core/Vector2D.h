/*
 * Value arithmetic on a pair of doubles, with nothing owned, so vectors can be copied freely.
 * Normalize and Limit take their argument by value and run the in-place method on that copy,
 * leaving the caller's vector alone; the other static forms compute their result directly.
 */
#pragma once

#include <cmath>

namespace wok {

// The 2D vector of the stir maths. Lower-case methods change the vector;
// the capitalised class functions return new vectors.
struct Vector2D {
    double x = 0, y = 0;

    Vector2D() = default;
    Vector2D(double x_, double y_) : x(x_), y(y_) {}
    static Vector2D create(double x, double y) { return {x, y}; }

    void normalize() {
        const double m = magnitude();
        // A zero vector has no direction and stays as it is, which avoids dividing by zero.
        if (m > 0) {
            x /= m;
            y /= m;
        }
    }
    // Works on x and y separately, so the direction can change: (6, 8) with 5 becomes (5, 5),
    // where LimitMagnitude gives (3, 4).
    void limit(double m) {
        if (x > m) x = m;
        if (y > m) y = m;
    }
    void add(const Vector2D& v) {
        x += v.x;
        y += v.y;
    }
    void sub(const Vector2D& v) {
        x -= v.x;
        y -= v.y;
    }
    void mult(double s) {
        x *= s;
        y *= s;
    }
    void div(double s) {
        x /= s;
        y /= s;
    }

    Vector2D copy() const { return *this; }
    double currX() const { return x; }
    double currY() const { return y; }
    double magnitude() const { return std::sqrt(x * x + y * y); }
    // Exact comparison without tolerance; results of different calculations may differ in the last
    // bits.
    bool equals(const Vector2D& v) const { return x == v.x && y == v.y; }
    double dot(const Vector2D& v) const { return x * v.x + y * v.y; }
    // The z part of the 3D cross product: its sign tells the turn from this vector to v, and
    // parallel vectors give 0.
    double cross(const Vector2D& v) const { return x * v.y - y * v.x; }
    double dist(const Vector2D& v) const { return std::hypot(v.x - x, v.y - y); }

    static Vector2D Normalize(Vector2D v) {
        v.normalize();
        return v;
    }
    static Vector2D Limit(Vector2D v, double m) {
        v.limit(m);
        return v;
    }
    static Vector2D Add(const Vector2D& a, const Vector2D& b) { return {a.x + b.x, a.y + b.y}; }
    static Vector2D Sub(const Vector2D& a, const Vector2D& b) { return {a.x - b.x, a.y - b.y}; }
    static Vector2D Mult(const Vector2D& v, double s) { return {v.x * s, v.y * s}; }
    static Vector2D Div(const Vector2D& v, double s) { return {v.x / s, v.y / s}; }
    static double Dist(const Vector2D& a, const Vector2D& b) { return a.dist(b); }
    static Vector2D LimitMagnitude(const Vector2D& v, double m) {
        const double len = v.magnitude();
        // The second test keeps a zero vector from being divided by its length when m is negative.
        if (len > m && len > 0) return Mult(v, m / len);
        return v;
    }
};

}  // namespace wok
