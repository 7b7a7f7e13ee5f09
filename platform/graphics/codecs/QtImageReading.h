#pragma once

#include "platform/core/Ref.h"

#include <QImage>

#include <cstdint>
#include <span>

class Picture;

// Decodes bytes with QtGui's readers: with the named format, or, given none,
// with the one that the content shows. A null image for anything that does
// not decode whole.
QImage DecodeWithQt(std::span<const std::uint8_t> bytes, const char* format = nullptr);

// The picture of a decoded image: 32-bit pixels, with alpha only when the
// image has transparency.
Ref<Picture> PictureFromDecodedImage(const QImage& image);

// DecodeWithQt, as a picture. Nil for anything that does not decode whole.
Ref<Picture> ReadWithQt(std::span<const std::uint8_t> bytes, const char* format = nullptr);
