#include "platform/graphics/codecs/PictReader.h"

#include "platform/graphics/PictureImage.h"
#include "platform/graphics/codecs/BigEndian.h"
#include "platform/graphics/codecs/PackBits.h"
#include "platform/graphics/codecs/PictFormat.h"

#include <QImageReader>
#include <QPainter>

#include <algorithm>
#include <array>
#include <optional>
#include <string>

namespace {

// Even PackBits of 1-bit pixels cannot describe more pixels than this for
// each byte of the file; a frame larger than that is a lie.
constexpr std::size_t MostPixelsPerByte = 1024;

// Where the picture's size field starts: behind the file header, or at the
// very start for a picture without one.
std::optional<std::size_t> PictureStart(std::span<const std::uint8_t> bytes)
{
    const auto versionAt = [&](std::size_t start) {
        const std::size_t at = start + 10;
        return bytes.size() >= at + 4 && bytes[at] == 0x00 && bytes[at + 1] == Pict::Version &&
               bytes[at + 2] == (Pict::Version2 >> 8) && bytes[at + 3] == (Pict::Version2 & 0xFF);
    };
    if (versionAt(Pict::FileHeaderSize))
        return Pict::FileHeaderSize;
    if (versionAt(0))
        return 0;
    return std::nullopt;
}

struct Rect {
    std::int16_t top = 0, left = 0, bottom = 0, right = 0;

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    QRect ToQRect(int originX, int originY) const { return QRect(left - originX, top - originY, Width(), Height()); }
};

Rect ReadRect(BigEndianReader& in)
{
    Rect r;
    r.top = in.I16();
    r.left = in.I16();
    r.bottom = in.I16();
    r.right = in.I16();
    return r;
}

// A pixel record's description of its pixels.
struct PixelLayout {
    bool direct = false;
    std::uint16_t rowBytes = 0;
    Rect bounds;
    std::uint16_t packType = 0;
    std::uint16_t pixelSize = 1;
    std::uint16_t componentCount = 1;
    std::array<QRgb, 256> palette{};
};

// Skips a region or a polygon: its size word counts itself.
bool SkipSized(BigEndianReader& in)
{
    const std::uint16_t size = in.U16();
    if (size < 2)
        return false;
    in.Skip(size - 2u);
    return !in.Overran();
}

// Skips the data of an opcode that draws no pixels; false for one whose size
// is not known.
bool SkipOpcodeData(std::uint16_t op, BigEndianReader& in)
{
    const auto skip = [&](std::size_t count) {
        in.Skip(count);
        return true;
    };
    const auto skipWordSized = [&] { return skip(in.U16()); };
    const auto skipLongSized = [&] { return skip(in.U32()); };
    const auto skipText = [&](std::size_t before) {
        in.Skip(before);
        return skip(in.U8());
    };
    if (op >= 0x8100)
        return skipLongSized();
    if (op >= 0x8000)
        return true;
    if (op >= 0x0100)
        return skip((op >> 8) * 2u);
    if (op >= 0xD0)
        return skipLongSized();
    if (op >= 0xB0)
        return true;
    if (op >= 0xA2 || (op >= 0x92 && op <= 0x97) || (op >= 0x9C && op <= 0x9F))
        return skipWordSized();
    if (op == Pict::LongComment) {
        in.Skip(2);
        return skipWordSized();
    }
    if (op == Pict::ShortComment)
        return skip(2);
    if (op >= 0x88)
        return true;
    if (op >= 0x70 && (op & 0x0F) < 0x08)
        return SkipSized(in); // polygons and regions
    if (op >= 0x70)
        return true;
    if (op >= 0x30) {
        // Rectangles, rounded rectangles, ovals and arcs: drawn with a new
        // shape, or again with the last one (an arc's angles are new even
        // then).
        const bool again = (op & 0x0F) >= 0x08;
        if (op >= 0x60)
            return skip(again ? 4 : 12);
        return skip(again ? 0 : 8);
    }
    switch (op) {
    case Pict::NoOp: case 0x17: case 0x18: case 0x19: case 0x1C: case 0x1E:
        return true;
    case Pict::Clip:
        return SkipSized(in);
    case 0x04:
        return skip(1);
    case 0x03: case 0x05: case 0x08: case 0x0D: case 0x15: case 0x16: case 0x23:
        return skip(2);
    case 0x06: case 0x07: case 0x0B: case 0x0C: case 0x0E: case 0x0F: case 0x21:
        return skip(4);
    case 0x1A: case 0x1B: case 0x1D: case 0x1F: case 0x22:
        return skip(6);
    case 0x02: case 0x09: case 0x0A: case 0x10: case 0x20:
        return skip(8);
    case 0x2D:
        return skip(10);
    case 0x24: case 0x25: case 0x26: case 0x27: case 0x2C: case 0x2E: case 0x2F:
        return skipWordSized();
    case 0x28:
        return skipText(4);
    case 0x29: case 0x2A:
        return skipText(1);
    case 0x2B:
        return skipText(2);
    default:
        return false; // patterns and anything unknown
    }
}

// How a record's rows lie in the file: red, green and blue bytes for each
// pixel; as in memory; or coded with PackBits behind their coded size.
enum class RowForm { ThreeBytePixels, Raw, Packed };

RowForm FormOfRows(const PixelLayout& layout, bool packed)
{
    if (layout.direct && layout.packType == Pict::PackDropPad)
        return RowForm::ThreeBytePixels;
    if (!packed || layout.rowBytes < Pict::SmallestPackedRow || (layout.direct && layout.packType == Pict::PackNone))
        return RowForm::Raw;
    return RowForm::Packed;
}

// How packed rows give their coded size: in one byte or two, and whether
// each row's packets must add up to exactly the row's bytes.
struct RowCounts {
    bool twoBytes = false;
    bool exact = false;
};

std::string Size(int width, int height)
{
    return std::to_string(width) + " x " + std::to_string(height);
}

std::string Hex(std::uint16_t value)
{
    static constexpr char Digits[] = "0123456789ABCDEF";
    std::string text = "0x";
    for (int shift = 12; shift >= 0; shift -= 4)
        text += Digits[(value >> shift) & 0xF];
    return text;
}

class PictParser {
public:
    explicit PictParser(std::span<const std::uint8_t> bytes) : m_bytes(bytes), m_in(bytes) { }

