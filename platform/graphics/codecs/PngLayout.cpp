/*
 * Decides from a PNG's header, palette and tRNS chunk whether QtGui's image can be built here. For
 * checks the header and either gives a cause or builds the layout through the private constructor,
 * which derives row length, filter step and colour count. NewImage then allocates the image with
 * its colour table, and ConvertRow turns each restored row into pixels.
 */
#include "platform/graphics/codecs/PngLayout.h"

#include <QImageIOHandler>
#include <QtEndian>

#include <algorithm>
#include <cstring>

namespace {

enum ColourType : std::uint8_t { Grey = 0, Rgb = 2, Palette = 3, GreyAlpha = 4, Rgba = 6 };

// libpng's own limit on either side, which QtGui keeps.
constexpr std::uint32_t LargestSide = 1000000;
constexpr std::size_t PaletteEntryBytes = 3;

bool IsValidDepth(std::uint8_t colourType, std::uint8_t depth)
{
    switch (colourType) {
    case Grey:
        return depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16;
    case Palette:
        return depth == 1 || depth == 2 || depth == 4 || depth == 8;
    case Rgb:
    case GreyAlpha:
    case Rgba:
        return depth == 8 || depth == 16;
    default:
        return false;
    }
}

// A big-endian 16-bit sample starting at the given byte, as tRNS stores its samples.
std::uint16_t Sample16(std::span<const std::uint8_t> bytes, std::size_t at)
{
    return static_cast<std::uint16_t>(bytes[at] << 8 | bytes[at + 1]);
}

} // namespace

std::optional<PngLayout> PngLayout::For(const PngParts& parts, std::string& cause)
{
    const PngHeader& header = parts.header;
    // Records why the file is left to QtGui and yields the empty result, so each refusal is a
    // single return.
    const auto leave = [&](const char* why) {
        cause = why;
        return std::nullopt;
    };
    if (header.width == 0 || header.height == 0 || header.width > LargestSide || header.height > LargestSide)
        return leave("the picture's size is out of range");
    // Interlace method 1 passes this check only to be turned away just below with a cause of its
    // own.
    if (header.compression != 0 || header.filter != 0 || header.interlace > 1 || !IsValidDepth(header.colourType, header.bitDepth))
        return leave("the header is not valid");
    if (header.interlace != 0)
        return leave("the picture is interlaced");
    if (header.bitDepth == 16)
        return leave("the samples have 16 bits");
    if (!parts.palette.empty() && header.colourType != Palette)
        return leave("a picture without a palette holds a PLTE chunk");

    const std::uint8_t depth = header.bitDepth;
    const auto& transparency = parts.transparency;
    switch (header.colourType) {
    case Grey:
        if (!transparency.empty())
            return leave("a grey picture has a tRNS chunk");
        if (depth == 1)
            return PngLayout(parts, Kind::InvertedBits, QImage::Format_Mono, 1);
        if (depth < 8)
            return PngLayout(parts, Kind::PackedIndices, QImage::Format_Indexed8, 1);
        return PngLayout(parts, Kind::Grey, QImage::Format_Grayscale8, 1);
    case Palette: {
        const std::size_t entries = parts.palette.size() / PaletteEntryBytes;
        // The palette must be whole 3-byte entries, at least one, and no more than the depth can
        // index: at 2 bits, 12 bytes (4 entries) pass and 15 do not.
        if (parts.palette.size() % PaletteEntryBytes != 0 || entries == 0 || entries > (std::size_t { 1 } << depth))
            return leave("the palette does not fit the bit depth");
        if (transparency.size() > entries)
            return leave("the tRNS chunk is longer than the palette");
        if (depth == 1)
            return PngLayout(parts, Kind::Bits, QImage::Format_Mono, 1);
        if (depth < 8)
            return PngLayout(parts, Kind::PackedIndices, QImage::Format_Indexed8, 1);
        return PngLayout(parts, Kind::Indices, QImage::Format_Indexed8, 1);
    }
    case Rgb:
        if (transparency.empty())
            return PngLayout(parts, Kind::Rgb, QImage::Format_RGB32, 3);
        // Each key sample is stored in 16 bits and must fit a byte at 8 bits: 00 FF passes, 01 00
        // gives 256 and fails.
        if (transparency.size() != 6 || Sample16(transparency, 0) > 0xff || Sample16(transparency, 2) > 0xff || Sample16(transparency, 4) > 0xff)
            return leave("the tRNS colour does not fit the bit depth");
        return PngLayout(parts, Kind::KeyedRgb, QImage::Format_ARGB32, 3);
    case GreyAlpha:
        if (!transparency.empty())
            return leave("a picture with alpha has a tRNS chunk");
        return PngLayout(parts, Kind::GreyAlpha, QImage::Format_ARGB32, 2);
    default:
        if (!transparency.empty())
            return leave("a picture with alpha has a tRNS chunk");
        return PngLayout(parts, Kind::Rgba, QImage::Format_ARGB32, 4);
    }
}

PngLayout::PngLayout(const PngParts& parts, Kind kind, QImage::Format format, int channels)
    : m_header(parts.header)
    , m_kind(kind)
    , m_format(format)
    , m_palette(parts.palette)
    , m_transparency(parts.transparency)
{
    // For 8-bit RGB of width 10: 24 bits a pixel, 30 row bytes, step 3; for 2-bit indices of width
    // 5: 10 bits round up to 2 row bytes, and the step is 1.
    const std::size_t bitsPerPixel = static_cast<std::size_t>(channels) * m_header.bitDepth;
    m_rowBytes = (m_header.width * bitsPerPixel + 7) / 8;
    m_filterStep = std::max<std::size_t>(1, bitsPerPixel / 8);
    // Without a palette every value the depth allows is a colour, so 4 bits give 16 greys; with
    // one, only its entries count.
    m_colourCount = m_palette.empty() ? 1u << m_header.bitDepth : static_cast<unsigned>(m_palette.size() / PaletteEntryBytes);
}

