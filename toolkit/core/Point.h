#pragma once
// Screen positions and sizes: signed 16-bit pairs, as every view stores them.

#include <cstdint>

namespace toolkit {

struct Point {
    int16_t x = 0;
    int16_t y = 0;

    constexpr Point() = default;
    constexpr Point(int px, int py) : x(static_cast<int16_t>(px)), y(static_cast<int16_t>(py)) {}

    constexpr Point operator+(Point o) const { return Point(x + o.x, y + o.y); }
    constexpr Point operator-(Point o) const { return Point(x - o.x, y - o.y); }
    constexpr Point& operator+=(Point o) { return *this = *this + o; }
    constexpr Point& operator-=(Point o) { return *this = *this - o; }
    constexpr bool operator==(const Point&) const = default;
};

}  // namespace toolkit
