#pragma once

#include "platform/core/Ref.h"

#include <cstdint>
#include <span>
#include <string>

class Picture;

// Reads QuickDraw version 2 picture files, with or without the 512-byte file
// header: the pixels of their DirectBits records (32-bit) and their
// PackBits and Bits records (indexed colours of 1 to 8 bits, and bitmaps),
// placed into the picture frame. Drawing operations other than pixels are
// skipped. The size field at the start is not trusted: the records give the
// size. The work stays in proportion to the file and the frame: a frame
// larger than the file's bytes could fill, or records that would draw far
// more pixels than the frame holds, are refused before they are drawn, and
// of each record only the pixels that it draws into the frame are decoded.
class PictReader {
public:
    // Records may draw as many pixels as this many coverings of the frame;
    // a picture's own records draw each pixel once.
    static constexpr std::uint64_t MostCoverings = 4;

    // The outcome of reading: the picture, or nil and the cause; and the
    // work that it took, each drawing counted, over every reading of the
    // records that was tried: how many pixels the records drew into the
    // frame, and how many of their pixels were decoded for it.
    struct Reading {
        Ref<Picture> picture;
        std::string cause;
        std::uint64_t drawnPixels = 0;
        std::uint64_t decodedPixels = 0;
    };

    // Whether the bytes start as a version 2 picture does.
    static bool Recognizes(std::span<const std::uint8_t> bytes);
    // The picture; nil for anything that is not a whole version 2 picture
    // whose pixels fill its frame: truncated, inconsistent, or a frame
    // larger than its pixels.
    static Ref<Picture> Read(std::span<const std::uint8_t> bytes);
    // Read, with the cause of a refusal and the account of the drawing.
    static Reading Decode(std::span<const std::uint8_t> bytes);
};