QImage PngLayout::NewImage() const
{
    QImage image;
    if (!QImageIOHandler::allocateImage(QSize(Width(), Height()), m_format, &image))
        return {};
    SetColours(image);
    return image;
}

// The colour tables are built as QtGui's reader builds them, so that entries
// it leaves alone (a 1-bit palette of one colour) keep the value QtGui gives.
void PngLayout::SetColours(QImage& image) const
{
    // PNG's 1-bit grey has 0 as black; with index 0 white here, ConvertRow's inverted bits keep
    // each pixel's shade.
    if (m_kind == Kind::InvertedBits) {
        image.setColorCount(2);
        image.setColor(1, qRgb(0, 0, 0));
        image.setColor(0, qRgb(255, 255, 255));
    } else if (m_kind == Kind::PackedIndices && m_palette.empty()) {
        image.setColorCount(static_cast<int>(m_colourCount));
        for (unsigned i = 0; i < m_colourCount; ++i) {
            // Evenly spaced levels: at 2 bits the four indices give 0, 85, 170 and 255.
            const int grey = static_cast<int>(i * 255 / (m_colourCount - 1));
            image.setColor(static_cast<int>(i), qRgb(grey, grey, grey));
        }
    } else if (!m_palette.empty()) {
        // A Mono image takes two entries however short the palette, but only the palette's own
        // entries are set, each with its tRNS alpha or opaque past the tRNS entries.
        image.setColorCount(m_kind == Kind::Bits ? 2 : static_cast<int>(m_colourCount));
        for (unsigned i = 0; i < m_colourCount; ++i) {
            const std::uint8_t* entry = m_palette.data() + i * PaletteEntryBytes;
            const int alpha = i < m_transparency.size() ? m_transparency[i] : 0xff;
            image.setColor(static_cast<int>(i), qRgba(entry[0], entry[1], entry[2], alpha));
        }
    }
}

void PngLayout::ConvertRow(const std::uint8_t* row, uchar* pixels) const
{
    const std::size_t width = m_header.width;
    auto* words = reinterpret_cast<QRgb*>(pixels);
    switch (m_kind) {
    case Kind::Bits:
        std::memcpy(pixels, row, m_rowBytes);
        break;
    case Kind::InvertedBits:
        for (std::size_t i = 0; i < m_rowBytes; ++i)
            pixels[i] = static_cast<uchar>(~row[i]);
        break;
    case Kind::PackedIndices: {
        const unsigned depth = m_header.bitDepth;
        const unsigned mask = (1u << depth) - 1;
        for (std::size_t x = 0; x < width; ++x) {
            const std::size_t bit = x * depth;
            // Pixels pack from the top bit down: at 2 bits, pixel 1 starts at bit 2, so byte 0 is
            // shifted right by 4 and masked to 2 bits.
            const unsigned index = row[bit / 8] >> (8 - depth - bit % 8) & mask;
            // An index past the palette becomes 0; without a palette the count is 1 << depth, so
            // every index fits.
            pixels[x] = static_cast<uchar>(index < m_colourCount ? index : 0);
        }
        break;
    }
    case Kind::Indices:
        for (std::size_t x = 0; x < width; ++x)
            pixels[x] = row[x] < m_colourCount ? row[x] : 0;
        break;
    case Kind::Grey:
        std::memcpy(pixels, row, width);
        break;
    case Kind::GreyAlpha:
        for (std::size_t x = 0; x < width; ++x, row += 2)
            words[x] = qRgba(row[0], row[0], row[0], row[1]);
        break;
    case Kind::Rgb:
        // Four bytes at a time, the fourth being the next pixel's red: read
        // big-endian, they give the pixel shifted up a byte.
        for (std::size_t x = 0; x + 1 < width; ++x, row += 3) {
            std::uint32_t bytes;
            std::memcpy(&bytes, row, sizeof bytes);
            // On either byte order the swap puts red on top: bytes R G B N read as RRGGBBNN, the
            // shift drops the next pixel's red, and alpha is set opaque.
            words[x] = qToBigEndian(bytes) >> 8 | 0xff000000u;
        }
        // The loop stops one pixel short, since a four-byte read there would run past the row; the
        // last pixel is built from its three bytes, and For keeps width at least 1.
        words[width - 1] = qRgb(row[0], row[1], row[2]);
        break;
    case Kind::KeyedRgb: {
        // The key's samples are 16-bit with zero high bytes, as For checked, so their low bytes
        // are the 8-bit key.
        const QRgb key = qRgb(m_transparency[1], m_transparency[3], m_transparency[5]);
        for (std::size_t x = 0; x < width; ++x, row += 3) {
            const QRgb colour = qRgb(row[0], row[1], row[2]);
            // A pixel matching the key keeps its colour with alpha 0.
            words[x] = colour == key ? colour & RGB_MASK : colour;
        }
        break;
    }
    case Kind::Rgba:
        for (std::size_t x = 0; x < width; ++x, row += 4)
            words[x] = qRgba(row[0], row[1], row[2], row[3]);
        break;
    }
}
