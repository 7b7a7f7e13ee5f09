#include "tests/support/PatternPicture.h"
#include "tests/support/Pixels.h"
#include "tests/support/TempFolder.h"

#include "platform/graphics/Picture.h"
#include "platform/graphics/PictureImage.h"
#include "platform/graphics/codecs/BigEndian.h"
#include "platform/graphics/codecs/PackBits.h"
#include "platform/graphics/codecs/PictFormat.h"
#include "platform/graphics/codecs/PictReader.h"
#include "platform/graphics/codecs/PictWriter.h"

#include <gtest/gtest.h>

#include <numeric>

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes Encode(const Picture& picture)
{
    Bytes bytes;
    const Result written = PictWriter().Write(picture, bytes);
    EXPECT_TRUE(written) << written.cause();
    return bytes;
}

void ExpectSamePixels(const Picture& actual, const Picture& expected)
{
    ASSERT_EQ(actual.Width(), expected.Width());
    ASSERT_EQ(actual.Height(), expected.Height());
    for (int y = 0; y < expected.Height(); ++y) {
        for (int x = 0; x < expected.Width(); ++x)
            ASSERT_EQ(PixelAt(actual, x, y), PixelAt(expected, x, y)) << x << "," << y;
    }
}

std::uint16_t U16At(const Bytes& bytes, std::size_t at)
{
    return static_cast<std::uint16_t>((bytes[at] << 8) | bytes[at + 1]);
}

void PutU16(Bytes& bytes, std::size_t at, std::uint16_t value)
{
    bytes[at] = static_cast<std::uint8_t>(value >> 8);
    bytes[at + 1] = static_cast<std::uint8_t>(value);
}

void PutRect(BigEndianWriter& out, int top, int left, int bottom, int right)
{
    for (int v : {top, left, bottom, right})
        out.U16(static_cast<std::uint16_t>(v));
}

// Where the first pixel record's fields lie in a file that PictWriter wrote:
// header, size, frame, version, extended header, clip region, then the
// record's opcode and base address.
constexpr std::size_t FirstRecord = 512 + 2 + 8 + 4 + 26 + 12;
constexpr std::size_t RowBytesField = FirstRecord + 6;
constexpr std::size_t BoundsField = RowBytesField + 2;
constexpr std::size_t FirstRowCount = FirstRecord + 6 + 46 + 18;

// The start of a version 2 picture: the file header, the size field, the
// frame, the version and the extended header, as other programs write it.
BigEndianWriter PictureStart(Bytes& bytes, int width, int height)
{
    bytes.assign(512, 0);
    BigEndianWriter out(bytes);
    out.U16(0);
    PutRect(out, 0, 0, height, width);
    out.U16(Pict::Version);
    out.U16(Pict::Version2);
    out.U16(Pict::HeaderOp);
    out.Zeros(24);
    return out;
}

// The pixel map of an 8-bit indexed record up to its colour table: row size
// and bounds, then the fields that describe one 8-bit component.
void PutIndexedPixMap(BigEndianWriter& out, int width, int height)
{
    out.U16(static_cast<std::uint16_t>(Pict::PixMapFlag | width));
    PutRect(out, 0, 0, height, width);
    out.U16(0);    // version
    out.U16(0);    // packing: PackBits
    out.Zeros(12); // packed size, resolutions
    out.U16(0);    // indexed
    out.U16(8);    // bits per pixel
    out.U16(1);    // one component
    out.U16(8);
    out.Zeros(12);
}

// A colour table of the first colours, in order, each the grey of its
// number.
void PutGreyTable(BigEndianWriter& out, int colours)
{
    out.U32(0);      // colour table seed
    out.U16(0x8000); // flags: entries in order
    out.U16(static_cast<std::uint16_t>(colours - 1));
    for (int n = 0; n < colours; ++n) {
        out.U16(0);
        for (int component = 0; component < 3; ++component)
            out.U16(static_cast<std::uint16_t>(n * 257));
    }
}

