#pragma once

#include "platform/core/Color.h"
#include "platform/graphics/PictureImage.h"

#include <QColor>

#include <cstdint>

// Reading a picture's pixels in tests.
inline Color PixelAt(const Picture& picture, int x, int y)
{
    const QColor c = picture.Image().image.pixelColor(x, y);
    return RGB(c.red(), c.green(), c.blue());
}

inline int AlphaAt(const Picture& picture, int x, int y)
{
    return picture.Image().image.pixelColor(x, y).alpha();
}

// The darkness of a pixel, 0 for white and 255 for black.
inline int InkAt(const Picture& picture, int x, int y)
{
    const QColor c = picture.Image().image.pixelColor(x, y);
    return 255 - (c.red() + c.green() + c.blue()) / 3;
}
