#include "tests/support/TempFolder.h"

#include "platform/files/ReplacingFile.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

// Replacing a file's content in one step, also when the process writing it
// dies: what a dead writer left beside the file goes with the next write of
// it, and only that.

namespace {

// More than the writer keeps in memory, so that some of it is on disk.
const std::string NewContent(100 * 1024, 'n');

// A process of the test's own, ended by its pid when the object goes.
class ChildWriter {
public:
    // Forks a process that runs the step, reports, and then waits until it
    // is ended.
    template <typename Step>
    explicit ChildWriter(Step step)
    {
        int report[2];
        if (pipe(report) != 0)
            return;
        m_pid = fork();
        if (m_pid == 0) {
            close(report[0]);
            step();
            const char done = 'd';
            if (write(report[1], &done, 1) == 1) {
                for (;;)
                    pause();
            }
            _exit(1);
        }
        close(report[1]);
        char done = 0;
        m_reported = m_pid > 0 && read(report[0], &done, 1) == 1;
        close(report[0]);
    }
    ~ChildWriter() { Kill(); }
    ChildWriter(const ChildWriter&) = delete;
    ChildWriter& operator=(const ChildWriter&) = delete;

    pid_t Pid() const { return m_pid; }
    bool Reported() const { return m_reported; }
    void Kill()
    {
        if (m_pid <= 0)
            return;
        kill(m_pid, SIGKILL);
        waitpid(m_pid, nullptr, 0);
        m_pid = -1;
    }

private:
    pid_t m_pid = -1;
    bool m_reported = false;
};

// The pid of a process that has ended.
pid_t EndedProcess()
{
    ChildWriter ended([] { });
    const pid_t pid = ended.Pid();
    ended.Kill();
    return pid;
}

Result Replace(const fs::path& target, const std::string& content,
               ReplacingFile::Staging staging = ReplacingFile::Staging::NamelessWhenPossible)
{
    ReplacingFile file(target, staging);
    if (Result written = file.Write(content); !written)
        return written;
    return file.Commit();
}

std::string Hidden(const std::string& name, pid_t writer, int count)
{
    return "." + name + ".new-" + std::to_string(writer) + "-" + std::to_string(count);
}

class ReplacingFileStaging : public testing::TestWithParam<ReplacingFile::Staging> { };

}

TEST_P(ReplacingFileStaging, TheContentChangesOnlyAtCommitAndKeepsItsPermissions)
{
    TempFolder temp;
    WriteFile(temp / "prefs", "old");
    fs::permissions(temp / "prefs", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    {
        ReplacingFile file(temp / "prefs", GetParam());
        ASSERT_TRUE(file.Opened());
        ASSERT_TRUE(file.Write(NewContent));
        EXPECT_EQ(ReadFile(temp / "prefs"), "old");
        ASSERT_TRUE(file.Commit());
    }
    EXPECT_EQ(ReadFile(temp / "prefs"), NewContent);
    EXPECT_EQ(fs::status(temp / "prefs").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(FileNames(temp.Path()), std::vector<std::string>{"prefs"});

    const mode_t formerMask = umask(022);
    const Result fresh = Replace(temp / "fresh.png", "new", GetParam());
    umask(formerMask);
    EXPECT_TRUE(fresh);
    EXPECT_EQ(fs::status(temp / "fresh.png").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
}

TEST_P(ReplacingFileStaging, AReplacementNeverCommittedLeavesNoTrace)
{
    TempFolder temp;
    WriteFile(temp / "prefs", "old");
    {
        ReplacingFile file(temp / "prefs", GetParam());
        ASSERT_TRUE(file.Write(NewContent));
    }
    EXPECT_EQ(ReadFile(temp / "prefs"), "old");
    EXPECT_EQ(FileNames(temp.Path()), std::vector<std::string>{"prefs"});
}

INSTANTIATE_TEST_SUITE_P(Staging, ReplacingFileStaging,
                         testing::Values(ReplacingFile::Staging::NamelessWhenPossible,
                                         ReplacingFile::Staging::HiddenBeside),
                         [](const auto& info) {
                             return std::string(info.param == ReplacingFile::Staging::HiddenBeside ? "HiddenBeside"
                                                                                                   : "Nameless");
                         });

TEST(ReplacingFile, AWriterKilledHalfwayLeavesOnlyTheOldFile)
{
    TempFolder temp;
    WriteFile(temp / "prefs", "old");
    ChildWriter writer([&] {
        // Static, so that it still stands half written when the process is
        // killed.
        static ReplacingFile file(temp / "prefs");
        file.Write(NewContent);
    });
    ASSERT_TRUE(writer.Reported());
    writer.Kill();
    EXPECT_EQ(ReadFile(temp / "prefs"), "old");
    EXPECT_EQ(FileNames(temp.Path()), std::vector<std::string>{"prefs"});
}

// Where the file system makes no file without a name, a writer that dies
// leaves its hidden file; so does one that dies between naming its new
// content and renaming it.
TEST(ReplacingFile, WhatAWriterKilledHalfwayLeftBesideTheFileGoesWithItsNextWrite)
{
    TempFolder temp;
    WriteFile(temp / "prefs", "old");
    ChildWriter writer([&] {
        static ReplacingFile file(temp / "prefs", ReplacingFile::Staging::HiddenBeside);
        file.Write(NewContent);
    });
    ASSERT_TRUE(writer.Reported());
    const pid_t pid = writer.Pid();
    writer.Kill();
    EXPECT_EQ(ReadFile(temp / "prefs"), "old");
    const auto left = FileNames(temp.Path());
    ASSERT_EQ(left.size(), 2u);
    EXPECT_TRUE(left[0].starts_with(".prefs.new-" + std::to_string(pid) + "-")) << left[0];
    EXPECT_EQ(left[1], "prefs");

    EXPECT_TRUE(Replace(temp / "prefs", "next"));
    EXPECT_EQ(ReadFile(temp / "prefs"), "next");
    EXPECT_EQ(FileNames(temp.Path()), std::vector<std::string>{"prefs"});
}

TEST(ReplacingFile, OnlyWhatEndedWritersLeftBesideTheFileGoes)
{
    TempFolder temp;
    const pid_t ended = EndedProcess();
    ChildWriter running([] { });
    ASSERT_TRUE(running.Reported());
    const struct {
        std::string name;
        bool removed;
    } cases[] = {
        {Hidden("prefs", ended, 0), true},
        {Hidden("prefs", ended, 17), true},
        {Hidden("prefs", running.Pid(), 0), false},
        {Hidden("prefs", getpid(), 3), false},
        {Hidden("other", ended, 0), false},
        {Hidden("prefs", ended, 0) + ".png", false},
        {".prefs.new-" + std::to_string(ended), false},
        {".prefs.new--1-0", false},
        {"prefs.new-" + std::to_string(ended) + "-0", false},
    };
    for (const auto& c : cases)
        WriteFile(temp / c.name, "left");
    fs::create_directory(temp / Hidden("prefs", ended, 1));
    WriteFile(temp / "prefs", "old");

    EXPECT_TRUE(Replace(temp / "prefs", "new"));
    for (const auto& c : cases)
        EXPECT_EQ(fs::exists(temp / c.name), !c.removed) << c.name;
    EXPECT_TRUE(fs::is_directory(temp / Hidden("prefs", ended, 1))) << "a folder is none of ours";
    EXPECT_EQ(ReadFile(temp / "prefs"), "new");
}