// An 8-bit indexed picture as other programs write it: one PackBitsRect
// record with a colour table of red for index 0 and blue for index 1, and
// the coded rows behind their coded size in countBytes bytes.
Bytes IndexedPicture(int width, const std::vector<Bytes>& codedRows, int countBytes)
{
    const int height = static_cast<int>(codedRows.size());
    Bytes bytes;
    BigEndianWriter out = PictureStart(bytes, width, height);
    out.U16(0x001E); // DefHilite, which draws nothing
    out.U16(Pict::PackBitsRect);
    PutIndexedPixMap(out, width, height);
    out.U32(0); // colour table seed
    out.U16(0); // flags: entries carry their index
    out.U16(1); // two entries
    for (std::uint16_t entry : {0, 1}) {
        out.U16(entry);
        out.U16(entry == 0 ? 0xFFFF : 0);
        out.U16(0);
        out.U16(entry == 0 ? 0 : 0xFFFF);
    }
    PutRect(out, 0, 0, height, width);
    PutRect(out, 0, 0, height, width);
    out.U16(Pict::SourceCopy);
    for (const Bytes& row : codedRows) {
        if (countBytes == 2)
            out.U16(static_cast<std::uint16_t>(row.size()));
        else
            out.U8(static_cast<std::uint8_t>(row.size()));
        out.Bytes(row);
    }
    if (out.Size() % 2)
        out.U8(0);
    out.U16(Pict::EndOfPicture);
    return bytes;
}

// A picture of one 8-bit record with a grey colour table of the given
// number of colours, which copies the source part of its pixels to the whole
// frame, scaled to fit it; then the bytes of its rows.
Bytes GreyRecordPicture(std::uint16_t op, QSize pixels, QRect source, QSize frame, int colours, const Bytes& rows)
{
    Bytes bytes;
    BigEndianWriter out = PictureStart(bytes, frame.width(), frame.height());
    out.U16(op);
    PutIndexedPixMap(out, pixels.width(), pixels.height());
    PutGreyTable(out, colours);
    PutRect(out, source.top(), source.left(), source.top() + source.height(), source.left() + source.width());
    PutRect(out, 0, 0, frame.height(), frame.width());
    out.U16(Pict::SourceCopy);
    out.Bytes(rows);
    if (out.Size() % 2)
        out.U8(0);
    out.U16(Pict::EndOfPicture);
    return bytes;
}

// A square frame that each of the records fills by stretching a bitmap of
// one black pixel over it.
Bytes StretchedTiles(int side, int records)
{
    Bytes bytes;
    BigEndianWriter out = PictureStart(bytes, side, side);
    for (int i = 0; i < records; ++i) {
        out.U16(Pict::BitsRect);
        out.U16(2); // a bitmap row of two bytes
        PutRect(out, 0, 0, 1, 1);
        PutRect(out, 0, 0, 1, 1);
        PutRect(out, 0, 0, side, side);
        out.U16(Pict::SourceCopy);
        out.U16(0x8000);
    }
    out.U16(Pict::EndOfPicture);
    return bytes;
}

// A picture of one unpacked record whose pixels are numbered row by row,
// each in the grey of its number.
Bytes NumberedTile(QSize tile, QRect source, QSize frame)
{
    Bytes numbers(static_cast<std::size_t>(tile.width() * tile.height()));
    std::iota(numbers.begin(), numbers.end(), 0);
    return GreyRecordPicture(Pict::BitsRect, tile, source, frame, static_cast<int>(numbers.size()), numbers);
}

// A one-bit tile 65535 pixels wide and 100 high, all black: rows of 8192
// bytes that PackBits codes in 128 bytes each, so that one record of 13
// kilobytes holds 6.5 million pixels.
constexpr int WideTileWidth = 65535;
constexpr int WideTileHeight = 100;

