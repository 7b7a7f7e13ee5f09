#include "platform/graphics/codecs/PictWriter.h"

#include "platform/graphics/PictureImage.h"
#include "platform/graphics/codecs/BigEndian.h"
#include "platform/graphics/codecs/OpaqueImage.h"
#include "platform/graphics/codecs/PackBits.h"
#include "platform/graphics/codecs/PictFormat.h"

#include <algorithm>
#include <string>

namespace {

struct Rect {
    std::int32_t top, left, bottom, right;
};

void WriteRect(BigEndianWriter& out, const Rect& r)
{
    for (std::int32_t v : {r.top, r.left, r.bottom, r.right})
        out.U16(static_cast<std::uint16_t>(v));
}

// Readers agree on how a 32-bit record's rows are laid out only at some
// widths. Below three pixels some read the rows as packed and some as raw
// planes. Whether a row gives its packed size in one byte or two, some
// decide by the row's bytes with the pad byte (more than 250), some by its
// bytes without (more than 200), some by its pixels rounded up to sixteen
// (more than 200 bytes); from 49 to 66 pixels they differ. A picture of 49
// to 66 pixels therefore takes two records, and one narrower than three
// pixels takes indexed records, whose short rows every reader takes as raw.
constexpr std::int32_t NarrowestDirectRecord = 3;
constexpr std::int32_t FirstDisputedWidth = 49;
constexpr std::int32_t LastDisputedWidth = 66;

// Indexed records hold rows of at most two pixels, a byte each, padded to an
// even size; a band of rows holds at most as many pixels as a colour table
// has entries.
constexpr std::uint16_t IndexedRowBytes = 2;
constexpr std::int32_t ColorTableEntries = 256;

// The description of a record's pixels, up to its colour table.
struct PixMap {
    std::uint16_t rowBytes;
    Rect bounds;
    std::uint16_t packType;
    std::uint16_t pixelType;
    std::uint16_t pixelSize;
    std::uint16_t componentCount;
    std::uint16_t componentSize;
};

void WritePixMap(BigEndianWriter& out, const PixMap& map, std::uint32_t resolution)
{
    out.U16(map.rowBytes | Pict::PixMapFlag);
    WriteRect(out, map.bounds);
    out.U16(0); // pixel map version
    out.U16(map.packType);
    out.U32(0); // packed size, unused
    out.U32(resolution);
    out.U32(resolution);
    out.U16(map.pixelType);
    out.U16(map.pixelSize);
    out.U16(map.componentCount);
    out.U16(map.componentSize);
    out.U32(0); // plane offset
    out.U32(0); // colour table handle
    out.U32(0); // reserved
}

// The rectangles of a record that copies its whole pixel map to the same
// place in the frame.
void WriteCopy(BigEndianWriter& out, const Rect& source, const Rect& destination)
{
    WriteRect(out, source);
    WriteRect(out, destination);
    out.U16(Pict::SourceCopy);
}

// The next opcode starts on an even offset.
void AlignToWord(BigEndianWriter& out)
{
    if (out.Size() % 2 != 0)
        out.U8(0);
}

// One row of a 32-bit record: the red, green and blue planes one after
// another, coded together with PackBits behind their coded size.
void WritePackedRow(BigEndianWriter& out, const QRgb* pixels, std::int32_t width, std::uint16_t rowBytes,
                    std::vector<std::uint8_t>& planes, std::vector<std::uint8_t>& coded)
{
    planes.resize(static_cast<std::size_t>(width) * 3);
    for (std::int32_t x = 0; x < width; ++x) {
        planes[static_cast<std::size_t>(x)] = static_cast<std::uint8_t>(qRed(pixels[x]));
        planes[static_cast<std::size_t>(width + x)] = static_cast<std::uint8_t>(qGreen(pixels[x]));
        planes[static_cast<std::size_t>(2 * width + x)] = static_cast<std::uint8_t>(qBlue(pixels[x]));
    }
    coded.clear();
    PackBitsEncode(planes, coded);
    if (rowBytes > Pict::LargestShortCountRow)
        out.U16(static_cast<std::uint16_t>(coded.size()));
    else
        out.U8(static_cast<std::uint8_t>(coded.size()));
    out.Bytes(coded);
}

// The widths of the 32-bit records that stand side by side, as equal as can
// be.
std::vector<std::int32_t> RecordWidths(std::int32_t width)
{
    std::int32_t count = (width + PictWriter::WidestRecord - 1) / PictWriter::WidestRecord;
    if (width >= FirstDisputedWidth && width <= LastDisputedWidth)
        count = 2;
    std::vector<std::int32_t> widths;
    for (std::int32_t i = 0; i < count; ++i)
        widths.push_back(width / count + (i < width % count ? 1 : 0));
    return widths;
}

// The picture's columns from left on as one 32-bit record.
void WriteDirectBitsRect(BigEndianWriter& out, const QImage& image, std::int32_t left, std::int32_t width,
                         std::uint32_t resolution)
{
    const std::int32_t height = image.height();
    const auto rowBytes = static_cast<std::uint16_t>(width * 4);
    const Rect bounds{0, 0, height, width};

    out.U16(Pict::DirectBitsRect);
    out.U32(Pict::DirectBaseAddress);
    WritePixMap(out,
                PixMap{.rowBytes = rowBytes,
                       .bounds = bounds,
                       .packType = Pict::PackComponents,
                       .pixelType = Pict::RGBDirect,
                       .pixelSize = 32,
                       .componentCount = 3,
                       .componentSize = 8},
                resolution);
    WriteCopy(out, bounds, Rect{0, left, height, left + width});

    std::vector<std::uint8_t> planes;
    std::vector<std::uint8_t> coded;
    for (std::int32_t y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y)) + left;
        WritePackedRow(out, row, width, rowBytes, planes, coded);
    }
    AlignToWord(out);
}

