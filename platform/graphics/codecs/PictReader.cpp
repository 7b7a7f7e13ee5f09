#include "platform/graphics/codecs/PictReader.h"

#include "platform/graphics/PictureImage.h"
#include "platform/graphics/codecs/BigEndian.h"
#include "platform/graphics/codecs/PackBits.h"
#include "platform/graphics/codecs/PictFormat.h"
#include "platform/graphics/codecs/PictOpcodes.h"

#include <QImageReader>

#include <algorithm>
#include <array>
#include <bitset>
#include <optional>
#include <string>
#include <utility>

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
    // The colours that the record's colour table lists.
    std::bitset<256> listed;
};

// How a picture's records lay out rows of fewer than SmallestPackedRow
// bytes: unpacked, as QuickDraw writes them, or packed all the same, as
// some writers do.
enum class NarrowRows { Unpacked, Packed };

// How a record's rows lie in the file: red, green and blue bytes for each
// pixel; as in memory; or coded with PackBits behind their coded size.
enum class RowForm { ThreeBytePixels, Raw, Packed };

RowForm FormOfRows(const PixelLayout& layout, bool packed, NarrowRows narrowRows)
{
    if (layout.direct && layout.packType == Pict::PackDropPad)
        return RowForm::ThreeBytePixels;
    if (!packed || (layout.direct && layout.packType == Pict::PackNone))
        return RowForm::Raw;
    if (layout.rowBytes < Pict::SmallestPackedRow && narrowRows == NarrowRows::Unpacked)
        return RowForm::Raw;
    return RowForm::Packed;
}

// How packed rows give their coded size: in one byte or two, and whether
// each row's packets must add up to exactly the row's bytes.
struct RowCounts {
    bool twoBytes = false;
    bool exact = false;
};

// The pixels along one side of a record's target that the record draws into
// the frame, from the first on, each with the pixel of the source that lies
// under its centre. Only these pixels of the record are ever decoded.
struct Samples {
    int first = 0;
    std::vector<int> sources;
};

// Targets outside the frame, and parts of the source outside the record's
// pixels, are left out.
Samples SampleSide(int targetStart, int targetLength, int sourceStart, int sourceLength, int frameLength,
                   int pixelsLength)
{
    Samples samples;
    const int end = std::min(targetStart + targetLength, frameLength);
    for (int target = std::max(targetStart, 0); target < end; ++target) {
        const std::int64_t offset = 2 * static_cast<std::int64_t>(target - targetStart) + 1;
        const auto source = static_cast<int>(sourceStart + offset * sourceLength / (2 * std::int64_t{targetLength}));
        if (source < 0 || source >= pixelsLength)
            continue;
        if (samples.sources.empty())
            samples.first = target;
        samples.sources.push_back(source);
    }
    return samples;
}

// Where a record draws its pixels into the frame: its target's columns and
// rows, each with the column or row of the record's pixels that it shows.
struct Placement {
    Samples columns;
    Samples rows;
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
    PictParser(std::span<const std::uint8_t> bytes, NarrowRows narrowRows)
        : m_bytes(bytes), m_in(bytes), m_narrowRows(narrowRows)
    {
    }