// A 64 x 64 frame, made white by one white pixel stretched over it, and then
// a record of the wide tile for each target, scaled to fit it.
Bytes WideTilesInto(const std::vector<QRect>& targets)
{
    constexpr int Side = 64;
    Bytes bytes;
    BigEndianWriter out = PictureStart(bytes, Side, Side);
    out.U16(Pict::BitsRect);
    out.U16(2); // a bitmap row of two bytes, its one pixel white
    PutRect(out, 0, 0, 1, 1);
    PutRect(out, 0, 0, 1, 1);
    PutRect(out, 0, 0, Side, Side);
    out.U16(Pict::SourceCopy);
    out.U16(0);
    const Bytes row((WideTileWidth + 7) / 8, 0xFF);
    Bytes coded;
    PackBitsEncode(row, coded);
    for (const QRect& target : targets) {
        out.U16(Pict::PackBitsRect);
        out.U16(static_cast<std::uint16_t>(row.size())); // a bitmap, whose rows are packed
        PutRect(out, 0, -32768, WideTileHeight, 32767);
        PutRect(out, 0, -32768, WideTileHeight, 32767);
        PutRect(out, target.top(), target.left(), target.top() + target.height(), target.left() + target.width());
        out.U16(Pict::SourceCopy);
        for (int y = 0; y < WideTileHeight; ++y) {
            out.U16(static_cast<std::uint16_t>(coded.size()));
            out.Bytes(coded);
        }
    }
    out.U16(Pict::EndOfPicture);
    return bytes;
}

// A pixel record as far as the readers' rules on the layout of its rows go.
struct Record {
    std::uint16_t op = 0;
    std::uint16_t rowBytes = 0;
    int width = 0;
    int height = 0;
    int top = 0;  // of its place in the frame
    int left = 0;
    std::size_t colors = 0;
};

// The pixel records of a file that PictWriter wrote.
std::vector<Record> Records(const Bytes& bytes)
{
    std::vector<Record> records;
    BigEndianReader in(bytes, FirstRecord);
    for (std::uint16_t op = in.U16(); op != Pict::EndOfPicture && !in.Overran(); op = in.U16()) {
        Record r{.op = op};
        if (op == Pict::DirectBitsRect)
            in.Skip(4); // base address
        r.rowBytes = in.U16() & Pict::RowBytesMask;
        const int top = in.I16();
        const int left = in.I16();
        r.height = in.I16() - top;
        r.width = in.I16() - left;
        in.Skip(36); // the rest of the pixel map
        if (op == Pict::PackBitsRect) {
            in.Skip(6);
            r.colors = in.U16() + 1u;
            in.Skip(r.colors * 8);
        }
        in.Skip(8); // source
        r.top = in.I16();
        r.left = in.I16();
        in.Skip(6); // the rest of the destination, and the mode
        for (int y = 0; y < r.height; ++y) {
            if (op == Pict::DirectBitsRect)
                in.Skip(r.rowBytes > Pict::LargestShortCountRow ? in.U16() : in.U8());
            else
                in.Skip(r.rowBytes);
        }
        if (in.Position() % 2)
            in.Skip(1);
        records.push_back(r);
    }
    EXPECT_FALSE(in.Overran());
    return records;
}


}

TEST(PackBits, CodesTheDocumentedExample)
{
    const Bytes plain = {0xAA, 0xAA, 0xAA, 0x80, 0x00, 0x2A, 0xAA, 0xAA, 0xAA, 0xAA, 0x80, 0x00,
                         0x2A, 0x22, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA};
    const Bytes coded = {0xFE, 0xAA, 0x02, 0x80, 0x00, 0x2A, 0xFD, 0xAA, 0x03, 0x80, 0x00, 0x2A, 0x22, 0xF7, 0xAA};
    Bytes out;
    PackBitsEncode(plain, out);
    EXPECT_EQ(out, coded);
    Bytes decoded(plain.size());
    EXPECT_TRUE(PackBitsDecode(coded, decoded));
    EXPECT_EQ(decoded, plain);
}

TEST(PackBits, RoundTripsRunsAndLiteralsOfEveryLength)
{
    std::vector<Bytes> inputs = {{}, {7}, {7, 7}, {7, 7, 7}, Bytes(128, 1), Bytes(129, 1), Bytes(300, 2)};
    Bytes literal;
    for (int i = 0; i < 300; ++i)
        literal.push_back(static_cast<std::uint8_t>(i * 7));
    inputs.push_back(literal);
    Bytes mixed = literal;
    mixed.insert(mixed.begin() + 100, 200, 9);
    inputs.push_back(mixed);
    for (const Bytes& input : inputs) {
        Bytes coded;
        PackBitsEncode(input, coded);
        EXPECT_LE(coded.size(), input.size() + (input.size() + 127) / 128);
        Bytes decoded(input.size());
        EXPECT_TRUE(PackBitsDecode(coded, decoded)) << input.size();
        EXPECT_EQ(decoded, input);
    }
}

