#pragma once

#include <algorithm>

// A rectangle of the screen in root-window pixels.
struct Rect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool Empty() const { return width <= 0 || height <= 0; }

    // The part of this rectangle that lies inside the other one; empty when
    // they do not meet.
    Rect Intersected(const Rect& other) const
    {
        const int left = std::max(x, other.x);
        const int top = std::max(y, other.y);
        const int right = std::min(x + width, other.x + other.width);
        const int bottom = std::min(y + height, other.y + other.height);
        return { left, top, std::max(0, right - left), std::max(0, bottom - top) };
    }

    friend bool operator==(const Rect&, const Rect&) = default;
};
