/*
 * Tests the three ways of moving a file. MoveByCopying copies the content and permissions and
 * removes the source only after a successful copy; it refuses an existing target, a missing
 * destination folder and a folder source, and each refusal leaves the source as it was.
 * MoveWithoutReplacing renames, but refuses an existing target and names it in the failure cause.
 * FolderItem::MoveFileTo must give the same outcome whether or not the destination lies on another
 * file system.
 */
#include "tests/support/TempFolder.h"

#include "platform/files/FolderItem.h"
#include "platform/files/MoveFile.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace fs = std::filesystem;

TEST(MoveFile, CopyingKeepsContentAndPermissionsAndDeletesTheOriginalAfterwards)
{
    TempFolder temp;
    fs::create_directory(temp / "dest");
    const std::string content(3 << 20, 'p'); // more than one copy chunk
    WriteFile(temp / "shot.png", content);
    // The mode is an unusual 0640, so the check below shows that permissions travel with the copy.
    // Masking with perms::all ignores any special bits.
    fs::permissions(temp / "shot.png", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);

    const Result moved = MoveByCopying(temp / "shot.png", temp / "dest" / "shot.png");
    EXPECT_TRUE(moved) << moved.cause();
    EXPECT_FALSE(fs::exists(temp / "shot.png"));
    EXPECT_EQ(ReadFile(temp / "dest" / "shot.png"), content);
    EXPECT_EQ(fs::status(temp / "dest" / "shot.png").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST(MoveFile, CopyingNeverReplacesAndLeavesTheOriginalAfterAFailure)
{
    TempFolder temp;
    fs::create_directory(temp / "dest");
    fs::create_directory(temp / "folder");
    WriteFile(temp / "shot.png", "new");
    WriteFile(temp / "dest" / "shot.png", "earlier");

    // The existing target still holds "earlier" afterwards. After all three refusals the source
    // still holds "new".
    EXPECT_FALSE(MoveByCopying(temp / "shot.png", temp / "dest" / "shot.png"));
    EXPECT_EQ(ReadFile(temp / "dest" / "shot.png"), "earlier");
    EXPECT_FALSE(MoveByCopying(temp / "shot.png", temp / "missing" / "shot.png"));
    EXPECT_FALSE(MoveByCopying(temp / "folder", temp / "dest" / "folder"));
    EXPECT_FALSE(fs::exists(temp / "dest" / "folder"));
    EXPECT_EQ(ReadFile(temp / "shot.png"), "new");
}

TEST(MoveFile, MovingWithoutReplacingRefusesAnExistingTarget)
{
    TempFolder temp;
    WriteFile(temp / "a.png", "a");
    WriteFile(temp / "b.png", "b");
    const Result refused = MoveWithoutReplacing(temp / "a.png", temp / "b.png");
    EXPECT_FALSE(refused);
    // The cause has to name the target that blocked the move.
    EXPECT_NE(refused.cause().find("b.png"), std::string::npos) << refused.cause();
    EXPECT_EQ(ReadFile(temp / "a.png"), "a");
    EXPECT_EQ(ReadFile(temp / "b.png"), "b");
    EXPECT_TRUE(MoveWithoutReplacing(temp / "a.png", temp / "c.png"));
    EXPECT_EQ(ReadFile(temp / "c.png"), "a");
}

// /dev/shm lies on a file system of its own where the machine has one; the
// move then copies. Elsewhere it renames, and the outcome must be the same.
TEST(MoveFile, MoveFileToWorksAcrossFileSystems)
{
    TempFolder home;
    std::string pattern = "/dev/shm/pixelharvester-test-XXXXXX";
    // mkdtemp rewrites the XXXXXX in pattern, so pattern then holds the created folder. Without
    // /dev/shm, or if creation fails, a folder inside home is used and the move stays on one file
    // system.
    const bool shm = fs::is_directory("/dev/shm") && mkdtemp(pattern.data()) != nullptr;
    const fs::path other = shm ? fs::path(pattern) : home / "other";
    fs::create_directories(other);
    WriteFile(home / "screen1.pct", "picture");

    const auto file = GetFolderItem((home / "screen1.pct").string());
    const Result moved = file->MoveFileTo(GetFolderItem(other.string()));
    // The outcome is read first, and the folder, which may lie outside home, is removed before any
    // check runs.
    const std::string arrived = ReadFile(other / "screen1.pct");
    const bool originalLeft = fs::exists(home / "screen1.pct");
    fs::remove_all(other);

    EXPECT_TRUE(moved) << moved.cause();
    EXPECT_EQ(arrived, "picture");
    EXPECT_FALSE(originalLeft);
}