TEST(PackBits, DecodingFailsWhenTheCodeEndsEarly)
{
    Bytes out(10);
    EXPECT_FALSE(PackBitsDecode(Bytes{0x05, 1, 2}, out)); // six literals promised, two given
    EXPECT_FALSE(PackBitsDecode(Bytes{0xFB}, out));       // a run without its byte
    EXPECT_FALSE(PackBitsDecode(Bytes{0xFE, 3}, out));    // three bytes of ten
    // -128 is no packet; bytes beyond the output are dropped.
    EXPECT_TRUE(PackBitsDecode(Bytes{0x80, 0xF3, 4}, out));
    EXPECT_EQ(out, Bytes(10, 4));
}

TEST(PackBits, ExactDecodingTakesEveryPacketAndNoByteMore)
{
    const struct {
        const char* code;
        Bytes coded;
        std::size_t size;
        bool decodes;
        bool decodesExactly;
    } cases[] = {
        {"a run and literals that make up the output", {0xFE, 7, 0x01, 1, 2}, 5, true, true},
        {"-128 between packets", {0xFE, 7, 0x80, 0x01, 1, 2}, 5, true, true},
        {"a packet too few", {0xFE, 7}, 5, false, false},
        {"a packet beyond the output", {0xFE, 7, 0x01, 1, 2, 0x00, 3}, 5, true, false},
        {"a run that spills over the output's end", {0xFE, 7, 0xFE, 1}, 5, true, false},
        {"a literal cut short", {0xFE, 7, 0x02, 1}, 5, false, false},
    };
    for (const auto& c : cases) {
        Bytes out(c.size);
        EXPECT_EQ(PackBitsDecode(c.coded, out), c.decodes) << c.code;
        Bytes exact(c.size);
        EXPECT_EQ(PackBitsDecodeExactly(c.coded, exact), c.decodesExactly) << c.code;
        if (c.decodesExactly) {
            EXPECT_EQ(exact, (Bytes{7, 7, 7, 1, 2})) << c.code;
        }
    }
}

TEST(Pict, PicturesOfEveryShapeRoundTripExactly)
{
    // Narrow, in several bands, the widths at which records are split, and
    // wider than one record.
    const std::pair<int, int> sizes[] = {{1, 1},  {1, 4},  {1, 300}, {2, 3},   {2, 129},   {3, 2},
                                         {48, 2}, {49, 2}, {62, 2},  {63, 2},  {66, 3},    {67, 2},
                                         {220, 2}, {300, 5}, {4096, 2}, {4100, 2}, {8191, 1}};
    for (auto [width, height] : sizes) {
        const auto picture = PatternPicture(width, height);
        const auto reading = PictReader::Decode(Encode(*picture));
        ASSERT_TRUE(reading.picture) << width << "x" << height << ": " << reading.cause;
        ExpectSamePixels(*reading.picture, *picture);
        // The records stand side by side: each pixel is drawn once.
        EXPECT_EQ(reading.drawnPixels, static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height));
    }
}

TEST(Pict, TheFileHasTheVersion2Layout)
{
    const Bytes bytes = Encode(*PatternPicture(5, 3));
    EXPECT_TRUE(std::all_of(bytes.begin(), bytes.begin() + 512, [](std::uint8_t b) { return b == 0; }));
    EXPECT_EQ(U16At(bytes, 512), (bytes.size() - 512) & 0xFFFF);
    EXPECT_EQ(U16At(bytes, 514 + 4), 3); // frame bottom
    EXPECT_EQ(U16At(bytes, 514 + 6), 5); // frame right
    EXPECT_EQ(U16At(bytes, 522), 0x0011);
    EXPECT_EQ(U16At(bytes, 524), 0x02FF);
    EXPECT_EQ(U16At(bytes, 526), 0x0C00);
    EXPECT_EQ(U16At(bytes, FirstRecord), 0x009A);
    EXPECT_EQ(U16At(bytes, RowBytesField), 0x8000 | 20);
    EXPECT_EQ(U16At(bytes, bytes.size() - 2), 0x00FF);
    EXPECT_EQ(bytes.size() % 2, 0u);
}

