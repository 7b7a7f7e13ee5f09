/*
 * Flattens the picture onto white and encodes it as JPEG through Qt at the set quality.
 */
#include "platform/graphics/codecs/JpegWriter.h"

#include "platform/graphics/PictureImage.h"
#include "platform/graphics/codecs/OpaqueImage.h"
#include "platform/graphics/codecs/QtImageWriting.h"

Result JpegWriter::Write(const Picture& picture, std::vector<std::uint8_t>& bytes) const
{
    return WriteWithQt(OpaqueImage(picture.Image().image), "jpeg", m_options.quality, bytes);
}
