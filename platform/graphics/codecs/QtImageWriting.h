#pragma once

#include "platform/core/Result.h"

#include <QImage>

#include <cstdint>
#include <vector>

// Encodes an image with one of QtGui's writers ("png", "jpeg") at the given
// quality, replacing the bytes; they are empty after a failure.
Result WriteWithQt(const QImage& image, const char* format, int quality, std::vector<std::uint8_t>& bytes);
