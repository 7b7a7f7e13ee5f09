/*
 * Records each command line and calls the before-run action before passing the line to a system
 * shell runner rooted at the fixtures' bin folder and the home folder. InstalledRecordingShell
 * installs such a runner and clears it when destroyed.
 */
#include "tests/support/RecordingShellRunner.h"

#include <cstdlib>
#include <filesystem>

std::string FixturesFolder()
{
    return PH_TEST_FIXTURES_DIR;
}

std::string FixtureCapturePath()
{
    return FixturesFolder() + "/capture.png";
}

RecordingShellRunner::RecordingShellRunner()
    : m_runner(std::filesystem::path(FixturesFolder()) / "bin", std::filesystem::path(std::getenv("HOME")))
{
}

CommandEnd RecordingShellRunner::Run(const std::string& commandLine)
{
    m_commandLines.push_back(commandLine);
    if (m_beforeRun)
        m_beforeRun(commandLine);
    return m_runner.Run(commandLine);
}

InstalledRecordingShell::InstalledRecordingShell()
{
    auto runner = std::make_unique<RecordingShellRunner>();
    // The pointer is taken before the move hands ownership to SetShellRunner.
    m_runner = runner.get();
    SetShellRunner(std::move(runner));
}

InstalledRecordingShell::~InstalledRecordingShell()
{
    SetShellRunner(nullptr);
}
