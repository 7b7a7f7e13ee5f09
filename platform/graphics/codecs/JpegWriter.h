#pragma once

#include "platform/core/Result.h"

#include <cstdint>
#include <vector>

class Picture;

// Writes a picture as a baseline JFIF file through QtGui. JPEG keeps no
// transparency: transparent parts are written white.
class JpegWriter {
public:
    struct Options {
        // 0 (smallest) to 100 (best).
        int quality = 90;
    };

    JpegWriter() = default;
    explicit JpegWriter(Options options) : m_options(options) { }

    // Replaces the bytes with the picture's file.
    Result Write(const Picture& picture, std::vector<std::uint8_t>& bytes) const;

private:
    Options m_options;
};
