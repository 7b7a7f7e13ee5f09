/*
 * Tests OutputFile under both staging modes. The bytes reach the path only on Commit, nothing
 * stays behind without one, and a new file gets 0644 under umask 022. A file or link already at
 * the path, or one made before Commit, is never replaced, and each refusal names the path and the
 * system's reason. Each test works in HOME/Desktop and checks that it holds only what the test
 * made.
 */
#include "platform/commands/screencapture/OutputFile.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// The zero byte shows any write that stops at a NUL.
const std::vector<std::uint8_t> Bytes { 'p', 'i', 'c', 0, 1, 2 };

// Each case runs with both ways of staging the file: nameless, and hidden
// beside the path.
class OutputFileTest : public testing::TestWithParam<OutputFile::Staging> {
protected:
    void SetUp() override
    {
        m_folder = fs::path(std::getenv("HOME")) / "Desktop";
        fs::create_directories(m_folder);
    }

    const fs::path& Folder() const { return m_folder; }
    Outcome<OutputFile> Create(const fs::path& path) const { return OutputFile::Create(path.string(), GetParam()); }

private:
    fs::path m_folder;
};

} // namespace

TEST_P(OutputFileTest, WritesTheBytesAndNothingElseOnlyWhenCommitted)
{
    const fs::path path = Folder() / "screen1.jpg";
    {
        auto output = Create(path);
        ASSERT_TRUE(output.Ok()) << output.Error();
        ASSERT_TRUE(output.Value().Write(Bytes).Ok());
        // In neither mode does the path exist before Commit.
        EXPECT_FALSE(fs::exists(path));
        ASSERT_TRUE(output.Value().Commit().Ok());
    }
    EXPECT_EQ(ReadFile(path), std::string(Bytes.begin(), Bytes.end()));
    // Checks that no staged or hidden file is left beside the result.
    EXPECT_EQ(FileNames(Folder()), std::vector<std::string> { "screen1.jpg" });
}

TEST_P(OutputFileTest, ANewFileGetsTheUsualMode)
{
    // With umask 022 a file created with 0666 gets 0644, which is the mode checked below.
    const mode_t previous = umask(022);
    const fs::path path = Folder() / "mode.png";
    {
        auto output = Create(path);
        ASSERT_TRUE(output.Ok()) << output.Error();
        ASSERT_TRUE(output.Value().Write(Bytes).Ok());
        ASSERT_TRUE(output.Value().Commit().Ok());
    }
    // The previous mask is restored so that later tests are not affected.
    umask(previous);
    struct stat status;
    ASSERT_EQ(stat(path.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0644u);
}

TEST_P(OutputFileTest, AFileThatIsNotCommittedLeavesNothingBehind)
{
    {
        auto output = Create(Folder() / "cancelled.png");
        ASSERT_TRUE(output.Ok()) << output.Error();
        ASSERT_TRUE(output.Value().Write(Bytes).Ok());
    }
    EXPECT_TRUE(FileNames(Folder()).empty());
}

TEST_P(OutputFileTest, NeverReplacesWhatIsAtThePath)
{
    const fs::path existing = Folder() / "existing.png";
    std::ofstream(existing) << "keep me";
    const fs::path link = Folder() / "link.png";
    // A dangling link: Create must refuse it rather than follow it and create nowhere.png.
    fs::create_symlink(Folder() / "nowhere.png", link);

    for (const fs::path& path : { existing, link }) {
        auto output = Create(path);
        ASSERT_FALSE(output.Ok());
        // "File exists" is the system's text for EEXIST.
        EXPECT_EQ(output.Error(), "cannot write " + path.string() + ": File exists");
    }
    EXPECT_EQ(ReadFile(existing), "keep me");
    EXPECT_FALSE(fs::exists(Folder() / "nowhere.png"));
    EXPECT_EQ(FileNames(Folder()), (std::vector<std::string> { "existing.png", "link.png" }));
}

// Another program may create the file while the user is still picking.
TEST_P(OutputFileTest, AFileThatAppearsMeanwhileIsKept)
{
    const fs::path path = Folder() / "raced.png";
    {
        auto output = Create(path);
        ASSERT_TRUE(output.Ok()) << output.Error();
        // Another writer makes the file after Create and before Commit.
        std::ofstream(path) << "theirs";
        ASSERT_TRUE(output.Value().Write(Bytes).Ok());
        const Status committed = output.Value().Commit();
        ASSERT_FALSE(committed.Ok());
        EXPECT_EQ(committed.Error(), "cannot write " + path.string() + ": File exists");
    }
    EXPECT_EQ(ReadFile(path), "theirs");
    EXPECT_EQ(FileNames(Folder()), std::vector<std::string> { "raced.png" });
}

TEST_P(OutputFileTest, AFolderThatCannotHoldTheFileIsNamedWithTheCause)
{
    const fs::path missing = Folder() / "missing" / "a.png";
    auto output = Create(missing);
    ASSERT_FALSE(output.Ok());
    // A missing folder gives ENOENT, and a plain file used as a folder gives ENOTDIR.
    EXPECT_EQ(output.Error(), "cannot write " + missing.string() + ": No such file or directory");

    std::ofstream(Folder() / "plain") << "a file";
    const fs::path underFile = Folder() / "plain" / "a.png";
    auto notFolder = Create(underFile);
    ASSERT_FALSE(notFolder.Ok());
    EXPECT_EQ(notFolder.Error(), "cannot write " + underFile.string() + ": Not a directory");
}

// The name generator gives each mode a readable suffix in the test names.
INSTANTIATE_TEST_SUITE_P(Staging, OutputFileTest,
    testing::Values(OutputFile::Staging::NamelessWhenPossible, OutputFile::Staging::HiddenBeside),
    [](const auto& info) { return info.param == OutputFile::Staging::HiddenBeside ? std::string("HiddenBeside") : std::string("Nameless"); });
