#pragma once

#include <cstdint>

// Where each colour sits in a 32-bit pixel of the screen.
struct PixelLayout {
    int redShift = 16;
    int greenShift = 8;
    int blueShift = 0;
    // The server sends pixels in the other byte order than this machine's.
    bool swapBytes = false;

    // Pixels already read as 0x00RRGGBB words on this machine.
    bool IsNative() const { return redShift == 16 && greenShift == 8 && blueShift == 0 && !swapBytes; }

    // The pixel as the server sent it, as a 0x00RRGGBB word.
    std::uint32_t ToRgb(std::uint32_t word) const
    {
        if (swapBytes)
            word = __builtin_bswap32(word);
        return ((word >> redShift) & 0xff) << 16 | ((word >> greenShift) & 0xff) << 8 | ((word >> blueShift) & 0xff);
    }
};
