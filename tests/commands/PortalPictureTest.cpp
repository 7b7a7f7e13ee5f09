/*
 * Checks each step the tool takes with a portal's answer, with no portal or display involved.
 * LocalPathOfUri turns a URI into a path or an error, and IsWholePng judges a run of bytes.
 * PortalPicture::Read joins the two and reads the file. RemoveFrom deletes the file that was read
 * only when it lies in one of the given ScratchFolders and is still that same file. Each picture
 * comes from the tool's own PngEncoder, so what is read can be compared byte for byte with what
 * was written.
 */
#include "platform/commands/screencapture/PngCheck.h"
#include "platform/commands/screencapture/PngEncoder.h"
#include "platform/commands/screencapture/PortalPicture.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

// What the capture tool does with the picture that a desktop portal answers
// with: where the URI points, whether the file is a whole PNG, and when the
// portal's own file may go once the picture is filed.

namespace {

std::vector<std::uint8_t> SmallPng()
{
    const std::vector<std::uint32_t> pixels(6 * 4, 0x336699);
    return PngEncoder().Encode({ pixels.data(), 6, 4, 6 });
}

void WriteBytes(const fs::path& path, const std::vector<std::uint8_t>& bytes)
{
    // Parents are made first, since several scratch cases put the file in folders that do not
    // exist yet, such as request-1 or portal.
    fs::create_directories(path.parent_path());
    WriteFile(path, std::string(bytes.begin(), bytes.end()));
}

} // namespace

TEST(PortalPicture, AFileUriNamesALocalPath)
{
    // An empty host and localhost both mean this machine. Percent escapes decode with upper or
    // lower case hex alike, and %25 gives back a plain percent sign.
    const struct {
        const char* uri;
        const char* path;
    } cases[] = {
        { "file:///tmp/out.png", "/tmp/out.png" },
        { "file://localhost/tmp/out.png", "/tmp/out.png" },
        { "file:///home/u/Pictures/Screenshot%20from%202024.png", "/home/u/Pictures/Screenshot from 2024.png" },
        { "file:///tmp/%C3%A9t%c3%a9.png", "/tmp/\xc3\xa9t\xc3\xa9.png" },
        { "file:///tmp/100%25.png", "/tmp/100%.png" },
    };
    for (const auto& c : cases) {
        const auto path = LocalPathOfUri(c.uri);
        ASSERT_TRUE(path.Ok()) << c.uri << ": " << path.Error();
        EXPECT_EQ(path.Value(), c.path);
    }
}

TEST(PortalPicture, AUriThatNamesNoLocalFileIsRefused)
{
    // These are refused in turn: another scheme, another host, no slashes after file:, nothing
    // after them, a bare path with no scheme, an escape cut short, one without hex digits, one
    // that decodes to a zero byte, and a query part. The message quotes the URI as it was given.
    for (const char* uri : { "https://example.invalid/out.png", "file://otherhost/tmp/out.png", "file:relative.png", "file://",
             "/tmp/out.png", "file:///tmp/a%2", "file:///tmp/a%zz.png", "file:///tmp/a%00.png", "file:///tmp/out.png?x=1" }) {
        const auto path = LocalPathOfUri(uri);
        ASSERT_FALSE(path.Ok()) << uri;
        EXPECT_EQ(path.Error(), std::string("cannot capture the screen: the desktop portal's picture is not a local file: ") + uri);
    }
}

TEST(PortalPicture, OnlyAWholePngPasses)
{
    const std::vector<std::uint8_t> png = SmallPng();
    EXPECT_TRUE(IsWholePng(png));

    // Each cut keeps only a prefix, from nothing through the signature and into the chunks up to
    // one byte short, and every prefix must fail.
    for (std::size_t cut : { std::size_t { 0 }, std::size_t { 8 }, std::size_t { 20 }, png.size() / 2, png.size() - 1 })
        EXPECT_FALSE(IsWholePng(std::span(png).first(cut))) << "cut at " << cut;
    // Flipping bit 0x40 at offset 3 lands inside the eight-byte signature and the others land in
    // the chunks; any single change must be caught.
    for (std::size_t at : { std::size_t { 3 }, std::size_t { 20 }, png.size() / 2, png.size() - 5 }) {
        std::vector<std::uint8_t> damaged = png;
        damaged[at] ^= 0x40;
        EXPECT_FALSE(IsWholePng(damaged)) << "byte " << at << " changed";
    }
    const std::vector<std::uint8_t> jpeg { 0xff, 0xd8, 0xff, 0xe0, 0, 16, 'J', 'F', 'I', 'F', 0, 1, 1, 0, 0, 1, 0, 1, 0, 0, 0xff, 0xd9 };
    EXPECT_FALSE(IsWholePng(jpeg));
}