    PictReader::Reading Parse();

private:
    bool ReadHeader();
    bool ReadPixelRecord(std::uint16_t op);
    bool ReadLayout(std::uint16_t op, PixelLayout& layout);
    bool ReadColorTable(PixelLayout& layout);
    QImage DecodeRows(const PixelLayout& layout, bool packed);
    QImage DecodeTile(const PixelLayout& layout, bool packed, RowCounts counts);
    bool DecodeRow(const PixelLayout& layout, bool packed, RowCounts counts, std::vector<std::uint8_t>& row);
    void StoreRow(const PixelLayout& layout, const std::vector<std::uint8_t>& row, QRgb* pixels) const;
    bool Draw(const QImage& tile, const QRect& source, const QRect& target);
    bool FrameCovered() const;
    void AlignToWord()
    {
        if (m_in.Position() % 2 != 0)
            m_in.Skip(1);
    }
    bool Refuse(std::string cause)
    {
        if (m_cause.empty())
            m_cause = std::move(cause);
        return false;
    }

    std::span<const std::uint8_t> m_bytes;
    BigEndianReader m_in;
    Rect m_frame;
    QImage m_canvas;
    std::size_t m_pixelLimit = 0;
    // One byte for each pixel of the frame, set once a record has drawn it.
    std::vector<std::uint8_t> m_covered;
    std::uint64_t m_drawnPixels = 0;
    std::uint64_t m_drawingBudget = 0;
    std::string m_cause;
};

PictReader::Reading PictParser::Parse()
{
    const auto outcome = [&](bool whole) {
        PictReader::Reading reading;
        if (whole)
            reading.picture = PictureFromImage(m_canvas);
        else
            reading.cause = m_cause;
        reading.drawnPixels = m_drawnPixels;
        return reading;
    };
    if (!ReadHeader())
        return outcome(false);
    while (!m_in.Overran()) {
        AlignToWord();
        const std::size_t at = m_in.Position();
        const std::uint16_t op = m_in.U16();
        if (m_in.Overran())
            break;
        if (op == Pict::EndOfPicture) {
            if (!FrameCovered())
                return outcome(Refuse("its records leave part of its frame undrawn"));
            return outcome(true);
        }
        const bool pixels = op == Pict::BitsRect || op == Pict::BitsRgn || op == Pict::PackBitsRect ||
                            op == Pict::PackBitsRgn || op == Pict::DirectBitsRect || op == Pict::DirectBitsRgn;
        if (pixels ? !ReadPixelRecord(op) : !SkipOpcodeData(op, m_in)) {
            Refuse("opcode " + Hex(op) + " at byte " + std::to_string(at) + " cannot be read");
            return outcome(false);
        }
    }
    return outcome(Refuse("it ends before its end-of-picture opcode"));
}

bool PictParser::ReadHeader()
{
    const auto start = PictureStart(m_bytes);
    if (!start)
        return Refuse("it is not a version 2 picture");
    m_in.Skip(*start + 2); // the size field, which holds only 16 bits of the size
    m_frame = ReadRect(m_in);
    m_in.Skip(4); // the version opcode and number, checked above
    const std::string frame = "its frame of " + Size(m_frame.Width(), m_frame.Height()) + " pixels";
    const std::size_t area = static_cast<std::size_t>(std::max(0, m_frame.Width())) *
                             static_cast<std::size_t>(std::max(0, m_frame.Height()));
    m_pixelLimit = static_cast<std::size_t>(QImageReader::allocationLimit()) * 1024 * 1024 / 4;
    if (area == 0)
        return Refuse(frame + " is empty");
    if (area > m_pixelLimit)
        return Refuse(frame + " is larger than pictures may be");
    if (area > MostPixelsPerByte * m_bytes.size())
        return Refuse(frame + " is larger than its " + std::to_string(m_bytes.size()) + " bytes could fill");
    m_canvas = QImage(m_frame.Width(), m_frame.Height(), QImage::Format_RGB32);
    if (m_canvas.isNull())
        return Refuse("there is no memory for " + frame);
    m_canvas.fill(Qt::white);
    m_covered.assign(area, 0);
    m_drawingBudget = PictReader::MostCoverings * area;
    return true;
}

bool PictParser::ReadPixelRecord(std::uint16_t op)
{
    PixelLayout layout;
    if (!ReadLayout(op, layout))
        return false;
    const Rect source = ReadRect(m_in);
    const Rect destination = ReadRect(m_in);
    m_in.Skip(2); // transfer mode: the pixels are copied
    if ((op == Pict::BitsRgn || op == Pict::PackBitsRgn || op == Pict::DirectBitsRgn) && !SkipSized(m_in))
        return false;
    if (m_in.Overran() || source.Width() <= 0 || source.Height() <= 0 || destination.Width() <= 0 ||
        destination.Height() <= 0)
        return false;
    const bool packed = op != Pict::BitsRect && op != Pict::BitsRgn;
    const QImage tile = DecodeRows(layout, packed);
    if (tile.isNull())
        return false;
    return Draw(tile, source.ToQRect(layout.bounds.left, layout.bounds.top),
                destination.ToQRect(m_frame.left, m_frame.top));
}

// Copies the source part of the tile to the target in the frame, scaled to
// fit, unless that would take the drawing past its budget.
bool PictParser::Draw(const QImage& tile, const QRect& source, const QRect& target)
{
    const QRect drawn = target.intersected(m_canvas.rect());
    const auto pixels = static_cast<std::uint64_t>(drawn.width()) * static_cast<std::uint64_t>(drawn.height());
    if (m_drawnPixels + pixels > m_drawingBudget) {
        return Refuse("its records would draw more than " + std::to_string(m_drawingBudget) +
                      " pixels into its frame of " + Size(m_canvas.width(), m_canvas.height()));
    }
    m_drawnPixels += pixels;
    QPainter(&m_canvas).drawImage(target, tile, source);
    for (int y = drawn.top(); y <= drawn.bottom(); ++y) {
        const auto row = m_covered.begin() + static_cast<std::ptrdiff_t>(y) * m_canvas.width();
        std::fill(row + drawn.left(), row + drawn.left() + drawn.width(), 1);
    }
    return true;
}

bool PictParser::FrameCovered() const
{
    return std::all_of(m_covered.begin(), m_covered.end(), [](std::uint8_t covered) { return covered != 0; });
}

bool PictParser::ReadLayout(std::uint16_t op, PixelLayout& layout)
{
    layout.direct = op == Pict::DirectBitsRect || op == Pict::DirectBitsRgn;
    if (layout.direct)
        m_in.Skip(4); // base address
    const std::uint16_t rowWord = m_in.U16();
    const bool pixMap = (rowWord & Pict::PixMapFlag) != 0;
    layout.rowBytes = rowWord & (pixMap ? Pict::RowBytesMask : 0x7FFF);
    layout.bounds = ReadRect(m_in);
    if (layout.direct && !pixMap)
        return false;
    if (!pixMap) {
        // A bitmap: one bit a pixel, set for black.
        layout.palette[0] = qRgb(255, 255, 255);
        layout.palette[1] = qRgb(0, 0, 0);
        return !m_in.Overran();
    }
    m_in.Skip(2); // pixel map version
    layout.packType = m_in.U16();
    m_in.Skip(12); // packed size and resolutions
    m_in.Skip(2);  // pixel type
    layout.pixelSize = m_in.U16();
    layout.componentCount = m_in.U16();
    m_in.Skip(14); // component size, plane offset, colour table handle, reserved
    if (m_in.Overran())
        return false;
    if (layout.direct) {
        if (layout.packType == 0)
            layout.packType = Pict::PackComponents;
        return layout.pixelSize == 32 && (layout.componentCount == 3 || layout.componentCount == 4);
    }
    const std::uint16_t size = layout.pixelSize;
    if (size != 1 && size != 2 && size != 4 && size != 8)
        return false;
    return ReadColorTable(layout);
}

bool PictParser::ReadColorTable(PixelLayout& layout)
{
    m_in.Skip(4); // seed
    const bool byPosition = (m_in.U16() & 0x8000) != 0;
    const std::size_t entries = m_in.U16() + 1u;
    if (entries > layout.palette.size())
        return false;
    for (std::size_t i = 0; i < entries; ++i) {
        const std::uint16_t value = m_in.U16();
        const int red = m_in.U16() >> 8;
        const int green = m_in.U16() >> 8;
        const int blue = m_in.U16() >> 8;
        layout.palette[byPosition ? i : (value & 0xFF)] = qRgb(red, green, blue);
    }
    return !m_in.Overran();
}

QImage PictParser::DecodeRows(const PixelLayout& layout, bool packed)
{
    const int width = layout.bounds.Width();
    const int height = layout.bounds.Height();
    if (width <= 0 || height <= 0)
        return {};
    // Each row takes at least one byte of the file, and even PackBits of
    // 1-bit pixels describes at most MostPixelsPerByte pixels with each.
    const auto area = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    if (area > m_pixelLimit || area > MostPixelsPerByte * m_in.Remaining() ||
        static_cast<std::size_t>(height) > m_in.Remaining())
        return {};
    const std::size_t needed = layout.direct ? static_cast<std::size_t>(width) * 4
                                             : (static_cast<std::size_t>(width) * layout.pixelSize + 7) / 8;
    if (layout.rowBytes < needed && !(layout.direct && layout.packType == Pict::PackDropPad))
        return {};
    // Writers disagree on the row size from which a row gives its packed
    // size in two bytes instead of one. Rows are read as the row size says
    // first; when they do not decode so, the other size is the one whose
    // packets add up to exactly each row's bytes.
    const bool twoBytes = layout.rowBytes > Pict::LargestShortCountRow;
    const BigEndianReader rowsStart = m_in;
    QImage tile = DecodeTile(layout, packed, RowCounts{.twoBytes = twoBytes});
    if (tile.isNull() && FormOfRows(layout, packed) == RowForm::Packed) {
        m_in = rowsStart;
        tile = DecodeTile(layout, packed, RowCounts{.twoBytes = !twoBytes, .exact = true});
    }
    return tile;
}

QImage PictParser::DecodeTile(const PixelLayout& layout, bool packed, RowCounts counts)
{
    QImage tile(layout.bounds.Width(), layout.bounds.Height(), QImage::Format_RGB32);
    if (tile.isNull())
        return {};
    std::vector<std::uint8_t> row;
    for (int y = 0; y < tile.height(); ++y) {
        if (!DecodeRow(layout, packed, counts, row))
            return {};
        StoreRow(layout, row, reinterpret_cast<QRgb*>(tile.scanLine(y)));
    }
    AlignToWord();
    return tile;
}

// Reads one row into the bytes that StoreRow expects: for direct pixels the
// component planes (red, green, blue), for indexed ones the row as it lies
// in memory.
bool PictParser::DecodeRow(const PixelLayout& layout, bool packed, RowCounts counts,
                           std::vector<std::uint8_t>& row)
{
    const auto width = static_cast<std::size_t>(layout.bounds.Width());
    const RowForm form = FormOfRows(layout, packed);
    if (form == RowForm::ThreeBytePixels) {
        const auto raw = m_in.Bytes(width * 3);
        row.resize(width * 3);
        for (std::size_t x = 0; x < width && !raw.empty(); ++x) {
            for (std::size_t c = 0; c < 3; ++c)
                row[c * width + x] = raw[x * 3 + c];
        }
        return !m_in.Overran();
    }
    if (form == RowForm::Raw) {
        const auto raw = m_in.Bytes(layout.rowBytes);
        if (m_in.Overran())
            return false;
        if (!layout.direct) {
            row.assign(raw.begin(), raw.end());
            return true;
        }
        row.resize(width * 3);
        for (std::size_t x = 0; x < width; ++x) {
            for (std::size_t c = 0; c < 3; ++c)
                row[c * width + x] = raw[x * 4 + 1 + c];
        }
        return true;
    }
    if (layout.direct && layout.packType != Pict::PackComponents)
        return false;
    const std::size_t count = counts.twoBytes ? m_in.U16() : m_in.U8();
    const auto coded = m_in.Bytes(count);
    if (m_in.Overran())
        return false;
    const auto decode = counts.exact ? PackBitsDecodeExactly : PackBitsDecode;
    if (!layout.direct) {
        row.resize(layout.rowBytes);
        return decode(coded, row);
    }
    // With four components the first plane is alpha, which QuickDraw ignores.
    const std::size_t skipped = layout.componentCount == 4 ? width : 0;
    row.resize(skipped + width * 3);
    if (!decode(coded, row))
        return false;
    row.erase(row.begin(), row.begin() + static_cast<std::ptrdiff_t>(skipped));
    return true;
}

void PictParser::StoreRow(const PixelLayout& layout, const std::vector<std::uint8_t>& row, QRgb* pixels) const
{
    const auto width = static_cast<std::size_t>(layout.bounds.Width());
    if (layout.direct) {
        for (std::size_t x = 0; x < width; ++x)
            pixels[x] = qRgb(row[x], row[width + x], row[2 * width + x]);
        return;
    }
    const unsigned size = layout.pixelSize;
    const unsigned perByte = 8 / size;
    const unsigned mask = (1u << size) - 1;
    for (std::size_t x = 0; x < width; ++x) {
        const unsigned shift = 8 - size * (static_cast<unsigned>(x % perByte) + 1);
        pixels[x] = layout.palette[(row[x / perByte] >> shift) & mask];
    }
}

}

bool PictReader::Recognizes(std::span<const std::uint8_t> bytes)
{
    return PictureStart(bytes).has_value();
}

Ref<Picture> PictReader::Read(std::span<const std::uint8_t> bytes)
{
    return Decode(bytes).picture;
}

PictReader::Reading PictReader::Decode(std::span<const std::uint8_t> bytes)
{
    return PictParser(bytes).Parse();
}
