#pragma once

// The framework's own access to a picture's pixels, for the backends and the
// codecs. Not for the system's code.

#include "platform/graphics/Picture.h"

#include <QImage>

struct PictureImage {
    QImage image;
};

// Wraps an image as a picture; nil for a null image.
Ref<Picture> PictureFromImage(QImage image);
