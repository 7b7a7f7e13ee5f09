// ImageMagick is the independent judge of the picture files that the
// framework writes: it must read them with the right size and pixels. And
// the PICT reader must read what ImageMagick writes.

#include "tests/support/CommandOutput.h"
#include "tests/support/HeadlessTest.h"
#include "tests/support/PatternPicture.h"
#include "tests/support/Pixels.h"
#include "tests/support/TempFolder.h"

#include "platform/files/FolderItem.h"
#include "platform/graphics/Graphics.h"
#include "platform/graphics/Picture.h"
#include "platform/graphics/PictureImage.h"
#include "platform/plugins/PNGu.h"

namespace {

using ImageMagickTest = HeadlessTest;

// Runs ImageMagick's identify for the format name and size, such as "PICT 2x3". Its error output
// is merged in, so a failure shows in the compared text.
std::string Identify(const std::filesystem::path& file)
{
    return Output("identify -format '%m %wx%h' '" + file.string() + "' 2>&1");
}

// The file's pixels as ImageMagick reads them: red, green and blue bytes.
std::string PixelsOf(const std::filesystem::path& file)
{
    // Error output is discarded, so only pixel bytes reach the comparison.
    return Output("convert '" + file.string() + "' -depth 8 rgb:- 2>/dev/null");
}

// Smooth enough that JPEG keeps every pixel close.
Ref<Picture> GradientPicture(int width, int height)
{
    // Red rises along x and green along y in integer steps; for example, x * 255 / width is 252 at
    // the last of 120 columns. Blue stays 128.
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(x * 255 / width, y * 255 / height, 128));
    }
    return PictureFromImage(image);
}

}

TEST_F(ImageMagickTest, ReadsOurPictFilesWithTheirSizeAndPixels)
{
    TempFolder temp;
    const std::pair<int, int> sizes[] = {{1, 1}, {2, 3}, {64, 5}, {97, 41}, {4100, 2}};
    // Each size overwrites the same shot.pct. Each is checked by identify's size and byte for byte
    // against the picture's own RGB bytes.
    for (auto [width, height] : sizes) {
        const auto file = GetFolderItem((temp / "shot.pct").string());
        const auto picture = PatternPicture(width, height);
        ASSERT_TRUE(file->SaveAsPicture(picture, 0));
        EXPECT_EQ(Identify(file->Path()), "PICT " + std::to_string(width) + "x" + std::to_string(height));
        EXPECT_TRUE(PixelsOf(file->Path()) == RgbBytes(*picture)) << width << "x" << height;
    }
}

TEST_F(ImageMagickTest, ReadsOurJpegFilesWithTheirSizeAndClosePixels)
{
    TempFolder temp;
    const auto file = GetFolderItem((temp / "shot.jpg").string());
    const auto picture = GradientPicture(120, 80);
    ASSERT_TRUE(file->SaveAsJPEG(picture));
    EXPECT_EQ(Identify(file->Path()), "JPEG 120x80");
    // identify reports the JPEG quality the file was written at.
    EXPECT_EQ(Output("identify -format '%Q' '" + file->Path().string() + "'"), "90");
    const std::string read = PixelsOf(file->Path());
    const std::string expected = RgbBytes(*picture);
    ASSERT_EQ(read.size(), expected.size());
    // Tracks the largest difference in any one channel byte; JPEG is lossy, so up to 8 is allowed.
    int worst = 0;
    for (std::size_t i = 0; i < read.size(); ++i)
        worst = std::max(worst, std::abs(static_cast<unsigned char>(read[i]) - static_cast<unsigned char>(expected[i])));
    EXPECT_LE(worst, 8);
}

TEST_F(ImageMagickTest, ReadsOurPngFilesWithTheirSizeExactPixelsAndGamma)
{
    TempFolder temp;
    const auto picture = PatternPicture(90, 33);
    const auto plain = GetFolderItem((temp / "plain.png").string());
    const auto gamma = GetFolderItem((temp / "gamma.png").string());
    // A gamma of -1 writes no gAMA chunk, as the grep count of zero checks below, while 0.45455
    // writes one with that value. The pixels read back the same either way.
    ASSERT_TRUE(PNGu::SavePicture(plain, picture, -1.0f));
    ASSERT_TRUE(PNGu::SavePicture(gamma, picture, 0.45455f));
    for (const auto& file : {plain, gamma}) {
        EXPECT_EQ(Identify(file->Path()), "PNG 90x33");
        EXPECT_TRUE(PixelsOf(file->Path()) == RgbBytes(*picture)) << file->Name();
    }
    // grep -c prints the number of matching lines, here "0" and a newline.
    EXPECT_EQ(Output("identify -verbose '" + plain->Path().string() + "' | grep -c 'png:gAMA'"), "0\n");
    EXPECT_NE(Output("identify -verbose '" + gamma->Path().string() + "' | grep 'png:gAMA'").find("gamma=0.45455"),
              std::string::npos);
}

TEST_F(ImageMagickTest, OurReaderReadsPictFilesThatImageMagickWrites)
{
    TempFolder temp;
    const auto source = GetFolderItem((temp / "source.png").string());
    // Two sources are used: one written by the PNG writer and a few-coloured one made by
    // ImageMagick. ImageMagick converts each to PICT, and OpenAsPicture's pixels must equal
    // ImageMagick's own reading of the PNG.
    ASSERT_TRUE(PNGu::SavePicture(source, PatternPicture(50, 20)));
    // A picture of few colours, which ImageMagick writes with a colour table.
    Output("convert -size 30x12 xc:white -fill red -draw 'rectangle 0,0 9,5' -fill blue -draw 'rectangle 20,6 29,11' '" +
           (temp / "few.png").string() + "'");
    for (const char* name : {"source", "few"}) {
        const auto png = temp / (std::string(name) + ".png");
        const auto pct = temp / (std::string(name) + ".pct");
        Output("convert '" + png.string() + "' '" + pct.string() + "'");
        const auto read = GetFolderItem(pct.string())->OpenAsPicture();
        ASSERT_TRUE(read) << name;
        EXPECT_TRUE(RgbBytes(*read) == PixelsOf(png)) << name;
    }
}
