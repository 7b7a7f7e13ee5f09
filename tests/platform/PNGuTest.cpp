/*
 * Tests PNGu::SavePicture. It must replace an existing file with a PNG that reads back pixel for
 * pixel, and record a gamma only when that gamma is above zero. The pixel data must be packed with
 * a fast zlib level and transparency must be kept. It must return false, writing nothing, for a
 * null file, a null picture or a path it cannot write. Chunk walks a saved PNG's chunks so the
 * tests can inspect the raw file.
 */
#include "tests/support/HeadlessTest.h"
#include "tests/support/Pixels.h"
#include "tests/support/TempFolder.h"

#include "platform/files/FolderItem.h"
#include "platform/graphics/Graphics.h"
#include "platform/graphics/Picture.h"
#include "platform/graphics/PictureImage.h"
#include "platform/plugins/PNGu.h"

namespace fs = std::filesystem;

namespace {

using PNGuTest = HeadlessTest;

// FillRect colours (3,2) and leaves (8,2) white, the first column past the 5-pixel width, as the
// save test checks.
Ref<Picture> SamplePicture()
{
    auto picture = NewPicture(20, 10, 32);
    picture->Graphics()->SetForeColor(RGB(12, 34, 56));
    picture->Graphics()->FillRect(3, 2, 5, 4);
    return picture;
}

// The data of the file's first chunk of that type, if it has one.
std::optional<std::string> Chunk(const std::string& png, const std::string& type)
{
    // The scan skips the 8-byte signature. Each chunk is a 4-byte big-endian length, a 4-byte
    // type, the data and a 4-byte CRC, so the next chunk starts 12 + length bytes on; for example,
    // a 13-byte chunk at 8 is followed by one at 33. The loop stops once a chunk's fixed 12 bytes
    // no longer fit.
    std::size_t at = 8;
    while (at + 12 <= png.size()) {
        const auto length = static_cast<std::size_t>((static_cast<unsigned char>(png[at]) << 24) |
                                                     (static_cast<unsigned char>(png[at + 1]) << 16) |
                                                     (static_cast<unsigned char>(png[at + 2]) << 8) |
                                                     static_cast<unsigned char>(png[at + 3]));
        // substr clips the data at the end of the string if the length claims more than remains.
        if (png.compare(at + 4, 4, type) == 0)
            return png.substr(at + 8, length);
        at += 12 + length;
    }
    return std::nullopt;
}

}

TEST_F(PNGuTest, SavePictureReplacesTheContentWithAPngAndSaysSo)
{
    TempFolder temp;
    // 50000 bytes that are not a PNG stand in the way, so the signature check and the read-back
    // show that the save replaced them.
    WriteFile(temp / "screen1.png", std::string(50000, 'x'));
    const auto file = GetFolderItem((temp / "screen1.png").string());
    const auto picture = SamplePicture();
    EXPECT_TRUE(PNGu::SavePicture(file, picture, 0.0f));
    const std::string png = ReadFile(temp / "screen1.png");
    EXPECT_EQ(png.substr(0, 8), "\x89PNG\r\n\x1A\n");
    const auto read = file->OpenAsPicture();
    ASSERT_TRUE(read);
    EXPECT_EQ(read->Width(), 20);
    EXPECT_EQ(PixelAt(*read, 3, 2), RGB(12, 34, 56));
    EXPECT_EQ(PixelAt(*read, 8, 2), RGB(255, 255, 255));
}

TEST_F(PNGuTest, OnlyAGammaAboveZeroIsRecorded)
{
    TempFolder temp;
    const auto file = GetFolderItem((temp / "g.png").string());
    const struct {
        float gamma;
        std::optional<std::string> chunk;
    } cases[] = {
        {-1.0f, std::nullopt},
        {0.0f, std::nullopt},
        {0.45455f, std::string("\x00\x00\xB1\x8F", 4)},
        {1.0f, std::string("\x00\x01\x86\xA0", 4)},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(PNGu::SavePicture(file, SamplePicture(), c.gamma));
        const std::string png = ReadFile(temp / "g.png");
        EXPECT_EQ(Chunk(png, "gAMA"), c.chunk) << c.gamma;
        // The chunk stands before the pixels and the file still decodes.
        if (c.chunk) {
            // find returns the first occurrence, so this checks that gAMA comes before the first
            // IDAT, as PNG requires.
            EXPECT_LT(png.find("gAMA"), png.find("IDAT"));
        }
        EXPECT_TRUE(file->OpenAsPicture()) << c.gamma;
    }
}

// zlib records in the second byte of its stream how hard it worked: 0 in
// the top two bits is one of its fastest levels, 2 its usual level 6.
TEST_F(PNGuTest, PixelsArePackedWithAFastZlibLevel)
{
    TempFolder temp;
    ASSERT_TRUE(PNGu::SavePicture(GetFolderItem((temp / "fast.png").string()), SamplePicture()));
    const auto data = Chunk(ReadFile(temp / "fast.png"), "IDAT");
    ASSERT_TRUE(data);
    ASSERT_GE(data->size(), 2u);
    // Byte 1 of the first IDAT's data is the zlib header's flag byte, and shifting by 6 keeps only
    // its level bits.
    EXPECT_EQ(static_cast<unsigned char>((*data)[1]) >> 6, 0);
}

TEST_F(PNGuTest, TransparencyIsKept)
{
    TempFolder temp;
    const auto file = GetFolderItem((temp / "clear.png").string());
    // A new picture of depth 0 starts out transparent, so an alpha of 0 read back at its centre
    // shows that the alpha survived the save.
    ASSERT_TRUE(PNGu::SavePicture(file, NewPicture(3, 3, 0)));
    const auto read = file->OpenAsPicture();
    ASSERT_TRUE(read);
    EXPECT_EQ(AlphaAt(*read, 1, 1), 0);
}

TEST_F(PNGuTest, SavePictureSaysFalseWhenItCannotWrite)
{
    TempFolder temp;
    fs::create_directory(temp / "folder.png");
    // The four cases are a null file, a null picture, a path that is a folder and a path whose
    // parent is missing. None of them may create a.png or disturb the folder.
    EXPECT_FALSE(PNGu::SavePicture(nullptr, SamplePicture()));
    EXPECT_FALSE(PNGu::SavePicture(GetFolderItem((temp / "a.png").string()), nullptr));
    EXPECT_FALSE(PNGu::SavePicture(GetFolderItem((temp / "folder.png").string()), SamplePicture()));
    EXPECT_FALSE(PNGu::SavePicture(std::make_shared<FolderItem>(temp / "missing" / "a.png"), SamplePicture()));
    EXPECT_FALSE(fs::exists(temp / "a.png"));
    EXPECT_TRUE(fs::is_directory(temp / "folder.png"));
}
