#pragma once

#include "platform/core/Ref.h"

#include <cstdint>
#include <span>

class Picture;

// Reads JPEG files through QtGui, but only whole ones: QtGui would fill the
// missing part of a truncated file with grey and call it a picture.
class JpegReader {
public:
    // Whether the bytes start as a JPEG file does.
    static bool Recognizes(std::span<const std::uint8_t> bytes);
    // Whether the file's segments run, one after another, up to the end of
    // image marker.
    static bool IsComplete(std::span<const std::uint8_t> bytes);
    // The picture; nil for a file that is not complete or not readable.
    static Ref<Picture> Read(std::span<const std::uint8_t> bytes);
};