TEST(Pict, TransparencyIsWrittenAsWhite)
{
    const auto picture = NewPicture(4, 2, 0);
    picture->Image().image.setPixelColor(1, 1, QColor(0, 0, 255, 255));
    const auto read = PictReader::Read(Encode(*picture));
    ASSERT_TRUE(read);
    EXPECT_EQ(PixelAt(*read, 0, 0), RGB(255, 255, 255));
    EXPECT_EQ(PixelAt(*read, 1, 1), RGB(0, 0, 255));
}

TEST(Pict, APictureBeyondSixteenBitCoordinatesIsRefused)
{
    const auto picture = PictureFromImage(QImage(32768, 1, QImage::Format_RGB32));
    ASSERT_TRUE(picture);
    Bytes bytes = {1, 2, 3};
    EXPECT_FALSE(PictWriter().Write(*picture, bytes));
    EXPECT_TRUE(bytes.empty());
}

TEST(Pict, TheReaderRecognisesPicturesWithAndWithoutTheFileHeader)
{
    const auto picture = PatternPicture(7, 4);
    const Bytes withHeader = Encode(*picture);
    const Bytes withoutHeader(withHeader.begin() + 512, withHeader.end());
    EXPECT_TRUE(PictReader::Recognizes(withHeader));
    EXPECT_TRUE(PictReader::Recognizes(withoutHeader));
    const auto read = PictReader::Read(withoutHeader);
    ASSERT_TRUE(read);
    ExpectSamePixels(*read, *picture);

    Bytes version1 = withHeader;
    PutU16(version1, 522, 0x1101);
    EXPECT_FALSE(PictReader::Recognizes(version1));
    EXPECT_FALSE(PictReader::Recognizes(Bytes(600, 0)));
}

TEST(Pict, EveryTruncationOfAFileIsNil)
{
    const Bytes whole = Encode(*PatternPicture(9, 5));
    ASSERT_TRUE(PictReader::Read(whole));
    for (std::size_t length = 0; length < whole.size(); ++length) {
        const Bytes part(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(length));
        EXPECT_FALSE(PictReader::Read(part)) << length;
    }
}

TEST(Pict, TheSizeFieldIsNotTrusted)
{
    const auto picture = PatternPicture(6, 4);
    for (std::uint16_t lie : {0x0000, 0x0001, 0xFFFF}) {
        Bytes bytes = Encode(*picture);
        PutU16(bytes, 512, lie);
        const auto read = PictReader::Read(bytes);
        ASSERT_TRUE(read) << lie;
        ExpectSamePixels(*read, *picture);
    }
}

TEST(Pict, LyingSizesGiveNil)
{
    // Wide enough that each row gives its coded size in two bytes.
    const auto picture = PatternPicture(70, 4);
    const Bytes good = Encode(*picture);
    const struct {
        const char* lie;
        std::size_t at;
        std::uint16_t value;
    } lies[] = {
        {"frame far larger than the file could fill", 514 + 4, 30000},
        {"frame one row taller than the pixels", 514 + 4, 5},
        {"frame one column wider than the pixels", 514 + 6, 71},
        {"frame of no width", 514 + 6, 0},
        {"frame turned inside out", 514 + 4, 0xFFF0},
        {"record with more rows than the file holds", BoundsField + 4, 400},
        {"record rows narrower than the pixels", RowBytesField, 0x8000 | 8},
        {"row coded size beyond the end of the file", FirstRowCount, 0xFFF},
        {"pattern opcode where the record should be", FirstRecord, 0x0012},
    };
    for (const auto& l : lies) {
        Bytes bytes = good;
        PutU16(bytes, l.at, l.value);
        const auto reading = PictReader::Decode(bytes);
        EXPECT_FALSE(reading.picture) << l.lie;
        EXPECT_FALSE(reading.cause.empty()) << l.lie;
    }
}

TEST(Pict, AFrameSmallerThanTheRecordCutsThePicture)
{
    const auto picture = PatternPicture(6, 4);
    Bytes bytes = Encode(*picture);
    PutU16(bytes, 514 + 4, 2);
    PutU16(bytes, 514 + 6, 3);
    const auto read = PictReader::Read(bytes);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->Width(), 3);
    EXPECT_EQ(read->Height(), 2);
    EXPECT_EQ(PixelAt(*read, 2, 1), PixelAt(*picture, 2, 1));
}

