#include "platform/graphics/codecs/PngWriter.h"

#include "platform/graphics/PictureImage.h"
#include "platform/graphics/codecs/BigEndian.h"
#include "platform/graphics/codecs/QtImageWriting.h"

#include <QColorSpace>

#include <zlib.h>

#include <algorithm>
#include <cmath>

namespace {
constexpr std::size_t SignatureSize = 8;
// The signature, then IHDR: its length, its type, 13 bytes of data, its CRC.
constexpr std::size_t AfterHeaderChunk = SignatureSize + 4 + 4 + 13 + 4;

// QtGui takes a quality from 0 to 100 and gives zlib (100 - quality) * 9 / 91
// of it, cut off: the lowest quality that gives the level.
int QtQualityForLevel(int level)
{
    level = std::clamp(level, 0, 9);
    return 100 - (level * 91 + 8) / 9;
}

std::vector<std::uint8_t> GammaChunk(float gamma)
{
    std::vector<std::uint8_t> chunk;
    BigEndianWriter out(chunk);
    out.U32(4);
    for (char c : {'g', 'A', 'M', 'A'})
        out.U8(static_cast<std::uint8_t>(c));
    out.U32(static_cast<std::uint32_t>(std::lround(static_cast<double>(gamma) * 100000.0)));
    const uLong crc = crc32(0L, chunk.data() + 4, 8);
    out.U32(static_cast<std::uint32_t>(crc));
    return chunk;
}
}

Result PngWriter::Write(const Picture& picture, std::vector<std::uint8_t>& bytes) const
{
    // A colour space read with the picture would make QtGui write colour
    // chunks of its own; the file records only the gamma asked for.
    QImage image = picture.Image().image;
    image.setColorSpace(QColorSpace());
    Result written = WriteWithQt(image, "png", QtQualityForLevel(m_options.compressionLevel), bytes);
    if (!written || m_options.gamma <= 0.0f)
        return written;
    static constexpr std::uint8_t headerChunkStart[] = {0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    if (bytes.size() < AfterHeaderChunk ||
        !std::equal(std::begin(headerChunkStart), std::end(headerChunkStart), bytes.begin() + SignatureSize)) {
        bytes.clear();
        return Result::Failure("cannot record the gamma: the PNG does not start with its header chunk");
    }
    const auto chunk = GammaChunk(m_options.gamma);
    bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(AfterHeaderChunk), chunk.begin(), chunk.end());
    return written;
}
