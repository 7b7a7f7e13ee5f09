#pragma once

#include "platform/plugins/Shell.h"

#include <functional>
#include <string>
#include <vector>

// The shell runner of tests: records every command line, then runs it through
// the real /bin/sh with the stand-in commands of tests/fixtures/bin first on
// PATH, in the test's home folder. The stand-in screencapture writes the
// fixture picture to the path it is given, so that a test sees what the
// shell really made of a command line; the stand-ins for killall and
// defaults do nothing, so that no test signals a process or changes a
// setting.
class RecordingShellRunner : public ShellRunner {
public:
    RecordingShellRunner();
    CommandEnd Run(const std::string& commandLine) override;

    const std::vector<std::string>& CommandLines() const { return m_commandLines; }
    // Runs just before each command line, as the command starts.
    void BeforeRun(std::function<void(const std::string&)> action) { m_beforeRun = std::move(action); }

private:
    SystemShellRunner m_runner;
    std::function<void(const std::string&)> m_beforeRun;
    std::vector<std::string> m_commandLines;
};

// The folder of the test fixtures, and the picture that the stand-in
// screencapture writes.
std::string FixturesFolder();
std::string FixtureCapturePath();

// Puts a RecordingShellRunner in for the life of this object.
class InstalledRecordingShell {
public:
    InstalledRecordingShell();
    ~InstalledRecordingShell();
    InstalledRecordingShell(const InstalledRecordingShell&) = delete;
    InstalledRecordingShell& operator=(const InstalledRecordingShell&) = delete;

    const std::vector<std::string>& CommandLines() const { return m_runner->CommandLines(); }
    void BeforeRun(std::function<void(const std::string&)> action) { m_runner->BeforeRun(std::move(action)); }

private:
    RecordingShellRunner* m_runner;
};
