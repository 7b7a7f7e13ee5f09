// The capture tool's PNGs read alike with their strips inflated side by
// side, with the image data inflated as one stream, and through QtGui: each
// gives the picture the tool was given. A strip table that does not fit its
// file sends the reader back to the plain reading, never to another picture.

#include "platform/commands/screencapture/PngEncoder.h"
#include "platform/graphics/codecs/PngReader.h"
#include "platform/graphics/codecs/PngStripTable.h"
#include "platform/graphics/codecs/QtImageReading.h"

#include "tests/support/PngFiles.h"
#include "tests/support/ReadLikeQtGui.h"
#include "tests/support/SameImage.h"

#include <QImage>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <random>
#include <string>

namespace {

// A picture as a screen shows one: flat areas, and areas of noise that
// deflate keeps as stored blocks.
class ScreenPixels {
public:
    ScreenPixels(int width, int height)
        : m_words(static_cast<std::size_t>(width) * static_cast<std::size_t>(height))
        , m_view { m_words.data(), width, height, static_cast<std::size_t>(width) }
        , m_image(width, height, QImage::Format_RGB32)
    {
        std::mt19937 random(static_cast<unsigned>(width * 7919 + height));
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const std::uint32_t word = (x / 5 + y / 3) % 3 ? 0x336699 + static_cast<std::uint32_t>(y % 4) : static_cast<std::uint32_t>(random());
                m_words[static_cast<std::size_t>(y * width + x)] = word;
                m_image.setPixel(x, y, 0xff000000 | word);
            }
        }
    }

    const PixelView& View() const { return m_view; }
    // What a reader must give for the tool's file.
    const QImage& Image() const { return m_image; }

private:
    std::vector<std::uint32_t> m_words;
    PixelView m_view;
    QImage m_image;
};

std::optional<PngTestChunk> FindChunk(const std::vector<PngTestChunk>& chunks, const std::string& type)
{
    const auto found = std::find_if(chunks.begin(), chunks.end(), [&](const auto& chunk) { return chunk.type == type; });
    return found == chunks.end() ? std::nullopt : std::optional(*found);
}

std::string WithStripTable(const std::string& png, const std::string& table)
{
    auto chunks = ChunksOf(png);
    for (auto& chunk : chunks) {
        if (chunk.type == PngStripTable::ChunkType)
            chunk.data = table;
    }
    return PngOf(chunks);
}

std::string TableOf(const std::vector<PngStripTable::StripStart>& starts)
{
    const auto data = PngStripTable::Encode(starts);
    return { data.begin(), data.end() };
}

} // namespace

// Strips that split the rows unevenly, strips of one row, more strips than
// the reader has threads and fewer, and one strip alone, which needs no
// table.
TEST(PngStripReading, TheToolsFilesReadAlikeInStripsSideBySidePlainlyAndThroughQtGui)
{
    const struct {
        int width;
        int height;
        unsigned threads;
    } cases[] = { { 1, 1, 4 }, { 9, 40, 1 }, { 7, 5, 3 }, { 33, 17, 8 }, { 5, 200, 6 }, { 300, 3, 2 }, { 64, 41, 7 }, { 640, 481, 8 } };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " in " + std::to_string(c.threads) + " strips");
        const ScreenPixels pixels(c.width, c.height);
        const std::vector<std::uint8_t> written = PngEncoder({ .threads = c.threads }).Encode(pixels.View());
        const std::string png(written.begin(), written.end());
        const bool strips = std::min<int>(static_cast<int>(c.threads), c.height) > 1;
        ASSERT_EQ(FindChunk(ChunksOf(png), PngStripTable::ChunkType).has_value(), strips);

        for (unsigned readers : { 2u, 3u, 16u }) {
            const PngReader::Reading reading = PngReader::Decode(BytesOf(png), { .threads = readers });
            EXPECT_EQ(reading.path, strips ? PngReader::Path::Strips : PngReader::Path::WholeStream) << reading.cause;
            EXPECT_TRUE(SameImage(reading.image, pixels.Image())) << "on " << readers << " threads";
        }
        const PngReader::Reading plain = PngReader::Decode(BytesOf(png), { .threads = 1 });
        EXPECT_EQ(plain.path, PngReader::Path::WholeStream);
        EXPECT_TRUE(SameImage(plain.image, pixels.Image()));
        EXPECT_TRUE(SameImage(DecodeWithQt(BytesOf(png)), pixels.Image()));
    }
}