TEST(Pict, IndexedPixelsReadThroughTheirColourTable)
{
    // Row 0: five of index 0, five of index 1. Row 1: literal 0,1,0,1,...
    const auto read = PictReader::Read(IndexedPicture(10, {Bytes{0xFC, 0, 0xFC, 1}, Bytes{9, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1}}, 1));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->Width(), 10);
    EXPECT_EQ(PixelAt(*read, 4, 0), RGB(255, 0, 0));
    EXPECT_EQ(PixelAt(*read, 5, 0), RGB(0, 0, 255));
    EXPECT_EQ(PixelAt(*read, 0, 1), RGB(255, 0, 0));
    EXPECT_EQ(PixelAt(*read, 1, 1), RGB(0, 0, 255));
}

// Writers disagree on the row size from which a row's coded size takes two
// bytes: rows of more than 250 bytes, or of more than 200.
TEST(Pict, RowsThatGiveTheirCodedSizeInTheOtherNumberOfBytesAreRead)
{
    const struct {
        const char* rows;
        int width;
        int countBytes;
        bool read;
    } cases[] = {
        {"220 bytes, one-byte sizes as the row size says", 220, 1, true},
        {"220 bytes, two-byte sizes", 220, 2, true},
        {"300 bytes, two-byte sizes as the row size says", 300, 2, true},
        {"300 bytes, one-byte sizes", 300, 1, true},
        {"220 bytes, two-byte sizes, one packet short of the row", 219, 2, false},
    };
    for (const auto& c : cases) {
        std::vector<Bytes> coded;
        for (int y = 0; y < 3; ++y) {
            Bytes row(static_cast<std::size_t>(c.width));
            for (int x = 0; x < c.width; ++x)
                row[static_cast<std::size_t>(x)] = static_cast<std::uint8_t>(x / (y + 5) % 2);
            coded.emplace_back();
            PackBitsEncode(row, coded.back());
        }
        // A picture of the width that the case's rows fall short of, if any.
        const int frameWidth = c.read ? c.width : 220;
        const auto read = PictReader::Read(IndexedPicture(frameWidth, coded, c.countBytes));
        ASSERT_EQ(static_cast<bool>(read), c.read) << c.rows;
        if (!read)
            continue;
        for (int y = 0; y < 3; ++y) {
            for (int x : {0, y + 4, y + 5, c.width - 1})
                EXPECT_EQ(PixelAt(*read, x, y), x / (y + 5) % 2 ? RGB(0, 0, 255) : RGB(255, 0, 0)) << c.rows;
        }
    }
}

// Readers decide from a 32-bit record's width how its rows lie: whether they
// are packed (not below three pixels, for some), and whether a row's coded
// size takes two bytes: for some when the row holds more than 250 bytes with
// the pad byte, for some more than 200 without it, for others more than 200
// once its pixels are rounded up to sixteen.
TEST(Pict, EveryRecordHasALayoutThatEveryReaderReadsAlike)
{
    const std::pair<int, int> sizes[] = {{1, 300},   {2, 129},   {3, 2},     {48, 2},    {49, 2},
                                         {62, 2},    {63, 2},    {66, 2},    {67, 2},    {250, 1},
                                         {4095, 1},  {4096, 1},  {4097, 1},  {8191, 1},  {32767, 1}};
    for (auto [width, height] : sizes) {
        const std::vector<Record> records = Records(Encode(*PatternPicture(width, height)));
        ASSERT_FALSE(records.empty()) << width;
        int left = 0;
        int top = 0;
        for (const Record& r : records) {
            if (r.op == Pict::DirectBitsRect) {
                EXPECT_GE(r.width, 3) << width;
                const bool withPad = r.rowBytes > 250;
                EXPECT_EQ(withPad, r.width * 3 > 200) << width << ": a record " << r.width;
                EXPECT_EQ(withPad, (r.width + 15) / 16 * 16 * 4 > 200) << width << ": a record " << r.width;
                EXPECT_EQ(r.left, left) << width;
                EXPECT_EQ(r.height, height) << width;
                left += r.width;
            } else {
                // Indexed rows of fewer than 8 bytes are never packed.
                ASSERT_EQ(r.op, Pict::PackBitsRect) << width;
                EXPECT_LT(r.rowBytes, 8) << width;
                EXPECT_LE(r.colors, 256u) << width;
                EXPECT_EQ(r.width, width);
                EXPECT_EQ(r.top, top) << width;
                top += r.height;
            }
        }
        EXPECT_TRUE(width < 3 ? top == height && left == 0 : left == width && top == 0) << width;
    }
}

