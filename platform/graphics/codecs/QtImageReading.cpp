/*
 * Turns encoded bytes into a Picture in two steps. DecodeWithQt reads the bytes in place through
 * an in-memory device with QtGui's readers. PictureFromDecodedImage converts the image to a 32-bit
 * format and hands it to PictureFromImage. ReadWithQt chains the two.
 */
#include "platform/graphics/codecs/QtImageReading.h"

#include "platform/graphics/PictureImage.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>

QImage DecodeWithQt(std::span<const std::uint8_t> bytes, const char* format)
{
    if (bytes.empty())
        return {};
    // fromRawData does not copy, so the bytes must outlive the buffer and the reader; they do,
    // since both end with this function.
    QByteArray data = QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()),
                                              static_cast<qsizetype>(bytes.size()));
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format ? QByteArray(format) : QByteArray());
    reader.setDecideFormatFromContent(true);
    QImage image;
    // A reader can give part of an image together with an error: that is no
    // picture.
    if (!reader.read(&image))
        return {};
    return image;
}

Ref<Picture> PictureFromDecodedImage(const QImage& image)
{
    if (image.isNull())
        return nullptr;
    return PictureFromImage(image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                                          : QImage::Format_RGB32));
}

Ref<Picture> ReadWithQt(std::span<const std::uint8_t> bytes, const char* format)
{
    return PictureFromDecodedImage(DecodeWithQt(bytes, format));
}