    PictReader::Reading Parse();
    // Whether a record's rows were of fewer than SmallestPackedRow bytes
    // where its opcode packs them.
    bool MetNarrowRows() const { return m_metNarrowRows; }
    // Whether the picture read so far holds what no writer writes: opcodes
    // that QuickDraw reserves, or pixels of colours that their record's
    // colour table does not list.
    bool Doubtful() const { return m_reservedOpcodes || m_drewUnlistedColours; }

private:
    bool ReadHeader();
    bool ReadPixelRecord(std::uint16_t op);
    bool ReadLayout(std::uint16_t op, PixelLayout& layout);
    bool ReadColorTable(PixelLayout& layout);
    bool DecodeRows(const PixelLayout& layout, bool packed, const Placement& placement);
    bool DecodeRowsAs(const PixelLayout& layout, bool packed, RowCounts counts, const Placement& placement);
    bool DecodeRow(const PixelLayout& layout, bool packed, RowCounts counts, std::vector<std::uint8_t>& row);
    void DrawRow(const PixelLayout& layout, const std::vector<std::uint8_t>& row, const Placement& placement,
                 int targetRow);
    void MarkCovered(const QRect& drawn);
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
    NarrowRows m_narrowRows;
    Rect m_frame;
    QImage m_canvas;
    std::size_t m_pixelLimit = 0;
    // One byte for each pixel of the frame, set once a record has drawn it.
    std::vector<std::uint8_t> m_covered;
    std::uint64_t m_drawnPixels = 0;
    std::uint64_t m_decodedPixels = 0;
    std::uint64_t m_drawingBudget = 0;
    bool m_metNarrowRows = false;
    bool m_reservedOpcodes = false;
    bool m_drewUnlistedColours = false;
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
        reading.decodedPixels = m_decodedPixels;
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
        if (!pixels && Pict::IsReserved(op))
            m_reservedOpcodes = true;
        if (pixels ? !ReadPixelRecord(op) : !Pict::SkipOpcodeData(op, m_in)) {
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

// Reads a record and copies the source part of its pixels to its target in
// the frame, scaled to fit, unless that would take the drawing past its
// budget.
bool PictParser::ReadPixelRecord(std::uint16_t op)
{
    PixelLayout layout;
    if (!ReadLayout(op, layout))
        return false;
    const Rect source = ReadRect(m_in);
    const Rect destination = ReadRect(m_in);
    m_in.Skip(2); // transfer mode: the pixels are copied
    if ((op == Pict::BitsRgn || op == Pict::PackBitsRgn || op == Pict::DirectBitsRgn) && !Pict::SkipSized(m_in))
        return false;
    if (m_in.Overran() || source.Width() <= 0 || source.Height() <= 0 || destination.Width() <= 0 ||
        destination.Height() <= 0 || layout.bounds.Width() <= 0 || layout.bounds.Height() <= 0)
        return false;
    const QRect target = destination.ToQRect(m_frame.left, m_frame.top);
    const QRect drawn = target.intersected(m_canvas.rect());
    const auto pixels = static_cast<std::uint64_t>(drawn.width()) * static_cast<std::uint64_t>(drawn.height());
    if (m_drawnPixels + pixels > m_drawingBudget) {
        return Refuse("its records would draw more than " + std::to_string(m_drawingBudget) +
                      " pixels into its frame of " + Size(m_canvas.width(), m_canvas.height()));
    }
    const QRect from = source.ToQRect(layout.bounds.left, layout.bounds.top);
    const Placement placement{
        .columns = SampleSide(target.left(), target.width(), from.left(), from.width(), m_canvas.width(),
                              layout.bounds.Width()),
        .rows = SampleSide(target.top(), target.height(), from.top(), from.height(), m_canvas.height(),
                           layout.bounds.Height()),
    };
    const bool packed = op != Pict::BitsRect && op != Pict::BitsRgn;
    if (!DecodeRows(layout, packed, placement))
        return false;
    m_drawnPixels += pixels;
    MarkCovered(drawn);
    return true;
}

void PictParser::MarkCovered(const QRect& drawn)
{
    for (int y = drawn.top(); y <= drawn.bottom(); ++y) {
        const auto row = m_covered.begin() + static_cast<std::ptrdiff_t>(y) * m_canvas.width();
        std::fill(row + drawn.left(), row + drawn.left() + drawn.width(), 1);
    }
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
        layout.listed.set(0).set(1);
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
        const std::size_t colour = byPosition ? i : (value & 0xFF);
        layout.palette[colour] = qRgb(red, green, blue);
        layout.listed.set(colour);
    }
    return !m_in.Overran();
}

bool PictParser::DecodeRows(const PixelLayout& layout, bool packed, const Placement& placement)
{
    const int width = layout.bounds.Width();
    const int height = layout.bounds.Height();
    // Each row takes at least one byte of the file, and even PackBits of
    // 1-bit pixels describes at most MostPixelsPerByte pixels with each.
    const auto area = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    if (area > m_pixelLimit || area > MostPixelsPerByte * m_in.Remaining() ||
        static_cast<std::size_t>(height) > m_in.Remaining())
        return false;
    const std::size_t needed = layout.direct ? static_cast<std::size_t>(width) * 4
                                             : (static_cast<std::size_t>(width) * layout.pixelSize + 7) / 8;
    if (layout.rowBytes < needed && !(layout.direct && layout.packType == Pict::PackDropPad))
        return false;
    const BigEndianReader rowsStart = m_in;
    const bool narrow = layout.rowBytes < Pict::SmallestPackedRow;
    if (narrow && FormOfRows(layout, packed, NarrowRows::Packed) == RowForm::Packed) {
        m_metNarrowRows = true;
        // Rows this short give their coded size in one byte, and are taken
        // as packed only where every row's packets make up exactly its bytes.
        if (m_narrowRows == NarrowRows::Packed)
            return DecodeRowsAs(layout, packed, RowCounts{.exact = true}, placement);
    }
    // Writers disagree on the row size from which a row gives its packed
    // size in two bytes instead of one. Rows are read as the row size says
    // first; when they do not decode so, the other size is the one whose
    // packets add up to exactly each row's bytes.
    const bool twoBytes = layout.rowBytes > Pict::LargestShortCountRow;
    if (DecodeRowsAs(layout, packed, RowCounts{.twoBytes = twoBytes}, placement))
        return true;
    if (FormOfRows(layout, packed, m_narrowRows) != RowForm::Packed)
        return false;
    m_in = rowsStart;
    return DecodeRowsAs(layout, packed, RowCounts{.twoBytes = !twoBytes, .exact = true}, placement);
}

// Reads every row of the record, and draws those that the placement shows.
bool PictParser::DecodeRowsAs(const PixelLayout& layout, bool packed, RowCounts counts, const Placement& placement)
{
    const std::vector<int>& shownRows = placement.rows.sources;
    std::size_t next = 0;
    std::vector<std::uint8_t> row;
    for (int y = 0; y < layout.bounds.Height(); ++y) {
        if (!DecodeRow(layout, packed, counts, row))
            return false;
        for (; next < shownRows.size() && shownRows[next] == y; ++next)
            DrawRow(layout, row, placement, placement.rows.first + static_cast<int>(next));
    }
    AlignToWord();
    return true;
}

// Reads one row into the bytes that DrawRow expects: for direct pixels the
// component planes (red, green, blue), for indexed ones the row as it lies
// in memory.
bool PictParser::DecodeRow(const PixelLayout& layout, bool packed, RowCounts counts,
                           std::vector<std::uint8_t>& row)
{
    const auto width = static_cast<std::size_t>(layout.bounds.Width());
    const RowForm form = FormOfRows(layout, packed, m_narrowRows);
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

void PictParser::DrawRow(const PixelLayout& layout, const std::vector<std::uint8_t>& row,
                         const Placement& placement, int targetRow)
{
    auto* pixels = reinterpret_cast<QRgb*>(m_canvas.scanLine(targetRow)) + placement.columns.first;
    m_decodedPixels += placement.columns.sources.size();
    if (layout.direct) {
        const auto width = static_cast<std::size_t>(layout.bounds.Width());
        for (const auto x : placement.columns.sources) {
            const auto at = static_cast<std::size_t>(x);
            *pixels++ = qRgb(row[at], row[width + at], row[2 * width + at]);
        }
        return;
    }
    const unsigned size = layout.pixelSize;
    const unsigned perByte = 8 / size;
    const unsigned mask = (1u << size) - 1;
    for (const auto x : placement.columns.sources) {
        const auto at = static_cast<unsigned>(x);
        const unsigned shift = 8 - size * (at % perByte + 1);
        const unsigned colour = (row[at / perByte] >> shift) & mask;
        if (!layout.listed[colour])
            m_drewUnlistedColours = true;
        *pixels++ = layout.palette[colour];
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

// A record whose rows are too short to be packed by QuickDraw's rule may
// hold them packed all the same. Its rows are first read as the rule says.
// When that leaves the rest of the picture unreadable, or readable only as
// no writer writes a picture, the picture is read again with such rows
// packed; that reading is taken when it reads and the first did not, or when
// it reads without doubt.
PictReader::Reading PictReader::Decode(std::span<const std::uint8_t> bytes)
{
    PictParser byTheRule(bytes, NarrowRows::Unpacked);
    Reading reading = byTheRule.Parse();
    if (!byTheRule.MetNarrowRows() || (reading.picture && !byTheRule.Doubtful()))
        return reading;
    PictParser packed(bytes, NarrowRows::Packed);
    Reading packedReading = packed.Parse();
    const bool takePacked = packedReading.picture && (!reading.picture || !packed.Doubtful());
    Reading& taken = takePacked ? packedReading : reading;
    taken.drawnPixels = reading.drawnPixels + packedReading.drawnPixels;
    taken.decodedPixels = reading.decodedPixels + packedReading.decodedPixels;
    return std::move(taken);
}
