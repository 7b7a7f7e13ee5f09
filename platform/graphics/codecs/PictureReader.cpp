#include "platform/graphics/codecs/PictureReader.h"

#include "platform/graphics/codecs/JpegReader.h"
#include "platform/graphics/codecs/PictReader.h"
#include "platform/graphics/codecs/QtImageReading.h"

Ref<Picture> ReadPicture(std::span<const std::uint8_t> bytes)
{
    if (JpegReader::Recognizes(bytes))
        return JpegReader::Read(bytes);
    if (PictReader::Recognizes(bytes))
        return PictReader::Read(bytes);
    return ReadWithQt(bytes);
}
