#pragma once

#include "platform/core/Color.h"
#include "platform/graphics/PictureImage.h"

#include <QColor>
#include <QImage>

#include <algorithm>
#include <cstdint>
#include <string>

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

// The picture's pixels as red, green and blue bytes, row by row: what
// ImageMagick's rgb: output gives for a file of the same pixels.
inline std::string RgbBytes(const Picture& picture)
{
    std::string rgb;
    for (int y = 0; y < picture.Height(); ++y) {
        for (int x = 0; x < picture.Width(); ++x) {
            const Color c = PixelAt(picture, x, y);
            rgb += {static_cast<char>(c.Red()), static_cast<char>(c.Green()), static_cast<char>(c.Blue())};
        }
    }
    return rgb;
}

// The grey level of the darkest pixel of an image, as qGray weighs it; 255
// for an empty image.
inline int DarkestGrey(const QImage& image)
{
    int darkest = 255;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            darkest = std::min(darkest, qGray(image.pixel(x, y)));
    }
    return darkest;
}

// Levels of grey by which a disabled control's darkest pixel is lighter
// than when it is enabled: a difference that a person sees at once.
constexpr int PlainlyLighter = 32;
