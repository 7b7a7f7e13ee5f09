/*
 * Checks FolderItem's picture files against QtGui's own encodings and a fixture: OpenAsPicture
 * reads by content whatever the name, and gives nil for anything short of a whole picture;
 * SaveAsPicture and SaveAsJPEG write files that read back. Failed or refused saves must leave the
 * old content, and every save must leave no extra entry in the folder, which FileCount checks.
 */
#include "tests/support/FileSizeLimit.h"
#include "tests/support/HeadlessTest.h"
#include "tests/support/Pixels.h"
#include "tests/support/RecordingShellRunner.h"
#include "tests/support/TempFolder.h"

#include "platform/files/FolderItem.h"
#include "platform/graphics/Graphics.h"
#include "platform/graphics/Picture.h"
#include "platform/graphics/PictureImage.h"

#include <QBuffer>
#include <QImageWriter>

namespace fs = std::filesystem;

namespace {

using PictureFileTest = HeadlessTest;

// A picture with colour blocks large enough to survive JPEG unchanged in
// their middles.
Ref<Picture> BlockPicture(int width, int height)
{
    // The other two quarters keep the new picture's background, which the JPEG test expects to
    // read back as white.
    auto picture = NewPicture(width, height, 32);
    auto g = picture->Graphics();
    g->SetForeColor(RGB(200, 30, 40));
    g->FillRect(0, 0, width / 2, height / 2);
    g->SetForeColor(RGB(20, 90, 220));
    g->FillRect(width / 2, height / 2, width - width / 2, height - height / 2);
    return picture;
}

std::string Encoded(const Picture& picture, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The format name alone picks the encoding, so the bytes can be stored under any file name, as
    // the first test does with swapped extensions.
    QImageWriter(&buffer, format).write(picture.Image().image);
    return bytes.toStdString();
}

// JPEG moves colours a little.
void ExpectClose(Color actual, Color expected, const std::string& where)
{
    // A tolerance of 4 per channel allows JPEG's small shifts while still telling red, blue and
    // white apart.
    EXPECT_NEAR(actual.Red(), expected.Red(), 4) << where;
    EXPECT_NEAR(actual.Green(), expected.Green(), 4) << where;
    EXPECT_NEAR(actual.Blue(), expected.Blue(), 4) << where;
}

Ref<FolderItem> ItemIn(const TempFolder& temp, const std::string& name)
{
    return GetFolderItem((temp / name).string());
}

std::size_t FileCount(const fs::path& folder)
{
    // Counts every entry, folders included, so a leftover temporary file or created folder shows
    // up as an extra entry.
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

}

TEST_F(PictureFileTest, OpenAsPictureReadsByContentNotByName)
{
    TempFolder temp;
    const auto picture = BlockPicture(40, 20);
    // Each name claims a different format from its content, and "capture" has no extension at all.
    WriteFile(temp / "png.jpg", Encoded(*picture, "png"));
    WriteFile(temp / "jpeg.png", Encoded(*picture, "jpeg"));
    ASSERT_TRUE(ItemIn(temp, "pict.txt")->SaveAsPicture(picture, 0));
    WriteFile(temp / "capture", ReadFile(FixtureCapturePath()));
    for (const char* name : {"png.jpg", "jpeg.png", "pict.txt"}) {
        const auto read = ItemIn(temp, name)->OpenAsPicture();
        ASSERT_TRUE(read) << name;
        EXPECT_EQ(read->Width(), 40) << name;
        EXPECT_EQ(read->Height(), 20) << name;
        // In a 40x20 picture the red block covers x below 20 and y below 10, so (5, 5) is red in
        // every format.
        ExpectClose(PixelAt(*read, 5, 5), RGB(200, 30, 40), name);
    }
    const auto capture = ItemIn(temp, "capture")->OpenAsPicture();
    ASSERT_TRUE(capture);
    EXPECT_EQ(capture->Width(), 8);
    EXPECT_EQ(PixelAt(*capture, 0, 0), RGB(200, 30, 40));
}

TEST_F(PictureFileTest, OpenAsPictureGivesNilForWhatIsNoWholePicture)
{
    TempFolder temp;
    const auto picture = BlockPicture(64, 48);
    const std::string png = Encoded(*picture, "png");
    const std::string jpeg = Encoded(*picture, "jpeg");
    ASSERT_TRUE(ItemIn(temp, "whole.pct")->SaveAsPicture(picture, 0));
    const std::string wholePict = ReadFile(temp / "whole.pct");
    std::string lyingPict = wholePict;
    // After the 512-byte header, the 2-byte size and the frame's top and left, byte 518 is the
    // high byte of the frame's bottom; 0x7F there makes it at least 32512.
    lyingPict[514 + 4] = 0x7F; // the frame claims 32000-odd rows

    // A folder whose name looks like a picture must be refused, not opened.
    fs::create_directory(temp / "folder.png");
    const struct {
        const char* name;
        std::optional<std::string> content; // nothing: no file at all
    } cases[] = {
        {"missing.png", std::nullopt},
        {"empty.png", ""},
        {"truncated.png", png.substr(0, png.size() / 2)},
        {"truncated.jpg", jpeg.substr(0, jpeg.size() - 60)},
        {"text.jpg", "This is no picture at all.\n"},
        {"truncated.pct", wholePict.substr(0, wholePict.size() - 40)},
        {"lying.pct", lyingPict},
        {"folder.png", std::nullopt},
    };
    for (const auto& c : cases) {
        // Entries without content get no file: "missing.png" stays absent and "folder.png" is the
        // folder made above.
        if (c.content)
            WriteFile(temp / c.name, *c.content);
        EXPECT_FALSE(ItemIn(temp, c.name)->OpenAsPicture()) << c.name;
    }
}

TEST_F(PictureFileTest, SaveAsPictureWritesAPictThatReadsBackExactly)
{
    TempFolder temp;
    // The larger old file lets the size check below show it was replaced whole, not overwritten in
    // place with its tail left.
    WriteFile(temp / "screen1.pct", std::string(100000, 'x'));
    const auto picture = BlockPicture(50, 30);
    picture->Graphics()->SetForeColor(RGB(1, 2, 3));
    // The bottom row gets a colour other than the block colours, so an exact read-back must keep
    // it, checked at (10, 29).
    picture->Graphics()->DrawLine(0, 29, 50, 29);
    const auto file = ItemIn(temp, "screen1.pct");
    const Result saved = file->SaveAsPicture(picture, 0);
    EXPECT_TRUE(saved) << saved.cause();
    EXPECT_LT(fs::file_size(temp / "screen1.pct"), 100000u);
    const auto read = file->OpenAsPicture();
    ASSERT_TRUE(read);
    // The points cover both corners of the blocks, both sides of their meeting point at (25, 15),
    // and the drawn last row.
    for (auto [x, y] : {std::pair{0, 0}, {24, 14}, {25, 15}, {49, 28}, {10, 29}})
        EXPECT_EQ(PixelAt(*read, x, y), PixelAt(*picture, x, y)) << x << "," << y;
    // Only the saved file remains, so saving left no temporary file behind.
    EXPECT_EQ(FileCount(temp.Path()), 1u);
}

TEST_F(PictureFileTest, SaveAsJPEGWritesAJpegThatReadsBackClose)
{
    TempFolder temp;
    const auto picture = BlockPicture(64, 48);
    const auto file = ItemIn(temp, "screen1.JPG");
    EXPECT_TRUE(file->SaveAsJPEG(picture));
    const std::string bytes = ReadFile(temp / "screen1.JPG");
    ASSERT_GE(bytes.size(), 3u);
    // A JPEG file starts with the marker bytes FF D8 followed by another FF.
    EXPECT_EQ(bytes.substr(0, 3), "\xFF\xD8\xFF");
    const auto read = file->OpenAsPicture();
    ASSERT_TRUE(read);
    EXPECT_EQ(read->Width(), 64);
    EXPECT_EQ(read->Height(), 48);
    ExpectClose(PixelAt(*read, 8, 8), RGB(200, 30, 40), "red block");
    ExpectClose(PixelAt(*read, 56, 40), RGB(20, 90, 220), "blue block");
    // (56, 8) lies in the top-right quarter, which neither block covers.
    ExpectClose(PixelAt(*read, 56, 8), RGB(255, 255, 255), "white");
}

TEST_F(PictureFileTest, AFailedPictureWriteLeavesTheOldContentWhole)
{
    TempFolder temp;
    const std::string old = ReadFile(FixtureCapturePath());
    WriteFile(temp / "screen1.pct", old);
    WriteFile(temp / "screen1.jpg", old);
    const auto picture = BlockPicture(300, 200);
    Result pict = Result::Success();
    Result jpeg = Result::Success();
    {
        // A 300x200 picture cannot fit in 1000 bytes, so both saves fail; the limit ends at the
        // closing brace, before the old content is read back.
        FileSizeLimit disk(1000);
        pict = ItemIn(temp, "screen1.pct")->SaveAsPicture(picture, 0);
        jpeg = ItemIn(temp, "screen1.jpg")->SaveAsJPEG(picture);
    }
    EXPECT_FALSE(pict);
    EXPECT_FALSE(jpeg);
    EXPECT_EQ(ReadFile(temp / "screen1.pct"), old);
    EXPECT_EQ(ReadFile(temp / "screen1.jpg"), old);
    EXPECT_EQ(FileCount(temp.Path()), 2u);
}

TEST_F(PictureFileTest, PictureWritesReportWhatTheyCannotDo)
{
    TempFolder temp;
    const auto picture = BlockPicture(4, 4);
    WriteFile(temp / "kept.pct", "old");
    // A nonzero second argument and null pictures are all refused, and none of them may touch
    // kept.pct.
    EXPECT_FALSE(ItemIn(temp, "kept.pct")->SaveAsPicture(picture, 1));
    EXPECT_FALSE(ItemIn(temp, "kept.pct")->SaveAsPicture(nullptr, 0));
    EXPECT_FALSE(ItemIn(temp, "kept.pct")->SaveAsJPEG(nullptr));
    EXPECT_EQ(ReadFile(temp / "kept.pct"), "old");
    // The parent folder does not exist; the count of one below shows the saves neither wrote the
    // file nor created the folder.
    const auto orphan = std::make_shared<FolderItem>(temp / "missing" / "screen1.pct");
    EXPECT_FALSE(orphan->SaveAsPicture(picture, 0));
    EXPECT_FALSE(orphan->SaveAsJPEG(picture));
    EXPECT_EQ(FileCount(temp.Path()), 1u);
}
