#pragma once

#include "platform/core/Result.h"

#include <cstdint>
#include <vector>

class Picture;

// Writes a picture as a QuickDraw version 2 picture file: the 512-byte file
// header, the picture frame, the extended version 2 header, and the pixels
// as 32-bit DirectBitsRect records whose rows are coded with PackBits, one
// byte plane each for red, green and blue. A picture is written as several
// records side by side where one record cannot hold its width, and where
// readers disagree on the rows of a record that wide. A picture one or two
// pixels wide is written as bands of 8-bit indexed records whose colour
// tables hold the pixels' exact colours. The format has no transparency:
// transparent parts are written white.
class PictWriter {
public:
    struct Options {
        // Dots per inch recorded in the file; the pixels are not scaled.
        std::uint16_t resolution = 72;
    };

    // QuickDraw coordinates are 16-bit.
    static constexpr std::int32_t LargestSide = 32767;
    // A record's row of 4-byte pixels must stay below 0x4000 bytes.
    static constexpr std::int32_t WidestRecord = 4095;

    PictWriter() = default;
    explicit PictWriter(Options options) : m_options(options) { }

    // Replaces the bytes with the picture's file; fails, leaving them empty,
    // for a picture larger than the format allows.
    Result Write(const Picture& picture, std::vector<std::uint8_t>& bytes) const;

private:
    Options m_options;
};
