/*
 * Makes an image opaque RGB32. An image without alpha is only converted; any other is painted over
 * a white canvas.
 */
#include "platform/graphics/codecs/OpaqueImage.h"

#include <QPainter>

QImage OpaqueImage(const QImage& image)
{
    if (!image.hasAlphaChannel())
        return image.convertToFormat(QImage::Format_RGB32);
    QImage opaque(image.size(), QImage::Format_RGB32);
    opaque.fill(Qt::white);
    QPainter painter(&opaque);
    painter.drawImage(0, 0, image);
    return opaque;
}
