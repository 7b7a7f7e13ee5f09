#pragma once

#include "platform/core/Ref.h"

#include <cstdint>
#include <span>

class Picture;

// Decodes bytes with QtGui's readers: with the named format, or, given none,
// with the one that the content shows. Nil for anything that does not decode
// whole. The picture holds 32-bit pixels, with alpha only when the file has
// transparency.
Ref<Picture> ReadWithQt(std::span<const std::uint8_t> bytes, const char* format = nullptr);
