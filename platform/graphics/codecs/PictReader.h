#pragma once

#include "platform/core/Ref.h"

#include <cstdint>
#include <span>

class Picture;

// Reads QuickDraw version 2 picture files, with or without the 512-byte file
// header: the pixels of their DirectBits records (32-bit) and their
// PackBits and Bits records (indexed colours of 1 to 8 bits, and bitmaps),
// placed into the picture frame. Drawing operations other than pixels are
// skipped. The size field at the start is not trusted: the records give the
// size.
class PictReader {
public:
    // Whether the bytes start as a version 2 picture does.
    static bool Recognizes(std::span<const std::uint8_t> bytes);
    // The picture; nil for anything that is not a whole version 2 picture
    // whose pixels fill its frame: truncated, inconsistent, or a frame
    // larger than its pixels.
    static Ref<Picture> Read(std::span<const std::uint8_t> bytes);
};
