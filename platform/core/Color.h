#pragma once

#include <cstdint>

// A colour as the designs write it: &hRRGGBB, one byte each of red, green
// and blue.
struct Color {
    std::uint32_t rgb = 0;

    constexpr std::uint8_t Red() const { return (rgb >> 16) & 0xFF; }
    constexpr std::uint8_t Green() const { return (rgb >> 8) & 0xFF; }
    constexpr std::uint8_t Blue() const { return rgb & 0xFF; }
    friend constexpr bool operator==(Color, Color) = default;
};

constexpr Color RGB(int red, int green, int blue)
{
    auto byte = [](int v) { return static_cast<std::uint32_t>(v < 0 ? 0 : v > 255 ? 255 : v); };
    return Color{(byte(red) << 16) | (byte(green) << 8) | byte(blue)};
}
