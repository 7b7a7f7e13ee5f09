/*
 * Picks a reader by what the bytes hold, not by any name: JPEG first, then PICT, then PNG, and
 * QtGui for anything else, including a PNG that the PNG reader leaves to it.
 */
#include "platform/graphics/codecs/PictureReader.h"

#include "platform/graphics/codecs/JpegReader.h"
#include "platform/graphics/codecs/PictReader.h"
#include "platform/graphics/codecs/PngChunks.h"
#include "platform/graphics/codecs/PngReader.h"
#include "platform/graphics/codecs/QtImageReading.h"

Ref<Picture> ReadPicture(std::span<const std::uint8_t> bytes)
{
    if (JpegReader::Recognizes(bytes))
        return JpegReader::Read(bytes);
    if (PictReader::Recognizes(bytes))
        return PictReader::Read(bytes);
    if (HasPngSignature(bytes)) {
        const PngReader::Reading reading = PngReader::Decode(bytes);
        // Any PNG path other than LeftToQt returns the PNG reader's own image, without trying
        // QtGui.
        if (reading.path != PngReader::Path::LeftToQt)
            return PictureFromDecodedImage(reading.image);
    }
    return ReadWithQt(bytes);
}
