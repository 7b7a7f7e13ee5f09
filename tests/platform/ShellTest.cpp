#include "tests/support/HeadlessTest.h"
#include "tests/support/ProcessEnd.h"
#include "tests/support/RecordingShellRunner.h"
#include "tests/support/TempFolder.h"

#include "platform/files/Bundle.h"
#include "platform/files/FolderItem.h"
#include "platform/graphics/Picture.h"
#include "platform/plugins/Shell.h"
#include "platform/runtime/QuitSignals.h"

#include <sys/stat.h>

namespace fs = std::filesystem;
using namespace std::string_literals;

namespace {

using ShellTest = HeadlessTest;

fs::path Home()
{
    // A tilde in the commands resolves to this folder, so the files they write are looked for
    // here.
    return fs::path(std::getenv("HOME"));
}

void RunInShell(const std::string& commandLine)
{
    auto shell = std::make_shared<Shell>();
    shell->Execute(commandLine);
    shell->Close();
}

class ThrowingRunner : public ShellRunner {
public:
    // Throwing from Run stands for any failure of the runner, and Execute has to absorb it.
    CommandEnd Run(const std::string&) override { throw std::runtime_error("no shell here"); }
};

}

TEST_F(ShellTest, ExecuteReturnsWhenTheCommandHasEnded)
{
    InstalledRecordingShell recording;
    fs::remove(Home() / "late.txt");
    // The sleep makes the file appear late, so finding it right after Execute proves that Execute
    // waited.
    RunInShell("sleep 0.2; echo done > ~/late.txt");
    EXPECT_EQ(ReadFile(Home() / "late.txt"), "done\n");
}

TEST_F(ShellTest, TildeStandsForTheHomeFolderAndStandardInputIsEmpty)
{
    InstalledRecordingShell recording;
    // cat copies standard input into the file, so an empty file shows that the command was given
    // no input.
    RunInShell("cat > ~/input.txt");
    EXPECT_TRUE(fs::exists(Home() / "input.txt"));
    EXPECT_EQ(ReadFile(Home() / "input.txt"), "");
}

TEST_F(ShellTest, TheCaptureStandInWritesTheFixtureWhereTheShellSaysAndRecordsTheLine)
{
    InstalledRecordingShell recording;
    const auto desktop = DesktopFolder();
    RunInShell("screencapture -iW ~/Desktop/screen1.JPG");
    RunInShell("screencapture -S ~/Desktop/'my shot2.png'");
    // Unquoted, the blank splits the path: the tool is given "shot3.png",
    // which lies in the folder the command ran in.
    RunInShell("screencapture -i ~/Desktop/my shot3.png");

    EXPECT_EQ(recording.CommandLines(),
              (std::vector<std::string>{"screencapture -iW ~/Desktop/screen1.JPG",
                                        "screencapture -S ~/Desktop/'my shot2.png'",
                                        "screencapture -i ~/Desktop/my shot3.png"}));
    const auto capture = desktop->Child("screen1.JPG")->OpenAsPicture();
    ASSERT_TRUE(capture);
    // The fixture picture is 8 pixels wide, so this width shows the file was written from the
    // fixture and opens as a picture.
    EXPECT_EQ(capture->Width(), 8);
    EXPECT_EQ(ReadFile(desktop->Child("my shot2.png")->Path()), ReadFile(FixtureCapturePath()));
    EXPECT_FALSE(desktop->Child("my shot3.png")->Exists());
    EXPECT_TRUE(fs::exists(Home() / "shot3.png"));
}

TEST_F(ShellTest, TheSystemCommandsAreStandIns)
{
    InstalledRecordingShell recording;
    // command -v prints where the shell finds each name, and that must be the fixtures' bin
    // folder.
    for (const std::string command : {"screencapture", "defaults", "killall"}) {
        RunInShell("command -v " + command + " > ~/which.txt");
        EXPECT_EQ(ReadFile(Home() / "which.txt"), FixturesFolder() + "/bin/" + command + "\n");
    }
}

TEST_F(ShellTest, TheCaptureStandInNeverWritesOverAFile)
{
    InstalledRecordingShell recording;
    const auto earlier = DesktopFolder()->Child("screen1.png");
    WriteFile(earlier->Path(), "earlier capture");
    RunInShell("screencapture -S ~/Desktop/screen1.png 2>/dev/null");
    EXPECT_EQ(ReadFile(earlier->Path()), "earlier capture");
}

