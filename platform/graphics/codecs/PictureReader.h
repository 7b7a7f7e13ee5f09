#pragma once

#include "platform/core/Ref.h"

#include <cstdint>
#include <span>

class Picture;

// Reads a picture file by its content, whatever its name says: PICT, JPEG,
// PNG and the other formats that QtGui reads. Nil for empty, truncated or
// foreign content.
Ref<Picture> ReadPicture(std::span<const std::uint8_t> bytes);