// The picture's rows from top to bottom as one 8-bit indexed record whose
// colour table holds each pixel's own colour, in the order of the pixels.
void WriteIndexedBand(BigEndianWriter& out, const QImage& image, std::int32_t top, std::int32_t bottom,
                      std::uint32_t resolution)
{
    const std::int32_t width = image.width();
    const Rect bounds{top, 0, bottom, width};

    out.U16(Pict::PackBitsRect);
    WritePixMap(out,
                PixMap{.rowBytes = IndexedRowBytes,
                       .bounds = bounds,
                       .packType = 0,
                       .pixelType = 0,
                       .pixelSize = 8,
                       .componentCount = 1,
                       .componentSize = 8},
                resolution);
    out.U32(0); // colour table seed
    out.U16(0); // flags: each entry gives its index
    out.U16(static_cast<std::uint16_t>((bottom - top) * width - 1));
    std::uint16_t index = 0;
    for (std::int32_t y = top; y < bottom; ++y) {
        for (std::int32_t x = 0; x < width; ++x) {
            const QRgb pixel = image.pixel(x, y);
            out.U16(index++);
            // Each 8-bit component widened to 16 bits, 0xFF to 0xFFFF.
            out.U16(static_cast<std::uint16_t>(qRed(pixel) * 0x101));
            out.U16(static_cast<std::uint16_t>(qGreen(pixel) * 0x101));
            out.U16(static_cast<std::uint16_t>(qBlue(pixel) * 0x101));
        }
    }
    WriteCopy(out, bounds, bounds);

    // Rows this short are never packed.
    index = 0;
    for (std::int32_t y = top; y < bottom; ++y) {
        for (std::int32_t x = 0; x < IndexedRowBytes; ++x)
            out.U8(static_cast<std::uint8_t>(x < width ? index++ : 0));
    }
    AlignToWord(out);
}

void WritePixels(BigEndianWriter& out, const QImage& image, std::uint32_t resolution)
{
    if (image.width() < NarrowestDirectRecord) {
        const std::int32_t bandHeight = ColorTableEntries / image.width();
        for (std::int32_t top = 0; top < image.height(); top += bandHeight)
            WriteIndexedBand(out, image, top, std::min(image.height(), top + bandHeight), resolution);
        return;
    }
    std::int32_t left = 0;
    for (std::int32_t recordWidth : RecordWidths(image.width())) {
        WriteDirectBitsRect(out, image, left, recordWidth, resolution);
        left += recordWidth;
    }
}

}

Result PictWriter::Write(const Picture& picture, std::vector<std::uint8_t>& bytes) const
{
    bytes.clear();
    const QImage image = OpaqueImage(picture.Image().image);
    const std::int32_t width = image.width();
    const std::int32_t height = image.height();
    if (width > LargestSide || height > LargestSide) {
        return Result::Failure("a PICT picture holds at most " + std::to_string(LargestSide) + " x " +
                               std::to_string(LargestSide) + " pixels");
    }
    const Rect frame{0, 0, height, width};
    const std::uint32_t resolution = m_options.resolution * Pict::FixedOne;

    BigEndianWriter out(bytes);
    out.Zeros(Pict::FileHeaderSize);
    const std::size_t sizeField = out.Size();
    out.U16(0);
    WriteRect(out, frame);
    out.U16(Pict::Version);
    out.U16(Pict::Version2);
    out.U16(Pict::HeaderOp);
    out.U16(static_cast<std::uint16_t>(Pict::ExtendedVersion2));
    out.U16(0);
    out.U32(resolution);
    out.U32(resolution);
    WriteRect(out, frame);
    out.U32(0);
    out.U16(Pict::Clip);
    out.U16(10); // a rectangular region: its size word and its bounds
    WriteRect(out, frame);
    WritePixels(out, image, resolution);
    out.U16(Pict::EndOfPicture);
    // The size field keeps only the low 16 bits of the picture's size; readers
    // take the size from the records.
    out.PatchU16(sizeField, static_cast<std::uint16_t>(out.Size() - Pict::FileHeaderSize));
    return Result::Success();
}
