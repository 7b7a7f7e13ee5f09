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

// One row of a record: the red, green and blue planes one after another,
// coded together with PackBits behind their coded size.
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

// A record one pixel wide is too narrow to pack: each row is the pixel's
// red, green and blue.
void WriteThreeByteRow(BigEndianWriter& out, QRgb pixel)
{
    out.U8(static_cast<std::uint8_t>(qRed(pixel)));
    out.U8(static_cast<std::uint8_t>(qGreen(pixel)));
    out.U8(static_cast<std::uint8_t>(qBlue(pixel)));
}

// Readers agree on how a record's rows are laid out except at a few widths:
// two pixels (packed, or raw planes?) and 63 to 66 pixels (is the packed
// size one byte or two?). The records avoid those widths.
std::vector<std::int32_t> RecordWidths(std::int32_t width)
{
    std::vector<std::int32_t> widths;
    for (std::int32_t remaining = width; remaining > 0;) {
        std::int32_t take = std::min(PictWriter::WidestRecord, remaining);
        if (take == 2)
            take = 1;
        else if (take >= 63 && take <= 66)
            take = 32;
        widths.push_back(take);
        remaining -= take;
    }
    return widths;
}

void WriteDirectBitsRect(BigEndianWriter& out, const QImage& image, std::int32_t left, std::int32_t width,
                         std::uint32_t resolution)
{
    const std::int32_t height = image.height();
    const auto rowBytes = static_cast<std::uint16_t>(width * 4);
    const Rect bounds{0, 0, height, width};
    const bool packed = width > 1;

    out.U16(Pict::DirectBitsRect);
    out.U32(Pict::DirectBaseAddress);
    out.U16(rowBytes | Pict::PixMapFlag);
    WriteRect(out, bounds);
    out.U16(0); // pixel map version
    out.U16(packed ? Pict::PackComponents : Pict::PackDropPad);
    out.U32(0); // packed size, unused
    out.U32(resolution);
    out.U32(resolution);
    out.U16(Pict::RGBDirect);
    out.U16(32); // bits per pixel
    out.U16(3);  // components: red, green, blue
    out.U16(8);  // bits per component
    out.U32(0);  // plane offset
    out.U32(0);  // colour table: none
    out.U32(0);  // reserved
    WriteRect(out, bounds);
    WriteRect(out, Rect{0, left, height, left + width});
    out.U16(Pict::SourceCopy);

    std::vector<std::uint8_t> planes;
    std::vector<std::uint8_t> coded;
    for (std::int32_t y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y)) + left;
        if (packed)
            WritePackedRow(out, row, width, rowBytes, planes, coded);
        else
            WriteThreeByteRow(out, row[0]);
    }
    // The next opcode starts on an even offset.
    if (out.Size() % 2 != 0)
        out.U8(0);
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
    std::int32_t left = 0;
    for (std::int32_t recordWidth : RecordWidths(width)) {
        WriteDirectBitsRect(out, image, left, recordWidth, resolution);
        left += recordWidth;
    }
    out.U16(Pict::EndOfPicture);
    // The size field keeps only the low 16 bits of the picture's size; readers
    // take the size from the records.
    out.PatchU16(sizeField, static_cast<std::uint16_t>(out.Size() - Pict::FileHeaderSize));
    return Result::Success();
}