TEST_F(ShellTest, AClosedShellRunsNothing)
{
    InstalledRecordingShell recording;
    Shell shell;
    shell.Close();
    shell.Execute("echo ran > ~/closed.txt");
    EXPECT_TRUE(recording.CommandLines().empty());
    EXPECT_FALSE(fs::exists(Home() / "closed.txt"));
}

// The shell is handed the command line as a C string, which ends at a NUL
// byte: what comes before it would run as a command of its own.
TEST_F(ShellTest, ACommandLineHoldingANulByteRunsNothing)
{
    InstalledRecordingShell recording;
    // The s suffix keeps the NUL and the text after it inside the std::string. Without it, the
    // literal would stop at the NUL and the test would not try a NUL at all.
    RunInShell("echo cut > ~/cut.txt\0; echo whole > ~/whole.txt"s);
    EXPECT_FALSE(fs::exists(Home() / "cut.txt"));
    EXPECT_FALSE(fs::exists(Home() / "whole.txt"));
}

// The command asks this process to quit, as the system does at the end of
// a session, while a program that it started waits for half a minute. A
// command that outlived the quit would leave ~/waited-out.
TEST_F(ShellTest, AQuitSignalEndsTheCommandThatTheShellWaitsForWithAllItStarted)
{
    InstalledRecordingShell recording;
    QuitSignals quitSignals;
    Shell shell;
    // The command starts a background sleeper, saves its pid, sends SIGTERM to this process and
    // waits. Ending the command must also end the sleeper, which WaitUntilEnded checks by the
    // saved pid.
    shell.Execute("sleep 30 & echo $! > ~/sleeper; kill -TERM " + std::to_string(getpid())
                  + "; wait; touch ~/waited-out");
    EXPECT_TRUE(shell.EndedByQuit());
    EXPECT_FALSE(fs::exists(Home() / "waited-out"));
    EXPECT_TRUE(WaitUntilEnded(std::stoi(ReadFile(Home() / "sleeper"))));
}

TEST_F(ShellTest, OnceAQuitSignalHasComeNoCommandStarts)
{
    InstalledRecordingShell recording;
    QuitSignals quitSignals;
    Shell shell;
    shell.Execute("touch ~/before");
    EXPECT_FALSE(shell.EndedByQuit());
    EXPECT_TRUE(fs::exists(Home() / "before"));

    // The watch only notes the signal, and the next Execute sees it and refuses to start.
    raise(SIGTERM);
    shell.Execute("touch ~/after");
    EXPECT_TRUE(shell.EndedByQuit());
    EXPECT_FALSE(fs::exists(Home() / "after"));
}

TEST_F(ShellTest, NothingThrownByTheRunnerEscapesExecute)
{
    // Passing nullptr afterwards drops the throwing runner, so later tests do not inherit it.
    SetShellRunner(std::make_unique<ThrowingRunner>());
    EXPECT_NO_THROW(RunInShell("anything"));
    SetShellRunner(nullptr);
}

// The program's own commands in its bundle answer before the system's.
TEST_F(ShellTest, TheBundlesLibexecComesFirstOnThePath)
{
    TempFolder temp;
    const fs::path libexec = temp / "bundle" / "libexec";
    fs::create_directories(libexec);
    fs::create_directories(temp / "bundle" / "bin");
    WriteFile(libexec / "defaults", "#!/bin/sh\necho \"bundle defaults $*\" > ~/defaults.txt\n");
    fs::permissions(libexec / "defaults", fs::perms::owner_all);
    // The executable sits in bundle/bin, so its sibling libexec is the folder that Shell puts
    // first on PATH.
    SetExecutablePath(temp / "bundle" / "bin" / "pixelharvester");
    // No recording runner here: the real shell must find the bundle's defaults script.
    SetShellRunner(nullptr);

    RunInShell("defaults write com.apple.screencapture type png");
    RunInShell("echo \"$PATH\" > ~/path.txt");
    SetExecutablePath(std::nullopt);

    EXPECT_EQ(ReadFile(Home() / "defaults.txt"), "bundle defaults write com.apple.screencapture type png\n");
    // rfind from position 0 is a starts-with test: PATH must begin with libexec followed by a
    // colon.
    EXPECT_EQ(ReadFile(Home() / "path.txt").rfind(libexec.string() + ":", 0), 0u);
}
