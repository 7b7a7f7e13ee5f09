#pragma once

#include <cstddef>
#include <cstdint>

// Pixels held elsewhere, row after row, each a 32-bit word 0x00RRGGBB (the
// top byte is ignored). The holder keeps them alive while the view is used.
struct PixelView {
    const std::uint32_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    // Words from the start of one row to the start of the next.
    std::size_t stride = 0;

    const std::uint32_t* Row(int y) const { return pixels + static_cast<std::size_t>(y) * stride; }
};
