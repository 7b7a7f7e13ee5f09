#include "platform/commands/screencapture/PngEncoder.h"
#include "platform/graphics/codecs/PngStripTable.h"

#include <QImage>

#include <gtest/gtest.h>
#include <zlib.h>

#include <random>
#include <string>

namespace {

// Pixels with a noise of colours, and a top byte that the encoder must
// ignore. Rows are longer than the picture when padding is asked for, and the
// padding is filled too, so that it shows if it leaks into the picture.
struct TestPixels {
    std::vector<std::uint32_t> words;
    PixelView view;

    TestPixels(int width, int height, int padding = 0, unsigned seed = 1)
    {
        const std::size_t stride = static_cast<std::size_t>(width + padding);
        words.resize(stride * static_cast<std::size_t>(height));
        std::mt19937 random(seed);
        for (std::uint32_t& word : words)
            word = static_cast<std::uint32_t>(random());
        view = { words.data(), width, height, stride };
    }

    std::uint32_t At(int x, int y) const { return view.Row(y)[x] & 0xffffff; }
};

std::uint32_t BigEndian(const std::uint8_t* bytes)
{
    return std::uint32_t { bytes[0] } << 24 | std::uint32_t { bytes[1] } << 16 | std::uint32_t { bytes[2] } << 8 | bytes[3];
}

// Reads the file as the format says, independently of any decoder: every
// chunk's CRC must hold, IHDR must come first and IEND last, and the IDAT
// pieces must join into one zlib stream whose checksum holds and which
// inflates to exactly the filtered rows' size. Gives the first fault found.
std::string StructureFault(const std::vector<std::uint8_t>& png, int width, int height)
{
    const std::uint8_t signature[] = { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n' };
    if (png.size() < 8 || !std::equal(signature, signature + 8, png.begin()))
        return "no PNG signature";
    std::vector<std::uint8_t> stream;
    std::vector<std::string> types;
    for (std::size_t at = 8; at < png.size();) {
        if (png.size() - at < 12)
            return "a chunk runs past the end";
        const std::uint32_t length = BigEndian(&png[at]);
        if (png.size() - at - 12 < length)
            return "a chunk runs past the end";
        const std::string type(png.begin() + static_cast<long>(at) + 4, png.begin() + static_cast<long>(at) + 8);
        const uLong crc = crc32(0, &png[at + 4], length + 4);
        if (crc != BigEndian(&png[at + 8 + length]))
            return "bad CRC in " + type;
        if (type == "IHDR") {
            const std::uint8_t* data = &png[at + 8];
            if (length != 13 || BigEndian(data) != static_cast<std::uint32_t>(width) || BigEndian(data + 4) != static_cast<std::uint32_t>(height))
                return "IHDR does not give the size";
        }
        if (type == "IDAT")
            stream.insert(stream.end(), &png[at + 8], &png[at + 8] + length);
        types.push_back(type);
        at += 12 + length;
    }
    if (types.front() != "IHDR" || types.back() != "IEND")
        return "IHDR must come first and IEND last";

    const std::size_t expected = (1 + 3 * static_cast<std::size_t>(width)) * static_cast<std::size_t>(height);
    std::vector<std::uint8_t> inflated(expected + 1);
    uLongf inflatedLength = static_cast<uLongf>(inflated.size());
    // uncompress checks the zlib header and the Adler-32 checksum.
    const int result = uncompress(inflated.data(), &inflatedLength, stream.data(), static_cast<uLong>(stream.size()));
    if (result != Z_OK)
        return "the IDAT stream does not inflate (zlib error " + std::to_string(result) + ")";
    if (inflatedLength != expected)
        return "the IDAT stream holds " + std::to_string(inflatedLength) + " bytes instead of " + std::to_string(expected);
    return {};
}

// Decodes with QtGui's PNG reader and compares every pixel.
void ExpectDecodesTo(const std::vector<std::uint8_t>& png, const TestPixels& pixels)
{
    QImage decoded;
    ASSERT_TRUE(decoded.loadFromData(png.data(), static_cast<int>(png.size()), "PNG"));
    ASSERT_EQ(decoded.width(), pixels.view.width);
    ASSERT_EQ(decoded.height(), pixels.view.height);
    EXPECT_FALSE(decoded.hasAlphaChannel());
    int wrong = 0;
    for (int y = 0; y < pixels.view.height; ++y) {
        for (int x = 0; x < pixels.view.width; ++x) {
            const std::uint32_t got = decoded.pixel(x, y) & 0xffffff;
            if (got != pixels.At(x, y) && ++wrong <= 5)
                ADD_FAILURE() << "pixel " << x << "," << y << " is " << std::hex << got << " instead of " << pixels.At(x, y);
        }
    }
    EXPECT_EQ(wrong, 0);
}

struct Case {
    int width;
    int height;
    unsigned threads;
    int padding;
};

} // namespace

// Sizes where rows do not split evenly among the strips, strips of one row,
// more threads than rows, and strips long enough to be filtered in several
// batches.
TEST(PngEncoder, RoundTripsThroughAReferenceDecoder)
{
    const Case cases[] = {
        { 1, 1, 0, 0 },
        { 3, 7, 1, 0 },
        { 3, 7, 4, 2 },
        { 17, 5, 8, 0 },
        { 1000, 13, 4, 3 },
        { 2, 3, 3, 0 },
        { 700, 400, 3, 1 },
        { 1, 300, 7, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " on " + std::to_string(c.threads) + " threads");
        const TestPixels pixels(c.width, c.height, c.padding);
        const std::vector<std::uint8_t> png = PngEncoder({ .threads = c.threads }).Encode(pixels.view);
        EXPECT_EQ(StructureFault(png, c.width, c.height), "");
        ExpectDecodesTo(png, pixels);
    }
}

TEST(PngEncoder, EveryLevelGivesAValidStreamAndTheSamePixels)
{
    const TestPixels pixels(64, 33, 0, 9);
    for (int level : { 1, 2, 6, 9 }) {
        SCOPED_TRACE("level " + std::to_string(level));
        const std::vector<std::uint8_t> png = PngEncoder({ .level = level, .threads = 3 }).Encode(pixels.view);
        EXPECT_EQ(StructureFault(png, 64, 33), "");
        ExpectDecodesTo(png, pixels);
    }
}

TEST(PngEncoder, TheSplitDoesNotChangeThePicture)
{
    const TestPixels pixels(321, 97, 0, 5);
    const std::vector<std::uint8_t> alone = PngEncoder({ .threads = 1 }).Encode(pixels.view);
    ExpectDecodesTo(alone, pixels);
    for (unsigned threads : { 2u, 5u, 96u, 97u, 200u }) {
        SCOPED_TRACE(std::to_string(threads) + " threads");
        const std::vector<std::uint8_t> split = PngEncoder({ .threads = threads }).Encode(pixels.view);
        EXPECT_EQ(StructureFault(split, 321, 97), "");
        ExpectDecodesTo(split, pixels);
    }
}

// A flat picture, as a screen mostly is, must shrink to a small fraction.
TEST(PngEncoder, FlatAreasCompress)
{
    std::vector<std::uint32_t> words(640 * 480, 0x336699);
    const PixelView view { words.data(), 640, 480, 640 };
    const std::vector<std::uint8_t> png = PngEncoder().Encode(view);
    EXPECT_EQ(StructureFault(png, 640, 480), "");
    EXPECT_LT(png.size(), words.size() * 3 / 50);
}

TEST(PngEncoder, RefusesAnEmptyPicture)
{
    const std::uint32_t word = 0;
    EXPECT_THROW(PngEncoder().Encode({ &word, 0, 1, 1 }), std::invalid_argument);
    EXPECT_THROW(PngEncoder().Encode({ &word, 1, 0, 1 }), std::invalid_argument);
}

// The file may be kept as the capture: recording where the strips start must
// cost no more than the IDAT chunk of its own that each strip had before,
// with the stream's checksum in one more.
TEST(PngEncoder, TheStripTableCostsLessThanAChunkForEachStrip)
{
    const TestPixels pixels(50, 40, 0, 3);
    for (unsigned threads : { 1u, 2u, 3u, 8u, 40u }) {
        SCOPED_TRACE(std::to_string(threads) + " threads");
        const std::vector<std::uint8_t> png = PngEncoder({ .threads = threads }).Encode(pixels.view);
        std::size_t streamBytes = 0;
        std::size_t tableBytes = 0;
        for (std::size_t at = 8; at + 12 <= png.size();) {
            const std::uint32_t length = BigEndian(&png[at]);
            const std::string type(png.begin() + static_cast<long>(at) + 4, png.begin() + static_cast<long>(at) + 8);
            streamBytes += type == "IDAT" ? length : 0;
            tableBytes += type == PngStripTable::ChunkType ? length : 0;
            at += 12 + length;
        }
        const std::size_t strips = threads;
        EXPECT_EQ(tableBytes, 8 * (strips - 1));
        const std::size_t framedChunkByChunk = 8 + 25 + 12 * strips + (streamBytes - 4) + 16 + 12;
        EXPECT_LE(png.size(), framedChunkByChunk);
    }
}
