/*
 * Tests FolderItem on real files under a temporary folder. It covers how paths resolve to items,
 * how folder and file paths are spelled, and the move, delete and extension-visible operations. It
 * also covers the desktop, preferences and bundle-resources folders. ScopedEnvironment lets a test
 * change an environment variable and restores it when it leaves scope.
 */
#include "tests/support/TempFolder.h"

#include "platform/files/Bundle.h"
#include "platform/files/FolderItem.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>

namespace fs = std::filesystem;

namespace {
// Sets an environment variable for one test and puts the old value back.
class ScopedEnvironment {
public:
    // Keeps only the pointer to the name, so the name must outlive the object. A null value unsets
    // the variable instead of setting it.
    ScopedEnvironment(const char* name, const char* value) : m_name(name)
    {
        if (const char* old = std::getenv(name))
            m_old = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    // Puts back the saved value, or unsets the variable if it was unset when the object was made.
    ~ScopedEnvironment()
    {
        if (m_old)
            setenv(m_name, m_old->c_str(), 1);
        else
            unsetenv(m_name);
    }

private:
    const char* m_name;
    std::optional<std::string> m_old;
};
}

TEST(FolderItem, GetFolderItemResolvesAbsolutePathsWhoseParentExists)
{
    TempFolder temp;
    WriteFile(temp / "file.txt", "x");
    const std::string base = temp.Path().string();
    // absolutePath is the part after base: the expected text is base plus it, except in the root
    // case. For example, base + "/gone/../new.jpg" must give base + "/new.jpg".
    const struct {
        std::string path;
        const char* absolutePath; // nullptr: nil
    } cases[] = {
        {"/", "/"},
        {base, "/"},
        {base + "/", "/"},
        {base + "/file.txt", "/file.txt"},
        {base + "/new.jpg", "/new.jpg"},
        {base + "/gone/../new.jpg", "/new.jpg"},
        {base + "//new.jpg", "/new.jpg"},
        {base + "/missing/new.jpg", nullptr},
        {base + "/file.txt/", nullptr},
        {"relative/new.jpg", nullptr},
        {"~/Desktop/", nullptr},
        {"", nullptr},
    };
    // The cases show that ".." and doubled separators collapse even through a folder that does not
    // exist, and that only the named item's parent must exist. Relative, tilde-prefixed and empty
    // paths give nil, as does a file path with a trailing separator.
    for (const auto& c : cases) {
        const auto item = GetFolderItem(c.path, 0);
        if (!c.absolutePath) {
            EXPECT_FALSE(item) << c.path;
            continue;
        }
        ASSERT_TRUE(item) << c.path;
        const std::string expected = c.path == "/" ? "/" : base + c.absolutePath;
        EXPECT_EQ(item->AbsolutePath(), expected) << c.path;
        // Constructor must agree with GetFolderItem on every path that resolves.
        EXPECT_EQ(FolderItem::Constructor(c.path, 0)->AbsolutePath(), expected) << c.path;
    }
    // The second argument matters: the same path that resolved above with 0 gives nil with 1.
    EXPECT_FALSE(GetFolderItem(base + "/new.jpg", 1));
}

TEST(FolderItem, AFoldersPathEndsWithTheSeparatorAndAFilesPathWithItsName)
{
    TempFolder temp;
    WriteFile(temp / "shot.png", "x");
    const auto folder = GetFolderItem(temp.Path().string());
    ASSERT_TRUE(folder);
    EXPECT_TRUE(folder->Directory());
    EXPECT_TRUE(folder->Exists());
    EXPECT_EQ(folder->AbsolutePath(), temp.Path().string() + "/");
    // A folder's Name is its last component without the trailing separator.
    EXPECT_EQ(folder->Name(), temp.Path().filename().string());

    const auto file = folder->Child("shot.png");
    ASSERT_TRUE(file);
    EXPECT_FALSE(file->Directory());
    EXPECT_EQ(file->AbsolutePath(), temp.Path().string() + "/shot.png");
    EXPECT_EQ(file->Name(), "shot.png");
    EXPECT_EQ(file->Parent()->AbsolutePath(), folder->AbsolutePath());
    EXPECT_FALSE(GetFolderItem("/")->Parent());

    // A folder's path with a file name appended is that file's path.
    const auto again = GetFolderItem(folder->AbsolutePath() + "shot.png");
    ASSERT_TRUE(again);
    EXPECT_EQ(again->AbsolutePath(), file->AbsolutePath());
}

TEST(FolderItem, ChildGivesAnItemWhetherOrNotTheFileExists)
{
    TempFolder temp;
    const auto folder = GetFolderItem(temp.Path().string());
    // Child builds an item from the name alone, keeping its letter case, whether or not the file
    // exists.
    const auto missing = folder->Child("screen1.JPG");
    ASSERT_TRUE(missing);
    EXPECT_FALSE(missing->Exists());
    EXPECT_EQ(missing->Name(), "screen1.JPG");
    EXPECT_TRUE(folder->Child("name with blanks.png"));
    // Only texts that are no file name give nil.
    for (const char* name : {"", ".", "..", "a/b", "/"})
        EXPECT_FALSE(folder->Child(name)) << name;
}

TEST(FolderItem, ExtensionVisibleIsKeptOnTheItemAndChangesNothingOnDisk)
{
    TempFolder temp;
    WriteFile(temp / "shot.jpg", "content");
    const auto file = GetFolderItem((temp / "shot.jpg").string());
    EXPECT_TRUE(file->ExtensionVisible());
    // Zero-initialised stat buffers; equal mode and inode before and after show the file was
    // neither changed in permissions nor replaced.
    struct stat before {};
    ASSERT_EQ(stat(file->Path().c_str(), &before), 0);

    file->SetExtensionVisible(false);
    EXPECT_FALSE(file->ExtensionVisible());
    struct stat after {};
    ASSERT_EQ(stat(file->Path().c_str(), &after), 0);
    EXPECT_EQ(after.st_mode, before.st_mode);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(ReadFile(temp / "shot.jpg"), "content");
    // Exactly one entry remains in the folder, so no file was renamed or added.
    EXPECT_EQ(std::distance(fs::directory_iterator(temp.Path()), fs::directory_iterator()), 1);
}

TEST(FolderItem, MoveFileToMovesIntoTheFolderUnderItsOwnName)
{
    TempFolder temp;
    fs::create_directory(temp / "dest");
    WriteFile(temp / "screen1.jpg", "capture");
    const auto file = GetFolderItem((temp / "screen1.jpg").string());
    // The destination is given with a trailing separator here and without one in the next test;
    // both are accepted.
    const auto dest = GetFolderItem((temp / "dest").string() + "/");

    const Result moved = file->MoveFileTo(dest);
    // On failure the Result's cause is printed.
    EXPECT_TRUE(moved) << moved.cause();
    EXPECT_FALSE(fs::exists(temp / "screen1.jpg"));
    EXPECT_EQ(ReadFile(temp / "dest" / "screen1.jpg"), "capture");
    // The item follows the file.
    EXPECT_EQ(file->AbsolutePath(), dest->AbsolutePath() + "screen1.jpg");
    EXPECT_TRUE(file->Exists());
}

TEST(FolderItem, MoveFileToNeverReplacesAFileOfTheSameName)
{
    TempFolder temp;
    fs::create_directory(temp / "dest");
    WriteFile(temp / "screen1.jpg", "new capture");
    WriteFile(temp / "dest" / "screen1.jpg", "earlier capture");
    const auto file = GetFolderItem((temp / "screen1.jpg").string());

    const Result moved = file->MoveFileTo(GetFolderItem((temp / "dest").string()));
    EXPECT_FALSE(moved);
    // The refusal's cause names the file that already exists.
    EXPECT_NE(moved.cause().find("screen1.jpg"), std::string::npos) << moved.cause();
    EXPECT_EQ(ReadFile(temp / "screen1.jpg"), "new capture");
    EXPECT_EQ(ReadFile(temp / "dest" / "screen1.jpg"), "earlier capture");
    EXPECT_EQ(file->AbsolutePath(), (temp / "screen1.jpg").string());
}

TEST(FolderItem, MoveFileToItsOwnFolderSucceedsAndChangesNothing)
{
    TempFolder temp;
    WriteFile(temp / "screen1.jpg", "capture");
    const auto file = GetFolderItem((temp / "screen1.jpg").string());
    // The folder reached by another spelling of its path is the same folder.
    const auto sameFolder = GetFolderItem(temp.Path().string() + "/./");
    // The "/./" spelling resolves to the file's own folder, so the move succeeds with nothing to
    // do.
    EXPECT_TRUE(file->MoveFileTo(sameFolder));
    EXPECT_EQ(ReadFile(temp / "screen1.jpg"), "capture");
    EXPECT_EQ(file->AbsolutePath(), (temp / "screen1.jpg").string());
}

TEST(FolderItem, MoveFileToReportsWhatCannotBeMoved)
{
    TempFolder temp;
    WriteFile(temp / "screen1.jpg", "capture");
    fs::create_directory(temp / "dest");
    const auto file = GetFolderItem((temp / "screen1.jpg").string());
    // Four refusals follow: no destination, a destination folder that does not exist, a file as
    // destination, and a source that does not exist. After them the source is intact and dest is
    // still empty.
    EXPECT_FALSE(file->MoveFileTo(nullptr));
    EXPECT_FALSE(file->MoveFileTo(GetFolderItem((temp / "not-there").string())));
    EXPECT_FALSE(file->MoveFileTo(GetFolderItem((temp / "screen1.jpg").string())));
    EXPECT_FALSE(GetFolderItem((temp / "missing.jpg").string())->MoveFileTo(GetFolderItem((temp / "dest").string())));
    EXPECT_EQ(ReadFile(temp / "screen1.jpg"), "capture");
    EXPECT_TRUE(fs::is_empty(temp / "dest"));
}

TEST(FolderItem, DeleteRemovesTheFileAndReportsAMissingOne)
{
    TempFolder temp;
    WriteFile(temp / "screen1.png", "capture");
    const auto file = GetFolderItem((temp / "screen1.png").string());
    EXPECT_TRUE(file->Delete());
    EXPECT_FALSE(file->Exists());
    EXPECT_FALSE(fs::exists(temp / "screen1.png"));
    // Deleting again fails, since the file is gone.
    EXPECT_FALSE(file->Delete());
}

TEST(FolderItem, DesktopFolderIsTheDesktopInTheHomeFolderAndIsMadeWhenMissing)
{
    const fs::path desktop = fs::path(std::getenv("HOME")) / "Desktop";
    fs::remove_all(desktop);
    // Called after the folder was removed, so the is_directory check below shows that
    // DesktopFolder creates it.
    const auto folder = DesktopFolder();
    ASSERT_TRUE(folder);
    EXPECT_EQ(folder->AbsolutePath(), desktop.string() + "/");
    EXPECT_TRUE(fs::is_directory(desktop));
    WriteFile(desktop / "kept.png", "x");
    EXPECT_TRUE(DesktopFolder()->Child("kept.png")->Exists());
}

TEST(FolderItem, PreferencesFolderFollowsXdgConfigHomeAndIsMadeWhenMissing)
{
    TempFolder temp;
    {
        // Restored when the block ends, before the fallback cases run.
        ScopedEnvironment config("XDG_CONFIG_HOME", (temp / "config").c_str());
        const auto folder = PreferencesFolder();
        ASSERT_TRUE(folder);
        EXPECT_EQ(folder->AbsolutePath(), (temp / "config").string() + "/");
        EXPECT_TRUE(fs::is_directory(temp / "config"));
    }
    const fs::path fallback = fs::path(std::getenv("HOME")) / ".config";
    // The cast gives every element the type const char*, so the list's type can be deduced. An
    // unset, empty or relative XDG_CONFIG_HOME must each fall back to .config in the home folder,
    // which is removed first so that it has to be made again.
    for (const char* unusable : {static_cast<const char*>(nullptr), "", "relative/config"}) {
        ScopedEnvironment config("XDG_CONFIG_HOME", unusable);
        fs::remove_all(fallback);
        const auto folder = PreferencesFolder();
        ASSERT_TRUE(folder);
        EXPECT_EQ(folder->AbsolutePath(), fallback.string() + "/");
        EXPECT_TRUE(fs::is_directory(fallback));
    }
}

TEST(FolderItem, BundleResourcesIsTheResourcesFolderBesideTheExecutablesFolder)
{
    TempFolder temp;
    fs::create_directories(temp / "bundle" / "bin");
    SetExecutablePath(temp / "bundle" / "bin" / "pixelharvester");
    // No Resources folder beside bin yet, so nil.
    EXPECT_FALSE(GetApplicationBundleResources());
    fs::create_directory(temp / "bundle" / "Resources");
    const auto resources = GetApplicationBundleResources();
    // Reset before the assertions, so a failing ASSERT cannot leave the executable path overridden
    // for later tests.
    SetExecutablePath(std::nullopt);
    ASSERT_TRUE(resources);
    EXPECT_EQ(resources->AbsolutePath(), (temp / "bundle" / "Resources").string() + "/");
}