TEST(PortalPicture, ReadsTheWholeFileAndRefusesWhatIsNoPng)
{
    TempFolder folder;
    const fs::path png = folder / "screen shot.png";
    WriteBytes(png, SmallPng());
    // The space reaches the URI as %20, and the decoded path must name the file on disk.
    auto picture = PortalPicture::Read("file://" + folder.Path().string() + "/screen%20shot.png");
    ASSERT_TRUE(picture.Ok()) << picture.Error();
    EXPECT_EQ(picture.Value().Path(), png.string());
    EXPECT_EQ(picture.Value().TakeBytes(), SmallPng());

    const fs::path text = folder / "notes.png";
    WriteFile(text, "not a picture");
    auto notPng = PortalPicture::Read("file://" + text.string());
    ASSERT_FALSE(notPng.Ok());
    EXPECT_EQ(notPng.Error(), "cannot capture the screen: the desktop portal's picture " + text.string() + " is not a whole PNG file");

    auto missing = PortalPicture::Read("file://" + (folder / "gone.png").string());
    ASSERT_FALSE(missing.Ok());
    // The system's error text follows the path, here for a file that is not there.
    EXPECT_EQ(missing.Error(), "cannot read the desktop portal's picture " + (folder / "gone.png").string() + ": No such file or directory");

    auto aFolder = PortalPicture::Read("file://" + folder.Path().string());
    ASSERT_FALSE(aFolder.Ok());
    EXPECT_EQ(aFolder.Error(), "cannot read the desktop portal's picture " + folder.Path().string() + ": it is not a plain file");
}

// A portal's file goes when the portal made it only for the request, in a
// temporary or cache folder; one among the user's own files stays, also
// when the home folder itself lies in a temporary folder.
TEST(PortalPicture, OnlyAFileInAScratchFolderIsRemoved)
{
    TempFolder root;
    const fs::path home = root / "home";
    // Root itself counts as temporary, so home lies inside a temporary folder, and run is both
    // temporary and the runtime folder.
    const ScratchFolders folders {
        .temporary = { root / "tmp", root / "run", root.Path() },
        .runtime = root / "run",
        .cache = home / ".cache",
        .home = home,
    };
    // Files in a temporary folder go at any depth, and so does one in the cache. Pictures and the
    // bare home folder stay even though root holds them, and one under run/doc stays even though
    // run is listed as temporary.
    const struct {
        fs::path file;
        bool removed;
    } cases[] = {
        { root / "tmp" / "out.png", true },
        { root / "tmp" / "request-1" / "Screenshot.png", true },
        { root / "run" / "screenshot.png", true },
        { home / ".cache" / "portal" / "shot.png", true },
        { home / "Pictures" / "Screenshot.png", false },
        { home / "shot.png", false },
        { root / "run" / "doc" / "4a1f" / "shot.png", false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file.string());
        WriteBytes(c.file, SmallPng());
        auto picture = PortalPicture::Read("file://" + c.file.string());
        ASSERT_TRUE(picture.Ok()) << picture.Error();
        // RemoveFrom reports whether it deleted, and the file must exist exactly when it did not.
        EXPECT_EQ(picture.Value().RemoveFrom(folders), c.removed);
        EXPECT_EQ(fs::exists(c.file), !c.removed);
    }

    ScratchFolders elsewhere = folders;
    // With only tmp as temporary, Documents under root lies in no scratch folder.
    elsewhere.temporary = { root / "tmp" };
    WriteBytes(root / "Documents" / "shot.png", SmallPng());
    auto outside = PortalPicture::Read("file://" + (root / "Documents" / "shot.png").string());
    ASSERT_TRUE(outside.Ok());
    EXPECT_FALSE(outside.Value().RemoveFrom(elsewhere));
    EXPECT_TRUE(fs::exists(root / "Documents" / "shot.png"));
}

// Only the file that was read goes: not one put in its place since, nor a
// link that now stands there.
TEST(PortalPicture, AFileReplacedSinceItWasReadStays)
{
    TempFolder root;
    // Only the temporary list is set, so root counts as scratch and only whether the file is still
    // the same one decides.
    const ScratchFolders folders { .temporary = { root.Path() } };
    const fs::path file = root / "out.png";
    WriteBytes(file, SmallPng());
    auto picture = PortalPicture::Read("file://" + file.string());
    ASSERT_TRUE(picture.Ok());

    // Made before the first goes, the new file cannot take its inode.
    WriteBytes(root / "new.png", SmallPng());
    // The rename puts a different file at the same path, so removal is refused and the new file is
    // kept.
    fs::rename(root / "new.png", file);
    EXPECT_FALSE(picture.Value().RemoveFrom(folders));
    EXPECT_TRUE(fs::exists(file));

    auto again = PortalPicture::Read("file://" + file.string());
    ASSERT_TRUE(again.Ok());
    fs::rename(file, root / "kept.png");
    // A link to the moved file now stands at the path; RemoveFrom refuses, and the file it leads
    // to stays.
    fs::create_symlink(root / "kept.png", file);
    EXPECT_FALSE(again.Value().RemoveFrom(folders));
    EXPECT_TRUE(fs::exists(root / "kept.png"));
}
