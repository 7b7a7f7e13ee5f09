// The PNG reader must give for every file it takes the very image that
// QtGui's reader gives, and leave every other file to QtGui. QtGui is the
// judge throughout: on files that ImageMagick writes in every layout, on the
// fixtures, on files made chunk by chunk for the edges of the format, and on
// truncated and corrupt files.

#include "tests/support/CommandOutput.h"
#include "tests/support/PngFiles.h"
#include "tests/support/ReadLikeQtGui.h"
#include "tests/support/SameImage.h"
#include "tests/support/TempFolder.h"

#include "platform/graphics/PictureImage.h"
#include "platform/graphics/codecs/PictureReader.h"
#include "platform/graphics/codecs/PngReader.h"
#include "platform/graphics/codecs/QtImageReading.h"

#include <random>

namespace {

// PNG files that ImageMagick writes of one photo-like picture.
class ImageMagickPngs {
public:
    ImageMagickPngs() { Output("convert -size 40x30 -seed 7 plasma:fractal -blur 0x1 '" + Source() + "'"); }

    // The file written with the options, to the output format (PNG, PNG8,
    // PNG24).
    std::string Write(const std::string& options, const std::string& format = "PNG") const
    {
        const std::string out = (m_folder / "out.png").string();
        Output("convert '" + Source() + "' " + options + " " + format + ":'" + out + "' 2>&1");
        return ReadFile(out);
    }

private:
    std::string Source() const { return (m_folder / "source.png").string(); }

    TempFolder m_folder;
};

struct Layout {
    int bitDepth;
    int colourType;
    bool transparency;
    int interlace;
};

// The layout that the file's chunks give, so that a test knows it has what
// it asked ImageMagick for.
Layout LayoutOf(const std::string& png)
{
    const auto chunks = ChunksOf(png);
    if (chunks.empty() || chunks[0].type != "IHDR" || chunks[0].data.size() != 13)
        return {};
    const std::string& header = chunks[0].data;
    const bool transparency = std::any_of(chunks.begin(), chunks.end(), [](const auto& chunk) { return chunk.type == "tRNS"; });
    return { header[8], header[9], transparency, header[12] };
}

bool operator==(const Layout& a, const Layout& b)
{
    return a.bitDepth == b.bitDepth && a.colourType == b.colourType && a.transparency == b.transparency && a.interlace == b.interlace;
}

std::ostream& operator<<(std::ostream& out, const Layout& layout)
{
    return out << layout.bitDepth << "-bit colour type " << layout.colourType << (layout.transparency ? " with tRNS" : "")
               << (layout.interlace ? " interlaced" : "");
}

// The reader takes the file and gives QtGui's image; ReadPicture then gives
// QtGui's picture.
void ExpectTakenAsQtGuiReadsIt(const std::string& png)
{
    const QImage qt = DecodeWithQt(BytesOf(png));
    ASSERT_FALSE(qt.isNull()) << "QtGui does not read the file";
    const PngReader::Reading reading = PngReader::Decode(BytesOf(png));
    ASSERT_EQ(reading.path, PngReader::Path::WholeStream) << reading.cause;
    EXPECT_TRUE(SameImage(reading.image, qt));
    const auto picture = ReadPicture(BytesOf(png));
    ASSERT_TRUE(picture);
    EXPECT_TRUE(SameImage(picture->Image().image, ReadWithQt(BytesOf(png))->Image().image));
}

// Rows of random bytes, each behind its filter type byte: the types taken in
// turn, or all the given one.
std::string RandomRows(std::size_t rowBytes, int height, unsigned seed, int onlyFilter = -1)
{
    std::mt19937 random(seed);
    std::string rows;
    for (int y = 0; y < height; ++y) {
        rows += static_cast<char>(onlyFilter >= 0 ? onlyFilter : y % 5);
        for (std::size_t i = 0; i < rowBytes; ++i)
            rows += static_cast<char>(random());
    }
    return rows;
}

// A tRNS sample or colour component: two big-endian bytes.
std::string Sample(unsigned value)
{
    return { static_cast<char>(value >> 8), static_cast<char>(value) };
}

std::string PaletteOf(int entries)
{
    std::string palette;
    for (int i = 0; i < entries; ++i)
        palette += { static_cast<char>(i * 40), static_cast<char>(255 - i * 20), static_cast<char>(i * i) };
    return palette;
}

std::string FileOf(PngTestChunk header, const std::string& rows, std::vector<PngTestChunk> beforeData = {})
{
    std::vector<PngTestChunk> chunks { std::move(header) };
    chunks.insert(chunks.end(), beforeData.begin(), beforeData.end());
    chunks.push_back({ "IDAT", Deflated(rows) });
    chunks.push_back({ "IEND", "" });
    return PngOf(chunks);
}

} // namespace