// Written before the records kept to the layouts that every reader reads
// alike: a picture 2 pixels wide as two records of three-byte pixels, and
// one 55 pixels wide whose rows give their coded size in one byte.
TEST(Pict, FilesInTheEarlierLayoutStillReadExactly)
{
    const struct {
        const char* name;
        int width;
        int height;
    } files[] = {{"pict-2x3-three-byte-rows.pct", 2, 3}, {"pict-55x3-one-byte-counts.pct", 55, 3}};
    for (const auto& f : files) {
        const std::string content = ReadFile(std::filesystem::path(PH_TEST_FIXTURES_DIR) / f.name);
        const auto read = PictReader::Read(Bytes(content.begin(), content.end()));
        ASSERT_TRUE(read) << f.name;
        ExpectSamePixels(*read, *PatternPicture(f.width, f.height));
    }
}

// A crafted picture whose records each stretch a one-pixel tile over the
// whole frame: a few kilobytes that would draw without end.
TEST(Pict, RecordsThatWouldDrawFarMoreThanTheFrameHoldsAreRefusedBeforeTheyDraw)
{
    constexpr int Side = 700;
    constexpr std::uint64_t Area = Side * Side;
    for (int records : {1, 4, 5, 2000}) {
        const auto reading = PictReader::Decode(StretchedTiles(Side, records));
        const std::uint64_t coverings = std::min<std::uint64_t>(records, PictReader::MostCoverings);
        EXPECT_EQ(reading.drawnPixels, coverings * Area) << records;
        if (static_cast<std::uint64_t>(records) <= PictReader::MostCoverings) {
            ASSERT_TRUE(reading.picture) << records << ": " << reading.cause;
            EXPECT_EQ(PixelAt(*reading.picture, Side - 1, Side - 1), RGB(0, 0, 0));
        } else {
            EXPECT_FALSE(reading.picture) << records;
            EXPECT_NE(reading.cause.find("would draw more than"), std::string::npos) << reading.cause;
        }
    }
}

// Crafted pictures whose records each hold millions of pixels but draw a few
// of them: the reader decodes no more of a record than it draws, so the work
// stays in proportion to the frame.
TEST(Pict, RecordsAreDecodedOnlyAsFarAsTheyDrawIntoTheFrame)
{
    const struct {
        const char* targets;
        std::vector<QRect> rects;
    } cases[] = {
        {"one pixel each", {QRect(0, 0, 1, 1), QRect(7, 5, 1, 1), QRect(63, 63, 1, 1)}},
        {"the whole frame", {QRect(0, 0, 64, 64)}},
        {"the tile's own size, mostly beyond the frame", {QRect(-32768, -20, WideTileWidth, WideTileHeight)}},
    };
    const QRect frame(0, 0, 64, 64);
    for (const auto& c : cases) {
        const auto reading = PictReader::Decode(WideTilesInto(c.rects));
        ASSERT_TRUE(reading.picture) << c.targets << ": " << reading.cause;
        std::uint64_t drawn = 64 * 64;
        for (const QRect& rect : c.rects)
            drawn += static_cast<std::uint64_t>(rect.intersected(frame).width() * rect.intersected(frame).height());
        EXPECT_EQ(reading.drawnPixels, drawn) << c.targets;
        EXPECT_EQ(reading.decodedPixels, drawn) << c.targets;
        for (int y = 0; y < 64; ++y) {
            for (int x = 0; x < 64; ++x) {
                const bool inTarget = std::any_of(c.rects.begin(), c.rects.end(),
                                                  [&](const QRect& rect) { return rect.contains(x, y); });
                ASSERT_EQ(PixelAt(*reading.picture, x, y), inTarget ? RGB(0, 0, 0) : RGB(255, 255, 255))
                    << c.targets << ", " << x << "," << y;
            }
        }
    }
}