TEST(PngStripReading, AStripTableThatDoesNotFitItsFileFallsBackToThePlainReading)
{
    const ScreenPixels pixels(40, 30);
    const std::vector<std::uint8_t> written = PngEncoder({ .threads = 4 }).Encode(pixels.View());
    const std::string png(written.begin(), written.end());
    const auto table = FindChunk(ChunksOf(png), PngStripTable::ChunkType);
    ASSERT_TRUE(table);
    const auto starts = PngStripTable::Decode(BytesOf(table->data));
    ASSERT_TRUE(starts);
    ASSERT_EQ(starts->size(), 3u);

    using Starts = std::vector<PngStripTable::StripStart>;
    const struct {
        const char* name;
        std::function<void(Starts&)> change;
    } cases[] = {
        { "an offset a byte late", [](Starts& s) { ++s[1].streamOffset; } },
        { "an offset a byte early", [](Starts& s) { --s[1].streamOffset; } },
        { "an offset inside the zlib header", [](Starts& s) { s[0].streamOffset = 1; } },
        { "an offset in the checksum", [&](Starts& s) { s[2].streamOffset = static_cast<std::uint32_t>(FindChunk(ChunksOf(png), "IDAT")->data.size() - 2); } },
        { "an offset beyond the stream", [](Starts& s) { s[2].streamOffset = 0xfffffff0; } },
        { "a strip of no bytes", [](Starts& s) { s[2].streamOffset = s[1].streamOffset; } },
        { "a strip one row late", [](Starts& s) { ++s[1].row; } },
        { "a strip one row early", [](Starts& s) { --s[1].row; } },
        { "a strip of no rows", [](Starts& s) { s[2].row = s[1].row; } },
        { "a strip at row 0", [](Starts& s) { s[0].row = 0; } },
        { "a strip below the picture", [](Starts& s) { s[2].row = 30; } },
        { "strips out of order", [](Starts& s) { std::swap(s[0], s[1]); } },
        { "an entry that cuts a strip in two", [](Starts& s) { s.insert(s.begin() + 1, { (s[0].row + s[1].row) / 2, (s[0].streamOffset + s[1].streamOffset) / 2 }); } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Starts changed = *starts;
        c.change(changed);
        const std::string file = WithStripTable(png, TableOf(changed));
        const PngReader::Reading reading = PngReader::Decode(BytesOf(file), { .threads = 4 });
        EXPECT_EQ(reading.path, PngReader::Path::WholeStream);
        EXPECT_NE(reading.cause, "");
        EXPECT_TRUE(SameImage(reading.image, pixels.Image()));
    }

    for (const std::string& table : { TableOf(*starts) + "x", std::string("abc") }) {
        SCOPED_TRACE("a table of " + std::to_string(table.size()) + " bytes");
        const PngReader::Reading reading = PngReader::Decode(BytesOf(WithStripTable(png, table)), { .threads = 4 });
        EXPECT_EQ(reading.path, PngReader::Path::WholeStream);
        EXPECT_TRUE(SameImage(reading.image, pixels.Image()));
    }
}

// Two strips of the tool's taken as one still stand on their own: the first
// ends with its sync flush inside the joined strip.
TEST(PngStripReading, AStripTableMayLeaveAStripStartOut)
{
    const ScreenPixels pixels(40, 30);
    const std::vector<std::uint8_t> written = PngEncoder({ .threads = 4 }).Encode(pixels.View());
    const std::string png(written.begin(), written.end());
    auto starts = *PngStripTable::Decode(BytesOf(FindChunk(ChunksOf(png), PngStripTable::ChunkType)->data));
    starts.erase(starts.begin() + 1);
    const PngReader::Reading reading = PngReader::Decode(BytesOf(WithStripTable(png, TableOf(starts))), { .threads = 4 });
    EXPECT_EQ(reading.path, PngReader::Path::Strips) << reading.cause;
    EXPECT_TRUE(SameImage(reading.image, pixels.Image()));
}

// Changes to the image data (its chunk's CRC made to hold again) at every
// strip's start and end, in the middle of each, and in the stream's
// checksum: the reader refuses what QtGui refuses, and reads the rest as
// QtGui does.
TEST(PngStripReading, DamagedStripsAreReadAsQtGuiReadsThem)
{
    const ScreenPixels pixels(40, 30);
    const std::vector<std::uint8_t> written = PngEncoder({ .threads = 4 }).Encode(pixels.View());
    const std::string png(written.begin(), written.end());
    const auto chunks = ChunksOf(png);
    const std::size_t dataSize = FindChunk(chunks, "IDAT")->data.size();
    std::vector<std::size_t> places { 0, 1, 2, 3, dataSize / 2, dataSize - 6, dataSize - 5, dataSize - 4, dataSize - 1 };
    const auto starts = PngStripTable::Decode(BytesOf(FindChunk(chunks, PngStripTable::ChunkType)->data));
    ASSERT_TRUE(starts);
    for (const auto& start : *starts) {
        for (std::size_t back = 1; back <= 5; ++back)
            places.push_back(start.streamOffset - back);
        places.insert(places.end(), { start.streamOffset, start.streamOffset + 1, start.streamOffset + 7 });
    }
    int refused = 0;
    for (std::size_t at : places) {
        for (int flip : { 0x01, 0x80, 0xff }) {
            SCOPED_TRACE("stream byte " + std::to_string(at) + " changed by " + std::to_string(flip));
            auto damaged = chunks;
            for (auto& chunk : damaged) {
                if (chunk.type == "IDAT")
                    chunk.data[at] = static_cast<char>(chunk.data[at] ^ flip);
            }
            const std::string file = PngOf(damaged);
            ExpectReadAsQtGuiReadsIt(file);
            refused += !ReadWithQt(BytesOf(file));
        }
    }
    EXPECT_GT(refused, 0);
}