TEST(PngReader, TakesEveryLayoutItKnowsAsImageMagickWritesIt)
{
    const ImageMagickPngs imageMagick;
    const struct {
        const char* name;
        std::string options;
        const char* format;
        Layout layout;
    } cases[] = {
        { "grey, 1 bit", "-colorspace Gray -threshold 50% -define png:bit-depth=1", "PNG", { 1, 0, false, 0 } },
        { "grey, 2 bits", "-colorspace Gray -depth 2 -define png:color-type=0 -define png:bit-depth=2", "PNG", { 2, 0, false, 0 } },
        { "grey, 4 bits", "-colorspace Gray -depth 4 -define png:color-type=0 -define png:bit-depth=4", "PNG", { 4, 0, false, 0 } },
        { "grey, 8 bits", "-colorspace Gray -depth 8 -define png:color-type=0", "PNG", { 8, 0, false, 0 } },
        { "palette of 2, 1 bit", "-colors 2 -define png:color-type=3 -define png:bit-depth=1", "PNG", { 1, 3, false, 0 } },
        { "palette of 3, 2 bits", "-colors 3 -define png:color-type=3 -define png:bit-depth=2", "PNG", { 2, 3, false, 0 } },
        { "palette of 13, 4 bits", "-colors 13 -define png:color-type=3 -define png:bit-depth=4", "PNG", { 4, 3, false, 0 } },
        { "palette of 2, 8 bits", "-colors 2", "PNG8", { 8, 3, false, 0 } },
        { "palette of 200, 8 bits", "-colors 200", "PNG8", { 8, 3, false, 0 } },
        { "palette with tRNS", "-depth 8 -alpha set -channel A -fx 'i<10&&j<10?0:1' +channel", "PNG8", { 8, 3, true, 0 } },
        { "RGB", "-depth 8 -define png:color-type=2", "PNG", { 8, 2, false, 0 } },
        { "RGB with a tRNS colour", "-depth 8 -fill 'rgb(1,2,3)' -draw 'rectangle 0,0 5,5' -transparent 'rgb(1,2,3)'", "PNG24", { 8, 2, true, 0 } },
        { "grey and alpha", "-colorspace Gray -alpha set -channel A -fx 'i/w' +channel -depth 8 -define png:color-type=4", "PNG", { 8, 4, false, 0 } },
        { "RGBA", "-alpha set -channel A -fx 'i/w' +channel -depth 8 -define png:color-type=6", "PNG", { 8, 6, false, 0 } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // -strip leaves out the colour chunks and texts that QtGui would
        // put into the image.
        const std::string png = imageMagick.Write(c.options + " -strip", c.format);
        ASSERT_EQ(LayoutOf(png), c.layout);
        ExpectTakenAsQtGuiReadsIt(png);
    }
}

TEST(PngReader, LeavesToQtGuiWhatItsImageWouldCarryMoreOrWhatIsLaidOutOtherwise)
{
    const ImageMagickPngs imageMagick;
    const std::string rgb = RandomRows(6, 1, 1, 0);
    const struct {
        const char* name;
        std::string png;
    } cases[] = {
        { "ImageMagick's colour chunks and texts", imageMagick.Write("-depth 8") },
        { "palette with ImageMagick's chunks", imageMagick.Write("-colors 13"), },
        { "grey, 16 bits", imageMagick.Write("-colorspace Gray -depth 16 -define png:color-type=0 -strip") },
        { "RGB, 16 bits", imageMagick.Write("-depth 16 -define png:color-type=2 -strip") },
        { "grey and alpha, 16 bits", imageMagick.Write("-colorspace Gray -alpha set -channel A -fx 'i/w' +channel -depth 16 -define png:color-type=4 -strip") },
        { "RGBA, 16 bits", imageMagick.Write("-alpha set -channel A -fx 'i/w' +channel -depth 16 -define png:color-type=6 -strip") },
        { "interlaced RGB", imageMagick.Write("-depth 8 -interlace PNG -strip") },
        { "interlaced palette", imageMagick.Write("-colors 13 -interlace PNG -strip", "PNG8") },
        { "interlaced grey, 2 bits", imageMagick.Write("-colorspace Gray -depth 2 -define png:color-type=0 -define png:bit-depth=2 -interlace PNG -strip") },
        { "interlaced RGBA", imageMagick.Write("-alpha set -channel A -fx 'i/w' +channel -depth 8 -interlace PNG -strip") },
        { "grey with tRNS", FileOf(HeaderChunk(2, 1, 8, 0), std::string("\0\7\11", 3), { { "tRNS", Sample(7) } }) },
        { "RGB with a tRNS sample beyond 8 bits", FileOf(HeaderChunk(2, 1, 8, 2), rgb, { { "tRNS", Sample(0x101) + Sample(2) + Sample(3) } }) },
        { "palette longer than 1 bit indexes", FileOf(HeaderChunk(8, 1, 1, 3), std::string("\0\x5a", 2), { { "PLTE", PaletteOf(3) } }) },
        { "tRNS longer than the palette", FileOf(HeaderChunk(3, 1, 8, 3), std::string("\0\0\1\2", 4), { { "PLTE", PaletteOf(3) }, { "tRNS", "\1\2\3\4" } }) },
        { "sRGB", FileOf(HeaderChunk(2, 1, 8, 2), rgb, { { "sRGB", std::string(1, '\0') } }) },
        { "gAMA", FileOf(HeaderChunk(2, 1, 8, 2), rgb, { { "gAMA", BigEndian32(45455) } }) },
        { "pHYs", FileOf(HeaderChunk(2, 1, 8, 2), rgb, { { "pHYs", BigEndian32(5000) + BigEndian32(6000) + "\1" } }) },
        { "tEXt", FileOf(HeaderChunk(2, 1, 8, 2), rgb, { { "tEXt", std::string("Title\0hello", 11) } }) },
        { "a private chunk", FileOf(HeaderChunk(2, 1, 8, 2), rgb, { { "prVT", "abc" } }) },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(DecodeWithQt(BytesOf(c.png)).isNull()) << "QtGui does not read the file";
        EXPECT_EQ(PngReader::Decode(BytesOf(c.png)).path, PngReader::Path::LeftToQt);
        ExpectReadAsQtGuiReadsIt(c.png);
    }
}

// Where QtGui's image follows rules of its own: indices beyond the palette
// read as 0, except in 1-bit pictures; a 1-bit palette of one colour keeps
// QtGui's second colour; a short tRNS leaves the later colours opaque.
TEST(PngReader, MatchesQtGuiAtTheEdgesOfPalettesAndTransparency)
{
    const std::string rgb = RandomRows(3 * 5, 4, 2);
    const struct {
        const char* name;
        std::string png;
    } cases[] = {
        { "2-bit index beyond the palette", FileOf(HeaderChunk(4, 1, 2, 3), std::string("\0\x1b", 2), { { "PLTE", PaletteOf(3) } }) },
        { "8-bit index beyond the palette", FileOf(HeaderChunk(4, 1, 8, 3), std::string("\0\0\1\2\xc8", 5), { { "PLTE", PaletteOf(3) } }) },
        { "1-bit palette of one colour", FileOf(HeaderChunk(8, 1, 1, 3), std::string("\0\xb1", 2), { { "PLTE", PaletteOf(1) } }) },
        { "1-bit palette with tRNS", FileOf(HeaderChunk(8, 1, 1, 3), std::string("\0\xb1", 2), { { "PLTE", PaletteOf(2) }, { "tRNS", "\7" } }) },
        { "tRNS shorter than the palette", FileOf(HeaderChunk(3, 1, 8, 3), std::string("\0\0\1\2", 4), { { "PLTE", PaletteOf(3) }, { "tRNS", std::string("\0\x80", 2) } }) },
        { "RGB with a tRNS colour", FileOf(HeaderChunk(5, 4, 8, 2), rgb, { { "tRNS", Sample(static_cast<std::uint8_t>(rgb[1])) + Sample(static_cast<std::uint8_t>(rgb[2])) + Sample(static_cast<std::uint8_t>(rgb[3])) } }) },
        { "image data in several chunks, one empty",
          PngOf({ HeaderChunk(5, 4, 8, 2), { "IDAT", Deflated(rgb).substr(0, 7) }, { "IDAT", "" }, { "IDAT", Deflated(rgb).substr(7) }, { "IEND", "" } }) },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectTakenAsQtGuiReadsIt(c.png);
    }
}

TEST(PngReader, UndoesEveryFilterTypeInEveryPixelSize)
{
    const struct {
        const char* name;
        PngTestChunk header;
        std::size_t rowBytes;
        std::vector<PngTestChunk> beforeData;
    } cases[] = {
        { "grey, 2 bits", HeaderChunk(23, 11, 2, 0), 6, {} },
        { "palette, 8 bits", HeaderChunk(23, 11, 8, 3), 23, { { "PLTE", PaletteOf(256) } } },
        { "grey and alpha", HeaderChunk(23, 11, 8, 4), 46, {} },
        { "RGB", HeaderChunk(23, 11, 8, 2), 69, {} },
        { "RGBA", HeaderChunk(23, 11, 8, 6), 92, {} },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectTakenAsQtGuiReadsIt(FileOf(c.header, RandomRows(c.rowBytes, 11, 3), c.beforeData));
    }
}

TEST(PngReader, ReadsTheFixturesAsQtGuiDoes)
{
    for (const char* fixture : { PH_TEST_FIXTURES_DIR "/capture.png", PH_TEST_BUNDLE_DIR "/Resources/twlogo.png" }) {
        SCOPED_TRACE(fixture);
        ExpectTakenAsQtGuiReadsIt(ReadFile(fixture));
    }
}

// A file cut short in its image data is refused; QtGui reads a file whose
// end chunk is cut off. A changed byte must be refused where QtGui refuses it
// and read as QtGui reads it elsewhere, with the chunk's CRC left (QtGui
// skips an ancillary chunk whose CRC fails) and made to hold again (the
// change then reaches the image data or the header).
TEST(PngReader, RefusesTruncatedAndCorruptFilesWhereQtGuiRefusesThem)
{
    const std::string files[] = {
        FileOf(HeaderChunk(7, 6, 8, 2), RandomRows(21, 6, 4), { { "tRNS", Sample(9) + Sample(9) + Sample(9) } }),
        FileOf(HeaderChunk(9, 5, 2, 3), RandomRows(3, 5, 5), { { "PLTE", PaletteOf(4) }, { "tRNS", "\1\2" } }),
    };
    for (const std::string& file : files) {
        const std::size_t endChunkAt = file.size() - ChunkBytes({ "IEND", "" }).size();
        for (std::size_t length = 0; length < file.size(); ++length) {
            SCOPED_TRACE("cut at " + std::to_string(length));
            const std::string truncated = file.substr(0, length);
            ExpectReadAsQtGuiReadsIt(truncated);
            if (length < endChunkAt) {
                EXPECT_FALSE(ReadPicture(BytesOf(truncated)));
            }
        }
        int refused = 0;
        int read = 0;
        for (std::size_t at = PngSignature.size(); at < file.size(); ++at) {
            for (const bool crcHolds : { false, true }) {
                SCOPED_TRACE("byte " + std::to_string(at) + (crcHolds ? ", CRC holding" : ""));
                std::string corrupt = file;
                corrupt[at] = static_cast<char>(corrupt[at] ^ 0x21);
                if (crcHolds)
                    corrupt = PngOf(ChunksOf(corrupt));
                ExpectReadAsQtGuiReadsIt(corrupt);
                ++(ReadWithQt(BytesOf(corrupt)) ? read : refused);
            }
        }
        EXPECT_GT(refused, 0);
        EXPECT_GT(read, 0);
    }
}
