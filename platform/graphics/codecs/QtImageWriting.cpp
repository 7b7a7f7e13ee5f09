/*
 * Encodes a QImage by writing it through a QBuffer over a QByteArray, and copies the encoded bytes
 * out only after the whole write has succeeded.
 */
#include "platform/graphics/codecs/QtImageWriting.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageWriter>

#include <string>

Result WriteWithQt(const QImage& image, const char* format, int quality, std::vector<std::uint8_t>& bytes)
{
    bytes.clear();
    QByteArray encoded;
    QBuffer buffer(&encoded);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setQuality(quality);
    // The failure message names the format and gives the writer's own reason.
    if (!writer.write(image))
        return Result::Failure(std::string("cannot encode the picture as ") + format + ": " +
                               writer.errorString().toStdString());
    bytes.assign(encoded.begin(), encoded.end());
    return Result::Success();
}
