#pragma once

#include "platform/core/Result.h"

#include <cstdint>
#include <vector>

class Picture;

// Writes a picture as PNG through QtGui: 8 bits a component, with alpha
// only when the picture has transparency.
class PngWriter {
public:
    struct Options {
        // zlib's level, 0 to 9. Level 1 writes a screen picture about five
        // times faster than zlib's usual 6, for files about a tenth larger.
        int compressionLevel = 1;
        // Above 0, the file gamma recorded in a gAMA chunk (0.45455 for the
        // usual screen); 0 or below writes no gAMA chunk. The pixels are
        // written as they are either way.
        float gamma = 0.0f;
    };

    PngWriter() = default;
    explicit PngWriter(Options options) : m_options(options) { }

    // Replaces the bytes with the picture's file.
    Result Write(const Picture& picture, std::vector<std::uint8_t>& bytes) const;

private:
    Options m_options;
};