// A record scaled to its target shows, at each pixel of the target, the
// pixel of its source that lies under the target pixel's centre.
TEST(Pict, AScaledRecordShowsThePixelUnderEachTargetPixelsCentre)
{
    const struct {
        const char* scaling;
        QSize tile;
        QRect source;
        QSize frame;
        std::vector<int> numbers; // of the frame's pixels, row by row
    } cases[] = {
        {"eight into four", {8, 1}, {0, 0, 8, 1}, {4, 1}, {1, 3, 5, 7}},
        {"eight into three", {8, 1}, {0, 0, 8, 1}, {3, 1}, {1, 4, 6}},
        {"three into nine", {3, 1}, {0, 0, 3, 1}, {9, 1}, {0, 0, 0, 1, 1, 1, 2, 2, 2}},
        {"two into five", {2, 1}, {0, 0, 2, 1}, {5, 1}, {0, 0, 1, 1, 1}},
        {"the middle of a row, as it is", {8, 1}, {2, 0, 4, 1}, {4, 1}, {2, 3, 4, 5}},
        {"rows: six into two", {1, 6}, {0, 0, 1, 6}, {1, 2}, {1, 4}},
        {"both ways", {4, 2}, {0, 0, 4, 2}, {2, 4}, {1, 3, 1, 3, 5, 7, 5, 7}},
    };
    for (const auto& c : cases) {
        const auto reading = PictReader::Decode(NumberedTile(c.tile, c.source, c.frame));
        ASSERT_TRUE(reading.picture) << c.scaling << ": " << reading.cause;
        std::vector<int> numbers;
        for (int y = 0; y < c.frame.height(); ++y) {
            for (int x = 0; x < c.frame.width(); ++x)
                numbers.push_back(PixelAt(*reading.picture, x, y).Red());
        }
        EXPECT_EQ(numbers, c.numbers) << c.scaling;
    }
}

// QuickDraw leaves rows of fewer than 8 bytes unpacked, but some writers pack
// them all the same. Such rows are read as packed only where reading them
// unpacked leaves the rest of the picture unreadable, or readable only
// through what no writer writes, and where every row then unpacks to exactly
// its bytes.
TEST(Pict, NarrowRowsAreReadPackedOnlyWhereUnpackedTheyCannotBeRight)
{
    const struct {
        const char* rows;
        int width;
        int height;
        Bytes data;
        int colours;
        std::vector<int> numbers; // of the pixels read, row by row; none for a refusal
    } cases[] = {
        {"unpacked, as the rule says", 3, 2, {1, 2, 3, 4, 5, 6}, 256, {1, 2, 3, 4, 5, 6}},
        {"unpacked, and packed they would read too", 6, 2,
         {0x02, 0xFB, 7, 0x02, 0xFB, 7, 0, 0, 0, 0, 0, 0}, 256, {2, 251, 7, 2, 251, 7, 0, 0, 0, 0, 0, 0}},
        {"packed, where unpacked the rest cannot be read", 3, 2,
         {4, 0x02, 1, 2, 3, 2, 0xFE, 9}, 16, {1, 2, 3, 9, 9, 9}},
        {"packed, where unpacked they end at the same byte but show colours the table does not list", 4, 3,
         {5, 0x03, 0, 1, 2, 3, 2, 0xFD, 4, 2, 0xFD, 4}, 16, {0, 1, 2, 3, 4, 4, 4, 4, 4, 4, 4, 4}},
        {"packed, but a row unpacks to a byte more than it holds", 3, 2,
         {5, 0x03, 1, 2, 3, 4, 2, 0xFE, 9}, 16, {}},
    };
    for (const auto& c : cases) {
        const QSize size(c.width, c.height);
        const auto reading =
            PictReader::Decode(GreyRecordPicture(Pict::PackBitsRect, size, QRect({0, 0}, size), size, c.colours, c.data));
        ASSERT_EQ(static_cast<bool>(reading.picture), !c.numbers.empty()) << c.rows << ": " << reading.cause;
        if (!reading.picture) {
            EXPECT_FALSE(reading.cause.empty()) << c.rows;
            continue;
        }
        std::vector<int> numbers;
        for (int y = 0; y < c.height; ++y) {
            for (int x = 0; x < c.width; ++x)
                numbers.push_back(PixelAt(*reading.picture, x, y).Red());
        }
        EXPECT_EQ(numbers, c.numbers) << c.rows;
    }
}
