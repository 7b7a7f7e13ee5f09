#pragma once

#include "platform/graphics/PictureImage.h"

#include <QImage>

// A picture whose every pixel differs from its neighbours, with long runs in
// its lower half, so that both literal and repeated PackBits packets occur.
inline Ref<Picture> PatternPicture(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            image.setPixel(x, y, y >= height / 2 ? qRgb(10, 200, 30)
                                                 : qRgb((x * 37 + y) % 256, (x * 11 + y * 3) % 256, (x ^ y) % 256));
        }
    }
    return PictureFromImage(image);
}
