// Other programs judge the PICT codec. ImageMagick and GraphicsMagick must
// read every file that PictWriter writes with its size and exact pixels,
// above all at the widths at which readers' rules on a record's rows part.
// And PictReader must read the files that these programs and netpbm's
// ppmtopict write.

#include "tests/support/CommandOutput.h"
#include "tests/support/PatternPicture.h"
#include "tests/support/Pixels.h"
#include "tests/support/TempFolder.h"

#include "platform/graphics/Picture.h"
#include "platform/graphics/PictureImage.h"
#include "platform/graphics/codecs/PictReader.h"
#include "platform/graphics/codecs/PictWriter.h"

#include <gtest/gtest.h>

namespace {

using Bytes = std::vector<std::uint8_t>;

struct Program {
    const char* name;
    std::string convert;
    std::string identify;
};

const Program Programs[] = {{"ImageMagick", "convert", "identify"},
                            {"GraphicsMagick", "gm convert", "gm identify"}};

std::string Quoted(const std::filesystem::path& file)
{
    return "'" + file.string() + "'";
}

// The file's width and height as the program reads them.
std::string SizeOf(const Program& program, const std::filesystem::path& file)
{
    std::string size = Output(program.identify + " -format '%wx%h' " + Quoted(file) + " 2>&1");
    if (!size.empty() && size.back() == '\n')
        size.pop_back();
    return size;
}

// The file's pixels as the program reads them: red, green and blue bytes.
std::string PixelsOf(const Program& program, const std::filesystem::path& file)
{
    return Output(program.convert + " " + Quoted(file) + " -depth 8 rgb:- 2>/dev/null");
}

std::string SizeText(int width, int height)
{
    return std::to_string(width) + "x" + std::to_string(height);
}

// A picture of at most 256 colours, as an indexed format holds: runs of one
// colour in its right half, a new colour at each pixel in its left half.
Ref<Picture> FewColoursPicture(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int step = x < width / 2 ? x * 7 : x / 16 * 16;
            image.setPixel(x, y, qRgb(step % 128 * 2, y % 2 ? 60 : 180, 80));
        }
    }
    return PictureFromImage(image);
}

void WritePpm(const std::filesystem::path& file, const Picture& picture)
{
    WriteFile(file, "P6\n" + std::to_string(picture.Width()) + " " + std::to_string(picture.Height()) + "\n255\n" +
                        RgbBytes(picture));
}

// What PictReader makes of a file, with the cause when it refuses it.
PictReader::Reading ReadPict(const std::filesystem::path& file)
{
    const std::string content = ReadFile(file);
    return PictReader::Decode(Bytes(content.begin(), content.end()));
}

}

TEST(PictOtherPrograms, ReadOurFilesWithTheirSizeAndExactPixelsAtEveryWidth)
{
    TempFolder temp;
    const auto file = temp / "shot.pct";
    // Below three pixels, in several bands; 49 to 66 pixels, where readers
    // disagree on a row's coded size; rows of about 200 and 250 pixels; the
    // widest record and beyond.
    std::vector<std::pair<int, int>> sizes = {{1, 300}, {2, 129}};
    for (int width = 49; width <= 66; ++width)
        sizes.emplace_back(width, 3);
    for (int width : {3, 8, 48, 67, 202, 220, 250, 251, 300, 4095, 4096, 4100})
        sizes.emplace_back(width, 3);
    for (auto [width, height] : sizes) {
        const auto picture = PatternPicture(width, height);
        Bytes bytes;
        ASSERT_TRUE(PictWriter().Write(*picture, bytes));
        WriteFile(file, std::string(bytes.begin(), bytes.end()));
        for (const Program& program : Programs) {
            EXPECT_EQ(SizeOf(program, file), SizeText(width, height)) << program.name;
            EXPECT_TRUE(PixelsOf(program, file) == RgbBytes(*picture)) << program.name << ", " << SizeText(width, height);
        }
    }
}

// ppmtopict gives a row its coded size in two bytes from 201 bytes on; the
// size of the row says so only from 251 bytes on.
TEST(PictOtherPrograms, OurReaderReadsPpmtopictFilesExactly)
{
    TempFolder temp;
    for (int width : {8, 200, 201, 202, 220, 250, 251, 300}) {
        const auto picture = FewColoursPicture(width, 5);
        WritePpm(temp / "source.ppm", *picture);
        Output("ppmtopict " + Quoted(temp / "source.ppm") + " > " + Quoted(temp / "theirs.pct") + " 2>/dev/null");
        const auto reading = ReadPict(temp / "theirs.pct");
        ASSERT_TRUE(reading.picture) << width << ": " << reading.cause;
        EXPECT_EQ(reading.picture->Width(), width);
        EXPECT_TRUE(RgbBytes(*reading.picture) == RgbBytes(*picture)) << width;
    }
}

TEST(PictOtherPrograms, OurReaderReadsTheirPictFilesExactly)
{
    TempFolder temp;
    for (int width : {3, 50, 64, 220, 300}) {
        for (const auto& picture : {PatternPicture(width, 4), FewColoursPicture(width, 4)}) {
            WritePpm(temp / "source.ppm", *picture);
            for (const Program& program : Programs) {
                Output(program.convert + " " + Quoted(temp / "source.ppm") + " " + Quoted(temp / "theirs.pct"));
                const auto reading = ReadPict(temp / "theirs.pct");
                ASSERT_TRUE(reading.picture) << program.name << ", " << width << ": " << reading.cause;
                EXPECT_TRUE(RgbBytes(*reading.picture) == RgbBytes(*picture)) << program.name << ", " << width;
            }
        }
    }
}

// ImageMagick packs a record's rows even where they hold fewer than 8 bytes,
// which QuickDraw leaves unpacked: indexed rows below 8 pixels, and the
// 4-byte rows of a picture one pixel wide. Its own reader takes such rows as
// unpacked, so the judge is the picture that it wrote, as it gives it in
// rgb: form; where its rows are long enough for its reader to agree, that is
// what it reads back from its file too. -depth 8 keeps the colour table to
// the 8-bit colours that both give.
TEST(PictOtherPrograms, OurReaderReadsImageMagicksNarrowFilesExactly)
{
    TempFolder temp;
    const struct {
        const char* kind;
        const char* options;
    } kinds[] = {
        {"direct colours", "-depth 8"},
        {"a colour table of every colour", "-type Palette -depth 8"},
        {"16 colours", "-colors 16 -depth 8"},
    };
    for (int width : {1, 2, 3, 4, 5, 6, 7, 8, 9, 12}) {
        WritePpm(temp / "source.ppm", *PatternPicture(width, 3));
        for (const auto& kind : kinds) {
            const std::string written = "convert " + Quoted(temp / "source.ppm") + " " + kind.options;
            Output(written + " " + Quoted(temp / "theirs.pct"));
            const std::string theirPixels = Output(written + " rgb:-");
            const auto reading = ReadPict(temp / "theirs.pct");
            EXPECT_TRUE(reading.picture) << width << ", " << kind.kind << ": " << reading.cause;
            if (!reading.picture)
                continue;
            EXPECT_TRUE(RgbBytes(*reading.picture) == theirPixels) << width << ", " << kind.kind;
            if (width >= 8) {
                EXPECT_TRUE(PixelsOf(Programs[0], temp / "theirs.pct") == theirPixels) << width << ", " << kind.kind;
            }
        }
    }
}
