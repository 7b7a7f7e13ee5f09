#include "tests/support/ProcessEnd.h"
#include "tests/support/RecordingShellRunner.h"
#include "tests/support/TempFolder.h"
#include "tests/system/SystemDisplayTest.h"

#include <signal.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

// The system asks the program to quit, by its pid, while the capture tool
// waits: the program ends the tool and quits as File > Quit does.

namespace {

struct ProcessStat {
    pid_t pid = 0;
    char state = '?';
    pid_t parent = 0;
    pid_t group = 0;
};

// Every process, as /proc tells of it: the state and the numbers that
// follow the name in parentheses, which may itself hold blanks.
std::vector<ProcessStat> Processes()
{
    std::vector<ProcessStat> processes;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator("/proc", error)) {
        const std::string name = entry.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos)
            continue;
        std::ifstream file(entry.path() / "stat");
        std::string stat;
        if (!std::getline(file, stat) || stat.rfind(')') == std::string::npos)
            continue;
        ProcessStat process;
        process.pid = std::stoi(name);
        std::istringstream(stat.substr(stat.rfind(')') + 1)) >> process.state >> process.parent >> process.group;
        processes.push_back(process);
    }
    return processes;
}

// The process group of the command that the program runs, which the shell
// that it started leads; 0 when there is no such group.
pid_t CommandGroup(pid_t program)
{
    for (const ProcessStat& process : Processes()) {
        if (process.parent == program && process.state != 'Z' && process.group == process.pid)
            return process.group;
    }
    return 0;
}

bool GroupEnded(pid_t group)
{
    for (const ProcessStat& process : Processes()) {
        if (process.group == group && !ProcessEnded(process.pid))
            return false;
    }
    return true;
}

bool WaitUntilGroupEnded(pid_t group)
{
    for (int tries = 0; tries < 1000; ++tries) {
        if (GroupEnded(group))
            return true;
        std::this_thread::sleep_for(20ms);
    }
    return false;
}

// Ends what is left of the command's group by its number when the test
// ends, should the program have left it running: a capture tool left
// holding the pointer would spoil the tests after this one.
class CommandGroupEnder {
public:
    explicit CommandGroupEnder(pid_t group) : m_group(group) { }
    ~CommandGroupEnder()
    {
        if (m_group > 0 && !GroupEnded(m_group))
            kill(-m_group, SIGKILL);
    }
    CommandGroupEnder(const CommandGroupEnder&) = delete;
    CommandGroupEnder& operator=(const CommandGroupEnder&) = delete;

private:
    pid_t m_group;
};

// The program's bundle with a stand-in capture tool that writes the
// fixture picture, as the tool would, and then waits a minute, as the tool
// waits for a pick that nobody makes.
fs::path BundleWithAToolThatWroteAndWaits(const fs::path& folder)
{
    const fs::path bundle(PH_TEST_BUNDLE_DIR);
    fs::create_directories(folder / "bin");
    fs::create_directories(folder / "libexec");
    fs::copy(bundle / "Resources", folder / "Resources", fs::copy_options::recursive);
    for (const char* part : {"bin/pixelharvester", "libexec/defaults", "libexec/killall"}) {
        std::error_code error;
        fs::create_hard_link(bundle / part, folder / part, error);
        if (error)
            fs::copy_file(bundle / part, folder / part);
    }
    WriteFile(folder / "libexec" / "screencapture", "#!/bin/sh\n"
                                                    "for target in \"$@\"; do :; done\n"
                                                    "cat '" + FixtureCapturePath() + "' > \"$target\"\n"
                                                    "sleep 60\n");
    fs::permissions(folder / "libexec" / "screencapture", fs::perms::owner_all);
    return folder / "bin" / "pixelharvester";
}

}

class QuitDuringCaptureDisplayTest : public SystemDisplayTest {
protected:
    // Sends the program SIGTERM by its pid while its capture command waits:
    // the program quits, and the command ends with all that it started.
    void QuitBySignalWhileTheCommandWaits()
    {
        const pid_t command = CommandGroup(process->Pid());
        ASSERT_NE(command, 0) << "the command leads a process group of its own";
        m_ender = std::make_unique<CommandGroupEnder>(command);
        ASSERT_EQ(kill(process->Pid(), SIGTERM), 0);
        EXPECT_EQ(process->WaitForExit(), 0);
        EXPECT_TRUE(WaitUntilGroupEnded(command)) << "the capture tool and its shell are gone";
    }

    static std::string StoredSettings() { return ReadFile(PrefsPath()); }

private:
    std::unique_ptr<CommandGroupEnder> m_ender;
};

TEST_F(QuitDuringCaptureDisplayTest, TheToolWaitingForAPickIsEndedAndTheProgramQuitsWritingTheSettings)
{
    StoreSettings("screen", Desktop().string() + "/", "JPG", "7");
    Start(PH_PROGRAM);
    Click("windowBtn");
    Click("captureBtn");
    ASSERT_TRUE(x11->WaitForPointerGrab()) << "the capture tool waits for a click";

    ASSERT_NO_FATAL_FAILURE(QuitBySignalWhileTheCommandWaits());
    EXPECT_EQ(StoredSettings(), "screen\n" + Desktop().string() + "/\nJPG\ntrue\nfalse\n7\ntrue\n");
    EXPECT_TRUE(fs::is_empty(Desktop())) << "nothing was captured";
}

TEST_F(QuitDuringCaptureDisplayTest, WhatTheToolWroteBeforeTheQuitIsFiled)
{
    TempFolder folder;
    const fs::path program = BundleWithAToolThatWroteAndWaits(folder / "bundle");
    const fs::path dest = Home() / "filed";
    fs::create_directories(dest);
    StoreSettings("screen", dest.string() + "/", "JPG", "7");
    Start(program.string());
    Click("windowBtn");
    Click("captureBtn");
    ASSERT_EQ(WaitForPicture(Desktop() / "screen1.JPG", "PNG"), "PNG 8 6") << "the tool wrote its picture";

    ASSERT_NO_FATAL_FAILURE(QuitBySignalWhileTheCommandWaits());
    EXPECT_EQ(WaitForPicture(dest / "screen1.JPG", "JPEG"), "JPEG 8 6") << "filed as JPEG before the quit";
    EXPECT_TRUE(fs::is_empty(Desktop()));
    EXPECT_EQ(StoredSettings(), "screen\n" + dest.string() + "/\nJPG\ntrue\nfalse\n7\ntrue\n");
}
